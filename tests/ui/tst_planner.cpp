// The planning window driven as a user drives it: typing, Enter, reading tables and labels.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "AddressMap.h"
#include "common/BackgroundJob.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "NetworkListEdit.h"
#include "PlannerWindow.h"
#include "PlannerWindowFixture.h"
#include "RequirementsModel.h"
#include "Shell.h"
#include "SplitTab.h"
#include "SplitTableModel.h"
#include "SplitTableView.h"
#include "SummaryModel.h"
#include "SummaryTab.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

using namespace quorvel;
using namespace quorvel::planner;
using quorvel::testing::Child;
using quorvel::testing::FakeServices;

namespace {

// Reads a UTF-8 literal into a QString. The expected texts that hold Chinese characters or
// full-width punctuation go through this helper so they compare exactly against the window's
// labels.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads the display text of one cell. A row or column outside the model gives an invalid index,
// whose data converts to an empty string, so a wrong row shows up as a comparison against ""
// rather than a crash.
QString Cell(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// Types into a field as a user does: the old text selected away first.
void TypeInto(QLineEdit* box, const QString& text)
{
    // Focus comes first so the following key events reach the field the way a user's keystrokes
    // would. Select-all plus Delete clears any earlier value through editing, which also works on
    // an empty field, where Delete changes nothing.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Key clicks carry ASCII only; other text arrives as an input method commits it.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(box, text);
    else
        box->insert(text);
}

// Return is the key every field in these tests reacts to, so Enter stands in for a user confirming
// a value.
void Enter(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace

// QtTest runs each private slot in declaration order. init and cleanup wrap every test function,
// so each one starts from a freshly opened window and fake services supplied by the fixture
// through m_window and m_fakes.
class TestPlanner : public QObject, private quorvel::testing::PlannerWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void info_data();
    void info();
    void refusedInputKeepsThePreviousResult();
    void ipv6SplitInto2To32Subnets();
    void splitOf2To64RowsReachesTheLastAndMoreIsRefused();
    void newSplitStartsWithNoRowSelected();
    void scrollBarMapsTheWholeRange();
    void findJumpsToAnAddressOrANumber();
    void vlsmPlanFromPastedRequirements();
    void vlsmPlanThatDoesNotFitKeepsThePreviousPlan();
    void longPasteOfRequirementsIsReadInTheBackground();
    void summaryWithUnreadableLines();
    void largePasteIsHeldAndSummarised();
    void newComputationReplacesTheRunningOne();
    void cancelKeepsThePreviousResult();
    void copyAndSaveTheResultInFront();
    void failedSaveIsReportedWithItsReason();
    void mapIsSavedAsChosen_data();
    void mapIsSavedAsChosen();
    void settingsAreRestoredInANewWindow();
    void ctrlPOpensOneWindowFromAnyFocus();

private:
    void showTab(const char* name);
};

void TestPlanner::initTestCase()
{
    // Runs once before any test. If the fixture cannot set up its isolated environment under this
    // name, the whole run stops here.
    QVERIFY(isolate("tst_planner"));
}

void TestPlanner::init()
{
    // A window that fails to open fails the current test before its body runs.
    QVERIFY(openWindow());
}

void TestPlanner::cleanup()
{
    // Runs after every test, including one that failed part way, so no window carries over into
    // the next test.
    closeWindow();
}

void TestPlanner::showTab(const char* name)
{
    // Tabs are found by object name. QVERIFY inside this void helper only returns from the helper,
    // so a caller keeps going after a missing tab, although QtTest has already recorded the
    // failure.
    QWidget* tab = Child<QWidget>(m_window.get(), name);
    QVERIFY(tab);
    m_window->tabs()->setCurrentWidget(tab);
}

void TestPlanner::info_data()
{
    // names and values are parallel lists: the label with object name "info_" plus names[i] must
    // show values[i]. bitsStart is a prefix of the plain text of the bit display.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("bitsStart");

    QTest::newRow("ipv4 host with prefix")
        << QStringLiteral("192.168.1.77/26")
        << QStringList{"network",   "netmask", "wildcard", "broadcast", "first_host",
                       "last_host", "hosts",   "class",    "kind"}
        << QStringList{"192.168.1.64/26",        "255.255.255.192", "0.0.0.63", "192.168.1.127",
                       "192.168.1.65",           "192.168.1.126",   "62",       "C",
                       U("私有地址（RFC 1918）")}
        << QStringLiteral("11000000.10101000.00000001.01");
    QTest::newRow("ipv4 address and mask, full-width dots")
        << U("10．0．0．1 255.0.0.0") << QStringList{"network", "broadcast", "hosts", "class"}
        << QStringList{"10.0.0.0/8", "10.255.255.255", "16777214", "A"}
        << QStringLiteral("00001010");
    // In a /31 both addresses are usable hosts, so first and last are .6 and .7, hosts is 2, and
    // the broadcast label shows 无 instead of an address.
    QTest::newRow("ipv4 /31 has no broadcast")
        << QStringLiteral("198.51.100.6/31")
        << QStringList{"first_host", "last_host", "hosts", "broadcast"}
        << QStringList{"198.51.100.6", "198.51.100.7", "2", U("无")} << QStringLiteral("11000110");
    // The uppercase, partly expanded input is shown lowercase and compressed. Groups 2001 db8 0 0
    // 1 0 0 1 have two zero runs of equal length, and the first one is the one written as "::". A
    // /64 holds 2^64 = 18446744073709551616 addresses. The bits are 2001 and db8 in 16-bit binary,
    // separated by ':'.
    QTest::newRow("ipv6")
        << QStringLiteral("2001:DB8:0:0:1::1/64")
        << QStringList{"address", "network", "netmask", "hosts", "class", "broadcast"}
        << QStringList{"2001:db8::1:0:0:1",    "2001:db8::/64", "ffff:ffff:ffff:ffff::",
                       "18446744073709551616", U("无"),         U("无")}
        << QStringLiteral("0010000000000001:0000110110111000");
}

void TestPlanner::info()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, bitsStart);

