#include "PlanDocument.h"

#include <QFile>
#include <QLockFile>
#include <QUndoStack>

#include <mutex>
#include <variant>

#include "ModuleWorkbookWriter.h"
#include "PlanExport.h"
#include "PlanFiles.h"
#include "PlanWindowWords.h"
#include "PlannerText.h"
#include "ReplacingFile.h"
#include "ResultsFile.h"
#include "common/BackgroundJob.h"
#include "plan/PlanFile.h"
#include "plan/PlanRows.h"

namespace quorvel::planwindow {

using planner::BackgroundJob;
using planner::JobControl;
using planner::Qs;

namespace {

// Steps that change more blocks than this are undone and redone off the window's thread.
constexpr std::size_t kHeavyBlocks = 50'000;
constexpr int kRecoveryIntervalMs = 60'000;

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

std::size_t Difference(std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}

} // namespace

// The recovery copy is written off the thread while the document may drop it: each write
// carries a number, and only the latest wanted write may put its file in place.
struct RecoveryGate {
    std::mutex mutex;
    int latest = 0;
};

// One step of the undo stack: the core's record of a step, done by redo() (and so by the
// stack's push) and undone by undo(). `tagsOnly`: the step changes the tags of a root or a
// leaf, which are rows whatever their tags, so the rows stay as they are.
class PlanStep : public QUndoCommand {
public:
    PlanStep(PlanDocument& document, const QString& text, PlanEdit edit, std::size_t weight,
             bool tagsOnly)
        : QUndoCommand(text), m_document(document), m_edit(std::move(edit)), m_weight(weight),
          m_tagsOnly(tagsOnly)
    {
    }

    void redo() override { m_document.replay(m_edit, false, m_tagsOnly); }
    void undo() override { m_document.replay(m_edit, true, m_tagsOnly); }

    const PlanEdit& edit() const { return m_edit; }
    // How many blocks the step makes or takes away.
    std::size_t weight() const { return m_weight; }

private:
    PlanDocument& m_document;
    PlanEdit m_edit;
    std::size_t m_weight;
    bool m_tagsOnly;
};

PlanDocument::PlanDocument(QObject* parent)
    : QObject(parent), m_plan(std::make_unique<Plan>()), m_undo(new QUndoStack(this)),
      m_job(new BackgroundJob(this)), m_recoveryJob(new BackgroundJob(this)),
      m_recoveryGate(std::make_shared<RecoveryGate>())
{
    setRecoveryPath(NewRecoveryPath());
    connect(m_job, &BackgroundJob::started, this, [this] { emit busyChanged(true); });
    // Free again only once the worker has really returned: one called off may still be
    // reading the plan.
    connect(m_job, &BackgroundJob::idle, this, [this] { emit busyChanged(false); });
    m_recoveryTimer.setInterval(kRecoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] { writeRecovery(); });
    m_recoveryTimer.start();
}

PlanDocument::~PlanDocument()
{
    // The stack's clear() on the way out would otherwise still reach this document's slots.
    m_undo->disconnect(this);
    delete m_job;
    delete m_recoveryJob;
}

bool PlanDocument::isModified() const
{
    return !m_undo->isClean();
}

bool PlanDocument::isBusy() const
{
    return !m_job->isIdle();
}

bool PlanDocument::isEmptyUntitled() const
{
    return m_path.isEmpty() && !isModified() && m_plan->roots().empty() && !isBusy();
}

void PlanDocument::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit filePathChanged();
}

// --- changes ----------------------------------------------------------------------------

void PlanDocument::change(const std::optional<IpNetwork>& at,
                          const std::function<void(Plan&)>& work)
{
    if (!at) {
        emit aboutToReshape();
        work(*m_plan);
        emit reshaped();
        return;
    }
    emit aboutToReplace(*at);
    work(*m_plan);
    emit replaced(*at);
}

void PlanDocument::replay(const PlanEdit& edit, bool back, bool tagsOnly)
{
    const auto step = [&](Plan& plan) {
        if (m_prepared)
            plan = std::move(*m_prepared);
        else if (back)
            edit.undo(plan);
        else
            edit.redo(plan);
    };
    if (tagsOnly) {
        step(*m_plan);
        emit retagged(m_plan->findByNetwork(edit.at()));
    } else {
        change(edit.at(), step);
    }
    emit stepDone(edit.at());
}

