/*
 * Measures deleting a selection from the VLSM requirements table with a Delete key press, and
 * undoing that delete, on one PlannerWindow built in main and reached through g_window. Each
 * iteration rebuilds the rows and the selection in Prepare with the timer paused. Only the key
 * event, or the undo, and the events they post are timed. After the loop the row count is checked,
 * and a wrong count fails the run instead of reporting a time.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include "PlannerWindow.h"
#include "RequirementsModel.h"
#include "VlsmTab.h"

// The VLSM requirements table with a whole selection deleted by the Delete key, and the delete
// undone, as the window does them: the table shown, its selection model and the undo stack.
// range(0) is the number of rows, range(1) 1 for every row selected (Ctrl+A), 2 for every other
// row (one range per row).

namespace {

using namespace quorvel;
using namespace quorvel::planner;

// Set once in main before any benchmark runs; every benchmark shares this window, so each Prepare
// replaces the rows the previous iteration left.
PlannerWindow* g_window = nullptr;

// Sizes cycle from 1 to 200 (i = 0 gives 1, i = 199 gives 200), so 40,000 rows hold each size 200
// times.
std::vector<RequirementRow> Rows(int count)
{
    std::vector<RequirementRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("dept%1").arg(i), QString::number(i % 200 + 1)});
    return rows;
}

struct Table {
    VlsmTab* tab;
    QTableView* view;
};

// Every `step`-th row from row 0 is selected, one range per row: 100,000 rows at step 2 select
// rows 0, 2, ..., 99,998, which is 50,000 ranges.
Table Prepare(int count, int step)
{
    auto* tab = g_window->findChild<VlsmTab*>(QStringLiteral("vlsmTab"));
    g_window->tabs()->setCurrentWidget(tab);
    auto* view = tab->findChild<QTableView*>(QStringLiteral("vlsmRequirements"));
    tab->requirements()->setRows(Rows(count));
    QApplication::processEvents();
    if (step == 1) {
        view->selectAll();
    } else {
        QItemSelection selection;
        for (int row = 0; row < count; row += step)
            selection.select(tab->requirements()->index(row, 0),
                             tab->requirements()->index(row, 1));
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // The view takes focus so that it is the widget the Delete key is meant for.
    view->setFocus();
    return {tab, view};
}

// sendEvent delivers the press synchronously, so the timed work begins inside this call; no key
// release is sent.
void PressDelete(QTableView* view)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
}

void BM_DeleteSelectedRequirements(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    // Stays -1 if the loop never ran, which then fails the check below.
    int left = -1;
    for (auto _ : state) {
        state.PauseTiming();
        const Table table = Prepare(count, step);
        state.ResumeTiming();
        PressDelete(table.view);
        QApplication::processEvents();
        state.PauseTiming();
        left = table.tab->requirements()->rowCount();
        state.ResumeTiming();
    }
    // The selected count is count/step rounded up, so 100,000 rows at step 2 should leave 50,000,
    // and at step 1 should leave 0.
    if (left != count - (count + step - 1) / step)
        state.SkipWithError("the selected rows were not all removed");
}
BENCHMARK(BM_DeleteSelectedRequirements)
    ->Args({40000, 1})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

// The delete runs with the timer paused, and every row must be back after the undo.
void BM_UndoDeleteOfRequirements(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    int back = -1;
    for (auto _ : state) {
        state.PauseTiming();
        const Table table = Prepare(count, step);
        PressDelete(table.view);
        QApplication::processEvents();
        state.ResumeTiming();
        table.tab->undoStack()->undo();
        QApplication::processEvents();
        state.PauseTiming();
        back = table.tab->requirements()->rowCount();
        state.ResumeTiming();
    }
    if (back != count)
        state.SkipWithError("the rows did not come back");
}
BENCHMARK(BM_UndoDeleteOfRequirements)
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelBench"));

    PlannerWindow window{Services{}};
    // The window lives on main's stack, so it must not delete itself if it is closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
    g_window = &window;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
