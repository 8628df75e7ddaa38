#include "FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quorvel {

namespace {

constexpr int kLatestMs = 500;

// Watches the window's paint events; the work is queued behind the first one, so it runs once
// the whole window is painted and on the screen.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> work)
        : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, &FirstFrameWatch::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &FirstFrameWatch::run);
        }
        return false;
    }

private:
    void run()
    {
        if (m_work) {
            const std::function<void()> work = std::move(m_work);
            m_work = nullptr;
            deleteLater();
            work();
        }
    }

    std::function<void()> m_work;
    bool m_queued = false;
};

} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> work)
{
    new FirstFrameWatch(window, std::move(work));
}

} // namespace quorvel