std::optional<QString> PlanDocument::tryStep(const QString& text, const IpNetwork& at,
                                             const Step& step, bool tagsOnly)
{
    if (isBusy())
        return Words(msg::PlanBusy);
    // Tried first, so that a refused step leaves the plan and the stack as they were, redo
    // steps included: the core changes nothing when it refuses, and a step it takes is undone
    // here and done again by the stack.
    const std::size_t before = m_plan->blockCount();
    std::size_t after = before;
    std::optional<EditOrProblem> result;
    const auto attempt = [&](Plan& plan) {
        result = step(plan);
        after = plan.blockCount();
        if (const auto* edit = std::get_if<PlanEdit>(&*result))
            edit->undo(plan);
    };
    if (tagsOnly)
        attempt(*m_plan);
    else
        change(at, attempt);
    if (const auto* problem = std::get_if<Problem>(&*result))
        return Qs(*problem);
    m_undo->push(new PlanStep(*this, text, std::get<PlanEdit>(std::move(*result)),
                              Difference(before, after), tagsOnly));
    return std::nullopt;
}

std::optional<QString> PlanDocument::apply(const QString& text, const IpNetwork& at, Step step)
{
    return tryStep(text, at, step, false);
}

std::optional<QString> PlanDocument::setTags(BlockId id, const BlockTags& tags)
{
    const IpNetwork at = m_plan->network(id);
    return tryStep(
        QStringLiteral("编辑"), at,
        [at, tags](Plan& plan) { return SetBlockTags(plan, plan.findByNetwork(at), tags); },
        m_plan->parent(id) == kNoBlock || m_plan->isLeaf(id));
}

void PlanDocument::runOnCopy(const QString& note, std::function<void(Plan&)> work,
                             std::function<void(std::shared_ptr<Plan>)> done)
{
    emit working(note);
    const Plan* plan = m_plan.get();
    // The document changes nothing until this thread has returned, so the plan may be read here.
    m_job->start([plan, work = std::move(work),
                  done = std::move(done)](JobControl& control) -> BackgroundJob::Deliver {
        auto copy = std::make_shared<Plan>(*plan);
        if (control.cancelled())
            return {};
        control.setProgress(300);
        work(*copy);
        control.setProgress(1000);
        return [copy, done] { done(copy); };
    });
}

void PlanDocument::applyOffThread(const QString& text, Step step)
{
    if (isBusy())
        return emit refused(Words(msg::PlanBusy));
    auto result = std::make_shared<std::optional<EditOrProblem>>();
    auto weight = std::make_shared<std::size_t>(0);
    runOnCopy(
        Words(msg::PlanWorking),
        [result, weight, step](Plan& copy) {
            const std::size_t before = copy.blockCount();
            *result = step(copy);
            *weight = Difference(before, copy.blockCount());
        },
        [this, text, result, weight](std::shared_ptr<Plan> done) {
            if (const auto* problem = std::get_if<Problem>(&**result))
                return emit refused(Qs(*problem));
            // The step was done to the copy: the stack's redo takes the copy in its place.
            m_prepared = std::move(done);
            m_undo->push(new PlanStep(*this, text, std::get<PlanEdit>(std::move(**result)),
                                      *weight, false));
            m_prepared.reset();
        });
}

void PlanDocument::travel(bool back)
{
    if (isBusy() || !(back ? m_undo->canUndo() : m_undo->canRedo()))
        return;
    const auto* step =
        static_cast<const PlanStep*>(m_undo->command(m_undo->index() - (back ? 1 : 0)));
    if (step->weight() <= kHeavyBlocks) {
        back ? m_undo->undo() : m_undo->redo();
        return;
    }
    runOnCopy(
        Words(msg::PlanWorking),
        [edit = step->edit(), back](Plan& copy) { back ? edit.undo(copy) : edit.redo(copy); },
        [this, back](std::shared_ptr<Plan> done) {
            m_prepared = std::move(done);
            back ? m_undo->undo() : m_undo->redo();
            m_prepared.reset();
        });
}

void PlanDocument::undo()
{
    travel(true);
}

void PlanDocument::redo()
{
    travel(false);
}

void PlanDocument::cancel()
{
    m_job->cancel();
}

void PlanDocument::takePlan(Plan plan)
{
    change(std::nullopt, [&](Plan& mine) { mine = std::move(plan); });
    m_undo->clear();
    // Never saved: closing asks, and the recovery copy is kept from the start.
    m_undo->resetClean();
    writeRecovery();
}

// --- files --------------------------------------------------------------------------------

void PlanDocument::load(const QString& path)
{
    setPath(path);
    readInto(path, false);
}

void PlanDocument::loadRecovery(const QString& recoveryPath)
{
    setRecoveryPath(recoveryPath);
    readInto(recoveryPath, true);
}

