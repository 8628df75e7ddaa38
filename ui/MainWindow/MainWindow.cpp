#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "AppIcon.h"
#include "CentreOver.h"
#include "ControlTable.h"
#include "MaskConverterWindow.h"
#include "LinkLabel.h"
#include "Messages.h"
#include "SubnetListView.h"
#include "VersionText.h"
#include "WindowShortcuts.h"

namespace quorvel {

namespace {

// clang-format off
const ControlRow kControls[] = {
    // Left half: the planner.
    {"Frame1",  ControlKind::Frame,  nullptr,  "输入IP以及子网个数", 120, 240, 3255, 2415, Bold},
    {"Text1",   ControlKind::TextBox, "Frame1", "",   240, 480, 615, 270},
    {"Text2",   ControlKind::TextBox, "Frame1", "",   960, 480, 615, 270},
    {"Text3",   ControlKind::TextBox, "Frame1", "",  1680, 480, 615, 270},
    {"Text4",   ControlKind::Locked,  "Frame1", "0", 2400, 480, 615, 270},
    {"Label9",  ControlKind::Label,  "Frame1", "要划分的子网数为：", 240, 840, 1695, 255},
    {"Text5",   ControlKind::TextBox, "Frame1", "",   240, 1200, 1455, 270},
    {"Label10", ControlKind::Label,  "Frame1", "←请输入！", 1800, 1200, 975, 255, Hidden},
    {"Command2", ControlKind::Button, "Frame1", "清空", 240, 1560, 1095, 375},
    {"Command1", ControlKind::Button, "Frame1", "计算", 1800, 1560, 1215, 375},
    {"Frame2",  ControlKind::Frame,  nullptr,  "划分后的子网掩码", 3600, 240, 3495, 2415, Bold},
    {"Label6",  ControlKind::Label,  "Frame2", "划分后的子网掩码为：", 240, 600, 2055, 255},
    {"Text6",   ControlKind::Locked, "Frame2", "", 240, 840, 2895, 270},
    {"Label4",  ControlKind::Label,  "Frame2", "每网段最多主机数为：", 240, 1320, 2055, 255},
    {"Text7",   ControlKind::Locked, "Frame2", "", 240, 1560, 2895, 270},
    {"Frame4",  ControlKind::Frame,  nullptr,  "以下是所有子网", 120, 3000, 6975, 4935, Bold},
    {"Text12",  ControlKind::Custom, "Frame4", "", 240, 480, 3015, 3495},
    {"Label1",  ControlKind::Label,  "Frame4", "划分后的子网信息：", 3480, 480, 2055, 255, Bold},
    {"Label2",  ControlKind::Label,  "Frame4", "", 3480, 1080, 1215, 255},
    {"Label3",  ControlKind::Label,  "Frame4", "是", 4920, 1080, 255, 255},
    // The class letter sizes itself to its text; 90 twips would clip it, so it gets a letter's width.
    {"Label7",  ControlKind::Label,  "Frame4", "", 5520, 1080, 255, 255, Centred},
    {"Label5",  ControlKind::Label,  "Frame4", "类IP地址", 5880, 1080, 735, 255},
    {"Label22", ControlKind::Label,  "Frame4", "您要划分", 3480, 1560, 855, 255},
    {"Label23", ControlKind::Label,  "Frame4", "", 4440, 1560, 735, 255},
    {"Label24", ControlKind::Label,  "Frame4", "个子网", 5280, 1560, 735, 255},
    {"Label11", ControlKind::Label,  "Frame4", "子网位数为 ：", 3480, 2040, 1455, 255},
    {"Text8",   ControlKind::Locked, "Frame4", "", 5040, 2040, 1095, 270, Bold},
    {"Label12", ControlKind::Label,  "Frame4", "实际划分子网数：", 3480, 2520, 1815, 255},
    {"Text9",   ControlKind::Locked, "Frame4", "", 5040, 2520, 1095, 270, Bold},
    {"Command3", ControlKind::Button, "Frame4", "注!", 6240, 2520, 495, 280},
    {"Label13", ControlKind::Label,  "Frame4", "主机位数为：", 3480, 3000, 1335, 255},
    {"Text10",  ControlKind::Locked, "Frame4", "", 5040, 3000, 1095, 270, Bold},
    {"Label14", ControlKind::Label,  "Frame4", "每网段主机最多：", 3480, 3480, 1455, 255},
    {"Text11",  ControlKind::Locked, "Frame4", "", 5040, 3480, 1095, 270, Bold},
    {"Command4", ControlKind::Button, "Frame4", "复制结果", 360, 4200, 1335, 495},
    {"Command5", ControlKind::Button, "Frame4", "保存结果", 1680, 4200, 1335, 495},
    // The dividing line between the planner and the tools.
    {"Line1",   ControlKind::VLine,  nullptr,  "", 7320, -120, 15, 8640},

    // Right half: the tools.
    {"Option3", ControlKind::Option, nullptr,  "子网掩码转换器", 7560, 120, 1695, 180},
    {"Command6", ControlKind::Button, nullptr, "检测更新", 10440, 0, 1455, 375},
    {"Frame8",  ControlKind::Frame,  nullptr,  "反算已被划分子网的IP", 7560, 600, 4335, 3255, Bold},
    {"Label20", ControlKind::Label,  "Frame8", "提示：", 240, 360, 615, 255, DarkRed},
    {"Label19", ControlKind::Label,  "Frame8", "输入IP以及子网掩码，点击计算", 840, 360, 2775, 255, DarkRed},
    {"Label21", ControlKind::Label,  "Frame8", "划分的子网信息将被显示在左侧", 840, 600, 2655, 255, DarkRed},
    {"Frame5",  ControlKind::Frame,  "Frame8", "请输入已划分子网的IP以及掩码", 120, 960, 3975, 2295},
    {"Frame6",  ControlKind::Frame,  "Frame5", "IP", 120, 240, 3615, 735},
    {"Text13",  ControlKind::TextBox, "Frame6", "", 360, 240, 615, 270},
    {"Text14",  ControlKind::TextBox, "Frame6", "", 1080, 240, 615, 270},
    {"Text15",  ControlKind::TextBox, "Frame6", "", 1800, 240, 615, 270},
    {"Text16",  ControlKind::TextBox, "Frame6", "", 2520, 240, 615, 270},
    {"Frame7",  ControlKind::Frame,  "Frame5", "掩码", 120, 1080, 3615, 735},
    {"Text17",  ControlKind::TextBox, "Frame7", "", 360, 240, 615, 270},
    {"Text18",  ControlKind::TextBox, "Frame7", "", 1080, 240, 615, 270},
    {"Text19",  ControlKind::TextBox, "Frame7", "", 1800, 240, 615, 270},
    {"Text20",  ControlKind::TextBox, "Frame7", "", 2520, 240, 615, 270},
    {"Command7", ControlKind::Button, "Frame5", "清空", 480, 1800, 1335, 375},
    {"Command8", ControlKind::Button, "Frame5", "计算", 2160, 1800, 1335, 375},
    {"Frame9",  ControlKind::Frame,  nullptr,  "二进制·十进制转换器", 7560, 4200, 4335, 2175, Bold},
    {"Label16", ControlKind::Label,  "Frame9", "请输入任意一种进制，将会转换成另一种进制", 240, 360, 3735, 255, DarkRed},
    {"Option1", ControlKind::Option, "Frame9", "十进制：", 120, 720, 1095, 255},
    // Each result box is created before its input box so that the input box lies over it.
    {"Text21",  ControlKind::Locked, "Frame9", "", 1080, 720, 2895, 270},
    {"Text23",  ControlKind::TextBox, "Frame9", "", 1080, 720, 2895, 270},
    {"Option2", ControlKind::Option, "Frame9", "二进制：", 120, 1200, 1095, 375},
    {"Text22",  ControlKind::Locked, "Frame9", "", 1080, 1200, 2895, 270},
    {"Text24",  ControlKind::TextBox, "Frame9", "", 1080, 1200, 2895, 270},
    {"Command11", ControlKind::Button, "Frame9", "清空", 600, 1680, 1215, 375},
    {"Command12", ControlKind::Button, "Frame9", "转换", 2280, 1680, 1215, 375},
    // The version and the forum link, below the number converter.
    {"Frame3",  ControlKind::Frame,  nullptr,  "版本信息", 7560, 6480, 4335, 1455},
    {"Label15", ControlKind::Label,  "Frame3", kVersionLine.data(), 240, 480, 3015, 255},
    {"Label17", ControlKind::Label,  "Frame3", "青梧论坛 - 中国最大IT技术交流平台", 240, 840, 3975, 255, DarkBlue | Underline},
};
// clang-format on

} // namespace

Form1::Form1(const Services& services, QWidget* parent) : QMainWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(msg::MainCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    buildControls();
    buildMenus();
    KeepMenuShortcutsFirst(this);
    loadNumberConverter();
    installInputBehaviour();
    LinkLabel::install(Label17, [this] { Label17_Click(); });
    setFixedSize(Twips(ClientWidthTwips),
                 Twips(ClientHeightTwips) + menuBar()->sizeHint().height());
    m_frameWatch.setInterval(20);
    connect(&m_frameWatch, &QTimer::timeout, this, &Form1::frameWatchTick);
    Text1->setFocus();
    // Last, so that pictures read meanwhile on another thread are ready (see AppIcon).
    setWindowIcon(AppIcon());
}

Form1::~Form1()
{
    // The converter window unticks Option3 when it goes; let it go while Option3 still exists.
    delete m_form2;
}

void Form1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit unloaded();
}