    showTab("infoTab");
    auto* input = Child<QLineEdit>(m_window.get(), "infoInput");
    TypeInto(input, typed);
    Enter(input);
    // An accepted input leaves the error label hidden.
    QVERIFY(!Child<QLabel>(m_window.get(), "infoMessage")->isVisible());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Label names are ASCII, so toLatin1 reproduces them exactly for the object-name lookup.
        const QByteArray name = "info_" + names[i].toLatin1();
        QCOMPARE(Child<QLabel>(m_window.get(), name.constData())->text(), values[i]);
    }
    // Network bits in one colour, host bits in another.
    QTextDocument bits;
    // Going through QTextDocument strips the markup, so the prefix comparison sees only the
    // digits, dots and colons.
    bits.setHtml(Child<QLabel>(m_window.get(), "infoBits")->text());
    QVERIFY2(bits.toPlainText().startsWith(bitsStart), qPrintable(bits.toPlainText()));
    // This counts in the raw HTML rather than the plain text. Exactly two style declarations
    // appear, one per colour, whether the network part covers 26 bits or a whole 64-bit half.
    QCOMPARE(Child<QLabel>(m_window.get(), "infoBits")->text().count(QStringLiteral("color:")), 2);
}

void TestPlanner::refusedInputKeepsThePreviousResult()
{
    showTab("infoTab");
    auto* input = Child<QLineEdit>(m_window.get(), "infoInput");
    auto* message = Child<QLabel>(m_window.get(), "infoMessage");
    TypeInto(input, QStringLiteral("172.16.5.4/12"));
    Enter(input);
    QCOMPARE(Child<QLabel>(m_window.get(), "info_network")->text(),
             QStringLiteral("172.16.0.0/12"));

    // Each input is refused for a different reason: an octet above 255, a prefix above 32, an
    // address with a zone suffix, and a mask after the slash whose one-bits are not contiguous.
    const QStringList refused{QStringLiteral("172.16.5.300/12"), QStringLiteral("172.16.5.4/33"),
                              QStringLiteral("fe80::1%eth0/64"),
                              QStringLiteral("10.0.0.1/255.0.255.0")};
    for (const QString& text : refused) {
        TypeInto(input, text);
        Enter(input);
        // qPrintable(text) names which of the refused inputs produced no visible, non-empty
        // message.
        QVERIFY2(message->isVisible() && !message->text().isEmpty(), qPrintable(text));
        QCOMPARE(Child<QLabel>(m_window.get(), "info_network")->text(),
                 QStringLiteral("172.16.0.0/12"));
        QCOMPARE(input->text(), text); // what was typed stays to be corrected
        // Focus stays on the field so the user can correct the input straight away.
        QVERIFY(input->hasFocus());
    }
    // Refusals are shown only beside the field. No modal box was recorded for any of them.
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());

    // The split tab keeps its table the same way.
    showTab("splitTab");
    auto* network = Child<QLineEdit>(m_window.get(), "splitNetwork");
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    // A /24 split into 4 gives four /26 blocks of 64 addresses. The fourth starts at 3 × 64 = 192,
    // which is checked further down once the later inputs have been refused.
    TypeInto(network, QStringLiteral("192.168.0.0/24"));
    TypeInto(value, QStringLiteral("4"));
    Enter(value);
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    QCOMPARE(split->model()->total(), uint128{4});
    // A non-number in the value field is reported by that field's own label.
    TypeInto(value, QStringLiteral("abc"));
    Enter(value);
    QVERIFY(Child<QLabel>(m_window.get(), "splitValueMessage")->isVisible());
    // The value is set back to 4 without Enter, so only the network field's refusal is triggered
    // next. A network without a prefix is refused, and total and row 3 still come from the earlier
    // /24 split.
    TypeInto(value, QStringLiteral("4"));
    TypeInto(network, QStringLiteral("192.168.0.0"));
    Enter(network);
    QVERIFY(Child<QLabel>(m_window.get(), "splitNetworkMessage")->isVisible());
    QCOMPARE(split->model()->total(), uint128{4});
    QCOMPARE(Cell(split->model(), 3, SplitTableModel::Network), QStringLiteral("192.168.0.192/26"));
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
}

