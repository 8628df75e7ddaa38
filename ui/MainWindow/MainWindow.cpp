/*
 * Builds the main window from the kControls table of twip positions, then looks each control up by
 * its table name and keeps typed pointers to them for the handlers. The constructor runs in a
 * fixed order: controls, then menus and shortcuts, number-converter state and input behaviour, and
 * last the fixed size, which needs the menu bar's height. Buttons, option buttons and menu actions
 * are wired to slots here, and the requests this window does not serve itself (update check,
 * about, planner, address plan, forum link) leave as signals. Width changes from the view menu
 * refit the window and centre it again, and a short timer centres it once more when the window
 * manager adds its frame. The mask converter window is held through a QPointer, so its option
 * tracks whether the window exists.
 */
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

// Everything after buildControls depends on the controls it creates: the menus' shortcut handling,
// the number-converter start-up state, the input behaviour and the forum link all reach controls
// by pointer or by name.
MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services)
{
    // The window keeps the name Form1 because the behaviour tables and tests find controls by
    // these names, as the header describes.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(msg::MainCaption));
    // The flags give a title, a system menu, and minimise and close buttons but no maximise
    // button; the Windows hint draws a fixed-size border.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    buildControls();
    buildMenus();
    // This runs only after buildMenus, once the menu actions and their shortcuts exist.
    KeepMenuShortcutsFirst(this);
    loadNumberConverter();
    installInputBehaviour();
    // forumLink is assigned in buildControls, so this install has to come after that call.
    LinkLabel::install(forumLink, [this] { onForumLinkClicked(); });
    // The menu bar sits above the central widget in a QMainWindow, so its height is added to the
    // client height; the width stays the client width.
    setFixedSize(Twips(ClientWidthTwips),
                 Twips(ClientHeightTwips) + menuBar()->sizeHint().height());
    // 20 ms per tick times kFrameChecks (100) is 2000 ms, the two seconds the header gives for the
    // frame watch.
    m_frameWatch.setInterval(20);
    connect(&m_frameWatch, &QTimer::timeout, this, &MainWindow::frameWatchTick);
    // The cursor starts in the planner's first octet box.
    firstOctetEdit->setFocus();
    // Last, so that pictures read meanwhile on another thread are ready (see AppIcon).
    setWindowIcon(AppIcon());
}

// m_maskConverter is a QPointer, so if the converter window is already gone it reads null and this
// delete does nothing.
MainWindow::~MainWindow()
{
    // The converter window unticks maskConverterOption when it goes; let it go while
    // maskConverterOption still exists.
    delete m_maskConverter;
}

// The base handler runs first and decides whether the close is accepted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // unloaded is emitted only for an accepted close, so a refused close leaves the program
    // running.
    if (event->isAccepted())
        emit unloaded();
}

