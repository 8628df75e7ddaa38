#include "UpdateNoticeWindow.h"

#include <QLabel>
#include <QPushButton>

#include "AppIcon.h"
#include "ControlTable.h"
#include "DesktopOpen.h"
#include "InputBehaviour.h"

namespace quorvel {

namespace {

// clang-format off
const ControlRow kControls[] = {
    // The designer's caption is always replaced by the note before the window shows.
    {"Label1",   ControlKind::Label,  nullptr, "增加部分功能 , 修复已知BUG!", 240, 240, 3375, 975, Wrap},
    {"Command1", ControlKind::Button, nullptr, "下载", 720, 1440, 975, 375},
    {"Command2", ControlKind::Button, nullptr, "取消", 2160, 1440, 975, 375},
};
// clang-format on

} // namespace

UpdateNoticeWindow::UpdateNoticeWindow(const Services& services, const QUrl& downloadPage,
                                       QWidget* parent)
    : QWidget(parent), m_services(services), m_downloadPage(downloadPage)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("检查新版本"));
    setWindowIcon(AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while this one is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(WindowFont());
    setFixedSize(Twips(ClientWidthTwips), Twips(ClientHeightTwips));

    const auto c = BuildControls(this, kControls);
    notesLabel = Control<QLabel>(c, "Label1");
    downloadButton = Control<QPushButton>(c, "Command1");
    cancelButton = Control<QPushButton>(c, "Command2");
    // The note comes from the network: never let it be read as markup.
    notesLabel->setTextFormat(Qt::PlainText);
    // Neither button is the window's default; each clicks on Enter while it has the focus.
    downloadButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    ClickFocusedButtonsOnEnter(this);
    connect(downloadButton, &QPushButton::clicked, this, &UpdateNoticeWindow::onDownloadClicked);
    connect(cancelButton, &QPushButton::clicked, this, &UpdateNoticeWindow::onCancelClicked);
    downloadButton->setFocus();
}

void UpdateNoticeWindow::setNotes(const QString& notes)
{
    // The label breaks lines at LF alone; the CR of the check's CR LF would show as a glyph.
    QString shown = notes;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    notesLabel->setText(shown);
}

void UpdateNoticeWindow::onDownloadClicked()
{
    OpenPageOrSay(m_services, this, m_downloadPage);
    close();
}

void UpdateNoticeWindow::onCancelClicked()
{
    close();
}

} // namespace quorvel
