#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "Services.h"
#include "UpdateCheck.h"

namespace quorvel {

class Form1;
class frmAbout;
class PlannerWindow;

// What the main window asks of the program around it: the update check of the run, the one
// about window, the forum link, and the end of the run when the main window closes.
class Shell : public QObject {
    Q_OBJECT
public:
    Shell(const Services& services, Form1& form1,
          const QUrl& updateAddress = QUrl(QString::fromLatin1(links::UpdateInfoAddress)));
    ~Shell() override;

    UpdateCheck& updateCheck() { return m_updateCheck; }
    // The about window while it is open.
    frmAbout* aboutWindow() const;
    // The planning window while it is open.
    PlannerWindow* plannerWindow() const;

public slots:
    void showAbout();
    void showPlanner();
    void openForum();

signals:
    // The main window has closed: the run is over.
    void ended();

private:
    Services m_services;
    Form1& m_form1;
    UpdateCheck m_updateCheck;
    QPointer<frmAbout> m_about;
    QPointer<PlannerWindow> m_planner;
    QUrl m_forumHome;
};

} // namespace quorvel