void PlanDocument::readInto(const QString& path, bool recovery)
{
    emit working(Words(msg::PlanOpening));
    m_job->start([this, path, recovery](JobControl& control) -> BackgroundJob::Deliver {
        auto read = std::make_shared<std::variant<Plan, QString>>(ReadPlanFile(path));
        control.setProgress(1000);
        return [this, path, read, recovery] {
            if (const auto* reason = std::get_if<QString>(&*read)) {
                if (recovery)
                    m_recoveryForeign = true;
                else
                    setPath({});
                emit loadFailed(path, *reason);
                return;
            }
            change(std::nullopt, [&](Plan& plan) { plan = std::move(std::get<Plan>(*read)); });
            m_undo->clear();
            if (recovery) {
                // Never saved: closing asks, and the copy stays until it is saved.
                m_undo->resetClean();
                m_recoveredAt = m_undo->index();
            }
            emit loaded(path, recovery);
        };
    });
}

void PlanDocument::saveTo(const QString& path)
{
    if (isBusy())
        return;
    emit working(Words(msg::PlanSaving));
    const Plan* plan = m_plan.get();
    const int index = m_undo->index();
    m_job->start([this, plan, path, index](JobControl& control) -> BackgroundJob::Deliver {
        // The document changes nothing until this thread has returned, cancelled or not; a save
        // called off before its file takes the name leaves the old file.
        const std::optional<QString> failure =
            WritePlanFile(path, *plan, [&control] { return control.commit(); });
        control.setProgress(1000);
        return [this, path, failure, index] {
            if (failure)
                return emit saveFailed(path, *failure);
            setPath(path);
            if (m_undo->index() == index)
                m_undo->setClean();
            removeRecovery();
            emit saved(path);
        };
    });
}

void PlanDocument::exportTable(const QString& path, bool workbook)
{
    if (isBusy())
        return;
    emit working(Words(msg::PlanExporting));
    const Plan* plan = m_plan.get();
    m_job->start([this, plan, path, workbook](JobControl& control) -> BackgroundJob::Deliver {
        const std::string native = QFile::encodeName(path).toStdString();
        std::optional<ExportFailure> failure =
            workbook ? ExportPlanWorkbook(*plan, kNoBlock, native, ModuleWorkbookWriter())
                     : ExportPlanCsv(*plan, kNoBlock, native);
        control.setProgress(1000);
        return [this, path, failure] {
            QString reason;
            if (failure)
                reason =
                    failure->error != 0 ? SaveFailureText(failure->error) : Qs(failure->reason);
            emit exported(path, reason);
        };
    });
}

// --- recovery -------------------------------------------------------------------------------

void PlanDocument::writeRecovery(bool wait)
{
    if (m_recoveryPath.isEmpty() || m_recoveryForeign)
        return;
    if (!isModified()) {
        removeRecovery();
        return;
    }
    // A plan being replaced off the thread is copied at its next round.
    if (m_undo->index() == m_recoveredAt || isBusy())
        return;
    int number = 0;
    {
        std::lock_guard lock(m_recoveryGate->mutex);
        number = ++m_recoveryGate->latest;
    }
    auto copy = std::make_shared<const Plan>(*m_plan);
    auto write = [gate = m_recoveryGate, number, copy, path = m_recoveryPath] {
        const std::string text = WritePlan(*copy);
        std::lock_guard lock(gate->mutex);
        if (gate->latest != number)
            return;
        ReplacingFile file(QFile::encodeName(path));
        if (file.open() && file.write(text.data(), text.size()))
            file.commit();
    };
    m_recoveredAt = m_undo->index();
    if (wait) {
        write();
        return;
    }
    m_recoveryJob->start([write](JobControl&) -> BackgroundJob::Deliver {
        write();
        return {};
    });
}

void PlanDocument::setRecoveryPath(const QString& path)
{
    m_recoveryLock.reset();
    m_recoveryPath = path;
    m_recoveryForeign = false;
    if (path.isEmpty())
        return;
    // Held while the document lives, so that another run does not offer this copy as left over.
    m_recoveryLock = std::make_unique<QLockFile>(RecoveryLockPath(path));
    m_recoveryLock->tryLock(0);
}

void PlanDocument::removeRecovery()
{
    m_recoveredAt = -1;
    if (m_recoveryPath.isEmpty() || m_recoveryForeign)
        return;
    std::lock_guard lock(m_recoveryGate->mutex);
    ++m_recoveryGate->latest;
    QFile::remove(m_recoveryPath);
}

void PlanDocument::close()
{
    m_job->cancel();
    removeRecovery();
    m_recoveryTimer.stop();
}

} // namespace quorvel::planwindow
