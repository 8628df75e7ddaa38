#include <QApplication>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Form1.h"

// Start-up: the main window first, so that it is on the screen before anything else is done.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));

    quorvel::MessageBoxDialogs dialogs;
    quorvel::SystemClipboard clipboard;
    quorvel::SystemDesktop desktop;
    quorvel::Services services{&dialogs, &clipboard, &desktop, nullptr};

    quorvel::Form1 form1(services);
    form1.show();
    form1.centreOnScreen();

    return app.exec();
}
