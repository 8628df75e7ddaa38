// Copy and save of the largest list (class A, 22 subnet bits: 4,194,304 lines, about 64 MB of
// text) through the main window's own handlers, as the user runs them. The copy hands the
// clipboard the list, not its text; the paste measures what making the text then costs. The plain
// write of the same text into a file is the floor the save is measured against.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "Messages.h"
#include "SubnetListView.h"
#include "TextEncoding.h"

namespace {

using namespace quorvel;

// Answers Yes to the question before a long list, No to the offer to view the saved file.
class QuietDialogs final : public IDialogs {
public:
    int show(QWidget*, const QString& text, const QString&, DialogIcon,
             DialogButtons buttons) override
    {
        if (buttons == DialogButtons::Ok)
            return DialogOk;
        return text == QString::fromUtf8(msg::SavedAskView) ? DialogNo : DialogYes;
    }
};

// Keeps what it is given and nothing more: the text offered on demand is never made.
class HeldClipboard final : public IClipboard {
public:
    void replaceText(QString text) override { held = std::move(text); }
    void replaceTextOnDemand(TextMaker make) override { maker = std::move(make); }
    QString readText() const override { return held; }
    QString held;
    TextMaker maker;
};

class NoDesktop final : public IDesktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool openFile(const QString&) override { return true; }
};

// One window holding the largest plan, shared by every benchmark.
struct LargestPlan {
    QuietDialogs dialogs;
    HeldClipboard heldClipboard;
    SystemClipboard systemClipboard;
    NoDesktop desktop;
    std::unique_ptr<MainWindow> held;   // copies into a clipboard that only keeps the string
    std::unique_ptr<MainWindow> system; // copies into the toolkit's clipboard
    QTemporaryDir dir;

    LargestPlan()
    {
        held = make(&heldClipboard);
        system = make(&systemClipboard);
        QDir::setCurrent(dir.path());
    }

    std::unique_ptr<MainWindow> make(IClipboard* clipboard)
    {
        auto form = std::make_unique<MainWindow>(Services{&dialogs, clipboard, &desktop, nullptr});
        form->firstOctetEdit->setText("10");
        form->secondOctetEdit->setText("0");
        form->thirdOctetEdit->setText("0");
        form->subnetCountEdit->setText("4194304");
        form->onComputeClicked();
        return form;
    }

    static LargestPlan& get() { return *instance; }
    static inline LargestPlan* instance = nullptr;
};

void BM_CopyHandler(benchmark::State& state)
{
    LargestPlan& plan = LargestPlan::get();
    MainWindow& form = state.range(0) ? *plan.system : *plan.held;
    const auto bytes = std::int64_t(form.subnetList->list().textSize());
    for (auto _ : state)
        form.onCopyClicked();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetLabel(state.range(0) ? "system clipboard" : "string kept");
}
BENCHMARK(BM_CopyHandler)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a program pasting the copied list waits for: the text made from the clipboard's data, as
// the desktop's clipboard asks for it (UTF-8 plain text), or as a QString for a Qt program.
void BM_PasteAfterCopy(benchmark::State& state)
{
    LargestPlan& plan = LargestPlan::get();
    const auto bytes = std::int64_t(plan.system->subnetList->list().textSize());
    std::int64_t pasted = 0;
    for (auto _ : state) {
        plan.system->onCopyClicked();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (state.range(0))
            pasted = data->text().size();
        else
            pasted = data->data(QStringLiteral("text/plain")).size();
        benchmark::DoNotOptimize(pasted);
    }
    if (pasted != bytes && !state.range(0))
        state.SkipWithError("the pasted text is not the list's");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetLabel(state.range(0) ? "as QString" : "as UTF-8");
}
BENCHMARK(BM_PasteAfterCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveHandler(benchmark::State& state)
{
    LargestPlan& plan = LargestPlan::get();
    const auto encoding = state.range(0) ? TextEncoding::Gbk : TextEncoding::Utf8;
    plan.held->setResultsEncoding(encoding);
    const auto bytes = std::int64_t(plan.held->subnetList->list().textSize());
    for (auto _ : state)
        plan.held->onSaveClicked();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetLabel(encoding == TextEncoding::Gbk ? "GBK" : "UTF-8");
}
BENCHMARK(BM_SaveHandler)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the list's text written straight into a file in the same directory.
void BM_PlainFileWrite(benchmark::State& state)
{
    LargestPlan& plan = LargestPlan::get();
    const SubnetList& list = plan.held->subnetList->list();
    for (auto _ : state) {
        QFile file(QStringLiteral("plain.txt"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        list.writeText(
            [&](std::string_view chunk) { file.write(chunk.data(), qint64(chunk.size())); });
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(list.textSize()));
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows must go before the application object does.
    LargestPlan plan;
    LargestPlan::instance = &plan;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
