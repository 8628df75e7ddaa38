#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Form1.h"
#include "HttpDownloader.h"
#include "Links.h"
#include "SupportFiles.h"
#include "UpdateCheck.h"
#include "frmAbout.h"

// Start-up: the main window first, so that it is on the screen before anything else is done.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));

    quorvel::MessageBoxDialogs dialogs;
    quorvel::SystemClipboard clipboard;
    quorvel::SystemDesktop desktop;
    quorvel::HttpDownloader downloader;
    quorvel::Services services{&dialogs, &clipboard, &desktop, &downloader};

    quorvel::Form1 form1(services);
    form1.show();
    form1.centreOnScreen();

    // The update check of the run, reached from the main window's button, its menu item and the
    // about window's button.
    quorvel::UpdateCheck updateCheck(services, &form1);
    updateCheck.setMainButton(form1.Command6);
    QObject::connect(&form1, &quorvel::Form1::updateRequested, &updateCheck,
                     &quorvel::UpdateCheck::request);
    const QUrl forumHome(QString::fromLatin1(quorvel::links::ForumHome));
    QObject::connect(&form1, &quorvel::Form1::forumLinkClicked, &form1,
                     [&] { desktop.openUrl(forumHome); });
    // One about window at a time: a second request brings the open one to the front.
    QPointer<quorvel::frmAbout> about;
    QObject::connect(&form1, &quorvel::Form1::aboutRequested, &form1, [&] {
        if (!about) {
            const quorvel::MakerDetails maker{QString::fromUtf8(quorvel::links::MakerName),
                                              QString::fromLatin1(quorvel::links::ContactEmail),
                                              forumHome};
            about = new quorvel::frmAbout(services, maker);
            QObject::connect(about, &quorvel::frmAbout::updateRequested, &updateCheck,
                             &quorvel::UpdateCheck::requestFromAbout);
            about->placeOver(&form1);
        }
        about->show();
        about->raise();
        about->activateWindow();
    });

    // The support files go out once the event loop runs, so the window is already on the
    // screen; every failure there is silent.
    QTimer::singleShot(0, [] { quorvel::ExtractSupportFiles(quorvel::TempDir()); });

    const int status = app.exec();
    delete about;
    return status;
}
