#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QProgressBar;
class QThread;

namespace quorvel::planner {

// What a running computation sees of the window: whether it is still wanted, and where to leave
// its progress. Both are read and written across threads. A computation that must not be half
// done when it is called off (a file put in place of the old one) asks to commit first: from
// then on it can no longer be cancelled, and before then a cancel means it changes nothing.
class JobControl {
public:
    bool cancelled() const { return m_state.load(std::memory_order_acquire) == Cancelled; }
    // 0..1000
    void setProgress(int perMille) { m_progress.store(perMille, std::memory_order_relaxed); }
    int progress() const { return m_progress.load(std::memory_order_relaxed); }
    // False when the computation has already committed: it will finish and deliver.
    bool cancel()
    {
        int state = Running;
        return m_state.compare_exchange_strong(state, Cancelled, std::memory_order_acq_rel) ||
               state == Cancelled;
    }
    // False when the computation was cancelled first: it must change nothing.
    bool commit()
    {
        int state = Running;
        return m_state.compare_exchange_strong(state, Committed, std::memory_order_acq_rel) ||
               state == Committed;
    }

private:
    enum State { Running, Cancelled, Committed };
    std::atomic<int> m_state{Running};
    std::atomic<int> m_progress{0};
};

// Runs one computation at a time off the window's thread. The work gets copies of the inputs
// and returns what to do with its result on the window's thread; the window only ever sees
// finished values. A new start replaces a running computation, whose result is then dropped.
// A cancelled or replaced computation is no longer waited for (stopped), but its thread may
// still be reading what it was given until it notices: a caller whose work reads something it
// did not copy waits for idle before changing it.
class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Deliver = std::function<void()>;
    using Work = std::function<Deliver(JobControl&)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // Cancels and waits for every thread still running, so no work outlives its window.
    ~BackgroundJob() override;

    void start(Work work);
    // Calls the computation off, unless it has committed (then it delivers as usual).
    void cancel();
    // A computation is wanted: its result will be delivered.
    bool isRunning() const { return m_current != nullptr; }
    // No thread of this job is running, not even one called off that has yet to notice.
    bool isIdle() const { return m_working == 0; }

signals:
    void started();
    void progressChanged(int perMille);
    // The user called the computation off; stopped follows.
    void cancelled();
    // The computation delivered, was cancelled or replaced; nothing runs for the window now.
    void stopped();
    // The last thread of this job has returned.
    void idle();

private:
    void reap();

    std::shared_ptr<JobControl> m_current;
    int m_working = 0; // threads started whose end has not yet been seen here
    std::vector<QThread*> m_threads;
    QTimer m_progressTimer;
};

// Shows the job's progress bar and cancel button while it runs, and hides them when it stops.
// Returns a row that holds the two, for the caller's layout.
QHBoxLayout* ShowWhileRunning(BackgroundJob* job, QProgressBar* progress, QAbstractButton* cancel);

} // namespace quorvel::planner
