#include "Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace quorvel {

int CaptionRoom(const QWidget* box, const QString& caption)
{
    // Window managers draw the caption in a title font of their own, often larger and bold,
    // beside the window's icon and buttons. Measure it generously in the larger of the
    // desktop's title font and the box's font, bold, and leave room for an icon, three buttons
    // and the frame's ends.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (font.pointSizeF() < box->font().pointSizeF())
        font.setPointSizeF(box->font().pointSizeF());
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = qMax(box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box),
                            metrics.height() + 8);
    return metrics.horizontalAdvance(caption) + 5 * button;
}

namespace {

// QMessageBox sizes itself for its text, and for the caption only in its own font plus a little:
// a short text such as "暂无新版本！" then gets a box whose title bar cuts the caption. A spacer
// across the bottom holds the box wide enough for the whole caption. It goes in last, because
// setting the icon or the buttons builds the box's layout anew.
void KeepCaptionReadable(QMessageBox& box, const QString& caption)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(CaptionRoom(&box, caption), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

int MessageBoxDialogs::show(QWidget* parent, const QString& text, const QString& caption,
                            DialogIcon icon, DialogButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case DialogIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (buttons == DialogButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        KeepCaptionReadable(box, caption);
        return box.exec() == QMessageBox::Yes ? DialogYes : DialogNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    KeepCaptionReadable(box, caption);
    box.exec();
    return DialogOk;
}

std::optional<QString> MessageBoxDialogs::askText(QWidget* parent, const QString& prompt,
                                                  const QString& caption)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> MessageBoxDialogs::askSaveFileName(QWidget* parent, const QString& caption,
                                                          const QString& startPath)
{
    const QFileInfo start(startPath);
    QFileDialog dialog(parent, caption, start.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The file type follows the proposed name: the results file is text, the planning window
    // offers CSV tables and PNG pictures.
    const QString suffix =
        start.suffix().isEmpty() ? QStringLiteral("txt") : start.suffix().toLower();
    const QString type = suffix == QLatin1String("csv")     ? QStringLiteral("CSV 文件")
                         : suffix == QLatin1String("png")   ? QStringLiteral("PNG 图片")
                         : suffix == QLatin1String("svg")   ? QStringLiteral("SVG 图片")
                         : suffix == QLatin1String("xlsx")  ? QStringLiteral("Excel 工作簿")
                         : suffix == QLatin1String("qplan") ? QStringLiteral("地址规划文件")
                                                            : QStringLiteral("文本文件");
    dialog.setNameFilters(
        {QStringLiteral("%1 (*.%2)").arg(type, suffix), QStringLiteral("所有文件 (*)")});
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(start.fileName());
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("保存在："));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("保存类型："));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> MessageBoxDialogs::askOpenFileName(QWidget* parent, const QString& caption,
                                                          const QString& startDirectory,
                                                          const QStringList& nameFilters)
{
    QFileDialog dialog(parent, caption, startDirectory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters.isEmpty() ? QStringList{QStringLiteral("所有文件 (*)")}
                                                : nameFilters);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型："));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

SaveChoice MessageBoxDialogs::askSaveChanges(QWidget* parent, const QString& text,
                                             const QString& caption)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("不保存(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    KeepCaptionReadable(box, caption);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

} // namespace quorvel
