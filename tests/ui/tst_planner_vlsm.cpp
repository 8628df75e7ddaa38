// The VLSM tab's requirements table as the keyboard drives it: paste from the window's clipboard,
// select, delete, undo and redo; and the rows' own operations underneath.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "AddressMap.h"
#include "common/BackgroundJob.h"
#include "FakeServices.h"
#include "PlannerWindow.h"
#include "PlannerWindowFixture.h"
#include "RequirementRows.h"
#include "RequirementsModel.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

using namespace quorvel;
using namespace quorvel::planner;
using quorvel::testing::Child;
using quorvel::testing::FakeServices;

// Registers the range list as a metatype, which QTest needs before it can carry it in a data
// column through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::vector<quorvel::planner::RowRange>)

namespace {

// Row i is named "r<i>" and needs i + 1 hosts, so every row is told from every other.
std::vector<RequirementRow> Numbered(int count)
{
    std::vector<RequirementRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("r%1").arg(i), QString::number(i + 1)});
    return rows;
}

QString Lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("r%1\t%2\r\n").arg(i).arg(i + 1);
    return text;
}

} // namespace

// m_window and m_fakes come from the fixture. init opens a fresh window before each slot and
// cleanup closes it, so the undo stack and the rows start empty in every test.
class TestPlannerVlsm : public QObject, private quorvel::testing::PlannerWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsTakenAndPutBack_data();
    void rowsTakenAndPutBack();
    void mergedRanges_data();
    void mergedRanges();
    void pasteReadsTheWindowsClipboard();
    void selectAllDeleteAndUndoAfterALongPaste();
    void deleteOfASelectionIsOneStep_data();
    void deleteOfASelectionIsOneStep();
    void cellEditIsUndoneFromTheTable();
    void mapAndResultTableShareOneSelection();
    void manyKeptRequirementsComeBackOffTheWindowsThread();

private:
    // Finds the tab by object name and makes it the current tab before a test drives it.
    VlsmTab* showVlsm();
    // Plans the requirements in the parent network from the keyboard and waits for the result.
    void plan(VlsmTab* tab, const QString& requirements, const QString& parent);
    QTableView* requirementsTable() const
    {
        return Child<QTableView>(m_window.get(), "vlsmRequirements");
    }
};

void TestPlannerVlsm::initTestCase()
{
    // Stops the whole run at once if the fixture cannot isolate its state under this test's name.
    QVERIFY(isolate("tst_planner_vlsm"));
}

void TestPlannerVlsm::init()
{
    QVERIFY(openWindow());
}

void TestPlannerVlsm::cleanup()
{
    closeWindow();
}

VlsmTab* TestPlannerVlsm::showVlsm()
{
    auto* tab = Child<VlsmTab>(m_window.get(), "vlsmTab");
    m_window->tabs()->setCurrentWidget(tab);
    return tab;
}

void TestPlannerVlsm::plan(VlsmTab* tab, const QString& requirements, const QString& parent)
{
    tab->requirements()->setRows({});
    tab->pasteText(requirements);
    // A paste can be parsed by a background job, so the network is typed only once that job has
    // finished and the rows are in.
    QTRY_VERIFY(!tab->pasteJob()->isRunning());
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    network->setFocus();
    // Selecting all makes the typed parent replace the previous one. This matters because plan is
    // called twice in mapAndResultTableShareOneSelection.
    network->selectAll();
    QTest::keyClicks(network, parent);
    QTest::keyClick(network, Qt::Key_Return);
    // Return starts the plan. Waiting for its job means the result model is filled when plan
    // returns.
    QTRY_VERIFY(!tab->job()->isRunning());
}

void TestPlannerVlsm::rowsTakenAndPutBack_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<std::vector<RowRange>>("ranges");
    QTest::addColumn<QList<int>>("left");

    // Ranges are inclusive at both ends: {0, 4} of five rows takes every row and leaves none.
    QTest::newRow("all") << 5 << std::vector<RowRange>{{0, 4}} << QList<int>{};
    QTest::newRow("first") << 5 << std::vector<RowRange>{{0, 0}} << QList<int>{1, 2, 3, 4};
    QTest::newRow("last") << 5 << std::vector<RowRange>{{4, 4}} << QList<int>{0, 1, 2, 3};
    QTest::newRow("ends") << 6 << std::vector<RowRange>{{0, 1}, {5, 5}} << QList<int>{2, 3, 4};
    // Taking rows 1, 3–4 and 7 of nine leaves 0, 2, 5, 6 and 8, in their old order.
    QTest::newRow("scattered") << 9 << std::vector<RowRange>{{1, 1}, {3, 4}, {7, 7}}
                               << QList<int>{0, 2, 5, 6, 8};
    QTest::newRow("middle") << 5 << std::vector<RowRange>{{1, 3}} << QList<int>{0, 4};
}