void MainWindow::buildControls()
{
    // The client widget gets the full expanded client size; collapsing narrows only the window, so
    // the tools are cut off rather than rearranged.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips(ClientWidthTwips), Twips(ClientHeightTwips));
    setCentralWidget(client);

    // The list is created by hand because the table's Text12 row is of the Custom kind; it is
    // given that name before BuildControls runs so the lookup below finds it.
    auto* list = new SubnetListView(m_services.clipboard, m_services.dialogs, client);
    list->setObjectName(QStringLiteral("Text12"));

    // c maps table names to the widgets created from kControls; each Control<T> call fetches one
    // of them by name as the given type.
    const auto c = BuildControls(client, kControls);
    plannerFrame = Control<QGroupBox>(c, "Frame1");
    firstOctetEdit = Control<QLineEdit>(c, "Text1");
    secondOctetEdit = Control<QLineEdit>(c, "Text2");
    thirdOctetEdit = Control<QLineEdit>(c, "Text3");
    // Text4 is a Locked row with the text "0" in the table.
    fourthOctetEdit = Control<QLineEdit>(c, "Text4");
    subnetCountLabel = Control<QLabel>(c, "Label9");
    subnetCountEdit = Control<QLineEdit>(c, "Text5");
    enterCountHint = Control<QLabel>(c, "Label10");
    clearButton = Control<QPushButton>(c, "Command2");
    computeButton = Control<QPushButton>(c, "Command1");
    maskFrame = Control<QGroupBox>(c, "Frame2");
    maskLabel = Control<QLabel>(c, "Label6");
    maskEdit = Control<QLineEdit>(c, "Text6");
    maskHostsLabel = Control<QLabel>(c, "Label4");
    maskHostsEdit = Control<QLineEdit>(c, "Text7");
    subnetsFrame = Control<QGroupBox>(c, "Frame4");
    subnetList = Control<SubnetListView>(c, "Text12");
    subnetInfoLabel = Control<QLabel>(c, "Label1");
    networkLabel = Control<QLabel>(c, "Label2");
    isLabel = Control<QLabel>(c, "Label3");
    classLetterLabel = Control<QLabel>(c, "Label7");
    classSuffixLabel = Control<QLabel>(c, "Label5");
    youAskedLabel = Control<QLabel>(c, "Label22");
    countAskedLabel = Control<QLabel>(c, "Label23");
    subnetsWordLabel = Control<QLabel>(c, "Label24");
    subnetBitsLabel = Control<QLabel>(c, "Label11");
    subnetBitsEdit = Control<QLineEdit>(c, "Text8");
    realSubnetCountLabel = Control<QLabel>(c, "Label12");
    realSubnetCountEdit = Control<QLineEdit>(c, "Text9");
    noteButton = Control<QPushButton>(c, "Command3");
    hostBitsLabel = Control<QLabel>(c, "Label13");
    hostBitsEdit = Control<QLineEdit>(c, "Text10");
    hostsPerSubnetLabel = Control<QLabel>(c, "Label14");
    hostsPerSubnetEdit = Control<QLineEdit>(c, "Text11");
    copyButton = Control<QPushButton>(c, "Command4");
    saveButton = Control<QPushButton>(c, "Command5");
    // The divider is at x 7320 twips, and every tool starts at 7560 or further right.
    halvesDivider = Control<QFrame>(c, "Line1");
    maskConverterOption = Control<QRadioButton>(c, "Option3");
    updateButton = Control<QPushButton>(c, "Command6");
    reverseFrame = Control<QGroupBox>(c, "Frame8");
    reverseTipLabel = Control<QLabel>(c, "Label20");
    reverseHintLabel = Control<QLabel>(c, "Label19");
    reverseResultHintLabel = Control<QLabel>(c, "Label21");
    reverseInputFrame = Control<QGroupBox>(c, "Frame5");
    reverseAddressFrame = Control<QGroupBox>(c, "Frame6");
    reverseAddress1Edit = Control<QLineEdit>(c, "Text13");
    reverseAddress2Edit = Control<QLineEdit>(c, "Text14");
    reverseAddress3Edit = Control<QLineEdit>(c, "Text15");
    reverseAddress4Edit = Control<QLineEdit>(c, "Text16");
    reverseMaskFrame = Control<QGroupBox>(c, "Frame7");
    reverseMask1Edit = Control<QLineEdit>(c, "Text17");
    reverseMask2Edit = Control<QLineEdit>(c, "Text18");
    reverseMask3Edit = Control<QLineEdit>(c, "Text19");
    reverseMask4Edit = Control<QLineEdit>(c, "Text20");
    reverseClearButton = Control<QPushButton>(c, "Command7");
    reverseComputeButton = Control<QPushButton>(c, "Command8");
    numberConverterFrame = Control<QGroupBox>(c, "Frame9");
    numberConverterHint = Control<QLabel>(c, "Label16");
    decimalOption = Control<QRadioButton>(c, "Option1");
    binaryOption = Control<QRadioButton>(c, "Option2");
    // Each result box has the same position as its input box, and its table row comes first, so
    // the input box covers it.
    decimalResultEdit = Control<QLineEdit>(c, "Text21");
    binaryResultEdit = Control<QLineEdit>(c, "Text22");
    decimalEdit = Control<QLineEdit>(c, "Text23");
    binaryEdit = Control<QLineEdit>(c, "Text24");
    numberClearButton = Control<QPushButton>(c, "Command11");
    convertButton = Control<QPushButton>(c, "Command12");
    versionFrame = Control<QGroupBox>(c, "Frame3");
    versionLabel = Control<QLabel>(c, "Label15");
    forumLink = Control<QLabel>(c, "Label17");

    // maskConverterOption is alone in its group: it only shows whether the converter window is
    // open.
    maskConverterOption->setAutoExclusive(false);

    // The handlers for the planner, reverse calculation and number converter are defined in the
    // feature files the header names.
    connect(computeButton, &QPushButton::clicked, this, &MainWindow::onComputeClicked);
    connect(clearButton, &QPushButton::clicked, this, &MainWindow::onClearClicked);
    connect(noteButton, &QPushButton::clicked, this, &MainWindow::onNoteClicked);
    connect(copyButton, &QPushButton::clicked, this, &MainWindow::onCopyClicked);
    connect(saveButton, &QPushButton::clicked, this, &MainWindow::onSaveClicked);
    connect(updateButton, &QPushButton::clicked, this, &MainWindow::onUpdateClicked);
    connect(reverseClearButton, &QPushButton::clicked, this, &MainWindow::onReverseClearClicked);
    connect(reverseComputeButton, &QPushButton::clicked, this,
            &MainWindow::onReverseComputeClicked);
    connect(numberClearButton, &QPushButton::clicked, this, &MainWindow::onNumberClearClicked);
    connect(convertButton, &QPushButton::clicked, this, &MainWindow::onConvertClicked);
    // clicked fires only on user clicks and not on setChecked, so the code that ticks or unticks
    // these options never calls these slots again.
    connect(decimalOption, &QRadioButton::clicked, this, &MainWindow::onDecimalChosen);
    connect(binaryOption, &QRadioButton::clicked, this, &MainWindow::onBinaryChosen);
    connect(maskConverterOption, &QRadioButton::clicked, this, &MainWindow::onMaskConverterChosen);
}

