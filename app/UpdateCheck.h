#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

#include "Links.h"
#include "Services.h"
#include "Version.h"

class QAbstractButton;
class QWidget;

namespace quorvel {

class UpdateNoticeWindow;

enum class UpdateState : qint16 {
    Unchecked = 0,
    NoNetwork = 2,
    UpToDate = 3,
    NewVersion = 4,
};

// The update check of the run: the network is asked at most once, and every later request shows
// the stored result again (a message box, or the update window with the published note).
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // The update-info file numbers a version by its two digits: 2.4 is 24.
    static_assert(kVersionMinor >= 0 && kVersionMinor < 10);
    static constexpr qint16 RunningVersion = kVersionMajor * 10 + kVersionMinor;
    // An update-info file is a few hundred bytes; a longer answer is not one, and is taken as no
    // answer at all rather than read into memory.
    static constexpr qsizetype MaxUpdateInfoBytes = 64 * 1024;

    // owner: the main window; the boxes belong to it and the update window opens over it.
    UpdateCheck(const Services& services, QWidget* owner,
                const QUrl& address = QUrl(QString::fromLatin1(links::UpdateInfoAddress)),
                QObject* parent = nullptr);
    ~UpdateCheck() override;

    UpdateState state() const { return m_state; }
    qint16 currentVersion() const { return m_currentVersion; }
    qint16 remoteVersion() const { return m_remoteVersion; }
    const QString& updateNotes() const { return m_updateNotes; }
    bool isRunning() const { return m_running; }

    // The main window's button whose press is the about window's way into a first check.
    void setMainButton(QAbstractButton* button);

    // The update window while it is open.
    UpdateNoticeWindow* updateWindow() const;

public slots:
    // The main window's "检测更新" and its menu item "检查更新".
    void request();
    // The about window's "检查更新": the stored result, or a press of the main window's button.
    // The result's box belongs to the about window, so that window stays in front.
    void requestFromAbout(QWidget* aboutWindow = nullptr);

signals:
    // The check has ended and its result is on the screen.
    void checked();

private:
    bool showStoredResult(QWidget* asker);
    void sayResult(QWidget* asker, const QString& text);
    void runCheck();
    void finishCheck(const std::optional<QByteArray>& body);
    void showUpdateWindow();

    Services m_services;
    QPointer<QWidget> m_owner;
    QUrl m_address;
    QPointer<QAbstractButton> m_mainButton;
    QPointer<UpdateNoticeWindow> m_updateNotice;
    // The window whose button asked: the press of the main window's button on the about
    // window's behalf, and the check under way, show their result over it.
    QPointer<QWidget> m_pressedFor;
    QPointer<QWidget> m_asker;

    UpdateState m_state = UpdateState::Unchecked;
    qint16 m_currentVersion = 0;
    qint16 m_remoteVersion = 0;
    QString m_updateNotes;
    bool m_running = false;
};

} // namespace quorvel