void TestPlannerVlsm::rowsTakenAndPutBack()
{
    QFETCH(int, size);
    QFETCH(std::vector<RowRange>, ranges);
    QFETCH(QList<int>, left);

    const std::vector<RequirementRow> all = Numbered(size);
    RequirementRows rows;
    rows.assign(all);
    // takeRanges removes the rows and returns one block per range. Each block keeps the index its
    // rows started at, which is what putBack uses to restore them.
    std::vector<RowBlock> blocks = rows.takeRanges(ranges);

    QCOMPARE(rows.size(), static_cast<int>(left.size()));
    for (int i = 0; i < left.size(); ++i)
        QCOMPARE(rows.rows()[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(left[i])]);
    QCOMPARE(blocks.size(), ranges.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        QCOMPARE(blocks[b].first, ranges[b].first);
        // Because last is inclusive, a block holds last − first + 1 rows; for example, {3, 4}
        // gives 2.
        QCOMPARE(static_cast<int>(blocks[b].rows.size()), ranges[b].last - ranges[b].first + 1);
        QCOMPARE(blocks[b].rows.front(), all[static_cast<std::size_t>(ranges[b].first)]);
    }

    // Putting the blocks back must give the original list, row for row and in order.
    rows.putBack(std::move(blocks));
    QVERIFY(rows.rows() == all);
}

void TestPlannerVlsm::mergedRanges_data()
{
    QTest::addColumn<std::vector<RowRange>>("ranges");
    QTest::addColumn<std::vector<RowRange>>("merged");

    // Merged sorts the ranges, joins those that touch or overlap, and cuts them to the row count
    // of 10 passed below. So {8, 12} becomes {8, 9}, and {15, 20}, which starts past the end, is
    // dropped.
    QTest::newRow("unsorted") << std::vector<RowRange>{{5, 6}, {0, 1}}
                              << std::vector<RowRange>{{0, 1}, {5, 6}};
    QTest::newRow("touching") << std::vector<RowRange>{{0, 1}, {2, 3}}
                              << std::vector<RowRange>{{0, 3}};
    QTest::newRow("overlapping, one inside another")
        << std::vector<RowRange>{{2, 8}, {0, 3}, {4, 5}} << std::vector<RowRange>{{0, 8}};
    QTest::newRow("past the end cut")
        << std::vector<RowRange>{{8, 12}, {15, 20}} << std::vector<RowRange>{{8, 9}};
    QTest::newRow("same row twice")
        << std::vector<RowRange>{{3, 3}, {3, 3}} << std::vector<RowRange>{{3, 3}};
}

void TestPlannerVlsm::mergedRanges()
{
    QFETCH(std::vector<RowRange>, ranges);
    QFETCH(std::vector<RowRange>, merged);
    QVERIFY(RequirementRows::Merged(ranges, 10) == merged);
}

void TestPlannerVlsm::pasteReadsTheWindowsClipboard()
{
    VlsmTab* tab = showVlsm();
    // A space or a comma between name and hosts both parse, one row per line.
    m_fakes->clipboard.text = QStringLiteral("LAN 50\nWAN,2\n");
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "vlsmPaste"), Qt::LeftButton);
    QCOMPARE(tab->requirements()->rowCount(), 2);
    // The button reads the window's clipboard through the fake services exactly once per paste.
    QCOMPARE(m_fakes->clipboard.reads, 1);

    QTableView* table = requirementsTable();
    table->setFocus();
    m_fakes->clipboard.text = QStringLiteral("DMZ\t14");
    // Ctrl+V on the focused table pastes as the button does, appending DMZ after the two rows
    // already there.
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_fakes->clipboard.reads, 2);
    const std::vector<RequirementRow> expected{{"LAN", "50"}, {"WAN", "2"}, {"DMZ", "14"}};
    QVERIFY(tab->requirements()->rows() == expected);
}