void TestPlanner::ipv6SplitInto2To32Subnets()
{
    showTab("splitTab");
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/32"));
    // Index 1 of the mode box makes the value a target prefix length rather than a count.
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(1); // prefix length
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(value, QStringLiteral("64"));
    Enter(value);

    const SplitTableModel* model = split->model();
    // Splitting a /32 into /64s gives 2^(64 - 32) = 2^32 subnets. The total is held as uint128,
    // and the model's row count covers only the page on screen.
    QCOMPARE(model->total(), uint128{1} << 32);
    QVERIFY(model->rowCount() > 0 && model->rowCount() < 1000); // one page, not 2^32 rows
    // The columns are the 1-based subnet number, network, first address, last address, broadcast
    // (a dash for IPv6) and the address count of a /64.
    const QStringList first{"1",          "2001:db8::/64",
                            "2001:db8::", "2001:db8::ffff:ffff:ffff:ffff",
                            U("—"),       "18446744073709551616"};
    for (int column = 0; column < first.size(); ++column)
        QCOMPARE(Cell(model, 0, column), first[column]);

    // The keyboard alone reaches the last subnet.
    QTableView* table = split->view()->table();
    table->setFocus();
    // Ctrl+End must move to the very last subnet. currentRow() reports the absolute zero-based
    // index 2^32 - 1, while the table's own row is a position within the loaded page.
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(split->view()->currentRow(), std::optional<uint128>((uint128{1} << 32) - 1));
    const int lastRow = table->currentIndex().row();
    QVERIFY(lastRow >= 0);
    // Subnet number 2^32 = 4294967296 has index 2^32 - 1, which fills groups three and four with
    // ffff.
    const QStringList last{"4294967296",
                           "2001:db8:ffff:ffff::/64",
                           "2001:db8:ffff:ffff::",
                           "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff",
                           U("—"),
                           "18446744073709551616"};
    for (int column = 0; column < last.size(); ++column)
        QCOMPARE(Cell(model, lastRow, column), last[column]);
    // The last subnet sits on the page's last row, and the scroll bar is pushed fully to its
    // maximum.
    QCOMPARE(lastRow, model->rowCount() - 1);
    QCOMPARE(split->view()->scrollBar()->value(), split->view()->scrollBar()->maximum());

    // And back, a row at a time across a page boundary.
    QTest::keyClick(table, Qt::Key_Home);
    QCOMPARE(Cell(model, table->currentIndex().row(), 0), QStringLiteral("1"));
    for (int i = 0; i < split->view()->visibleRows() + 3; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(Cell(model, table->currentIndex().row(), 0),
             QString::number(split->view()->visibleRows() + 4));
}

void TestPlanner::newSplitStartsWithNoRowSelected()
{
    showTab("splitTab");
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    // A /24 split into /26 gives four rows. Home then Down makes the second subnet current, and
    // its zero-based index is 1.
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("10.0.0.0/24"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(1); // prefix length
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(value, QStringLiteral("26"));
    Enter(value);
    QTableView* table = split->view()->table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(split->view()->currentRow(), std::optional<uint128>(1));

    // The same page size: the table is only repainted, and no old row may stay highlighted.
    value->clear();
    TypeInto(value, QStringLiteral("27"));
    Enter(value);
    QCOMPARE(split->view()->currentRow(), std::nullopt);
    QVERIFY(!table->selectionModel()->hasSelection());
    // With no current row, the first Down lands on subnet index 0 and selects exactly that one
    // table row.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(split->view()->currentRow(), std::optional<uint128>(0));
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 0);
}

void TestPlanner::splitOf2To64RowsReachesTheLastAndMoreIsRefused()
{
    showTab("splitTab");
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/64"));
    // Index 0 of the mode box makes the value a subnet count.
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(0); // count
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    // 2^64 subnets of a /64 are each a /128 with one address. This count is one more than a 64-bit
    // unsigned value can hold, so the count field must accept it.
    TypeInto(value, QStringLiteral("18446744073709551616"));
    Enter(value);
    QCOMPARE(split->model()->total(), uint128{1} << 64);
    // find() reports success with a boolean. Searching for the count itself jumps to the last
    // subnet, the /128 that ends in all ones.
    QVERIFY(split->find(QStringLiteral("18446744073709551616")));
    const int row = split->view()->table()->currentIndex().row();
    QCOMPARE(Cell(split->model(), row, SplitTableModel::Network),
             QStringLiteral("2001:db8::ffff:ffff:ffff:ffff/128"));
    QCOMPARE(Cell(split->model(), row, SplitTableModel::Hosts), QStringLiteral("1"));

    // 2^65 subnets would not fit a table: refused beside the field, the table kept.
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/63"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(1);
    TypeInto(value, QStringLiteral("128"));
    Enter(value);
    QVERIFY(Child<QLabel>(m_window.get(), "splitValueMessage")->isVisible());
    QCOMPARE(split->model()->total(), uint128{1} << 64);
}

void TestPlanner::scrollBarMapsTheWholeRange()
{
    showTab("splitTab");
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/32"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(1);
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(value, QStringLiteral("64"));
    Enter(value);
    SplitTableView* view = split->view();
    // The bar works in int positions, which cannot hold 2^32 rows, so its positions are scaled
    // onto the uint128 row range.
    QScrollBar* bar = view->scrollBar();
    const uint128 total = uint128{1} << 32;
    // visibleRows is converted to uint128 so that it can be subtracted from the total without
    // overflow.
    const auto visible = static_cast<uint128>(view->visibleRows());

    bar->setValue(bar->maximum());
    // At the bar's maximum, the top row is the last full page: 2^32 minus the rows on screen.
    QCOMPARE(view->topRow(), total - visible);
    bar->setValue(bar->maximum() / 2);
    const uint128 middle = view->topRow();
    // Half of the bar maps to within a thousandth of the range, about 4.3 million rows either side
    // of 2^31.
    QVERIFY(middle > total / 2 - total / 1000 && middle < total / 2 + total / 1000);
    // The model holds only the page starting at topRow, so its row 0 shows subnet number topRow +
    // 1. The cast to quint64 is exact because the value is below 2^32.
    QCOMPARE(Cell(split->model(), 0, 0), QString::number(static_cast<quint64>(middle + 1)));
    // The bar's arrow moves one row, not one bar position.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(view->topRow(), middle + 1);
    // Jumping to the minimum goes back to subnet index 0.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(view->topRow(), uint128{0});
}

void TestPlanner::findJumpsToAnAddressOrANumber()
{
    showTab("splitTab");
    auto* split = Child<SplitTab>(m_window.get(), "splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("10.0.0.0/8"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(0);
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(value, QStringLiteral("65536"));
    Enter(value);
    QCOMPARE(split->model()->total(), uint128{65536});

    // Ctrl+F from the table takes the keyboard to the find field.
    split->view()->table()->setFocus();
    QTest::keyClick(split->view()->table(), Qt::Key_F, Qt::ControlModifier);
    auto* find = Child<QLineEdit>(m_window.get(), "splitFind");
    // Ctrl+F pressed in the table must move focus to the find field.
    QVERIFY(find->hasFocus());
    auto* message = Child<QLabel>(m_window.get(), "splitFindMessage");

    struct Case {
        QString query;
        qint64 number; // 0: refused
    };
    const Case cases[] = {{QStringLiteral("10.200.3.4"), 200 * 256 + 3 + 1},
                          {QStringLiteral("1"), 1},
                          {QStringLiteral("65536"), 65536},
                          {QStringLiteral("65537"), 0},
                          {QStringLiteral("11.0.0.1"), 0},
                          {QStringLiteral("10.0.0.x"), 0},
                          // A network as the table writes it, and a larger or smaller one: the
                          // row holding its first address.
                          {QStringLiteral("10.200.3.0/24"), 200 * 256 + 3 + 1},
                          {QStringLiteral("10.200.0.0/16"), 200 * 256 + 1},
                          {QStringLiteral("10.200.3.128/25"), 200 * 256 + 3 + 1},
                          {QStringLiteral("11.0.0.0/24"), 0},
                          {QStringLiteral("10.0.0.0/33"), 0}};
    for (const Case& c : cases) {
        TypeInto(find, c.query);
        Enter(find);
        if (c.number == 0) {
            // A refused query shows the find message, and the table position is not checked.
            QVERIFY2(message->isVisible(), qPrintable(c.query));
            continue;
        }
        QVERIFY2(!message->isVisible(), qPrintable(message->text()));
        // currentRow is zero-based, so subnet number n is index n - 1. The table cell at the
        // current row must show the same number.
        QCOMPARE(split->view()->currentRow(), std::optional<uint128>(c.number - 1));
        const int row = split->view()->table()->currentIndex().row();
        QCOMPARE(Cell(split->model(), row, 0), QString::number(c.number));
    }
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
}

void TestPlanner::vlsmPlanFromPastedRequirements()
{
    showTab("vlsmTab");
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    // As a spreadsheet copies two columns, with one line that is not a requirement.
    m_fakes->clipboard.text = U("销售部\t50\r\n研发部,100\r\n财务 20\r\n没有数字\r\n");
    QTableView* table = Child<QTableView>(m_window.get(), "vlsmRequirements");
    table->setFocus();
    // Ctrl+V in the requirements table pastes from the fake clipboard, not the system one.
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    // The line that could not be read stays, marked with its reason, to be corrected.
    QCOMPARE(tab->requirements()->rowCount(), 4);
    QCOMPARE(Cell(tab->requirements(), 3, RequirementsModel::Name), U("没有数字"));
    const QModelIndex refused = tab->requirements()->index(3, RequirementsModel::Name);
    const QString reason = refused.data(Qt::ToolTipRole).toString();
    // The tooltip reason names the expected "name hosts" layout. A colour marks the row, and a row
    // that was read correctly has no tooltip.
    QVERIFY2(reason.contains(U("名称 主机数")), qPrintable(reason));
    QVERIFY(refused.data(Qt::ForegroundRole).canConvert<QColor>());
    QVERIFY(!tab->requirements()->index(2, 0).data(Qt::ToolTipRole).isValid());
    auto* vlsmMessage = Child<QLabel>(m_window.get(), "vlsmMessage");
    // The tab message counts lines from 1 and repeats the same reason as the tooltip.
    QVERIFY(vlsmMessage->text().contains(U("第 4 行")) && vlsmMessage->text().contains(reason));

    // While it is there no plan is made; it is pointed out again by its row.
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    TypeInto(network, QStringLiteral("192.168.0.0/24"));
    Enter(network);
    // QTRY_VERIFY polls while the event loop runs, up to its default timeout, so the background
    // job can finish.
    QTRY_VERIFY(!tab->job()->isRunning());
    QCOMPARE(tab->result()->rowCount(), 0);
    QVERIFY2(vlsmMessage->text().contains(U("第 4 行")), qPrintable(vlsmMessage->text()));
    // Corrected, the row counts like any other; removed, it no longer stands in the way.
    tab->requirements()->setData(tab->requirements()->index(3, RequirementsModel::Hosts),
                                 QStringLiteral("2"));
    QVERIFY(!refused.data(Qt::ToolTipRole).isValid());
    table->setFocus();
    table->selectRow(3);
    // Delete removes the selected row, so only the three readable requirements remain.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(tab->requirements()->rowCount(), 3);
    // Enter on the unchanged network field is enough to start a new plan.
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());
    const VlsmResultModel* result = tab->result();
    // Requirements are placed largest first. 100 hosts need a /25 (126 usable), 50 need a /26 (62)
    // and 20 need a /27 (30). That uses 128 + 64 + 32 = 224 addresses, and the remaining /27 at
    // .224 is listed as 空闲 with no required count.
    const QList<QStringList> expected{
        {U("研发部"), "100", "126", "192.168.0.0/25"},
        {U("销售部"), "50", "62", "192.168.0.128/26"},
        {U("财务"), "20", "30", "192.168.0.192/27"},
        {U("空闲"), "", "30", "192.168.0.224/27"},
    };
    QCOMPARE(result->rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        for (int column = 0; column < 4; ++column)
            QCOMPARE(Cell(result, row, column), expected[row][column]);
    QVERIFY(!Child<QLabel>(m_window.get(), "vlsmMessage")->isVisible());

    // The map: half the bar is 研发部, a click on the last eighth selects the free row.
    AddressMap* map = tab->map();
    // Bar widths follow address counts. A quarter of the width falls inside the /25's half, 5/8
    // falls between 1/2 and 3/4 (the /26), and 15/16 falls in the last eighth (the free /27).
    // Clicking there makes that row current in the result table.
    QCOMPARE(map->rowAt(map->width() / 4), std::optional<int>(0));
    QCOMPARE(map->rowAt(map->width() * 5 / 8), std::optional<int>(1));
    QVERIFY(map->detailsOf(1).contains(QStringLiteral("192.168.0.128/26")));
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() * 15 / 16, map->height() / 2));
    QCOMPARE(Child<QTableView>(m_window.get(), "vlsmResult")->currentIndex().row(), 3);

    // Insert adds a row from the keyboard, Delete removes it.
    table->setFocus();
    // Escape goes to the table before Insert, which adds one requirement row.
    QTest::keyClick(table, Qt::Key_Escape);
    QTest::keyClick(table, Qt::Key_Insert);
    QCOMPARE(tab->requirements()->rowCount(), 4);
    // Escape is sent to whatever widget holds focus after Insert, then focus returns to the table
    // so Delete acts on the selected row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    table->setFocus();
    table->selectRow(3);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(tab->requirements()->rowCount(), 3);
}

