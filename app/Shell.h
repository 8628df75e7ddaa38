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

// What the main window asks of the program around it: the update check of the run, the one
// about window, the forum link, and the end of the run when the main window closes.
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
    // The address plan windows this shell opened that are still open.
    QList<PlanWindow*> planWindows() const;

public slots:
    void showAbout();
    void showPlanner();
    // A new, empty address plan window; there may be several.
    void showAddressPlan();
    // An address plan window for the file.
    void openPlanFile(const QString& path);
    // Offers each recovery copy an earlier run left of an unsaved plan; a restored one opens as
    // an unsaved document, a refused one is deleted.
    void offerRecovery();
    void openForum();

signals:
    // The main window has closed: the run is over.
    void ended();

private:
    Services m_services;
    MainWindow& m_mainWindow;
    UpdateCheck m_updateCheck;
    QPointer<AboutWindow> m_about;
    QPointer<PlannerWindow> m_planner;
    QList<QPointer<PlanWindow>> m_plans;
    QUrl m_forumHome;
};

} // namespace quorvel
