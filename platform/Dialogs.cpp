#include "Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace quorvel {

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
        return box.exec() == QMessageBox::Yes ? DialogYes : DialogNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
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
    const QString type = suffix == QLatin1String("csv")   ? QStringLiteral("CSV 文件")
                         : suffix == QLatin1String("png") ? QStringLiteral("PNG 图片")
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

} // namespace quorvel
