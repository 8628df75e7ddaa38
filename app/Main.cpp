#include <QApplication>

#include "AppIcon.h"
#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "FirstFrame.h"
#include "FontConfigLoader.h"
#include "MainWindow.h"
#include "LazyHttpDownloader.h"
#include "Shell.h"
#include "StartUp.h"
#include "SupportFiles.h"

// Start-up: the main window first, so that it is on the screen before anything else is done.
int main(int argc, char* argv[])
{
    quorvel::FontConfigLoader fontConfig; // meanwhile QApplication connects to the display
    QApplication app(argc, argv);
    quorvel::StartReadingAppIcon(); // meanwhile the main window is built
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    // Where the planning window keeps its size and inputs between runs.
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    fontConfig.wait();
    quorvel::SetUpApplication(app);

    quorvel::MessageBoxDialogs dialogs;
    quorvel::SystemClipboard clipboard;
    quorvel::SystemDesktop desktop;
    quorvel::LazyHttpDownloader downloader;
    quorvel::Services services{&dialogs, &clipboard, &desktop, &downloader};

    quorvel::MainWindow mainWindow(services);
    mainWindow.showCentred();

    quorvel::Shell shell(services, mainWindow);
    QObject::connect(&shell, &quorvel::Shell::ended, &app, &QApplication::quit);
    // Plans the desktop or the command line hands over, each in its own window.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments)
        if (argument.endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive))
            shell.openPlanFile(argument);

    // The rest waits until the main window is on the screen: the program's icon for the
    // windows that have none of their own (the main window has), any plan an earlier run left
    // unsaved, and the support files, where every failure is silent.
    quorvel::AfterFirstFrame(&mainWindow, [&shell] {
        quorvel::SetApplicationIcon();
        shell.offerRecovery();
        quorvel::ExtractSupportFiles(quorvel::TempDir());
    });

    return app.exec();
}
