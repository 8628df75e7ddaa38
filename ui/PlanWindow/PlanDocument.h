#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "plan/Plan.h"
#include "plan/PlanEdit.h"

class QLockFile;
class QUndoStack;

namespace quorvel::planner {
class BackgroundJob;
} // namespace quorvel::planner

namespace quorvel::planwindow {

struct RecoveryGate;

// One address plan as a document: the plan, its undo stack, its file, its recovery copy and the
// work done off the window's thread. Every change is a step on the undo stack. While a worker
// runs the document is busy and refuses changes; it stays busy until the worker has really
// returned, even one called off, since a worker reads the plan itself. The document knows no
// widget: it says what happened by its signals, and the window that shows it words and draws it.
class PlanDocument : public QObject {
    Q_OBJECT
public:
    // A step done to the plan: the core's edit, or its refusal.
    using Step = std::function<EditOrProblem(Plan&)>;

    explicit PlanDocument(QObject* parent = nullptr);
    // Waits for its workers: they read the plan.
    ~PlanDocument() override;

    const Plan& plan() const { return *m_plan; }
    // The file the plan was read from or saved to, or the one being read; empty when none.
    QString filePath() const { return m_path; }
    bool isModified() const;
    bool isBusy() const;
    // Nothing in it, never changed, no file and nothing running: a window showing it may take
    // a file the user opens rather than open another window.
    bool isEmptyUntitled() const;
    QUndoStack* undoStack() const { return m_undo; }
    planner::BackgroundJob* job() const { return m_job; }

    // Takes the plan as an unsaved document (a VLSM result): closing asks, a recovery copy is
    // kept from the start.
    void takePlan(Plan plan);

    // Does the step as one step of the undo stack; why not, in words, when it is refused. `at`
    // is the block the step changes (what is under it, or the root it adds or removes).
    std::optional<QString> apply(const QString& text, const IpNetwork& at, Step step);
    // The same for a step that makes many blocks: done to a copy off the thread, which then
    // takes the plan's place; a refusal comes by `refused`.
    void applyOffThread(const QString& text, Step step);
    // A change of one block's tags, made in the table.
    std::optional<QString> setTags(BlockId id, const BlockTags& tags);
    // Large steps are undone and redone off the thread.
    void undo();
    void redo();
    // Calls the running worker off; the document stays busy until it has returned.
    void cancel();

    // Starts reading the file in place of the plan; `loaded` or `loadFailed` follows.
    void load(const QString& path);
    // Starts reading a recovery copy left by an earlier run: an unsaved document that keeps its
    // copy in that file. A copy that cannot be read is left where it is.
    void loadRecovery(const QString& recoveryPath);
    // Starts a save; `saved` or `saveFailed` follows. A plan whose file would be too large to
    // be opened again is refused before anything is written.
    void saveTo(const QString& path);
    // Starts writing the table as CSV or as a workbook; `exported` follows.
    void exportTable(const QString& path, bool workbook);

    // Where the recovery copy of this document goes.
    QString recoveryPath() const { return m_recoveryPath; }
    // Writes the recovery copy now when there are unsaved changes; `wait`: on this thread.
    void writeRecovery(bool wait = false);
    // The document is closed: its recovery copy goes, unless it holds a plan never opened here.
    void close();

signals:
    // The whole plan is about to be replaced, and has been: the rows are made anew.
    void aboutToReshape();
    void reshaped();
    // The blocks within `at` are about to change, and have; the rest stay as they are.
    void aboutToReplace(const IpNetwork& at);
    void replaced(const IpNetwork& at);
    // Only this block's tags changed; the rows are the same.
    void retagged(BlockId id);
    // A step was done, undone or redone; `at` is the block it was about.
    void stepDone(const IpNetwork& at);
    // A step done off the thread was refused.
    void refused(const QString& text);
    void busyChanged(bool busy);
    void filePathChanged();
    // A worker started; `note` is what it does, in the window's words.
    void working(const QString& note);
    void loaded(const QString& path, bool recovery);
    void loadFailed(const QString& path, const QString& reason);
    void saved(const QString& path);
    void saveFailed(const QString& path, const QString& reason);
    // `failure` is empty when the file was written.
    void exported(const QString& path, const QString& failure);

private:
    friend class PlanStep;

    // Changes the blocks within `at`, or the whole plan when none is given, telling the views
    // before and after.
    void change(const std::optional<IpNetwork>& at, const std::function<void(Plan&)>& work);
    // Done by the undo stack's steps, forwards and back.
    void replay(const PlanEdit& edit, bool back, bool tagsOnly);
    // Undoes or redoes the next step, off the thread when it changes many blocks.
    void travel(bool back);
    // Works on a copy of the plan off the thread and hands it to `done` on this thread.
    void runOnCopy(const QString& note, std::function<void(Plan&)> work,
                   std::function<void(std::shared_ptr<Plan>)> done);
    std::optional<QString> tryStep(const QString& text, const IpNetwork& at, const Step& step,
                                   bool tagsOnly);
    void setPath(const QString& path);
    void setRecoveryPath(const QString& path);
    void removeRecovery();
    void readInto(const QString& path, bool recovery);

    std::unique_ptr<Plan> m_plan;
    QString m_path;
    QUndoStack* m_undo;
    planner::BackgroundJob* m_job;
    planner::BackgroundJob* m_recoveryJob;
    // The plan a large step, undo or redo made off the thread, for the step to take in place
    // of replaying itself.
    std::shared_ptr<Plan> m_prepared;

    QString m_recoveryPath;
    QTimer m_recoveryTimer;
    int m_recoveredAt = -1; // the undo index the recovery copy holds
    // The recovery copy is a plan that was never opened here (it could not be read): it stays.
    bool m_recoveryForeign = false;
    std::shared_ptr<RecoveryGate> m_recoveryGate;
    std::unique_ptr<QLockFile> m_recoveryLock;
};

} // namespace quorvel::planwindow
