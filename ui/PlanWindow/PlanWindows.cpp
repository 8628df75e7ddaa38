/*
 * Keeps guarded pointers to every plan window it makes, through track(), so a destroyed window
 * reads as null and windowGone() can prune it. openFile first looks for a window already holding
 * the same file by comparing resolved paths, then reuses the calling window if its document is
 * empty and untitled, or else makes a new one. closeAll raises m_closingAll and asks each window
 * to close; the flag stays up only while some window is closing after its save, so that window's
 * destruction emits allClosed, and a failed fileDone lowers the flag.
 */
#include "PlanWindows.h"

#include <QFileInfo>

#include "PlanDocument.h"
#include "PlanWindow.h"

namespace quorvel::planwindow {

namespace {

// Two names of one file are one file: the links resolved where the file exists.
QString SameFile(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty when the file does not exist, so the absolute path stands in for
    // the comparison.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

PlanWindows::PlanWindows(const Services& services, QObject* parent)
    : QObject(parent), m_services(services)
{
}

PlanWindows::~PlanWindows()
{
    for (const QPointer<PlanWindow>& window : m_windows)
        delete window;
}

PlanWindow* PlanWindows::track(PlanWindow* window)
{
    m_windows.append(window);
    // Queued, so windowGone runs later from the event loop, once the gone window's guarded pointer
    // reads null and removeAll(nullptr) can drop it.
    connect(window, &QObject::destroyed, this, &PlanWindows::windowGone, Qt::QueuedConnection);
    // A save that was to end the run failed: the run goes on.
    connect(window, &PlanWindow::fileDone, this, [this](bool ok) {
        if (!ok)
            m_closingAll = false;
    });
    return window;
}

void PlanWindows::windowGone()
{
    m_windows.removeAll(nullptr);
    // allClosed is only emitted for a closeAll still pending, not when the user closes the last
    // window alone.
    if (m_closingAll && m_windows.isEmpty()) {
        m_closingAll = false;
        emit allClosed();
    }
}

PlanWindow* PlanWindows::newWindow()
{
    auto* window = track(new PlanWindow(m_services, *this));
    window->show();
    return window;
}

PlanWindow* PlanWindows::windowOf(const QString& path) const
{
    const QString wanted = SameFile(path);
    for (const QPointer<PlanWindow>& window : m_windows)
        if (window && !window->document()->filePath().isEmpty() &&
            SameFile(window->document()->filePath()) == wanted)
            return window;
    return nullptr;
}

PlanWindow* PlanWindows::openFile(const QString& path, PlanWindow* from)
{
    if (PlanWindow* open = windowOf(path)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    PlanWindow* window = from;
    // A new window, unlike a reused one, is told to close itself if its file is refused.
    if (!window || !window->document()->isEmptyUntitled()) {
        window = newWindow();
        window->closeIfRefused();
    }
    window->document()->load(path);
    return window;
}

PlanWindow* PlanWindows::openPlan(Plan plan)
{
    PlanWindow* window = newWindow();
    window->document()->takePlan(std::move(plan));
    return window;
}

PlanWindow* PlanWindows::openRecovery(const QString& recoveryPath)
{
    PlanWindow* window = newWindow();
    window->closeIfRefused();
    window->document()->loadRecovery(recoveryPath);
    return window;
}

QList<PlanWindow*> PlanWindows::windows() const
{
    QList<PlanWindow*> open;
    for (const QPointer<PlanWindow>& window : m_windows)
        if (window)
            open.append(window);
    return open;
}

bool PlanWindows::closeAll()
{
    m_closingAll = true;
    bool closed = true;
    // Iterates over a snapshot of the live windows, not over m_windows itself.
    for (PlanWindow* window : windows()) {
        if (window->close())
            continue;
        // Kept by the user; or closing once its save is done, and the run with it.
        if (!window->isClosingAfterSave()) {
            m_closingAll = false;
            return false;
        }
        closed = false;
    }
    // The flag stays set only while some window waits on its save.
    if (closed)
        m_closingAll = false;
    return closed;
}

} // namespace quorvel::planwindow
