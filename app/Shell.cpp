#include "Shell.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "CentreOver.h"
#include "DesktopOpen.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "Links.h"
#include "PlanFiles.h"
#include "PlanWindow.h"
#include "PlanWindowWords.h"
#include "PlanWindows.h"
#include "PlannerWindow.h"
#include "AboutWindow.h"

namespace quorvel {

Shell::Shell(const Services& services, MainWindow& mainWindow, const QUrl& updateAddress)
    : m_services(services), m_mainWindow(mainWindow), m_updateCheck(services, &mainWindow, updateAddress),
      m_plans(new planwindow::PlanWindows(services, this)),
      m_forumHome(QString::fromLatin1(links::ForumHome))
{
    m_updateCheck.setMainButton(mainWindow.updateButton);
    connect(&mainWindow, &MainWindow::updateRequested, &m_updateCheck, &UpdateCheck::request);
    connect(&mainWindow, &MainWindow::aboutRequested, this, &Shell::showAbout);
    connect(&mainWindow, &MainWindow::plannerRequested, this, &Shell::showPlanner);
    connect(&mainWindow, &MainWindow::addressPlanRequested, this, &Shell::showAddressPlan);
    connect(&mainWindow, &MainWindow::forumLinkClicked, this, &Shell::openForum);
    // The run ends with the main window, but not before every unsaved plan was asked about;
    // a plan being saved on the way out closes the main window again once it is done.
    mainWindow.installEventFilter(this);
    connect(m_plans, &planwindow::PlanWindows::allClosed, &mainWindow, &QWidget::close);
    connect(&mainWindow, &MainWindow::unloaded, this, &Shell::ended);
}

Shell::~Shell()
{
    delete m_about;
    delete m_planner;
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_mainWindow && event->type() == QEvent::Close && !m_plans->closeAll()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

AboutWindow* Shell::aboutWindow() const
{
    return m_about;
}

// One about window at a time: a second request brings the open one to the front.
void Shell::showAbout()
{
    if (!m_about) {
        const MakerDetails maker{QString::fromUtf8(links::MakerName),
                                 QString::fromLatin1(links::ContactEmail), m_forumHome};
        m_about = new AboutWindow(m_services, maker);
        connect(m_about, &AboutWindow::updateRequested, this,
                [this] { m_updateCheck.requestFromAbout(m_about); });
        m_about->placeOver(&m_mainWindow);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

PlannerWindow* Shell::plannerWindow() const
{
    return m_planner;
}

// One planning window at a time, as with the about window.
void Shell::showPlanner()
{
    if (!m_planner) {
        m_planner = new PlannerWindow(m_services);
        connect(m_planner, &PlannerWindow::planRequested, m_plans,
                [this](const Plan& plan) { m_plans->openPlan(plan); });
        // The first time it opens over the main window; later where the user left it.
        if (!m_planner->restoredGeometry())
            CentreOver(m_planner, &m_mainWindow);
    }
    m_planner->show();
    m_planner->raise();
    m_planner->activateWindow();
}

QList<PlanWindow*> Shell::planWindows() const
{
    return m_plans->windows();
}

void Shell::showAddressPlan()
{
    PlanWindow* plan = m_plans->newWindow();
    CentreOver(plan, &m_mainWindow);
    plan->raise();
    plan->activateWindow();
}

void Shell::openPlanFile(const QString& path)
{
    m_plans->openFile(path);
}

void Shell::offerRecovery()
{
    for (const QString& path : planwindow::LeftoverRecoveries()) {
        const QString text =
            QString::fromUtf8(msg::PlanRecoveryOffer)
                .arg(QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        if (!m_services.dialogs ||
            !m_services.dialogs->yes(&m_mainWindow, text, QString::fromUtf8(msg::PlanCaption))) {
            QFile::remove(path);
            continue;
        }
        // Read off the thread as any plan; the window keeps its copy in the same file until
        // the plan is saved.
        m_plans->openRecovery(path);
    }
}

void Shell::openForum()
{
    OpenPageOrSay(m_services, &m_mainWindow, m_forumHome);
}

} // namespace quorvel