void MainWindow::buildMenus()
{
    // The caption is UTF-8 text and the object name Latin-1; an empty QKeySequence means the
    // action has no shortcut.
    auto addAction = [this](QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& shortcut) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    // The menus' object names match the list given in the header, for lookup by name.
    fileMenu = menuBar()->addMenu(QStringLiteral("文件"));
    fileMenu->setObjectName(QStringLiteral("file"));
    // Save and copy have menu shortcuts as well as buttons; both are connected to the same slots
    // further down.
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
    aboutAction = addAction(aboutMenu, "aboutt", "关于本程序", QKeySequence());
    updateAction = addAction(aboutMenu, "update", "检查更新", QKeySequence());
    // The planning window's menu; its shortcut works wherever the focus is in this window.
    toolsMenu = menuBar()->addMenu(QStringLiteral("工具"));
    toolsMenu->setObjectName(QStringLiteral("tools"));
    plannerAction =
        addAction(toolsMenu, "planner", "子网规划…", QKeySequence(Qt::CTRL | Qt::Key_P));
    plannerAction->setShortcutContext(Qt::WindowShortcut);
    // Inside this function the local lambda named addAction hides the member, so the widget's own
    // addAction has to be named QWidget::addAction.
    QWidget::addAction(plannerAction);
    // This connects a signal to a signal: the trigger is passed straight to whoever handles
    // plannerRequested.
    connect(plannerAction, &QAction::triggered, this, &MainWindow::plannerRequested);
    // Each trigger emits addressPlanRequested, and the address plan itself is left to the
    // receiver.
    addressPlanAction = addAction(toolsMenu, "addressPlan", "地址规划…", QKeySequence());
    connect(addressPlanAction, &QAction::triggered, this, &MainWindow::addressPlanRequested);

    connect(saveAction, &QAction::triggered, this, &MainWindow::onSaveClicked);
    // Save As has its own slot, but it shares hasResultsToSave and writeResults with the plain
    // save.
    connect(saveAsAction, &QAction::triggered, this, &MainWindow::onSaveAsChosen);
    connect(copyAction, &QAction::triggered, this, &MainWindow::onCopyClicked);
    // Exit goes through close(), so closeEvent runs and unloaded is emitted just as for the
    // title-bar close button.
    connect(exitAction, &QAction::triggered, this, [this] { QWidget::close(); });
    // Open and close in the view menu switch between the expanded and collapsed widths.
    connect(openAction, &QAction::triggered, this, &MainWindow::expand);
    connect(closeAction, &QAction::triggered, this, &MainWindow::collapse);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(updateAction, &QAction::triggered, this, &MainWindow::onUpdateClicked);
}

// Clear: the planner's boxes, results and labels; the tools on the right are left alone.
// Emptying a filled count box brings back its hint through the box's change reaction.
void MainWindow::onClearClicked()
{
    // fourthOctetEdit is left out of the list, so its locked "0" stays.
    for (QLineEdit* box :
         {firstOctetEdit, secondOctetEdit, thirdOctetEdit, subnetCountEdit, maskEdit, maskHostsEdit,
          subnetBitsEdit, realSubnetCountEdit, hostBitsEdit, hostsPerSubnetEdit})
        box->clear();
    subnetList->clear();
    // Only the labels the planner fills in are cleared; labels with fixed text such as isLabel and
    // classSuffixLabel keep their text.
    for (QLabel* label : {networkLabel, classLetterLabel, countAskedLabel})
        label->clear();
}

