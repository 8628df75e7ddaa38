/*
 * Tests the subnet list box's find command, its hover tooltips and its context menu, and checks
 * that the main window's list finds through the main window's own dialogs. Each test builds a
 * fresh view over fake clipboard and dialog services. A test queues the answer the fake dialog
 * will give, then drives the view with keys, clicks or directly sent events. It then reads back
 * the questions and boxes the fakes recorded, along with the view's selection, current row and
 * scroll position. Data functions feed the table-driven cases row by row.
 */
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "Messages.h"
#include "SubnetListView.h"

using namespace quorvel;
using quorvel::testing::FakeClipboard;
using quorvel::testing::FakeDialogs;
using quorvel::testing::FakeServices;

// Lets SubnetList travel as a QTest data column and through QFETCH in tooltip_data and tooltip.
Q_DECLARE_METATYPE(quorvel::SubnetList)

namespace {

// Turns the UTF-8 literals used for the Chinese captions, prompts and tips into QString.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// 192.168.1.0/27 in 8 subnets.
SubnetList EightSubnets()
{
    return SubnetList("192", "168", "1", 8, 3);
}

// 10.0.0.0/30 in 4,194,304 subnets, the largest plan there is.
SubnetList ClassAList()
{
    return SubnetList("10", "0", "0", 24, 22);
}

// Zero-based index of the last row in ClassAList: 4,194,304 rows minus one.
constexpr std::size_t ClassALast = 4194303;

} // namespace

// Finding a subnet in the list box and telling one subnet's details.
class TestSubnetFind : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each data row, and cleanup after it, so no
    // view, dialog record or tooltip carries over between cases.
    void init();
    void cleanup();

    void find_data();
    void find();
    void cancelOrEmptyListFindsNothing();
    void tooltip_data();
    void tooltip();
    void contextMenu_data();
    void contextMenu();
    void mainWindowListFindsThroughItsDialogs();

private:
    // Opens the context menu with a right click at a viewport point, or with the menu key when
    // there is no point, and chooses an item by its text; gives the texts of the menu's items
    // and whether the chosen one was enabled.
    QStringList chooseFromMenu(std::optional<QPoint> viewportPos, const QString& item,
                               bool* itemEnabled);

    // The view keeps pointers to these two fakes. They are declared before m_view, so they outlive
    // it.
    FakeClipboard m_clipboard;
    FakeDialogs m_dialogs;
    std::unique_ptr<SubnetListView> m_view;
};

void TestSubnetFind::init()
{
    // Reassigning in place clears any questions and boxes recorded by earlier cases while keeping
    // the fakes' addresses, so the new view's pointers stay valid.
    m_clipboard = FakeClipboard();
    m_dialogs = FakeDialogs();
    m_view = std::make_unique<SubnetListView>(&m_clipboard, &m_dialogs);
    m_view->resize(201, 233);
    m_view->show();
    // Key clicks go to the focused widget, so the window must be active and the view focused
    // before any Ctrl+F is sent.
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->setFocus();
    QTRY_VERIFY(m_view->hasFocus());
}

