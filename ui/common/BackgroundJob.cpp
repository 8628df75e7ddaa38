#include "BackgroundJob.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QThread>

namespace quorvel::planner {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent)
{
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_current)
            emit progressChanged(m_current->progress());
    });
}

BackgroundJob::~BackgroundJob()
{
    if (m_current)
        m_current->cancel();
    for (QThread* thread : m_threads) {
        thread->wait();
        delete thread;
    }
}

void BackgroundJob::start(Work work)
{
    const bool replacing = m_current != nullptr;
    if (m_current)
        m_current->cancel();
    reap();
    auto control = std::make_shared<JobControl>();
    m_current = control;
    ++m_working;
    QThread* thread = QThread::create([this, control, work = std::move(work)] {
        Deliver deliver = work(*control);
        // Posted to this object whatever became of the work, so that the window learns when
        // the thread is done with what it read; dropped by Qt if the window is gone by then,
        // and the destructor waits for the thread.
        QMetaObject::invokeMethod(
            this,
            [this, control, deliver = std::move(deliver)] {
                --m_working;
                if (m_current == control && !control->cancelled()) {
                    m_current.reset();
                    m_progressTimer.stop();
                    // Work with nothing to show still ends here, so the window stops waiting.
                    if (deliver)
                        deliver();
                    emit stopped();
                }
                if (m_working == 0 && !m_current)
                    emit idle();
            },
            Qt::QueuedConnection);
    });
    m_threads.push_back(thread);
    thread->start();
    m_progressTimer.start();
    if (!replacing)
        emit started();
    emit progressChanged(0);
}

void BackgroundJob::cancel()
{
    if (!m_current || !m_current->cancel())
        return;
    m_current.reset();
    m_progressTimer.stop();
    emit cancelled();
    emit stopped();
}

// Threads that have ended are let go; running ones stay until they see their cancellation.
void BackgroundJob::reap()
{
    std::erase_if(m_threads, [](QThread* thread) {
        if (!thread->isFinished())
            return false;
        delete thread;
        return true;
    });
}

QHBoxLayout* ShowWhileRunning(BackgroundJob* job, QProgressBar* progress, QAbstractButton* cancel)
{
    progress->setRange(0, 1000); // the job reports progress in thousandths
    progress->setVisible(false);
    cancel->setVisible(false);
    // A click on it leaves the focus where the user was working; it still takes Tab.
    cancel->setFocusPolicy(Qt::TabFocus);
    QObject::connect(cancel, &QAbstractButton::clicked, job, &BackgroundJob::cancel);
    QObject::connect(job, &BackgroundJob::started, progress, [progress, cancel] {
        progress->setValue(0);
        progress->setVisible(true);
        cancel->setVisible(true);
    });
    QObject::connect(job, &BackgroundJob::progressChanged, progress, &QProgressBar::setValue);
    QObject::connect(job, &BackgroundJob::stopped, progress, [progress, cancel] {
        progress->setVisible(false);
        cancel->setVisible(false);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(progress, 1);
    row->addWidget(cancel);
    return row;
}

} // namespace quorvel::planner