void TestPlanner::vlsmPlanThatDoesNotFitKeepsThePreviousPlan()
{
    showTab("vlsmTab");
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    // pasteText takes the same path as a clipboard paste without using either clipboard.
    tab->pasteText(QStringLiteral("A 50\nB 20\n"));
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    TypeInto(network, QStringLiteral("10.1.0.0/24"));
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());
    // In a /24, A 50 gets a /26 and B 20 gets a /27 at .64. The rest, .96/27 and .128/25, makes
    // two free rows.
    QCOMPARE(tab->result()->rowCount(), 4); // A, B and two free blocks

    // A takes the whole /26; B finds no room and 32 addresses are missing.
    TypeInto(network, QStringLiteral("10.1.0.0/26"));
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());
    auto* message = Child<QLabel>(m_window.get(), "vlsmMessage");
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(U("“B”")) && message->text().contains(U("缺 32 个地址")),
             qPrintable(message->text()));
    QCOMPARE(tab->result()->rowCount(), 4);
    QCOMPARE(Cell(tab->result(), 0, VlsmResultModel::Network), QStringLiteral("10.1.0.0/26"));

    // A row whose host count cannot be read is pointed out by its number.
    tab->requirements()->setData(tab->requirements()->index(1, RequirementsModel::Hosts),
                                 QStringLiteral("二十"));
    TypeInto(network, QStringLiteral("10.1.0.0/24"));
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());
    QVERIFY2(message->text().contains(U("第 2 行")), qPrintable(message->text()));
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
}

