// The planning window from the keyboard alone: switching tabs, reaching every control of the VLSM
// tab with Tab and its mnemonic, leaving the requirements table, calling a computation off; and
// what the status line and the result table show afterwards.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "common/BackgroundJob.h"
#include "FakeServices.h"
#include "NetworkListEdit.h"
#include "PlannerWindow.h"
#include "PlannerWindowFixture.h"
#include "RequirementsModel.h"
#include "SummaryModel.h"
#include "SummaryTab.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

using namespace quorvel;
using namespace quorvel::planner;
using quorvel::testing::Child;
using quorvel::testing::FakeServices;

namespace {

// Builds one "name hosts" line per requirement, with host counts cycling from 1 to 50. For
// example, i=0 gives "lan0 1", i=49 gives "lan49 50" and i=50 gives "lan50 1".
QString Requirements(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("lan%1 %2\n").arg(i).arg(i % 50 + 1);
    return text;
}

} // namespace

// Each test starts from a window the fixture opens, and its fakes record the file choosers and
// rows that keys trigger.
class TestPlannerKeys : public QObject, private quorvel::testing::PlannerWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabsSwitchFromAnyFocus_data();
    void tabsSwitchFromAnyFocus();
    void everyVlsmButtonHasAMnemonicAndTabReachesIt();
    void everyTabsButtonsHaveMnemonics_data();
    void everyTabsButtonsHaveMnemonics();
    void tabPastTheLastCellLeavesTheTable_data();
    void tabPastTheLastCellLeavesTheTable();
    void newResultStartsAtTheTopLeft();
    void finalLineEndMakesNoLine_data();
    void finalLineEndMakesNoLine();
    void statusTellsCopiedUntilTheNextComputation();
    void cancelFromEscapeOrTheButtonKeepsTheFocus();

private:
    void checkMnemonics(QWidget* tab);
    VlsmTab* showVlsm();
    void plan(VlsmTab* tab, const QString& requirements, const QString& parent);
};

void TestPlannerKeys::initTestCase()
{
    // Runs once before all tests. If it fails, none of them run.
    QVERIFY(isolate("tst_planner_keys"));
}

void TestPlannerKeys::init()
{
    // Runs before every test function and data row, so each one gets a new window.
    QVERIFY(openWindow());
}

void TestPlannerKeys::cleanup()
{
    closeWindow();
}

VlsmTab* TestPlannerKeys::showVlsm()
{
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    m_window->tabs()->setCurrentWidget(tab);
    return tab;
}

void TestPlannerKeys::plan(VlsmTab* tab, const QString& requirements, const QString& parent)
{
    // Empties the requirements first, so the pasted lines are the only rows.
    tab->requirements()->setRows({});
    tab->pasteText(requirements);
    // The paste runs as its own job and must finish before the computation starts. Otherwise some
    // lines could still be missing.
    QTRY_VERIFY(!tab->pasteJob()->isRunning());
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    network->setFocus();
    // Selecting all makes the typed parent replace the previous one.
    network->selectAll();
    QTest::keyClicks(network, parent);
    QTest::keyClick(network, Qt::Key_Return);
    // Returns only when the computation has finished, so callers can read the result right away.
    QTRY_VERIFY(!tab->job()->isRunning());
}

void TestPlannerKeys::tabsSwitchFromAnyFocus_data()
{
    // Each row gives the tab index to start on, the object name to focus, the key with its
    // modifiers, and the tab index expected afterwards.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");

    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("requirements table, Ctrl+Tab")
        << 2 << "vlsmRequirements" << int(Qt::Key_Tab) << ctrl << 3;
    // Qt delivers Shift+Tab as Key_Backtab with Shift held.
    QTest::newRow("requirements table, Ctrl+Shift+Tab")
        << 2 << "vlsmRequirements" << int(Qt::Key_Backtab) << ctrlShift << 1;
    QTest::newRow("result table, Ctrl+PgDn")
        << 2 << "vlsmResult" << int(Qt::Key_PageDown) << ctrl << 3;
    QTest::newRow("result table, Ctrl+PgUp")
        << 2 << "vlsmResult" << int(Qt::Key_PageUp) << ctrl << 1;
    QTest::newRow("button, Ctrl+Tab") << 2 << "vlsmCompute" << int(Qt::Key_Tab) << ctrl << 3;
    QTest::newRow("field, Ctrl+PgUp") << 2 << "vlsmNetwork" << int(Qt::Key_PageUp) << ctrl << 1;
    // With Ctrl+Tab from index 3 reaching index 0, and Ctrl+PgUp from 0 reaching 3, switching
    // wraps round at both ends.
    QTest::newRow("last tab wraps to the first")
        << 3 << "summaryInput" << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("first tab wraps to the last")
        << 0 << "plannerCopy" << int(Qt::Key_PageUp) << ctrl << 3;
}