int MainWindow::outerWidthTwips() const
{
    // 15 twips make one pixel here. For example, a width of 803 px gives 803 × 15 + 90 = 12135,
    // which is ExpandedOuterTwips.
    return width() * 15 + BorderTwips;
}

void MainWindow::setOuterWidthTwips(int outerTwips)
{
    // The border is taken off before conversion because only the client width is set. A fixed
    // width keeps the user from resizing, and the window is centred again because its width has
    // changed.
    setFixedWidth(Twips(outerTwips - BorderTwips));
    centreOnScreen();
}

void MainWindow::expand()
{
    // 12135 − 90 gives back the full 12045-twip client width.
    setOuterWidthTwips(ExpandedOuterTwips);
}

void MainWindow::collapse()
{
    // 7260 − 90 leaves 7170 twips of client, which is less than the divider's x of 7320, so the
    // divider and all the tools fall outside the window.
    setOuterWidthTwips(CollapsedOuterTwips);
    // A box cut off with the tools would still take the keys typed, out of sight; the focus
    // goes to the planner's first box instead.
    QWidget* focused = focusWidget();
    // Only the focused widget's left edge is tested against the visible width; focusWidget can
    // return null, which is why it is checked.
    if (focused && focused->mapTo(this, QPoint(0, 0)).x() >= width())
        firstOctetEdit->setFocus();
}

void MainWindow::centreOnScreen()
{
    // The window's own screen is used when it has one, and the primary screen otherwise; with no
    // screen at all the window stays where it is and no frame watch starts.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // availableGeometry leaves out taskbars and docks, and frameGeometry includes the window
    // manager's frame once it exists.
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    // A move to where the window already is would still be sent to the display.
    if (const QPoint place = CentredIn(area, outer); place != pos())
        move(place);
    // Right after the first show the window manager has not framed the window yet, so its
    // outer size is still the inner one. The frame arrives without an event of its own (the
    // window itself does not move), so look for it for a little while and centre again once.
    if (outer == size() && isVisible() && !m_frameWatch.isActive()) {
        // The count restarts each time the watch starts; the isActive test keeps a watch that is
        // already running from being restarted.
        m_frameChecks = 0;
        m_frameWatch.start();
    }
}

void MainWindow::showCentred()
{
    // The first call places the hidden window before it appears. Because it is not yet visible,
    // that call starts no watch.
    centreOnScreen();
    show();
    // The second call runs on the now visible window, so it can start the frame watch when the
    // frame is still missing.
    centreOnScreen();
}

void MainWindow::frameWatchTick()
{
    // Once the outer size differs from the inner one, this last centring sees outer != size() and
    // so does not start the watch again.
    if (frameGeometry().size() != size()) {
        m_frameWatch.stop();
        centreOnScreen();
    } else if (++m_frameChecks >= kFrameChecks) {
        m_frameWatch.stop(); // no window manager, or one that draws no frame
    }
}

// The converter window: opened non-modal, brought to the front when already open; the option
// stays ticked exactly while the window is open.
void MainWindow::onMaskConverterChosen()
{
    // The QPointer is null both before the first open and after a window is destroyed, so each new
    // window gets its own destroyed connection, made only once.
    if (!m_maskConverter) {
        m_maskConverter = new MaskConverterWindow(m_services, this);
        // With this as the context object, the connection is dropped if the main window is
        // destroyed first. The destructor deletes the converter while maskConverterOption still
        // exists, so the untick runs in that case too.
        connect(m_maskConverter, &QObject::destroyed, this,
                [this] { maskConverterOption->setChecked(false); });
    }
    // The option is not auto-exclusive, so clicking it while ticked unticks it; setting it again
    // keeps the tick while the window is open, and setChecked emits no clicked.
    maskConverterOption->setChecked(true);
    // When the window is already open, show does nothing, and raise and activateWindow bring it to
    // the front and give it the focus.
    m_maskConverter->show();
    m_maskConverter->raise();
    m_maskConverter->activateWindow();
}

MaskConverterWindow* MainWindow::converterWindow() const
{
    // This returns null when no converter window exists, because the QPointer clears itself once
    // the window is destroyed.
    return m_maskConverter;
}

void MainWindow::onUpdateClicked()
{
    // The update check is left to the application shell; the button and the about menu's update
    // item both arrive here.
    emit updateRequested();
}

void MainWindow::onForumLinkClicked()
{
    // The forum link label only reports the click; opening the forum is left to whoever receives
    // forumLinkClicked.
    emit forumLinkClicked();
}

} // namespace quorvel
