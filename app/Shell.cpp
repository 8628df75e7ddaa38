#include "Shell.h"

#include <QPushButton>

#include "CentreOver.h"
#include "DesktopOpen.h"
#include "Form1.h"
#include "Links.h"
#include "PlannerWindow.h"
#include "frmAbout.h"

namespace quorvel {

Shell::Shell(const Services& services, Form1& form1, const QUrl& updateAddress)
    : m_services(services), m_form1(form1), m_updateCheck(services, &form1, updateAddress),
      m_forumHome(QString::fromLatin1(links::ForumHome))
{
    m_updateCheck.setMainButton(form1.Command6);
    connect(&form1, &Form1::updateRequested, &m_updateCheck, &UpdateCheck::request);
    connect(&form1, &Form1::aboutRequested, this, &Shell::showAbout);
    connect(&form1, &Form1::plannerRequested, this, &Shell::showPlanner);
    connect(&form1, &Form1::forumLinkClicked, this, &Shell::openForum);
    // The other windows have no owner, so they would keep the run alive on their own.
    connect(&form1, &Form1::unloaded, this, &Shell::ended);
}

Shell::~Shell()
{
    delete m_about;
    delete m_planner;
}

frmAbout* Shell::aboutWindow() const
{
    return m_about;
}

// One about window at a time: a second request brings the open one to the front.
void Shell::showAbout()
{
    if (!m_about) {
        const MakerDetails maker{QString::fromUtf8(links::MakerName),
                                 QString::fromLatin1(links::ContactEmail), m_forumHome};
        m_about = new frmAbout(m_services, maker);
        connect(m_about, &frmAbout::updateRequested, this,
                [this] { m_updateCheck.requestFromAbout(m_about); });
        m_about->placeOver(&m_form1);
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
        // The first time it opens over the main window; later where the user left it.
        if (!m_planner->restoredGeometry())
            CentreOver(m_planner, &m_form1);
    }
    m_planner->show();
    m_planner->raise();
    m_planner->activateWindow();
}

void Shell::openForum()
{
    OpenPageOrSay(m_services, &m_form1, m_forumHome);
}

} // namespace quorvel