void TestPlannerKeys::tabsSwitchFromAnyFocus()
{
    QFETCH(int, from);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);

    VlsmTab* vlsm = showVlsm();
    // Planning first fills both VLSM tables, so they hold focus with rows in them.
    plan(vlsm, Requirements(40), QStringLiteral("10.0.0.0/16"));
    m_window->tabs()->setCurrentIndex(from);
    auto* widget = m_window->findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus();
    // Polled, because focus arrives through events.
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_window->tabs()->currentIndex(), to);
}

void TestPlannerKeys::everyVlsmButtonHasAMnemonicAndTabReachesIt()
{
    VlsmTab* tab = showVlsm();
    // A small plan fills the result table, so its controls take part in the Tab order and the
    // mnemonic checks.
    plan(tab, Requirements(2), QStringLiteral("10.0.0.0/24"));

    // Every button of the tab and the window, and no letter twice.
    checkMnemonics(tab);
    // A failure inside checkMnemonics returns only from that helper, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;

    // Tab from the parent network goes through every visible control of the tab and the window.
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    network->setFocus();
    QTRY_VERIFY(network->hasFocus());
    QSet<QString> reached;
    // Thirty presses are enough to pass every control. Each focused widget's name is recorded
    // before moving on.
    for (int press = 0; press < 30; ++press) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const char* name :
         {"vlsmCompute", "vlsmRequirements", "vlsmAdd", "vlsmRemove", "vlsmPaste", "vlsmSaveMap",
          "vlsmResult", "plannerCopy", "plannerSave"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);

    // Alt+M saves the map from anywhere in the tab.
    network->setFocus();
    QTest::keyClick(network, Qt::Key_M, Qt::AltModifier);
    // A mnemonic presses the button as a click would, released a moment later.
    QTRY_COMPARE(m_fakes->dialogs.fileChoosers.size(), 1);
    // Alt+A adds a requirement, taking the two planned rows to three.
    QTest::keyClick(network, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(tab->requirements()->rowCount(), 3);
}

// On every tab each button has its Alt+letter, none taken twice with the window's buttons and
// the fields' labels.
void TestPlannerKeys::everyTabsButtonsHaveMnemonics_data()
{
    QTest::addColumn<QString>("tabName");
    for (const char* name : {"infoTab", "splitTab", "vlsmTab", "summaryTab"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPlannerKeys::everyTabsButtonsHaveMnemonics()
{
    QFETCH(QString, tabName);
    auto* tab = m_window->findChild<QWidget*>(tabName);
    QVERIFY(tab);
    checkMnemonics(tab);
}

// Each button of the tab and the window has an Alt+letter, none taken twice with them or with
// the labels of the tab's fields.
void TestPlannerKeys::checkMnemonics(QWidget* tab)
{
    // Collects the tab's push buttons and the window's Copy and Save buttons. Each one must have a
    // mnemonic.
    QList<QAbstractButton*> buttons;
    for (QPushButton* button : tab->findChildren<QPushButton*>())
        buttons << button;
    buttons << Child<QAbstractButton>(m_window.get(), "plannerCopy")
            << Child<QAbstractButton>(m_window.get(), "plannerSave");
    QStringList keys;
    for (const QAbstractButton* button : buttons) {
        // Gives the Alt+letter marked by "&" in the text. It is empty when the text has no marked
        // letter.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(button->text()));
        keys << mnemonic.toString();
    }
    // Labels count only when they have a buddy and a marked letter, since only then does their
    // Alt+letter move focus.
    for (const QLabel* label : tab->findChildren<QLabel*>())
        if (const QKeySequence mnemonic = QKeySequence::mnemonic(label->text());
            label->buddy() && !mnemonic.isEmpty())
            keys << mnemonic.toString();
    // Sorting brings duplicates next to each other. For example, Alt+A, Alt+C, Alt+C fails on the
    // second Alt+C.
    keys.sort();
    for (int i = 1; i < keys.size(); ++i)
        QVERIFY2(keys[i] != keys[i - 1], qPrintable(keys[i]));
}

void TestPlannerKeys::tabPastTheLastCellLeavesTheTable_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("backwards");

    QTest::newRow("Tab from the last cell") << false << false;
    QTest::newRow("Tab while editing the last cell") << true << false;
    QTest::newRow("Shift+Tab from the first cell") << false << true;
    QTest::newRow("Shift+Tab while editing the first cell") << true << true;
}

void TestPlannerKeys::tabPastTheLastCellLeavesTheTable()
{
    QFETCH(bool, editing);
    QFETCH(bool, backwards);

    VlsmTab* tab = showVlsm();
    RequirementsModel* model = tab->requirements();
    // Two rows. The last cell is row 1's Hosts and the first cell is row 0's Name.
    model->setRows({{"LAN", "50"}, {"WAN", "2"}});
    auto* table = Child<QTableView>(m_window.get(), "vlsmRequirements");
    table->setFocus();
    const QModelIndex edge = backwards ? model->index(0, RequirementsModel::Name)
                                       : model->index(1, RequirementsModel::Hosts);
    table->setCurrentIndex(edge);
    QWidget* from = table;
    if (editing) {
        // F2 opens the cell's editor, which then holds focus. End followed by "9" appends to the
        // cell's text.
        QTest::keyClick(table, Qt::Key_F2);
        from = QApplication::focusWidget();
        QVERIFY(from && from != table);
        QTest::keyClick(from, Qt::Key_End);
        QTest::keyClicks(from, QStringLiteral("9"));
    }
    QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);

    // Focus must land on a widget outside the table and outside any editor within it.
    QTRY_VERIFY(QApplication::focusWidget() && !table->isAncestorOf(QApplication::focusWidget()) &&
                QApplication::focusWidget() != table);
    // No editor is left open, on this cell or on a first row wrapped round to.
    QTRY_VERIFY(table->viewport()->findChildren<QLineEdit*>().isEmpty());
    QCOMPARE(table->currentIndex(), edge);
    if (editing)
        QCOMPARE(edge.data().toString(), backwards ? QStringLiteral("LAN9") : QStringLiteral("29"));
    // Tab inside the table still moves from cell to cell.
    table->setFocus();
    table->setCurrentIndex(model->index(0, RequirementsModel::Hosts));
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(table->hasFocus());
    // Inside the table, Tab from row 0's Hosts cell goes on to row 1's Name cell.
    QCOMPARE(table->currentIndex(), model->index(1, RequirementsModel::Name));
}

void TestPlannerKeys::newResultStartsAtTheTopLeft()
{
    // A small window with 500 rows gives the result table room to scroll both down and across.
    m_window->resize(600, 500);
    VlsmTab* tab = showVlsm();
    plan(tab, Requirements(500), QStringLiteral("10.0.0.0/16"));
    auto* result = Child<QTableView>(m_window.get(), "vlsmResult");
    QScrollBar* down = result->verticalScrollBar();
    QScrollBar* across = result->horizontalScrollBar();
    result->scrollToBottom();
    across->setValue(across->maximum());
    QVERIFY(down->value() > 0);
    QVERIFY(across->value() > 0);

    plan(tab, Requirements(400), QStringLiteral("10.1.0.0/16"));
    QVERIFY(tab->result()
                ->index(0, VlsmResultModel::Network)
                .data()
                .toString()
                .startsWith(QStringLiteral("10.1.")));
    QCOMPARE(down->value(), 0);
    QCOMPARE(across->value(), 0);
}

void TestPlannerKeys::finalLineEndMakesNoLine_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<bool>("accepted");

    // The limit is 2,000,000 lines. A trailing line end adds no line, while one more line is
    // refused with a message naming the limit.
    QTest::newRow("2,000,000 lines and a final line end") << 2000000 << true << true;
    QTest::newRow("2,000,000 lines") << 2000000 << false << true;
    QTest::newRow("2,000,001 lines") << 2000001 << false << false;
}

void TestPlannerKeys::finalLineEndMakesNoLine()
{
    QFETCH(int, lines);
    QFETCH(bool, finalLineEnd);
    QFETCH(bool, accepted);

    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    m_window->tabs()->setCurrentWidget(tab);
    // The same /8 over and over: the reading is what is measured, the summary is one network.
    QString text = QStringLiteral("10.0.0.0/8\n").repeated(lines);
    // Drops the last '\n', so the final line has no line end.
    if (!finalLineEnd)
        text.chop(1);
    tab->input()->pasteText(text);
    text.clear();
    tab->compute();
    // Reading two million lines is given up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!tab->job()->isRunning(), 60000);
    auto* message = Child<QLabel>(m_window.get(), "summaryMessage");
    if (accepted) {
        QVERIFY2(!message->isVisible(), qPrintable(message->text()));
        // Every line is the same /8, so the summary is one row.
        QCOMPARE(tab->model()->rowCount(), 1);
    } else {
        QVERIFY(message->isVisible());
        QVERIFY2(message->text().contains(QStringLiteral("2000000")), qPrintable(message->text()));
    }
}

void TestPlannerKeys::statusTellsCopiedUntilTheNextComputation()
{
    VlsmTab* tab = showVlsm();
    plan(tab, Requirements(3), QStringLiteral("10.0.0.0/24"));
    auto* status = Child<QLabel>(m_window.get(), "plannerStatus");
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    QVERIFY2(status->text().startsWith(QStringLiteral("已复制")), qPrintable(status->text()));

    // A new computation empties the status line, so "copied" does not outlive the result it
    // described.
    plan(tab, Requirements(4), QStringLiteral("10.0.0.0/24"));
    QCOMPARE(status->text(), QString());

    // The same in the address tab, whose result is a form rather than a table.
    m_window->tabs()->setCurrentWidget(Child<QWidget>(m_window.get(), "infoTab"));
    auto* address = Child<QLineEdit>(m_window.get(), "infoInput");
    const auto describe = [address](const QString& typed) {
        address->setFocus();
        address->selectAll();
        QTest::keyClicks(address, typed);
        QTest::keyClick(address, Qt::Key_Return);
    };
    describe(QStringLiteral("192.0.2.7/24"));
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::LeftButton);
    QCOMPARE(status->text(), QStringLiteral("已复制 1 行。"));
    describe(QStringLiteral("10.1.2.3/8"));
    // Checks the new network is shown before the status is read, so the emptied status really
    // follows that computation.
    QCOMPARE(Child<QLabel>(m_window.get(), "info_network")->text(), QStringLiteral("10.0.0.0/8"));
    QCOMPARE(status->text(), QString());
}

