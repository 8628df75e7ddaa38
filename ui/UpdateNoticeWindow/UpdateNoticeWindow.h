#pragma once

#include <QUrl>
#include <QWidget>

#include "Services.h"

class QLabel;
class QPushButton;

namespace quorvel {

// The update window: the published note and a button to the download page. It stays above
// every other window and is deleted when closed, so each showing builds it afresh.
class Form4 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidthTwips = 3840;
    static constexpr int ClientHeightTwips = 2070;

    Form4(const Services& services, const QUrl& downloadPage, QWidget* parent = nullptr);

    // The note as the update check holds it (CR LF line ends).
    void setNotes(const QString& notes);

public slots:
    void Command1_Click(); // "下载"
    void Command2_Click(); // "取消"

public:
    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Services m_services;
    QUrl m_downloadPage;
};

} // namespace quorvel