void TestPlanner::longPasteOfRequirementsIsReadInTheBackground()
{
    showTab("vlsmTab");
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    QString text;
    for (int i = 1; i <= 6000; ++i)
        text += (i == 5999 ? QStringLiteral("broken\n")
                           : QStringLiteral("lan%1,%2\n").arg(i).arg(i % 50 + 1));
    tab->pasteText(text);
    // The paste is read by its own background job, separate from the plan job, and the test waits
    // for it.
    QTRY_VERIFY(!tab->pasteJob()->isRunning());
    QCOMPARE(tab->requirements()->rowCount(), 6000);
    QCOMPARE(Cell(tab->requirements(), 5998, RequirementsModel::Name), QStringLiteral("broken"));
    QVERIFY(tab->requirements()->index(5998, 0).data(Qt::ToolTipRole).isValid());
    QCOMPARE(Cell(tab->requirements(), 5999, RequirementsModel::Name), QStringLiteral("lan6000"));
    QCOMPARE(Cell(tab->requirements(), 5999, RequirementsModel::Hosts), QStringLiteral("1"));
    QVERIFY(Child<QLabel>(m_window.get(), "vlsmMessage")->text().contains(U("第 5999 行")));
}

void TestPlanner::summaryWithUnreadableLines()
{
    showTab("summaryTab");
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    QPlainTextEdit* input = tab->input();
    input->setFocus();
    // Lines are typed with Return between them. In order they are: two /24s, an empty line, a
    // comment, text, a bare address, an octet over 255, and a /24 with a trailing comment.
    QTest::keyClicks(input, QStringLiteral("10.0.0.0/24"));
    QTest::keyClick(input, Qt::Key_Return);
    const QStringList rest{"10.0.1.0/24", "",          "# a comment",           "not a network",
                           "10.0.2.7",    "999.1.1.1", "10.0.2.0/24 # overlaps"};
    for (const QString& line : rest) {
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    }
    // Ctrl+Return in the editor starts the summary instead of adding a line.
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(!tab->job()->isRunning());

    auto* message = Child<QLabel>(m_window.get(), "summaryMessage");
    QVERIFY2(message->text().contains(U("第 5 行")) && message->text().contains(U("第 7 行")),
             qPrintable(message->text()));
    QVERIFY(!message->text().contains(U("第 4 行")));
    QCOMPARE(tab->model()->rowCount(), 2);
    QCOMPARE(Cell(tab->model(), 0, 0), QStringLiteral("10.0.0.0/23"));
    QCOMPARE(Cell(tab->model(), 1, 0), QStringLiteral("10.0.2.0/24"));
    const QString supernet = Child<QLabel>(m_window.get(), "summarySupernet")->text();
    // The /22 covers 1024 addresses and the blocks cover 768, so the supernet has 256 extra
    // addresses.
    QVERIFY2(supernet.contains(QStringLiteral("10.0.0.0/22")) && supernet.contains(U("多 256 个")),
             qPrintable(supernet));
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    // The copy is tab-separated with a header, and each block row carries the common supernet and
    // its extra count.
    QCOMPARE(m_fakes->clipboard.text, U("网络\t超网\t超网多出的地址数\n10.0.0.0/23\t10.0.0.0/"
                                        "22\t256\n10.0.2.0/24\t10.0.0.0/22\t256\n"));

    // Both families: each summarised on its own, IPv4 first, wherever its lines were.
    input->setPlainText(QStringLiteral(
        "2001:db8:1::/48\n10.0.0.0/24\n2001:db8::/48\n10.0.1.0/24\n2001:db8:3::/48\n"));
    // compute() starts the same job as Ctrl+Return.
    tab->compute();
    QTRY_VERIFY(!tab->job()->isRunning());
    QVERIFY2(!message->isVisible(), qPrintable(message->text()));
    QCOMPARE(tab->model()->rowCount(), 3);
    QCOMPARE(Cell(tab->model(), 0, 0), QStringLiteral("10.0.0.0/23"));
    // The two /48s at 2001:db8:: and 2001:db8:1:: merge into a /47. 2001:db8:3::/48 cannot join it
    // without 2001:db8:2::/48.
    QCOMPARE(Cell(tab->model(), 1, 0), QStringLiteral("2001:db8::/47"));
    QCOMPARE(Cell(tab->model(), 2, 0), QStringLiteral("2001:db8:3::/48"));
    const QString both = Child<QLabel>(m_window.get(), "summarySupernet")->text();
    // The IPv4 supernet is the /23 itself. The IPv6 /46 spans four /48s of which three are
    // present, and IPv4 is described before IPv6.
    QVERIFY2(both.contains(QStringLiteral("IPv4")) &&
                 both.contains(QStringLiteral("10.0.0.0/23")) &&
                 both.contains(QStringLiteral("IPv6")) &&
                 both.contains(QStringLiteral("2001:db8::/46")) &&
                 both.indexOf(QStringLiteral("IPv4")) < both.indexOf(QStringLiteral("IPv6")),
             qPrintable(both));
    // Each block is copied with the supernet of its own family.
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    // The IPv4 extra is 0. The IPv6 extra is one /48, 2^80 = 1208925819614629174706176 addresses.
    QCOMPARE(m_fakes->clipboard.text,
             U("网络\t超网\t超网多出的地址数\n10.0.0.0/23\t10.0.0.0/23\t0\n"
               "2001:db8::/47\t2001:db8::/46\t1208925819614629174706176\n"
               "2001:db8:3::/48\t2001:db8::/46\t1208925819614629174706176\n"));
}