void TestPlannerVlsm::selectAllDeleteAndUndoAfterALongPaste()
{
    VlsmTab* tab = showVlsm();
    RequirementsModel* model = tab->requirements();
    const std::vector<RequirementRow> pasted = Numbered(20000);
    QTableView* table = requirementsTable();
    table->setFocus();
    // Long enough to be read off the window's thread.
    m_fakes->clipboard.text = Lines(20000);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(!tab->pasteJob()->isRunning());
    QVERIFY(model->rows() == pasted);

    // Ctrl+A selects every row and Delete removes them. The row count is 0 straight after the key,
    // so the deletion does not wait on a job.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), 0);

    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(model->rows() == pasted);
    // The last row, index 19999, is read through the view's own model to show that the view sees
    // the restored rows too.
    QCOMPARE(table->model()->index(19999, RequirementsModel::Name).data().toString(),
             QStringLiteral("r19999"));

    // The paste itself is the step before the delete.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!tab->undoStack()->canUndo());

    // Ctrl+Shift+Z and Ctrl+Y both redo. The first redoes the paste and the second the delete,
    // after which nothing is left to redo.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(model->rows() == pasted);
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!tab->undoStack()->canRedo());
    // Undo still works after a redo has emptied the stack's redo side.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(model->rows() == pasted);
}

void TestPlannerVlsm::deleteOfASelectionIsOneStep_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("two blocks") << 10 << QList<int>{1, 2, 5, 6, 7};
    QTest::newRow("first and last") << 10 << QList<int>{0, 9};
    QList<int> everyOther;
    // Rows 0, 2, …, 198 make 100 ranges, none touching another.
    for (int row = 0; row < 200; row += 2)
        everyOther << row;
    // A hundred separate ranges, past those removed one by one.
    QTest::newRow("every other row") << 200 << everyOther;
}

void TestPlannerVlsm::deleteOfASelectionIsOneStep()
{
    QFETCH(int, size);
    QFETCH(QList<int>, selected);

    VlsmTab* tab = showVlsm();
    RequirementsModel* model = tab->requirements();
    const std::vector<RequirementRow> all = Numbered(size);
    model->setRows(all);
    QTableView* table = requirementsTable();
    table->setFocus();
    // Only the Hosts cell of each row is selected, yet Delete still removes whole rows.
    for (const int row : selected)
        table->selectionModel()->select(model->index(row, RequirementsModel::Hosts),
                                        QItemSelectionModel::Select);
    // The count is taken before the key so the test measures exactly the commands the delete
    // pushes.
    const int steps = tab->undoStack()->count();

    QTest::keyClick(table, Qt::Key_Delete);
    // However many ranges the selection has, the delete pushes a single command, so one undo
    // restores it all.
    QCOMPARE(tab->undoStack()->count(), steps + 1);
    std::vector<RequirementRow> left;
    for (int row = 0; row < size; ++row)
        if (!selected.contains(row))
            left.push_back(all[static_cast<std::size_t>(row)]);
    QVERIFY(model->rows() == left);

    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(model->rows() == all);
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(model->rows() == left);
}

void TestPlannerVlsm::cellEditIsUndoneFromTheTable()
{
    VlsmTab* tab = showVlsm();
    RequirementsModel* model = tab->requirements();
    model->setRows({{"LAN", "50"}});
    QTableView* table = requirementsTable();
    table->setFocus();
    table->setCurrentIndex(model->index(0, RequirementsModel::Hosts));
    // F2 opens an editor on the current Hosts cell and gives it focus. The editor is then found as
    // the focus widget.
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != table);
    // Ctrl+A selects the old value so that "120" replaces it rather than being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("120"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Polled, because the model changes only once the delegate commits the editor's text.
    QTRY_COMPARE(model->rows().front().hosts, QStringLiteral("120"));
    // Enter ends the edit and nothing more: no plan is asked for with the parent still empty.
    QTRY_VERIFY(table->hasFocus());
    // The network message stays hidden, which shows that no plan ran.
    QVERIFY(!Child<QLabel>(m_window.get(), "vlsmNetworkMessage")->isVisible());

    // The cell edit is its own undo step, undone and redone from the table.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model->rows().front().hosts, QStringLiteral("50"));
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(model->rows().front().hosts, QStringLiteral("120"));
}

