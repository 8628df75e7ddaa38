#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "Services.h"
#include "UpdateCheck.h"

namespace quorvel {

class MainWindow;
class AboutWindow;
class PlannerWindow;
class PlanWindow;

namespace planwindow {
class PlanWindows;
} // namespace planwindow

// What the main window asks of the program around it: the update check of the run, the one
// about window, the forum link, the plan windows, and the end of the run when the main window
// closes (after asking about every plan with unsaved changes).
class Shell : public QObject {
    Q_OBJECT
public:
    Shell(const Services& services, MainWindow& mainWindow,
          const QUrl& updateAddress = QUrl(QString::fromLatin1(links::UpdateInfoAddress)));
    ~Shell() override;

    UpdateCheck& updateCheck() { return m_updateCheck; }
    // The about window while it is open.
    AboutWindow* aboutWindow() const;
    // The planning window while it is open.
    PlannerWindow* plannerWindow() const;
    // The address plan windows of the run that are still open.
    QList<PlanWindow*> planWindows() const;
    planwindow::PlanWindows& plans() { return *m_plans; }

public slots:
    void showAbout();
    void showPlanner();
    // A new, empty address plan window; there may be several.
    void showAddressPlan();
    // An address plan window for the file; the one that has it already, raised.
    void openPlanFile(const QString& path);
    // Offers each recovery copy an earlier run left of an unsaved plan; a restored one opens as
    // an unsaved document, a refused one is deleted.
    void offerRecovery();
    void openForum();

signals:
    // The main window has closed: the run is over.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services m_services;
    MainWindow& m_mainWindow;
    UpdateCheck m_updateCheck;
    QPointer<AboutWindow> m_about;
    QPointer<PlannerWindow> m_planner;
    planwindow::PlanWindows* m_plans;
    QUrl m_forumHome;
};

} // namespace quorvel
