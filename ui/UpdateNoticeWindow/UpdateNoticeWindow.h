#pragma once

#include <QUrl>
#include <QWidget>

#include "Services.h"

class QLabel;
class QPushButton;

namespace quorvel {

// The update window: the published note and a button to the download page. It stays above
// every other window and is deleted when closed, so each showing builds it afresh.
class UpdateNoticeWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidthTwips = 3840;
    static constexpr int ClientHeightTwips = 2070;

    UpdateNoticeWindow(const Services& services, const QUrl& downloadPage,
                       QWidget* parent = nullptr);

    // The note as the update check holds it (CR LF line ends).
    void setNotes(const QString& notes);

public slots:
    void onDownloadClicked(); // "下载"
    void onCancelClicked();   // "取消"

public:
    // Controls, named for what they hold. Each keeps its original name as its Qt objectName
    // (given beside it; the window itself is "Form4"), by which the tests address it.
    QLabel* notesLabel = nullptr;          // Label1
    QPushButton* downloadButton = nullptr; // Command1
    QPushButton* cancelButton = nullptr;   // Command2

private:
    Services m_services;
    QUrl m_downloadPage;
};

} // namespace quorvel
