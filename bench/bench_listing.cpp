#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "Dialogs.h"
#include "MainWindow.h"
#include "SubnetListView.h"

// From a click on "计算" for the largest class A plan (10 with 4194304 subnets, the question
// answered Yes) to the list on the screen, and what that costs in resident memory.

namespace {

class AnswerYes final : public quorvel::IDialogs {
public:
    int show(QWidget*, const QString&, const QString&, quorvel::DialogIcon,
             quorvel::DialogButtons buttons) override
    {
        return buttons == quorvel::DialogButtons::YesNo ? quorvel::DialogYes : quorvel::DialogOk;
    }
};

// Resident set size in bytes, from the second field of /proc/self/statm.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

quorvel::MainWindow* g_form = nullptr;

void BM_ListFourMillionSubnets(benchmark::State& state)
{
    quorvel::MainWindow& form = *g_form;
    form.clearButton->click();
    QApplication::processEvents();
    form.firstOctetEdit->setText(QStringLiteral("10"));
    form.secondOctetEdit->setText(QStringLiteral("0"));
    form.thirdOctetEdit->setText(QStringLiteral("0"));
    form.subnetCountEdit->setText(QStringLiteral("4194304"));
    QApplication::processEvents();

    const long before = ResidentBytes();
    long peak = before;
    for (auto _ : state) {
        form.computeButton->click();
        // Shown means laid out and painted: the pending updates of the window are processed.
        QApplication::processEvents();
        peak = std::max(peak, ResidentBytes());
    }

    const quorvel::SubnetListView* list = form.subnetList;
    if (list->rowCount() != 4194304 ||
        !list->viewport()->rect().contains(list->visualRect(list->rowCount() - 1)))
        state.SkipWithError("the list does not show its last line");
    state.counters["lines"] = static_cast<double>(list->rowCount());
    state.counters["rss_growth_MiB"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ListFourMillionSubnets)->Unit(benchmark::kMillisecond);

// The same run once, in a fresh window: the first listing pays for whatever is set up lazily.
void BM_FirstListingInANewWindow(benchmark::State& state)
{
    AnswerYes dialogs;
    double growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<quorvel::MainWindow>(quorvel::Services{&dialogs});
        form->show();
        QApplication::processEvents();
        form->firstOctetEdit->setText(QStringLiteral("10"));
        form->secondOctetEdit->setText(QStringLiteral("0"));
        form->thirdOctetEdit->setText(QStringLiteral("0"));
        form->subnetCountEdit->setText(QStringLiteral("4194304"));
        QApplication::processEvents();
        const long before = ResidentBytes();
        state.ResumeTiming();

        form->computeButton->click();
        QApplication::processEvents();

        state.PauseTiming();
        growth = std::max(growth, static_cast<double>(ResidentBytes() - before));
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MiB"] = growth / (1024.0 * 1024.0);
}
BENCHMARK(BM_FirstListingInANewWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);

    AnswerYes dialogs;
    quorvel::MainWindow form(quorvel::Services{&dialogs});
    form.show();
    QApplication::processEvents();
    g_form = &form;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