void TestSubnetFind::cleanup()
{
    m_view.reset();
    // Hides a tooltip left by a tooltip case, so that tooltip()'s check for no tooltip on the next
    // row does not see it.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestSubnetFind::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qlonglong>("row"); // -1: nothing found, a box says why
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");

    const QString hint = U(msg::CaptionHint), error = U(msg::CaptionError);
    const QString outside = U("该地址不在所划分的网络内！");
    const QString notUnderstood = U("请输入IPv4地址（如 192.168.1.70）或子网序号（如 3）！");
    const QString noSuchNumber = U("子网序号应为 1 到 4194304 之间的整数！");

    QTest::newRow("address in the middle") << "10.128.0.5" << 2097153ll << "10.128.0.4"
                                           << ""
                                           << "";
    QTest::newRow("last host of the last subnet")
        << "10.255.255.254" << 4194303ll << "10.255.255.252"
        << ""
        << "";
    QTest::newRow("first address of the network") << "10.0.0.0" << 0ll << "10.0.0.0"
                                                  << ""
                                                  << "";
    QTest::newRow("broadcast of a row in sight") << "10.0.0.7" << 1ll << "10.0.0.4"
                                                 << ""
                                                 << "";
    // Subnet numbers typed by the user count from 1, so number 2097153 is row 2097152, starting at
    // 2097152·4 = 8388608, that is 10.128.0.0.
    QTest::newRow("subnet number") << "2097153" << 2097152ll << "10.128.0.0"
                                   << ""
                                   << "";
    QTest::newRow("last subnet number") << "4194304" << 4194303ll << "10.255.255.252"
                                        << ""
                                        << "";
    // Leading zeros are read as decimal, not octal: 010 stays 10, and 9/4 gives row 2, which
    // starts at 10.0.0.8.
    QTest::newRow("octets with leading zeros") << "010.000.000.009" << 2ll << "10.0.0.8"
                                               << ""
                                               << "";
    QTest::newRow("blanks around") << " 10.1.0.1 " << 16384ll << "10.1.0.0"
                                   << ""
                                   << "";
    QTest::newRow("full-width digits and dots")
        << U("１０．１２８．０．５") << 2097153ll << "10.128.0.4"
        << ""
        << "";
    QTest::newRow("ideographic full stops")
        << U("10。255。255。254") << 4194303ll << "10.255.255.252"
        << ""
        << "";

    QTest::newRow("address above the network") << "11.0.0.1" << -1ll << "" << hint << outside;
    QTest::newRow("address below the network") << "9.255.255.255" << -1ll << "" << hint << outside;
    QTest::newRow("words") << "abc" << -1ll << "" << error << notUnderstood;
    QTest::newRow("three octets") << "10.0.0" << -1ll << "" << error << notUnderstood;
    QTest::newRow("octet past 255") << "10.0.0.256" << -1ll << "" << error << notUnderstood;
    QTest::newRow("nothing typed") << "" << -1ll << "" << error << notUnderstood;
    QTest::newRow("negative number") << "-1" << -1ll << "" << error << notUnderstood;
    QTest::newRow("subnet number 0") << "0" << -1ll << "" << error << noSuchNumber;
    QTest::newRow("subnet number past the end") << "4194305" << -1ll << "" << error << noSuchNumber;
    // A number too large for any integer type still gets the out-of-range message rather than the
    // not-understood one.
    QTest::newRow("huge subnet number")
        << "99999999999999999999999" << -1ll << "" << error << noSuchNumber;
}

