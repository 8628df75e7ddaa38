#include <QApplication>
#include <QTimer>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Form1.h"
#include "LazyHttpDownloader.h"
#include "Shell.h"
#include "StartUp.h"
#include "SupportFiles.h"

// Start-up: the main window first, so that it is on the screen before anything else is done.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    // Where the planning window keeps its size and inputs between runs.
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    quorvel::SetUpApplication(app);

    quorvel::MessageBoxDialogs dialogs;
    quorvel::SystemClipboard clipboard;
    quorvel::SystemDesktop desktop;
    quorvel::LazyHttpDownloader downloader;
    quorvel::Services services{&dialogs, &clipboard, &desktop, &downloader};

    quorvel::Form1 form1(services);
    form1.show();
    form1.centreOnScreen();

    quorvel::Shell shell(services, form1);
    QObject::connect(&shell, &quorvel::Shell::ended, &app, &QApplication::quit);
    // Plans the desktop or the command line hands over, each in its own window, and then any
    // plan an earlier run left unsaved.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments)
        if (argument.endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive))
            shell.openPlanFile(argument);
    QTimer::singleShot(0, &shell, &quorvel::Shell::offerRecovery);

    // The support files go out once the event loop runs, so the window is already on the
    // screen; every failure there is silent.
    QTimer::singleShot(0, [] { quorvel::ExtractSupportFiles(quorvel::TempDir()); });

    return app.exec();
}
