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

Form4::Form4(const Services& services, const QUrl& downloadPage, QWidget* parent)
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
    Label1 = Control<QLabel>(c, "Label1");
    Command1 = Control<QPushButton>(c, "Command1");
    Command2 = Control<QPushButton>(c, "Command2");
    // The note comes from the network: never let it be read as markup.
    Label1->setTextFormat(Qt::PlainText);
    // Neither button is the window's default; each clicks on Enter while it has the focus.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    ClickFocusedButtonsOnEnter(this);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    Command1->setFocus();
}

void Form4::setNotes(const QString& notes)
{
    // The label breaks lines at LF alone; the CR of the check's CR LF would show as a glyph.
    QString shown = notes;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Label1->setText(shown);
}

void Form4::Command1_Click()
{
    OpenPageOrSay(m_services, this, m_downloadPage);
    close();
}

void Form4::Command2_Click()
{
    close();
}

} // namespace quorvel
