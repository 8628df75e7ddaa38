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
class frmAbout : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidthTwips = 5700;
    static constexpr int ClientHeightTwips = 3570;

    frmAbout(const Services& services, const MakerDetails& maker, QWidget* parent = nullptr);

    // The window's one place: centred over the owner (or the screen). Any other move is undone.
    void placeOver(const QWidget* owner);

signals:
    // "检查更新": the update request from this window.
    void updateRequested();

public slots:
    void Command1_Click(); // "检查更新"
    void Command3_Click(); // "确定"
    void Label2_Click();   // forum link

public:
    QLabel *picIcon = nullptr, *lblTitle = nullptr, *lblVersion = nullptr,
           *lblDescription = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    QWidget* Line1 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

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
