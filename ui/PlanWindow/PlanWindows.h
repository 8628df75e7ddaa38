#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Services.h"
#include "plan/Plan.h"

namespace quorvel {

class PlanWindow;

namespace planwindow {

// Every address plan window of the run is made here and known here: a file already open is
// raised rather than opened twice, an empty window takes the file the user opens from it, and
// the end of the run asks about every plan with unsaved changes.
class PlanWindows : public QObject {
    Q_OBJECT
public:
    explicit PlanWindows(const Services& services, QObject* parent = nullptr);
    // Windows still open go with their owner, their recovery copies kept for the next run.
    ~PlanWindows() override;

    // A new, empty plan window.
    PlanWindow* newWindow();
    // The window of the file: the one that already has it, raised; otherwise `from` when it
    // is empty and untitled; otherwise a new window, which goes again if the file is refused.
    PlanWindow* openFile(const QString& path, PlanWindow* from = nullptr);
    // A new unsaved document holding the plan (from a VLSM result).
    PlanWindow* openPlan(Plan plan);
    // A new window for a recovery copy left by an earlier run.
    PlanWindow* openRecovery(const QString& recoveryPath);

    QList<PlanWindow*> windows() const;
    // The open window that has the file, or none.
    PlanWindow* windowOf(const QString& path) const;

    // Closes every window, each asking about unsaved changes. False when one stays open (the
    // user cancelled, or a save was started that closes its window when done): `allClosed`
    // follows once the last has gone, unless a save fails or the user keeps one.
    bool closeAll();

signals:
    // closeAll() was answered and every window is now closed.
    void allClosed();

private:
    PlanWindow* track(PlanWindow* window);
    void windowGone();

    Services m_services;
    QList<QPointer<PlanWindow>> m_windows;
    bool m_closingAll = false;
};

} // namespace planwindow
} // namespace quorvel