void TestPlannerKeys::cancelFromEscapeOrTheButtonKeepsTheFocus()
{
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    m_window->tabs()->setCurrentWidget(tab);
    QString big;
    for (int i = 0; i < 200000; ++i)
        big += QStringLiteral("10.%1.%2.0/24\n").arg(i / 256 % 256).arg(i % 256);
    tab->input()->pasteText(big);
    auto* status = Child<QLabel>(m_window.get(), "plannerStatus");
    NetworkListEdit* input = tab->input();

    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
    tab->compute();
    QVERIFY(tab->job()->isRunning());
    // Checked without polling, so the Escape cancels before the key event returns.
    QTest::keyClick(input, Qt::Key_Escape);
    QVERIFY(!tab->job()->isRunning());
    QCOMPARE(status->text(), QStringLiteral("已取消"));
    QVERIFY(input->hasFocus());

    // Emptied, so the next "已取消" can only come from the Cancel button.
    status->clear();
    tab->compute();
    auto* cancel = Child<QPushButton>(m_window.get(), "summaryCancel");
    QVERIFY(cancel->isVisible());
    // Focus must stay in the input even though a button was clicked.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!tab->job()->isRunning());
    QCOMPARE(status->text(), QStringLiteral("已取消"));
    QVERIFY(input->hasFocus());
    // A cancelled computation leaves the result with no rows.
    QCOMPARE(tab->model()->rowCount(), 0);
}

QTEST_MAIN(TestPlannerKeys)
#include "tst_planner_keys.moc"
