#pragma once

#include <QPoint>
#include <QUrl>
#include <QWidget>

#include <optional>

#include "Services.h"

class QLabel;
class QPushButton;

namespace quorvel {

// The maker's details the about window shows; the addresses are kept with the program's other
// addresses by whoever opens the window.
struct MakerDetails {
    QString name;
    QString contactEmail;
    QUrl forumHome;
};

// The about window: title, version, description, the maker's contact and forum link, and the
// update request. It has no taskbar button and stays where it was placed.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidthTwips = 5700;
    static constexpr int ClientHeightTwips = 3570;

    AboutWindow(const Services& services, const MakerDetails& maker, QWidget* parent = nullptr);

    // The window's one place: centred over the owner (or the screen). Any other move is undone.
    void placeOver(const QWidget* owner);

signals:
    // "检查更新": the update request from this window.
    void updateRequested();

public slots:
    void onUpdateClicked();    // "检查更新"
    void onOkClicked();        // "确定"
    void onForumLinkClicked(); // forum link

public:
    // Controls, named for what they hold. Each keeps its original name as its Qt objectName
    // (given beside it; the window itself is "frmAbout"), by which the tests address it.
    QLabel* iconLabel = nullptr;         // picIcon
    QLabel* titleLabel = nullptr;        // lblTitle
    QLabel* versionLabel = nullptr;      // lblVersion
    QLabel* descriptionLabel = nullptr;  // lblDescription
    QLabel* emailLabel = nullptr;        // Label1
    QLabel* forumLink = nullptr;         // Label2
    QWidget* divider = nullptr;          // Line1
    QPushButton* updateButton = nullptr; // Command1
    QPushButton* okButton = nullptr;     // Command3

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    Services m_services;
    QUrl m_forumHome;
    std::optional<QPoint> m_home;
    bool m_returnPending = false;
    int m_failedReturns = 0;
};

} // namespace quorvel
