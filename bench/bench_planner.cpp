#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>
#include <random>
#include <unistd.h>

#include "AddressMap.h"
#include "common/BackgroundJob.h"
#include "Dialogs.h"
#include "NetworkListEdit.h"
#include "PlannerWindow.h"
#include "RequirementsModel.h"
#include "SplitTab.h"
#include "SplitTableModel.h"
#include "SplitTableView.h"
#include "SummaryModel.h"
#include "SummaryTab.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

// The planning window from "计算" to the result painted: the 2^32-row IPv6 split, a VLSM plan of
// 100,000 requirements and a summary of 1,000,000 pasted lines, alone and less 100,000 others.
// Besides the time, each reports the longest the window's thread went without handling a timer (the
// window is frozen that long) and the growth of resident memory. The summary's lists on their way
// in are measured the same way: the million lines and the 100,000 exclusions pasted with Ctrl+V,
// and the million lines kept from the last run read back as the window opens, as are 100,000
// kept requirements.

namespace {

using namespace quorvel;
using namespace quorvel::planner;

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

PlannerWindow* g_window = nullptr;
Services g_services;

// Ticks every few milliseconds on the window's thread and keeps the longest gap between ticks.
class FreezeMeter {
public:
    FreezeMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void Paint(QWidget* widget)
{
    widget->repaint();
    QApplication::processEvents();
}

void RunUntilDone(const BackgroundJob* job)
{
    while (job->isRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// A long paste is read off the window's thread; the lists are whole once it has come.
void RunUntilRead(const NetworkListEdit* field)
{
    while (field->isReading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_SplitIpv6Into2To32(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<SplitTab*>(QStringLiteral("splitTab"));
    window.tabs()->setCurrentWidget(tab);
    window.findChild<QLineEdit*>(QStringLiteral("splitNetwork"))->setText("2001:db8::/32");
    window.findChild<QComboBox*>(QStringLiteral("splitMode"))->setCurrentIndex(1);
    window.findChild<QLineEdit*>(QStringLiteral("splitValue"))->setText("64");
    QApplication::processEvents();
    const long before = ResidentBytes();
    for (auto _ : state) {
        tab->compute();
        Paint(&window);
    }
    if (tab->model()->total() != (uint128{1} << 32))
        state.SkipWithError("not 2^32 subnets");
    state.counters["rss_growth_MiB"] =
        static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SplitIpv6Into2To32)->Unit(benchmark::kMillisecond);

// 100,000 requirements of 1..200 hosts in 10.0.0.0/8, as pasted from a spreadsheet.
QString Requirements()
{
    std::mt19937 random(14);
    std::uniform_int_distribution<int> hosts(1, 200);
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("dept%1\t%2\n").arg(i).arg(hosts(random));
    return text;
}

void BM_Vlsm100000Requirements(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<VlsmTab*>(QStringLiteral("vlsmTab"));
    window.tabs()->setCurrentWidget(tab);
    window.findChild<QLineEdit*>(QStringLiteral("vlsmNetwork"))->setText("10.0.0.0/8");
    tab->requirements()->setRows({});
    const long before = ResidentBytes();
    const QString requirements = Requirements();
    QElapsedTimer paste;
    paste.start();
    FreezeMeter meter;
    meter.start();
    tab->pasteText(requirements);
    RunUntilDone(tab->pasteJob());
    const double pasteMs = static_cast<double>(paste.elapsed());
    qint64 freeze = meter.stop();
    QApplication::processEvents();
    for (auto _ : state) {
        meter.start();
        tab->compute();
        RunUntilDone(tab->job());
        Paint(&window);
        freeze = std::max(freeze, meter.stop());
    }
    if (tab->result()->rowCount() < 100000)
        state.SkipWithError("the plan is not shown");
    state.counters["paste_ms"] = pasteMs;
    state.counters["longest_freeze_ms"] = static_cast<double>(freeze);
    state.counters["rss_growth_MiB"] =
        static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Vlsm100000Requirements)->Unit(benchmark::kMillisecond);

// 1,000,000 random prefixes /24../32 inside 10.0.0.0/8.
QString Networks()
{
    std::mt19937 random(15);
    std::uniform_int_distribution<int> prefix(24, 32);
    std::uniform_int_distribution<quint32> address(0, 0xFFFFFF);
    QString text;
    text.reserve(22 * 1000000);
    for (int i = 0; i < 1000000; ++i) {
        const quint32 a = 0x0A000000 | address(random);
        text += QStringLiteral("10.%1.%2.%3/%4\n")
                    .arg((a >> 16) & 0xFF)
                    .arg((a >> 8) & 0xFF)
                    .arg(a & 0xFF)
                    .arg(prefix(random));
    }
    return text;
}

// 100,000 /26 blocks of the same space as Networks(), to be taken away.
QString Exclusions()
{
    QString taken;
    taken.reserve(22 * 100000);
    std::mt19937 random(7);
    std::uniform_int_distribution<quint32> address(0, 0xFFFFFF);
    for (int i = 0; i < 100000; ++i) {
        const quint32 a = 0x0A000000 | address(random);
        taken += QStringLiteral("10.%1.%2.0/26\n").arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF);
    }
    return taken;
}

void BM_Summary1000000Lines(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<SummaryTab*>(QStringLiteral("summaryTab"));
    window.tabs()->setCurrentWidget(tab);
    const QString text = Networks();
    const long before = ResidentBytes();
    QElapsedTimer paste;
    paste.start();
    tab->input()->releasePaste();
    tab->input()->pasteText(text);
    RunUntilRead(tab->input());
    Paint(&window);
    const double pasteMs = static_cast<double>(paste.elapsed());
    FreezeMeter meter;
    qint64 freeze = 0;
    for (auto _ : state) {
        meter.start();
        tab->compute();
        RunUntilDone(tab->job());
        Paint(&window);
        freeze = std::max(freeze, meter.stop());
    }
    if (tab->model()->rowCount() == 0)
        state.SkipWithError("no summary shown");
    state.counters["paste_ms"] = pasteMs;
    state.counters["longest_freeze_ms"] = static_cast<double>(freeze);
    state.counters["rss_growth_MiB"] =
        static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Summary1000000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same million lines less 100,000 random blocks of the same space: two lists read, two sets
// built and the one taken from the other.
void BM_Summary1000000Minus100000(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<SummaryTab*>(QStringLiteral("summaryTab"));
    window.tabs()->setCurrentWidget(tab);
    const QString text = Networks();
    const QString taken = Exclusions();
    const long before = ResidentBytes();
    QElapsedTimer paste;
    paste.start();
    tab->input()->releasePaste();
    tab->input()->pasteText(text);
    tab->exclusions()->releasePaste();
    tab->exclusions()->pasteText(taken);
    RunUntilRead(tab->input());
    RunUntilRead(tab->exclusions());
    Paint(&window);
    const double pasteMs = static_cast<double>(paste.elapsed());
    FreezeMeter meter;
    qint64 freeze = 0;
    for (auto _ : state) {
        meter.start();
        tab->compute();
        RunUntilDone(tab->job());
        Paint(&window);
        freeze = std::max(freeze, meter.stop());
    }
    if (tab->model()->rowCount() == 0)
        state.SkipWithError("no summary shown");
    state.counters["paste_ms"] = pasteMs;
    state.counters["longest_freeze_ms"] = static_cast<double>(freeze);
    state.counters["rss_growth_MiB"] =
        static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
    tab->exclusions()->releasePaste();
}
BENCHMARK(BM_Summary1000000Minus100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// As the user pastes: the text on the clipboard, then Ctrl+V in the field. Returns the longest
// the window's thread went without a timer from the key to the list held and shown.
qint64 PasteWithKeys(NetworkListEdit* field, const QString& text, FreezeMeter& meter)
{
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QApplication::processEvents();
    meter.start();
    QApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier));
    QApplication::postEvent(field,
                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier));
    QApplication::processEvents();
    RunUntilRead(field);
    Paint(field->window());
    return meter.stop();
}

// Ctrl+V of the million lines into the emptied networks field, then of the 100,000 exclusions:
// the longest gap of the window's thread during each paste, the list held in full.
void BM_SummaryPasteWithKeys(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<SummaryTab*>(QStringLiteral("summaryTab"));
    window.tabs()->setCurrentWidget(tab);
    const QString text = Networks();
    const QString taken = Exclusions();
    FreezeMeter meter;
    qint64 networksFreeze = 0, exclusionsFreeze = 0;
    QElapsedTimer clock;
    double pasteMs = 0;
    for (auto _ : state) {
        tab->input()->releasePaste();
        tab->exclusions()->releasePaste();
        QApplication::processEvents();
        clock.start();
        networksFreeze = std::max(networksFreeze, PasteWithKeys(tab->input(), text, meter));
        exclusionsFreeze =
            std::max(exclusionsFreeze, PasteWithKeys(tab->exclusions(), taken, meter));
        pasteMs = static_cast<double>(clock.elapsed());
        while (tab->countryScan()->isRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    if (tab->input()->listText().count('\n') != 1000000 ||
        tab->exclusions()->listText().count('\n') != 100000)
        state.SkipWithError("a list is not held whole");
    state.counters["paste_ms"] = pasteMs;
    state.counters["networks_longest_freeze_ms"] = static_cast<double>(networksFreeze);
    state.counters["exclusions_longest_freeze_ms"] = static_cast<double>(exclusionsFreeze);
    tab->exclusions()->releasePaste();
}
BENCHMARK(BM_SummaryPasteWithKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens windows on inputs a first window kept as it went: how long construction takes, and the
// longest the window's thread then goes without a timer until the kept inputs have come.
// `come` waits for them in the window and says whether they came whole.
template <typename Tab>
void MeasureOpenOnKept(benchmark::State& state, const char* tabName,
                       const std::function<void(Tab*)>& keep, const std::function<bool(Tab*)>& come)
{
    {
        PlannerWindow writer(g_services);
        keep(writer.findChild<Tab*>(QString::fromLatin1(tabName)));
    } // kept as the window goes
    FreezeMeter meter;
    qint64 freeze = 0;
    double openMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        PlannerWindow window(g_services);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        openMs = std::max(openMs, static_cast<double>(clock.elapsed()));
        auto* tab = window.findChild<Tab*>(QString::fromLatin1(tabName));
        meter.start();
        window.show();
        const bool whole = come(tab);
        Paint(&window);
        freeze = std::max(freeze, meter.stop());
        if (!whole)
            state.SkipWithError("the kept inputs did not come whole");
    }
    state.counters["open_ms"] = openMs;
    state.counters["longest_freeze_ms"] = static_cast<double>(freeze);
}

// A kept million-line list (22 MB in a file beside the settings).
void BM_SummaryKeptListOnOpen(benchmark::State& state)
{
    MeasureOpenOnKept<SummaryTab>(
        state, "summaryTab",
        [](SummaryTab* tab) {
            tab->input()->pasteText(Networks());
            RunUntilRead(tab->input());
        },
        [](SummaryTab* tab) {
            RunUntilRead(tab->input());
            return tab->input()->listText().count('\n') == 1000000;
        });
}
BENCHMARK(BM_SummaryKeptListOnOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 kept requirements.
void BM_VlsmKeptRequirementsOnOpen(benchmark::State& state)
{
    MeasureOpenOnKept<VlsmTab>(
        state, "vlsmTab",
        [](VlsmTab* tab) {
            tab->pasteText(Requirements());
            RunUntilDone(tab->pasteJob());
        },
        [](VlsmTab* tab) {
            RunUntilDone(tab->keptJob());
            return tab->requirements()->rowCount() == 100000;
        });
}
BENCHMARK(BM_VlsmKeptRequirementsOnOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

class NoDialogs final : public IDialogs {
public:
    int show(QWidget*, const QString&, const QString&, DialogIcon, DialogButtons) override
    {
        return DialogOk;
    }
    std::optional<QString> askOpenFileName(QWidget*, const QString&, const QString&,
                                           const QStringList&) override
    {
        return openAnswer.isEmpty() ? std::nullopt : std::optional(openAnswer);
    }
    QString openAnswer;
};
NoDialogs* g_dialogs = nullptr;

// A registry's delegated statistics of 500,000 records in a dozen countries, opened with
// "打开文件": the longest the window's thread goes without a timer from the click to the list
// held and its countries offered.
void BM_SummaryOpenRegistryFile(benchmark::State& state)
{
    PlannerWindow& window = *g_window;
    auto* tab = window.findChild<SummaryTab*>(QStringLiteral("summaryTab"));
    window.tabs()->setCurrentWidget(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("delegated-apnic-latest"));
    {
        std::mt19937 random(16);
        std::uniform_int_distribution<int> country(0, 11);
        std::uniform_int_distribution<quint32> address(0x01000000, 0xDFFFFF00);
        const char* const codes[] = {"CN", "JP", "KR", "AU", "IN", "ID",
                                     "VN", "TH", "SG", "HK", "TW", "NZ"};
        QByteArray text = "2|apnic|20240101|500000|19830613|20240101|+1000\n";
        for (int i = 0; i < 500000; ++i) {
            const quint32 a = address(random) & 0xFFFFFF00;
            text += QStringLiteral("apnic|%1|ipv4|%2.%3.%4.0|256|20110414|allocated\n")
                        .arg(QLatin1String(codes[country(random)]))
                        .arg(a >> 24)
                        .arg((a >> 16) & 0xFF)
                        .arg((a >> 8) & 0xFF)
                        .toLatin1();
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("the registry file could not be written");
            return;
        }
    }
    g_dialogs->openAnswer = path;
    FreezeMeter meter;
    qint64 freeze = 0;
    for (auto _ : state) {
        tab->input()->releasePaste();
        QApplication::processEvents();
        meter.start();
        tab->openFile();
        RunUntilDone(tab->job());
        RunUntilRead(tab->input());
        RunUntilDone(tab->countryScan());
        Paint(&window);
        freeze = std::max(freeze, meter.stop());
    }
    g_dialogs->openAnswer.clear();
    if (!tab->input()->holdsPaste() || tab->country()->count() != 13)
        state.SkipWithError("the file's records are not held with their countries");
    state.counters["longest_freeze_ms"] = static_cast<double>(freeze);
    tab->input()->releasePaste();
}
BENCHMARK(BM_SummaryOpenRegistryFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    // The window's settings go to a folder of the run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // ... and so do the long lists kept beside them.
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelBench"));

    NoDialogs dialogs;
    g_dialogs = &dialogs;
    g_services = Services{&dialogs};
    PlannerWindow window(g_services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
    g_window = &window;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
