#include "AboutWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "AppIcon.h"
#include "CentreOver.h"
#include "ControlTable.h"
#include "DesktopOpen.h"
#include "InputBehaviour.h"
#include "LinkLabel.h"
#include "VersionText.h"

namespace quorvel {

namespace {

// The etched separator: a grey line with a white one a pixel below and to the right of it.
class EtchedLine final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
        p.fillRect(1, 1, width() - 1, 2, Qt::white);
    }
};

// Listed in the window's tab order; the labels never take the focus, so only the two buttons
// are reached by Tab, "确定" first.
// clang-format off
const ControlRow kControls[] = {
    {"Line1",          ControlKind::Custom, nullptr, "", 90, 2325, 5564, 45},
    {"picIcon",        ControlKind::Label,  nullptr, "", 120, 240, 1980, 1980},
    {"lblDescription", ControlKind::Label,  nullptr,
     "本软件可以自动划分主类IP子网，并输出划分后的子网掩码、子网位数、最多子网数、主机位数、"
     "最多主机数以及所有的子网列表，并可将结果保存到文本文件。", 2370, 1125, 3165, 1050, Wrap},
    {"lblTitle",       ControlKind::Label,  nullptr, "", 2370, 240, 2685, 255, Bold},
    {"lblVersion",     ControlKind::Label,  nullptr, kVersionLine.data(), 2370, 660, 2685, 225},
    {"Label2",         ControlKind::Label,  nullptr, "青梧论坛 - 中国最大的IT技术交流平台", 240, 3120, 3615, 255, DarkBlue | Underline},
    {"Command3",       ControlKind::Button, nullptr, "确定", 4440, 2925, 1095, 375},
    {"Label1",         ControlKind::Label,  nullptr, "", 240, 2640, 2175, 255},
    {"Command1",       ControlKind::Button, nullptr, "检查更新", 4440, 2400, 1095, 375, DefaultFont},
};
// clang-format on

// The sizes were laid out for one Windows face; the CJK faces of a Linux desktop draw wider and
// taller, and would cut a text short. A text that does not fit its label is drawn half a point
// smaller at a time, down to a size still read with ease; a wrapped text may also use the room
// down to bottom. The label keeps its place.
void FitText(QLabel* label, int bottom)
{
    const QString text = label->text();
    auto fits = [label, &text, bottom] {
        if (label->wordWrap())
            return label->y() + label->heightForWidth(label->width()) <= bottom;
        return QFontMetrics(label->font()).horizontalAdvance(text) <= label->contentsRect().width();
    };
    QFont font = label->font();
    while (!fits() && font.pointSizeF() > 7.5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
    if (label->wordWrap())
        label->resize(label->width(), qMax(label->height(), label->heightForWidth(label->width())));
}

} // namespace

AboutWindow::AboutWindow(const Services& services, const MakerDetails& maker, QWidget* parent)
    : QWidget(parent), m_services(services), m_forumHome(maker.forumHome)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于"));
    setWindowIcon(AppIcon());
    // A tool window has no taskbar button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Twips(ClientWidthTwips), Twips(ClientHeightTwips));

    (new EtchedLine(this))->setObjectName(QStringLiteral("Line1"));
    const auto c = BuildControls(this, kControls);
    divider = c.value(QStringLiteral("Line1"));
    iconLabel = Control<QLabel>(c, "picIcon");
    descriptionLabel = Control<QLabel>(c, "lblDescription");
    titleLabel = Control<QLabel>(c, "lblTitle");
    versionLabel = Control<QLabel>(c, "lblVersion");
    forumLink = Control<QLabel>(c, "Label2");
    okButton = Control<QPushButton>(c, "Command3");
    emailLabel = Control<QLabel>(c, "Label1");
    updateButton = Control<QPushButton>(c, "Command1");

    // The picture box sizes itself to its picture.
    const QPixmap picture = AppIconPicture();
    iconLabel->setPixmap(picture);
    iconLabel->resize(picture.size());
    titleLabel->setText(QStringLiteral("禾岚  By：") + maker.name);
    emailLabel->setText(QStringLiteral("邮箱：") + maker.contactEmail);
    FitText(descriptionLabel, divider->y());
    for (QLabel* label : {titleLabel, versionLabel, emailLabel, forumLink})
        FitText(label, label->y() + label->height());

    // Neither button is the window's default; each clicks on Enter while it has the focus.
    updateButton->setAutoDefault(false);
    okButton->setAutoDefault(false);
    ClickFocusedButtonsOnEnter(this);
    // Esc closes it, as it closes a dialog, wherever the focus is in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(updateButton, &QPushButton::clicked, this, &AboutWindow::onUpdateClicked);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::onOkClicked);
    LinkLabel::install(forumLink, [this] { onForumLinkClicked(); });
}

void AboutWindow::placeOver(const QWidget* owner)
{
    m_home.reset();
    CentreOver(this, owner);
    m_home = pos();
}

// The user cannot move the window: a move that did not come from placeOver() is undone. If the
// window manager keeps refusing the way back, its place is accepted rather than fought over.
void AboutWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!m_home || pos() == *m_home) {
        m_failedReturns = 0;
        return;
    }
    if (m_returnPending)
        return;
    if (m_failedReturns >= 3) {
        m_home = pos();
        m_failedReturns = 0;
        return;
    }
    m_returnPending = true;
    // Moving from inside the move event would fight the move still under way.
    QTimer::singleShot(0, this, [this] {
        m_returnPending = false;
        if (m_home && pos() != *m_home) {
            ++m_failedReturns;
            move(*m_home);
        }
    });
}

void AboutWindow::onUpdateClicked()
{
    emit updateRequested();
}

void AboutWindow::onOkClicked()
{
    close();
}

void AboutWindow::onForumLinkClicked()
{
    OpenPageOrSay(m_services, this, m_forumHome);
}

} // namespace quorvel