void Form1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips(ClientWidthTwips), Twips(ClientHeightTwips));
    setCentralWidget(client);

    auto* list = new SubnetListView(m_services.clipboard, m_services.dialogs, client);
    list->setObjectName(QStringLiteral("Text12"));

    const auto c = BuildControls(client, kControls);
    Frame1 = Control<QGroupBox>(c, "Frame1");
    Text1 = Control<QLineEdit>(c, "Text1");
    Text2 = Control<QLineEdit>(c, "Text2");
    Text3 = Control<QLineEdit>(c, "Text3");
    Text4 = Control<QLineEdit>(c, "Text4");
    Label9 = Control<QLabel>(c, "Label9");
    Text5 = Control<QLineEdit>(c, "Text5");
    Label10 = Control<QLabel>(c, "Label10");
    Command2 = Control<QPushButton>(c, "Command2");
    Command1 = Control<QPushButton>(c, "Command1");
    Frame2 = Control<QGroupBox>(c, "Frame2");
    Label6 = Control<QLabel>(c, "Label6");
    Text6 = Control<QLineEdit>(c, "Text6");
    Label4 = Control<QLabel>(c, "Label4");
    Text7 = Control<QLineEdit>(c, "Text7");
    Frame4 = Control<QGroupBox>(c, "Frame4");
    Text12 = Control<SubnetListView>(c, "Text12");
    Label1 = Control<QLabel>(c, "Label1");
    Label2 = Control<QLabel>(c, "Label2");
    Label3 = Control<QLabel>(c, "Label3");
    Label7 = Control<QLabel>(c, "Label7");
    Label5 = Control<QLabel>(c, "Label5");
    Label22 = Control<QLabel>(c, "Label22");
    Label23 = Control<QLabel>(c, "Label23");
    Label24 = Control<QLabel>(c, "Label24");
    Label11 = Control<QLabel>(c, "Label11");
    Text8 = Control<QLineEdit>(c, "Text8");
    Label12 = Control<QLabel>(c, "Label12");
    Text9 = Control<QLineEdit>(c, "Text9");
    Command3 = Control<QPushButton>(c, "Command3");
    Label13 = Control<QLabel>(c, "Label13");
    Text10 = Control<QLineEdit>(c, "Text10");
    Label14 = Control<QLabel>(c, "Label14");
    Text11 = Control<QLineEdit>(c, "Text11");
    Command4 = Control<QPushButton>(c, "Command4");
    Command5 = Control<QPushButton>(c, "Command5");
    Line1 = Control<QFrame>(c, "Line1");
    Option3 = Control<QRadioButton>(c, "Option3");
    Command6 = Control<QPushButton>(c, "Command6");
    Frame8 = Control<QGroupBox>(c, "Frame8");
    Label20 = Control<QLabel>(c, "Label20");
    Label19 = Control<QLabel>(c, "Label19");
    Label21 = Control<QLabel>(c, "Label21");
    Frame5 = Control<QGroupBox>(c, "Frame5");
    Frame6 = Control<QGroupBox>(c, "Frame6");
    Text13 = Control<QLineEdit>(c, "Text13");
    Text14 = Control<QLineEdit>(c, "Text14");
    Text15 = Control<QLineEdit>(c, "Text15");
    Text16 = Control<QLineEdit>(c, "Text16");
    Frame7 = Control<QGroupBox>(c, "Frame7");
    Text17 = Control<QLineEdit>(c, "Text17");
    Text18 = Control<QLineEdit>(c, "Text18");
    Text19 = Control<QLineEdit>(c, "Text19");
    Text20 = Control<QLineEdit>(c, "Text20");
    Command7 = Control<QPushButton>(c, "Command7");
    Command8 = Control<QPushButton>(c, "Command8");
    Frame9 = Control<QGroupBox>(c, "Frame9");
    Label16 = Control<QLabel>(c, "Label16");
    Option1 = Control<QRadioButton>(c, "Option1");
    Option2 = Control<QRadioButton>(c, "Option2");
    Text21 = Control<QLineEdit>(c, "Text21");
    Text22 = Control<QLineEdit>(c, "Text22");
    Text23 = Control<QLineEdit>(c, "Text23");
    Text24 = Control<QLineEdit>(c, "Text24");
    Command11 = Control<QPushButton>(c, "Command11");
    Command12 = Control<QPushButton>(c, "Command12");
    Frame3 = Control<QGroupBox>(c, "Frame3");
    Label15 = Control<QLabel>(c, "Label15");
    Label17 = Control<QLabel>(c, "Label17");

    // Option3 is alone in its group: it only shows whether the converter window is open.
    Option3->setAutoExclusive(false);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &Form1::Command12_Click);
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form1::Option3_Click);
}