void TestPlanner::largePasteIsHeldAndSummarised()
{
    showTab("summaryTab");
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    NetworkListEdit* input = tab->input();
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("192.0.2.0/24"));
    QTest::keyClick(input, Qt::Key_Return);
    // 10.0.0.0 .. 10.0.117.255 in /32s, and one line that cannot be read near the end.
    QString big;
    for (int i = 0; i < 30208; ++i)
        big += QStringLiteral("10.0.%1.%2\n").arg(i / 256).arg(i % 256);
    big += QStringLiteral("10.0.0.256\n");
    // This paste goes through the real application clipboard, so the editor's own Ctrl+V handling
    // is used.
    QApplication::clipboard()->setText(big);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    // The held paste makes the editor read-only and shows at most LinesShown + 1 blocks. The held
    // label counts all 30210 lines.
    QVERIFY(input->holdsPaste());
    QVERIFY(input->isReadOnly());
    QVERIFY(input->document()->blockCount() <= NetworkListEdit::LinesShown + 1);
    QVERIFY(Child<QLabel>(m_window.get(), "summaryHeld")->text().contains(QStringLiteral("30210")));

    QTest::mouseClick(Child<QPushButton>(m_window.get(), "summaryCompute"), Qt::LeftButton);
    QTRY_VERIFY(!tab->job()->isRunning());
    const QStringList expected{"10.0.0.0/18",   "10.0.64.0/19",  "10.0.96.0/20",
                               "10.0.112.0/22", "10.0.116.0/23", "192.0.2.0/24"};
    QCOMPARE(tab->model()->rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(Cell(tab->model(), row, 0), expected[row]);
    QVERIFY(Child<QLabel>(m_window.get(), "summaryMessage")->text().contains(U("第 30210 行")));

    // Releasing the paste drops the held lines along with the typed line and makes the editor
    // editable again.
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "summaryRelease"), Qt::LeftButton);
    QVERIFY(!input->holdsPaste());
    QVERIFY(!input->isReadOnly());
    QVERIFY(input->toPlainText().isEmpty());
}

void TestPlanner::newComputationReplacesTheRunningOne()
{
    showTab("summaryTab");
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    QString big;
    // 200000 lines keep the first job running long enough to be replaced while it is still busy.
    for (int i = 0; i < 200000; ++i)
        big += QStringLiteral("10.%1.%2.0/24\n").arg(i / 256 % 256).arg(i % 256);
    tab->input()->setPlainText(big);
    tab->compute();
    // The job is still running immediately after compute() returns, so the work happens off the
    // calling thread.
    QVERIFY(tab->job()->isRunning());
    tab->input()->setPlainText(QStringLiteral("192.0.2.0/25\n192.0.2.128/25\n"));
    tab->compute();
    QTRY_VERIFY(!tab->job()->isRunning());
    QCOMPARE(tab->model()->rowCount(), 1);
    QCOMPARE(Cell(tab->model(), 0, 0), QStringLiteral("192.0.2.0/24"));
    // Whatever the first computation was doing, it never shows up afterwards.
    QTest::qWait(300);
    QCOMPARE(Cell(tab->model(), 0, 0), QStringLiteral("192.0.2.0/24"));
}

