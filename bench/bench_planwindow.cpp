// The address plan window on a plan of 1,048,576 blocks (a /8 cut into /28s) with the /8's level
// of a million rows open: how long a split, a rename and an undo take until the window is idle
// again (every event handled, the tree laid out and painted).
//
// Seen on a 2-core machine under a load average of about 15 (wall time; CPU time in brackets),
// offscreen, 5 iterations each:
//                         rows made anew (reset)   rows changed in place
//   split                 251 ms (82 ms)           200 ms (79 ms)
//   rename                 71 ms (24 ms)            70 ms (26 ms)
//   undo of the split     193 ms (66 ms)           136 ms (59 ms)
// A rename was already announced in place. What is left of a split or an undo is mostly
// QTreeView's own: any row put into or taken from an open level lays that level out again.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>

#include "PlanDocument.h"
#include "PlanTreeModel.h"
#include "PlanWindow.h"
#include "PlanWindows.h"
#include "plan/PlanEdit.h"

namespace {

using namespace quorvel;
using namespace quorvel::planwindow;

PlanWindow* g_window = nullptr;

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

Plan MillionBlocks()
{
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/8"));
    SplitBlockTo(plan, plan.roots().front(), 28);
    return plan;
}

// Until nothing is left to do: the document's worker, the view's delayed layout, the paint.
void Settle(PlanWindow* window)
{
    while (window->document()->isBusy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    window->tree()->viewport()->repaint();
    QApplication::processEvents();
}

// A /28 row in the middle of the open level, chosen as the user would.
void ChooseMiddleRow(PlanWindow* window)
{
    window->selectBlock(window->plan().findByNetwork(Net("10.128.0.0/28")));
    Settle(window);
}

void BM_SplitInMillionRowLevel(benchmark::State& state)
{
    PlanWindow* window = g_window;
    for (auto _ : state) {
        state.PauseTiming();
        ChooseMiddleRow(window);
        state.ResumeTiming();
        window->splitAction->trigger();
        Settle(window);
        state.PauseTiming();
        window->undoAction->trigger();
        Settle(window);
        state.ResumeTiming();
    }
    state.counters["rows"] = window->model()->rowCount(window->model()->index(0, 0));
}
BENCHMARK(BM_SplitInMillionRowLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenameInMillionRowLevel(benchmark::State& state)
{
    PlanWindow* window = g_window;
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChooseMiddleRow(window);
        const QModelIndex name =
            window->model()->indexOf(window->currentBlock(), PlanTreeModel::Name);
        state.ResumeTiming();
        window->model()->setData(name, QStringLiteral("site-%1").arg(++number));
        Settle(window);
    }
}
BENCHMARK(BM_RenameInMillionRowLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoSplitInMillionRowLevel(benchmark::State& state)
{
    PlanWindow* window = g_window;
    for (auto _ : state) {
        state.PauseTiming();
        ChooseMiddleRow(window);
        window->splitAction->trigger();
        Settle(window);
        state.ResumeTiming();
        window->undoAction->trigger();
        Settle(window);
    }
}
BENCHMARK(BM_UndoSplitInMillionRowLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelBench"));

    PlanWindows windows(Services{});
    PlanWindow* window = windows.openPlan(MillionBlocks());
    window->resize(1200, 800);
    Settle(window);
    window->tree()->expand(window->model()->index(0, 0));
    Settle(window);
    g_window = window;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The plan was never saved: nothing is asked on the way out.
    window->document()->undoStack()->setClean();
    return 0;
}