void TestSubnetFind::find()
{
    QFETCH(QString, query);
    QFETCH(qlonglong, row);
    QFETCH(QString, line);
    QFETCH(QString, caption);
    QFETCH(QString, message);

    m_view->setList(ClassAList());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(3).center());
    // Queues the text the fake dialog returns to the next question, which Ctrl+F then asks.
    m_dialogs.answerTextNext(query);
    QTest::keyClick(m_view.get(), Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(m_dialogs.questions.size(), 1);
    QCOMPARE(m_dialogs.questions[0].prompt, U("请输入IPv4地址或子网序号："));
    QCOMPARE(m_dialogs.questions[0].caption, U("查找地址"));

    if (row < 0) {
        // Nothing found: the box tells why, and the list stays as the user left it.
        QCOMPARE(m_dialogs.boxes.size(), 1);
        QCOMPARE(m_dialogs.boxes[0].caption, caption);
        QCOMPARE(m_dialogs.boxes[0].text, message);
        QCOMPARE(m_dialogs.boxes[0].icon, DialogIcon::Exclamation);
        QCOMPARE(m_dialogs.boxes[0].buttons, DialogButtons::Ok);
        QCOMPARE(m_view->selectedText(), QStringLiteral("10.0.0.12\r\n"));
        QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(3));
        QCOMPARE(m_view->firstVisibleRow(), 0u);
        return;
    }

    const auto found = static_cast<std::size_t>(row);
    QVERIFY2(m_dialogs.boxes.isEmpty(), qPrintable(m_dialogs.texts().join('|')));
    // Exactly one row is selected, so the find also dropped the earlier click's selection on row
    // 3.
    QCOMPARE(m_view->selectedCount(), 1u);
    QVERIFY(m_view->isSelected(found));
    QCOMPARE(m_view->selectedText(), line + QStringLiteral("\r\n"));
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(found));
    QVERIFY(m_view->viewport()->rect().contains(m_view->visualRect(found)));
    // A row already in sight does not scroll the list; a row far away comes to the middle, or
    // as near to it as the end of the list allows.
    const std::size_t visible = m_view->visibleRowCount();
    const std::size_t top = m_view->firstVisibleRow();
    // Example: for the last row, 4194303 + visible/2 passes ClassALast, so the top row is 4194304
    // − visible, the end of the list. For row 2097153 the top row is 2097153 − visible/2.
    if (found < visible)
        QCOMPARE(top, 0u);
    else if (found + visible / 2 > ClassALast)
        QCOMPARE(top, ClassALast + 1 - visible);
    else
        QCOMPARE(top, found - visible / 2);

    // Copying takes the found line, as if the user had clicked it.
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    // Copied lines end in CR LF.
    QCOMPARE(m_clipboard.text, line + QStringLiteral("\r\n"));
}