void TestPlanner::cancelKeepsThePreviousResult()
{
    showTab("summaryTab");
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    tab->input()->setPlainText(QStringLiteral("192.0.2.0/24\n"));
    tab->compute();
    QTRY_VERIFY(!tab->job()->isRunning());
    QCOMPARE(tab->model()->rowCount(), 1);

    tab->input()->setPlainText(QStringLiteral("10.0.0.0/24\n10.0.2.0/24\n"));
    tab->compute();
    auto* cancel = Child<QPushButton>(m_window.get(), "summaryCancel");
    // The cancel button is shown only while a job runs.
    QVERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancel stops the job synchronously. This is checked without polling, and the button is
    // hidden again.
    QVERIFY(!tab->job()->isRunning());
    QVERIFY(!cancel->isVisible());
    // The wait gives a late result from the cancelled job time to arrive. The model must still
    // show the earlier /24.
    QTest::qWait(200);
    QCOMPARE(tab->model()->rowCount(), 1);
    QCOMPARE(Cell(tab->model(), 0, 0), QStringLiteral("192.0.2.0/24"));
}

void TestPlanner::copyAndSaveTheResultInFront()
{
    showTab("vlsmTab");
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    // The paste uses CSV quoting: a comma inside quotes, and doubled quotes standing for one
    // quote.
    tab->pasteText(U("\"Acme, Inc\",10\n\"say \"\"hi\"\"\",2\n"));
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    TypeInto(network, QStringLiteral("192.0.2.0/27"));
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());

    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    const QStringList lines = m_fakes->clipboard.text.split(QLatin1Char('\n'));
    QCOMPARE(
        lines.value(0),
        U("名称\t所需主机\t可用主机\t网络\t前缀\t子网掩码\t第一个主机\t最后一个主机\t广播地址"));
    QCOMPARE(
        lines.value(1),
        U("Acme, Inc\t10\t14\t192.0.2.0\t28\t255.255.255.240\t192.0.2.1\t192.0.2.14\t192.0.2.15"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.csv"));
    // The fake file dialog answers with this path on its next request.
    m_fakes->dialogs.fileAnswers.push_back(path);
    // Ctrl+S from a field saves the result of the tab in front.
    QTest::keyClick(network, Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY2(csv.startsWith("name,hosts_needed,hosts,network,prefix,netmask,first_host,last_host,"
                            "broadcast\r\n\"Acme, Inc\",10,14,192.0.2.0,28,"),
             csv.constData());
    // 2 hosts need a /30 at .16, and the name is quoted again with doubled quotes.
    QVERIFY2(csv.contains("\r\n\"say \"\"hi\"\"\",2,2,192.0.2.16,30,"), csv.constData());
    // The same rows as the window and the copy: the subnets, then the free blocks.
    QCOMPARE(csv.count("\r\n"), static_cast<qsizetype>(lines.size() - 1));
    QCOMPARE(csv.count(U("空闲").toUtf8()), m_fakes->clipboard.text.count(U("空闲")));
    QVERIFY(m_fakes->clipboard.text.contains(U("空闲")));
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());

    // The CIDR tab with 2^32 rows is too long for a copy: told why, nothing put on the clipboard.
    showTab("splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/32"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(1);
    auto* value = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(value, QStringLiteral("64"));
    Enter(value);
    // The clipboard call counter shows that no write happened at all, not just that the text
    // stayed the same.
    const int calls = m_fakes->clipboard.calls;
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    QCOMPARE(m_fakes->clipboard.calls, calls);
    // The status label states the row count 2^32 when it refuses the copy.
    QVERIFY(Child<QLabel>(m_window.get(), "plannerStatus")
                ->text()
                .contains(QStringLiteral("4294967296")));
}

void TestPlanner::failedSaveIsReportedWithItsReason()
{
    showTab("infoTab");
    auto* input = Child<QLineEdit>(m_window.get(), "infoInput");
    TypeInto(input, QStringLiteral("192.0.2.1/24"));
    Enter(input);
    QTemporaryDir dir;
    // A folder that is not there: the box names the file and says why.
    const QString path = dir.filePath(QStringLiteral("missing/plan.csv"));
    m_fakes->dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerSave"), Qt::LeftButton);
    QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
    const QString text = m_fakes->dialogs.boxes[0].text;
    // The box text must contain the path plus more than 8 further characters, the reason for the
    // failure.
    QVERIFY2(text.contains(path) && text.size() > path.size() + 8, qPrintable(text));
    QCOMPARE(m_fakes->dialogs.boxes[0].caption, U("错误！"));
    QVERIFY(!QFileInfo::exists(path));

    // Nothing computed yet on another tab: said in the window, no file asked for.
    showTab("summaryTab");
    // Clearing the recorded file choosers means only requests made by the next click are counted.
    m_fakes->dialogs.fileChoosers.clear();
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerSave"), Qt::LeftButton);
    QVERIFY(m_fakes->dialogs.fileChoosers.isEmpty());
    QVERIFY(!Child<QLabel>(m_window.get(), "plannerStatus")->text().isEmpty());
}

void TestPlanner::mapIsSavedAsChosen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << QStringLiteral("map.png");
    QTest::newRow("svg") << QStringLiteral("map.svg");
}

// The picture is the one the chosen name's suffix asks for, titled with the parent network.
void TestPlanner::mapIsSavedAsChosen()
{
    QFETCH(QString, name);
    showTab("vlsmTab");
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    tab->pasteText(QStringLiteral("a 100\nb 50\nc 10\n"));
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    TypeInto(network, QStringLiteral("2001:db8::/56"));
    Enter(network);
    QTRY_VERIFY(!tab->job()->isRunning());
    // Each requirement needs a /64 here, and the first one starts at the parent network.
    QCOMPARE(Cell(tab->result(), 0, VlsmResultModel::Network), QStringLiteral("2001:db8::/64"));

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    m_fakes->dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "vlsmSaveMap"), Qt::LeftButton);
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (name.endsWith(QLatin1String(".svg"))) {
        // The SVG carries the parent network as text.
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("2001:db8::/56"));
    } else {
        QImage image;
        QVERIFY(image.loadFromData(bytes, "PNG"));
        // The PNG is rendered wider than the map widget on screen.
        QVERIFY(image.width() > tab->map()->width());
    }
}