void TestPlannerVlsm::mapAndResultTableShareOneSelection()
{
    VlsmTab* tab = showVlsm();
    // A /25, a /26, a /27 and one free /27, in address order.
    plan(tab, QStringLiteral("A 100\nB 50\nC 20\n"), QStringLiteral("192.168.0.0/24"));
    // Three requirement rows plus the one free block.
    QCOMPARE(tab->result()->rowCount(), 4);
    AddressMap* map = tab->map();
    auto* result = Child<QTableView>(m_window.get(), "vlsmResult");
    // Both views hold one selection model object, so a selection made in either shows in the
    // other.
    QCOMPARE(map->selectionModel(), result->selectionModel());
    for (int row = 0; row < 4; ++row)
        QVERIFY(!map->isHighlighted(row));

    // A click on B's block makes B the table's selected, current row.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() * 5 / 8, map->height() / 2));
    QCOMPARE(result->currentIndex().row(), 1);
    QVERIFY(result->selectionModel()->isRowSelected(1));
    QVERIFY(map->isHighlighted(1));
    const QImage withB = map->grab().toImage();

    // Moving in the table moves the outline on the map.
    result->setFocus();
    QTest::keyClick(result, Qt::Key_Down);
    QCOMPARE(result->currentIndex().row(), 2);
    QVERIFY(map->isHighlighted(2));
    QVERIFY(!map->isHighlighted(1));
    const QImage withC = map->grab().toImage();
    QVERIFY(withB != withC);
    const QRect c = map->blockRect(2).toAlignedRect();
    // The pixel is sampled 2 pixels inside C's left edge at its vertical centre. It has the
    // highlight colour only while C is current, which is the outline.
    QCOMPARE(withC.pixelColor(c.left() + 2, c.center().y()),
             map->palette().color(QPalette::Highlight));
    QVERIFY(withB.pixelColor(c.left() + 2, c.center().y()) !=
            map->palette().color(QPalette::Highlight));

    // The details on hover read the row as the table shows it.
    const QString details = map->detailsOf(2);
    QVERIFY2(details.contains(QStringLiteral("192.168.0.192/27")) &&
                 details.contains(QStringLiteral("192.168.0.223")),
             qPrintable(details));

    // A new plan starts with nothing selected on either view.
    plan(tab, QStringLiteral("A 10\n"), QStringLiteral("10.0.0.0/24"));
    QVERIFY(!result->selectionModel()->hasSelection());
    // Row 0 exists in the new one-row result, yet it is not highlighted.
    QVERIFY(!map->isHighlighted(0));
}

// Thousands of requirements kept from the last run are read back off the window's thread: the
// window opens at once, the table fills when they have come, a row typed meanwhile stays after
// them, and a window closed before they came keeps them for the next.
void TestPlannerVlsm::manyKeptRequirementsComeBackOffTheWindowsThread()
{
    VlsmTab* tab = showVlsm();
    QString requirements;
    for (int i = 0; i < 20000; ++i)
        requirements += QStringLiteral("lan%1\t%2\n").arg(i).arg(i % 100 + 1);
    tab->pasteText(requirements);
    QTRY_VERIFY(!tab->pasteJob()->isRunning());
    QCOMPARE(tab->requirements()->rowCount(), 20000);
    // Closing the window keeps the 20000 rows, so the windows made below read them back.
    m_window->close();

    // Closed before the rows have come (they are delivered on the window's thread, which has not
    // run since): nothing is kept over them.
    auto early = std::make_unique<PlannerWindow>(m_fakes->services());
    // The job reading the kept rows is already running when construction returns, and the table is
    // still empty.
    QVERIFY(Child<VlsmTab>(early.get(), "vlsmTab")->keptJob()->isRunning());
    QCOMPARE(Child<VlsmTab>(early.get(), "vlsmTab")->requirements()->rowCount(), 0);
    // This window is destroyed before its job delivers. The next window still gets all 20000 rows,
    // so nothing was kept over them.
    early.reset();

    PlannerWindow window(m_fakes->services());
    tab = Child<VlsmTab>(&window, "vlsmTab");
    QVERIFY(tab->keptJob()->isRunning());
    // The typed row is added while the kept rows are still being read. Once they arrive, it ends
    // up after them at index 20000.
    tab->requirements()->appendLines(QStringLiteral("new\t5"));
    QTRY_VERIFY(!tab->keptJob()->isRunning());
    const RequirementsModel* rows = tab->requirements();
    QCOMPARE(rows->rowCount(), 20001);
    QCOMPARE(rows->index(19999, RequirementsModel::Name).data().toString(),
             QStringLiteral("lan19999"));
    QCOMPARE(rows->index(20000, RequirementsModel::Name).data().toString(), QStringLiteral("new"));
}

// QTEST_MAIN creates the application and runs the slots in order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPlannerVlsm)
#include "tst_planner_vlsm.moc"