void Form1::buildMenus()
{
    auto addAction = [this](QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& shortcut) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    fileMenu = menuBar()->addMenu(QStringLiteral("文件"));
    fileMenu->setObjectName(QStringLiteral("file"));
    saveAction = addAction(fileMenu, "save", "保存结果", QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction = addAction(fileMenu, "saveas", msg::SaveAsItem,
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    copyAction = addAction(fileMenu, "copy", "复制结果", QKeySequence(Qt::CTRL | Qt::Key_T));
    exitAction = addAction(fileMenu, "exit", "退出", QKeySequence(Qt::CTRL | Qt::Key_E));
    viewMenu = menuBar()->addMenu(QStringLiteral("视图"));
    viewMenu->setObjectName(QStringLiteral("view"));
    openAction = addAction(viewMenu, "open", "展开", QKeySequence(Qt::CTRL | Qt::Key_R));
    closeAction = addAction(viewMenu, "close", "折叠", QKeySequence(Qt::CTRL | Qt::Key_Q));
    aboutMenu = menuBar()->addMenu(QStringLiteral("关于"));
    aboutMenu->setObjectName(QStringLiteral("about"));
    abouttAction = addAction(aboutMenu, "aboutt", "关于本程序", QKeySequence());
    updateAction = addAction(aboutMenu, "update", "检查更新", QKeySequence());
    // The planning window's menu; its shortcut works wherever the focus is in this window.
    toolsMenu = menuBar()->addMenu(QStringLiteral("工具"));
    toolsMenu->setObjectName(QStringLiteral("tools"));
    plannerAction =
        addAction(toolsMenu, "planner", "子网规划…", QKeySequence(Qt::CTRL | Qt::Key_P));
    plannerAction->setShortcutContext(Qt::WindowShortcut);
    QWidget::addAction(plannerAction);
    connect(plannerAction, &QAction::triggered, this, &Form1::plannerRequested);
    addressPlanAction = addAction(toolsMenu, "addressPlan", "地址规划…", QKeySequence());
    connect(addressPlanAction, &QAction::triggered, this, &Form1::addressPlanRequested);

    connect(saveAction, &QAction::triggered, this, &Form1::Command5_Click);
    connect(saveAsAction, &QAction::triggered, this, &Form1::saveAsChosen);
    connect(copyAction, &QAction::triggered, this, &Form1::Command4_Click);
    connect(exitAction, &QAction::triggered, this, [this] { QWidget::close(); });
    connect(openAction, &QAction::triggered, this, &Form1::expand);
    connect(closeAction, &QAction::triggered, this, &Form1::collapse);
    connect(abouttAction, &QAction::triggered, this, &Form1::aboutRequested);
    connect(updateAction, &QAction::triggered, this, &Form1::Command6_Click);
}

// Clear: the planner's boxes, results and labels; the tools on the right are left alone.
// Emptying a filled count box brings back its hint through the box's change reaction.
void Form1::Command2_Click()
{
    for (QLineEdit* box : {Text1, Text2, Text3, Text5, Text6, Text7, Text8, Text9, Text10, Text11})
        box->clear();
    Text12->clear();
    for (QLabel* label : {Label2, Label7, Label23})
        label->clear();
}

int Form1::outerWidthTwips() const
{
    return width() * 15 + BorderTwips;
}

void Form1::setOuterWidthTwips(int outerTwips)
{
    setFixedWidth(Twips(outerTwips - BorderTwips));
    centreOnScreen();
}

void Form1::expand()
{
    setOuterWidthTwips(ExpandedOuterTwips);
}

void Form1::collapse()
{
    setOuterWidthTwips(CollapsedOuterTwips);
    // A box cut off with the tools would still take the keys typed, out of sight; the focus
    // goes to the planner's first box instead.
    QWidget* focused = focusWidget();
    if (focused && focused->mapTo(this, QPoint(0, 0)).x() >= width())
        Text1->setFocus();
}

void Form1::centreOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    // A move to where the window already is would still be sent to the display.
    if (const QPoint place = CentredIn(area, outer); place != pos())
        move(place);
    // Right after the first show the window manager has not framed the window yet, so its
    // outer size is still the inner one. The frame arrives without an event of its own (the
    // window itself does not move), so look for it for a little while and centre again once.
    if (outer == size() && isVisible() && !m_frameWatch.isActive()) {
        m_frameChecks = 0;
        m_frameWatch.start();
    }
}

void Form1::showCentred()
{
    centreOnScreen();
    show();
    centreOnScreen();
}

void Form1::frameWatchTick()
{
    if (frameGeometry().size() != size()) {
        m_frameWatch.stop();
        centreOnScreen();
    } else if (++m_frameChecks >= kFrameChecks) {
        m_frameWatch.stop(); // no window manager, or one that draws no frame
    }
}

// The converter window: opened non-modal, brought to the front when already open; the option
// stays ticked exactly while the window is open.
void Form1::Option3_Click()
{
    if (!m_form2) {
        m_form2 = new Form2(m_services, this);
        connect(m_form2, &QObject::destroyed, this, [this] { Option3->setChecked(false); });
    }
    Option3->setChecked(true);
    m_form2->show();
    m_form2->raise();
    m_form2->activateWindow();
}

Form2* Form1::converterWindow() const
{
    return m_form2;
}

void Form1::Command6_Click()
{
    emit updateRequested();
}

void Form1::Label17_Click()
{
    emit forumLinkClicked();
}

} // namespace quorvel
