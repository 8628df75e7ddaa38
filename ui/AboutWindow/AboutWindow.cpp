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

frmAbout::frmAbout(const Services& services, const MakerDetails& maker, QWidget* parent)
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
    Line1 = c.value(QStringLiteral("Line1"));
    picIcon = Control<QLabel>(c, "picIcon");
    lblDescription = Control<QLabel>(c, "lblDescription");
    lblTitle = Control<QLabel>(c, "lblTitle");
    lblVersion = Control<QLabel>(c, "lblVersion");
    Label2 = Control<QLabel>(c, "Label2");
    Command3 = Control<QPushButton>(c, "Command3");
    Label1 = Control<QLabel>(c, "Label1");
    Command1 = Control<QPushButton>(c, "Command1");

    // The picture box sizes itself to its picture.
    const QPixmap picture = AppIconPicture();
    picIcon->setPixmap(picture);
    picIcon->resize(picture.size());
    lblTitle->setText(QStringLiteral("禾岚  By：") + maker.name);
    Label1->setText(QStringLiteral("邮箱：") + maker.contactEmail);
    FitText(lblDescription, Line1->y());
    for (QLabel* label : {lblTitle, lblVersion, Label1, Label2})
        FitText(label, label->y() + label->height());

    // Neither button is the window's default; each clicks on Enter while it has the focus.
    Command1->setAutoDefault(false);
    Command3->setAutoDefault(false);
    ClickFocusedButtonsOnEnter(this);
    // Esc closes it, as it closes a dialog, wherever the focus is in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAbout::Command3_Click);
    LinkLabel::install(Label2, [this] { Label2_Click(); });
}

void frmAbout::placeOver(const QWidget* owner)
{
    m_home.reset();
    CentreOver(this, owner);
    m_home = pos();
}

// The user cannot move the window: a move that did not come from placeOver() is undone. If the
// window manager keeps refusing the way back, its place is accepted rather than fought over.
void frmAbout::moveEvent(QMoveEvent* event)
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

void frmAbout::Command1_Click()
{
    emit updateRequested();
}

void frmAbout::Command3_Click()
{
    close();
}

void frmAbout::Label2_Click()
{
    OpenPageOrSay(m_services, this, m_forumHome);
}

} // namespace quorvel