void TestPlanner::settingsAreRestoredInANewWindow()
{
    // Values are typed without Enter, so restoring them cannot depend on a computation having run.
    TypeInto(Child<QLineEdit>(m_window.get(), "infoInput"), QStringLiteral("10.9.8.7/20"));
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), QStringLiteral("2001:db8::/48"));
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(2);
    TypeInto(Child<QLineEdit>(m_window.get(), "splitValue"), QStringLiteral("1000"));
    TypeInto(Child<QLineEdit>(m_window.get(), "vlsmNetwork"), QStringLiteral("172.16.0.0/16"));
    Child<VlsmTab>(m_window.get(), "vlsmTab")->pasteText(U("总部 500\n分部 120\n"));
    Child<SummaryTab>(m_window.get(), "summaryTab")
        ->input()
        ->setPlainText(QStringLiteral("10.0.0.0/24\n# kept\n10.0.1.0/24"));
    // Tab index 2 and the size are part of what the new window has to restore.
    m_window->tabs()->setCurrentIndex(2);
    m_window->resize(900, 640);
    // Closing and destroying the window before building a new one lets the new window read
    // whatever the old one stored, through the same fake services.
    m_window->close();
    m_window.reset();

    PlannerWindow again(m_fakes->services());
    QCOMPARE(Child<QLineEdit>(&again, "infoInput")->text(), QStringLiteral("10.9.8.7/20"));
    QCOMPARE(Child<QLineEdit>(&again, "splitNetwork")->text(), QStringLiteral("2001:db8::/48"));
    QCOMPARE(Child<QComboBox>(&again, "splitMode")->currentIndex(), 2);
    QCOMPARE(Child<QLineEdit>(&again, "splitValue")->text(), QStringLiteral("1000"));
    QCOMPARE(Child<QLineEdit>(&again, "vlsmNetwork")->text(), QStringLiteral("172.16.0.0/16"));
    const RequirementsModel* requirements = Child<VlsmTab>(&again, "vlsmTab")->requirements();
    QCOMPARE(requirements->rowCount(), 2);
    QCOMPARE(Cell(requirements, 1, RequirementsModel::Name), U("分部"));
    QCOMPARE(Cell(requirements, 1, RequirementsModel::Hosts), QStringLiteral("120"));
    QCOMPARE(Child<SummaryTab>(&again, "summaryTab")->input()->toPlainText(),
             QStringLiteral("10.0.0.0/24\n# kept\n10.0.1.0/24"));
    QCOMPARE(again.tabs()->currentIndex(), 2);
    // The pasted requirement rows come back with their names and host counts, and the summary text
    // comes back with its comment line.
    QCOMPARE(again.size(), QSize(900, 640));
}

void TestPlanner::ctrlPOpensOneWindowFromAnyFocus()
{
    // The fixture's window is dropped so that only the windows built here exist.
    m_window.reset();
    MainWindow mainWindow(m_fakes->services());
    // Shell is given the services, the main window and a URL, and it owns the planner window that
    // Ctrl+P opens.
    Shell shell(m_fakes->services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
    mainWindow.show();
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QCOMPARE(mainWindow.toolsMenu->title(), U("工具"));
    QCOMPARE(mainWindow.plannerAction->text(), U("子网规划…"));

    mainWindow.firstOctetEdit->setFocus();
    QTRY_VERIFY(mainWindow.firstOctetEdit->hasFocus());
    // The shortcut opens the planner from a line edit that has focus.
    QTest::keyClick(mainWindow.firstOctetEdit, Qt::Key_P, Qt::ControlModifier);
    QPointer<PlannerWindow> planner = shell.plannerWindow();
    QVERIFY(planner);
    QVERIFY(planner->isVisible());
    QCOMPARE(planner->windowTitle(), U("子网规划"));
    // The edit's text stays empty, so the shortcut took the key without typing a 'p'.
    QCOMPARE(mainWindow.firstOctetEdit->text(), QString()); // the key typed nothing
    // The window opens ready for typing: the current tab's field has the keyboard, not the tabs.
    QVERIFY(QTest::qWaitForWindowActive(planner));
    const QWidget* tab = planner->findChild<QTabWidget*>()->currentWidget();
    QVERIFY(tab->focusProxy());
    // The current tab's focus proxy, not the tab bar, ends up with the keyboard once the window is
    // active.
    QTRY_COMPARE(QApplication::focusWidget(), tab->focusProxy());

    // Again from another box: the same window comes to the front.
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    mainWindow.subnetCountEdit->setFocus();
    QTest::keyClick(mainWindow.subnetCountEdit, Qt::Key_P, Qt::ControlModifier);
    // A second Ctrl+P from another field returns the same window instead of creating one.
    QCOMPARE(shell.plannerWindow(), planner.data());
    planner->close();
    // The QPointer turns null when the window is destroyed, so closing the planner deletes it.
    QTRY_VERIFY(!planner);
}

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestPlanner)
#include "tst_planner.moc"
