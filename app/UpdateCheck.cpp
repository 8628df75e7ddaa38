#include "UpdateCheck.h"

#include <QAbstractButton>

#include "CentreOver.h"
#include "Dialogs.h"
#include "Downloader.h"
#include "UpdateNoticeWindow.h"
#include "Gb18030.h"
#include "Messages.h"
#include "update/UpdateInfo.h"

namespace quorvel {

UpdateCheck::UpdateCheck(const Services& services, QWidget* owner, const QUrl& address,
                         QObject* parent)
    : QObject(parent), m_services(services), m_owner(owner), m_address(address)
{
}

UpdateCheck::~UpdateCheck()
{
    delete m_updateNotice;
}

UpdateNoticeWindow* UpdateCheck::updateWindow() const
{
    return m_updateNotice;
}

void UpdateCheck::setMainButton(QAbstractButton* button)
{
    m_mainButton = button;
}

void UpdateCheck::request()
{
    QWidget* asker = m_pressedFor ? m_pressedFor.data() : m_owner.data();
    if (showStoredResult(asker) || m_running)
        return; // a check under way shows its own result when it ends
    m_asker = asker;
    runCheck();
}

void UpdateCheck::requestFromAbout(QWidget* aboutWindow)
{
    QWidget* asker = aboutWindow ? aboutWindow : m_owner.data();
    if (showStoredResult(asker))
        return;
    // Before the first check the about window presses the main window's button, so the check
    // runs exactly as from there; its result still answers the about window.
    m_pressedFor = asker;
    if (m_mainButton)
        m_mainButton->click();
    else
        request();
    m_pressedFor = nullptr;
}

// Repeats the result of the run's check; false while there is none yet. A box belongs to the
// window that asked: a box of another window would bring that one to the front over the asker.
bool UpdateCheck::showStoredResult(QWidget* asker)
{
    switch (m_state) {
    case UpdateState::NoNetwork:
        sayResult(asker, QString::fromUtf8(msg::NoNetwork));
        return true;
    case UpdateState::UpToDate:
        sayResult(asker, QString::fromUtf8(msg::NoNewVersion));
        return true;
    case UpdateState::NewVersion:
        showUpdateWindow();
        return true;
    case UpdateState::Unchecked:
        break;
    }
    return false;
}

// When the box closes the desktop hands the focus to a window of its own choosing, often the
// main window rather than the tool window that asked; the asker takes it back, so that its own
// keys (Esc in the about window) work again at once.
void UpdateCheck::sayResult(QWidget* asker, const QString& text)
{
    const QPointer<QWidget> window = asker ? asker->window() : nullptr;
    m_services.dialogs->ok(asker, text, QString::fromUtf8(msg::CaptionCheckResult),
                           DialogIcon::Information);
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

// The update-info file is taken from memory: nothing is written to or read from the current
// directory, so a file of the user's there can neither pass for an answer nor be deleted.
void UpdateCheck::runCheck()
{
    m_running = true;
    m_currentVersion = RunningVersion;
    m_services.downloader->fetch(
        m_address, MaxUpdateInfoBytes,
        [self = QPointer<UpdateCheck>(this)](std::optional<QByteArray> body) {
            if (self)
                self->finishCheck(body);
        });
}

void UpdateCheck::finishCheck(const std::optional<QByteArray>& body)
{
    m_running = false;
    if (!body) {
        m_state = UpdateState::NoNetwork;
    } else {
        const UpdateInfo info = ParseUpdateInfo(DecodeGb18030(*body));
        if (info.remoteVersion)
            m_remoteVersion = static_cast<qint16>(*info.remoteVersion);
        m_updateNotes = QString::fromStdString(info.notes);
        // Any other code is news, one below ours or an unreadable one included.
        m_state =
            IsNewVersion(info, m_currentVersion) ? UpdateState::NewVersion : UpdateState::UpToDate;
    }
    showStoredResult(m_asker ? m_asker.data() : m_owner.data());
    m_asker = nullptr;
    emit checked();
}

void UpdateCheck::showUpdateWindow()
{
    if (!m_updateNotice) {
        m_updateNotice =
            new UpdateNoticeWindow(m_services, QUrl(QString::fromLatin1(links::DownloadPage)));
        m_updateNotice->setNotes(m_updateNotes);
        CentreOver(m_updateNotice, m_owner);
    } else {
        m_updateNotice->setNotes(m_updateNotes);
    }
    m_updateNotice->show();
    m_updateNotice->raise();
    m_updateNotice->activateWindow();
}

} // namespace quorvel