void TestSubnetFind::cancelOrEmptyListFindsNothing()
{
    // An empty list has no plan to find anything in, so it does not ask.
    QVERIFY(!m_view->findAction()->isEnabled());
    QVERIFY(!m_view->detailsAction()->isEnabled());
    // With no list, Ctrl+F must not reach the dialogs at all.
    QTest::keyClick(m_view.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(m_dialogs.questions.isEmpty());

    m_view->setList(ClassAList());
    m_view->scrollToEnd();
    const std::size_t top = m_view->firstVisibleRow();
    // A nullopt answer stands for the user cancelling the question: no box appears, nothing is
    // selected and the view stays scrolled to the end.
    m_dialogs.answerTextNext(std::nullopt);
    QTest::keyClick(m_view.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(m_dialogs.questions.size(), 1);
    QVERIFY(m_dialogs.boxes.isEmpty());
    QCOMPARE(m_view->selectedCount(), 0u);
    QCOMPARE(m_view->firstVisibleRow(), top);

    // Clearing the list disables find again.
    m_view->clear();
    QVERIFY(!m_view->findAction()->isEnabled());
}

void TestSubnetFind::tooltip_data()
{
    QTest::addColumn<SubnetList>("list");
    QTest::addColumn<qlonglong>("row"); // -1: below the last row
    QTest::addColumn<QString>("tip");

    QTest::newRow("first of eight")
        << EightSubnets() << 0ll
        << U("子网 1/8：192.168.1.0/27\n可用主机：192.168.1.1 – 192.168.1.30\n"
             "广播地址：192.168.1.31\n主机数：30");
    QTest::newRow("third of eight")
        << EightSubnets() << 2ll
        << U("子网 3/8：192.168.1.64/27\n可用主机：192.168.1.65 – 192.168.1.94\n"
             "广播地址：192.168.1.95\n主机数：30");
    // Row 4194303 appears as subnet 4194304/4194304. /30 subnets leave 2 hosts between the network
    // and broadcast addresses.
    QTest::newRow("last of four million")
        << ClassAList() << qlonglong(ClassALast)
        << U("子网 4194304/4194304：10.255.255.252/30\n可用主机：10.255.255.253 – "
             "10.255.255.254\n广播地址：10.255.255.255\n主机数：2");
    QTest::newRow("middle of four million")
        << ClassAList() << 2097153ll
        << U("子网 2097154/4194304：10.128.0.4/30\n可用主机：10.128.0.5 – 10.128.0.6\n"
             "广播地址：10.128.0.7\n主机数：2");
    QTest::newRow("class B typed with leading zeros")
        << SubnetList("172", "016", "0", 16, 4) << 15ll
        << U("子网 16/16：172.16.240.0/20\n可用主机：172.16.240.1 – 172.16.255.254\n"
             "广播地址：172.16.255.255\n主机数：4094");
    // An empty tip means no tooltip may appear for that point.
    QTest::newRow("below the last row") << EightSubnets() << -1ll << QString();
}

void TestSubnetFind::tooltip()
{
    QFETCH(SubnetList, list);
    QFETCH(qlonglong, row);
    QFETCH(QString, tip);

    m_view->setList(list);
    QPoint pos;
    if (row >= 0) {
        // Scrolling first puts a far row, such as row 4194303, inside the viewport so its
        // visualRect centre is a real on-screen point.
        m_view->scrollTo(static_cast<std::size_t>(row));
        pos = m_view->visualRect(static_cast<std::size_t>(row)).center();
    } else {
        pos = m_view->visualRect(m_view->rowCount() - 1).bottomLeft() + QPoint(10, 5);
        // Guards the premise that there is empty viewport space below eight short rows; otherwise
        // the point would land on a row.
        QVERIFY(m_view->viewport()->rect().contains(pos));
    }
    QWidget* viewport = m_view->viewport();
    // Sending the help event straight to the viewport shows the tooltip without real hovering or
    // waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);

    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    // The tooltip may appear after the event returns, so this polls for it.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
}

QStringList TestSubnetFind::chooseFromMenu(std::optional<QPoint> viewportPos, const QString& item,
                                           bool* itemEnabled)
{
    QStringList items;
    *itemEnabled = false;
    // The menu runs its own event loop; this poller acts in it as the user would.
    QTimer poller;
    poller.setInterval(10);
    connect(&poller, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopping at the first sight of the menu makes the lambda act only once.
        poller.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            items << action->text();
            if (action->text() == item)
                chosen = action;
        }
        *itemEnabled = chosen && chosen->isEnabled();
        // A missing or disabled item closes the menu instead, so sendEvent returns. If no menu
        // ever appears, items stays empty and the caller's comparison fails.
        if (*itemEnabled)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poller.start();
    if (viewportPos) {
        QWidget* viewport = m_view->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, *viewportPos,
                                viewport->mapToGlobal(*viewportPos));
        QApplication::sendEvent(viewport, &event);
    } else {
        // The keyboard form carries no point and goes to the view itself rather than to its
        // viewport.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                m_view->mapToGlobal(QPoint()));
        QApplication::sendEvent(m_view.get(), &event);
    }
    return items;
}

void TestSubnetFind::contextMenu_data()
{
    // Row right-clicked; -1: below the last row; -2: the menu key instead of a click.
    QTest::addColumn<qlonglong>("row");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer"); // to the find question
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("details"); // the details box, when one is expected
    QTest::addColumn<qlonglong>("selected");

    // A right click on row 5 gives the details of subnet 6 (5·32 = 160) but leaves the current row
    // at 1.
    QTest::newRow("details of the row under the pointer")
        << 5ll << U("子网详情") << "" << true
        << U("子网 6/8：192.168.1.160/27\n可用主机：192.168.1.161 – 192.168.1.190\n"
             "广播地址：192.168.1.191\n主机数：30")
        << 1ll;
    QTest::newRow("menu key: details of the current row")
        << -2ll << U("子网详情") << "" << true
        << U("子网 2/8：192.168.1.32/27\n可用主机：192.168.1.33 – 192.168.1.62\n"
             "广播地址：192.168.1.63\n主机数：30")
        << 1ll;
    QTest::newRow("no details below the last row")
        << -1ll << U("子网详情") << "" << false << QString() << 1ll;
    QTest::newRow("find from the menu")
        << 5ll << U("查找地址…") << "192.168.1.200" << true << QString() << 6ll;
}

void TestSubnetFind::contextMenu()
{
    QFETCH(qlonglong, row);
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(bool, enabled);
    QFETCH(QString, details);
    QFETCH(qlonglong, selected);

    m_view->setList(EightSubnets());
    // Current row 1 is what the menu key and the later detailsAction trigger describe.
    m_view->selectRow(1);
    if (!answer.isEmpty())
        m_dialogs.answerTextNext(answer);
    std::optional<QPoint> pos;
    if (row >= 0)
        pos = m_view->visualRect(static_cast<std::size_t>(row)).center();
    else if (row == -1)
        pos = m_view->visualRect(7).bottomLeft() + QPoint(10, 5);

    bool itemEnabled = false;
    const QStringList items = chooseFromMenu(pos, item, &itemEnabled);
    // The menu always lists both items in this order, even when details is disabled.
    QCOMPARE(items, (QStringList{U("查找地址…"), U("子网详情")}));
    QCOMPARE(itemEnabled, enabled);

    if (details.isEmpty()) {
        QVERIFY(m_dialogs.boxes.isEmpty());
    } else {
        QCOMPARE(m_dialogs.boxes.size(), 1);
        QCOMPARE(m_dialogs.boxes[0].caption, U("子网详情"));
        QCOMPARE(m_dialogs.boxes[0].icon, DialogIcon::Information);
        QCOMPARE(m_dialogs.boxes[0].text, details);
    }
    QCOMPARE(m_dialogs.questions.size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(m_view->selectedCount(), 1u);
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(selected));

    // Outside the menu the item tells the current row's details.
    m_dialogs.boxes.clear();
    m_view->detailsAction()->trigger();
    QCOMPARE(m_dialogs.boxes.size(), 1);
    // The trigger describes the current row, not the right-clicked one. For example, after the
    // row-5 case the current row is still 1, so the box starts with subnet 2/8.
    QVERIFY(m_dialogs.boxes[0].text.startsWith(U("子网 %1/8：").arg(selected + 1)));
}

// The main window hands its dialogs to the list box it plans into.
void TestSubnetFind::mainWindowListFindsThroughItsDialogs()
{
    // Dropping the standalone view leaves the main window as the only window to become active and
    // take focus.
    m_view.reset();
    FakeServices fakes;
    MainWindow form(fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.firstOctetEdit->setText("10");
    form.secondOctetEdit->setText("0");
    form.thirdOctetEdit->setText("0");
    form.subnetCountEdit->setText("4194304");
    QTest::mouseClick(form.computeButton, Qt::LeftButton);
    // The list is looked up by its object name as the main window sets it.
    SubnetListView* list = form.findChild<SubnetListView*>("Text12");
    QVERIFY(list);
    QCOMPARE(list->rowCount(), ClassALast + 1);
    // Computing may already have shown boxes, so later counts are taken relative to this.
    const qsizetype boxesBefore = fakes.dialogs.boxes.size();

    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    fakes.dialogs.answerTextNext(QStringLiteral("10.200.1.9"));
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(fakes.dialogs.questions.size(), 1);
    QCOMPARE(list->selectedText(), QStringLiteral("10.200.1.8\r\n"));

    // An address outside the plan gets a hint box and leaves the earlier find's selection in
    // place.
    fakes.dialogs.answerTextNext(QStringLiteral("192.168.1.1"));
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(fakes.dialogs.boxes.size(), boxesBefore + 1);
    QCOMPARE(fakes.dialogs.boxes.last().caption, U("提示"));
    QCOMPARE(list->selectedText(), QStringLiteral("10.200.1.8\r\n"));
}

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSubnetFind)
#include "tst_mainwindow_find.moc"
