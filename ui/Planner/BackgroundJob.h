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
// its progress. Both are read and written across threads.
class JobControl {
public:
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // 0..1000
    void setProgress(int perMille) { m_progress.store(perMille, std::memory_order_relaxed); }
    int progress() const { return m_progress.load(std::memory_order_relaxed); }
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_progress{0};
};

// Runs one computation at a time off the window's thread. The work gets copies of the inputs
// and returns what to do with its result on the window's thread; the window only ever sees
// finished values. A new start replaces a running computation, whose result is then dropped.
class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Deliver = std::function<void()>;
    using Work = std::function<Deliver(JobControl&)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // Cancels and waits for every thread still running, so no work outlives its window.
    ~BackgroundJob() override;

    void start(Work work);
    void cancel();
    bool isRunning() const { return m_current != nullptr; }

signals:
    void started();
    void progressChanged(int perMille);
    // The user called the computation off; stopped follows.
    void cancelled();
    // The computation delivered, was cancelled or replaced; nothing runs for the window now.
    void stopped();

private:
    void reap();

    std::shared_ptr<JobControl> m_current;
    quint64 m_generation = 0;
    std::vector<QThread*> m_threads;
    QTimer m_progressTimer;
};

// Shows the job's progress bar and cancel button while it runs, and hides them when it stops.
// Returns a row that holds the two, for the caller's layout.
QHBoxLayout* ShowWhileRunning(BackgroundJob* job, QProgressBar* progress, QAbstractButton* cancel);

} // namespace quorvel::planner
