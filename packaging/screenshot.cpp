// Takes the README's screenshot of the main window after a plan: started by scripts/screenshot
// under a virtual X server, so the window is drawn by the real platform plugin and fonts.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "MainWindow.h"

namespace {

// Nothing may wait for a person here: every question is answered Yes.
class AnswerYes final : public quorvel::IDialogs {
public:
    int show(QWidget*, const QString&, const QString&, quorvel::DialogIcon,
             quorvel::DialogButtons buttons) override
    {
        return buttons == quorvel::DialogButtons::YesNo ? quorvel::DialogYes : quorvel::DialogOk;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [O1 O2 O3 COUNT]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QStringList plan = argc >= 6 ? QStringList{argv[2], argv[3], argv[4], argv[5]}
                                       : QStringList{"192", "168", "1", "5"};
    AnswerYes dialogs;
    quorvel::SystemClipboard clipboard;
    quorvel::SystemDesktop desktop;
    quorvel::MainWindow mainWindow(quorvel::Services{&dialogs, &clipboard, &desktop, nullptr});
    mainWindow.showCentred();
    mainWindow.firstOctetEdit->setText(plan[0]);
    mainWindow.secondOctetEdit->setText(plan[1]);
    mainWindow.thirdOctetEdit->setText(plan[2]);
    mainWindow.subnetCountEdit->setText(plan[3]);
    mainWindow.computeButton->click();

    int status = 1;
    QTimer::singleShot(500, [&] {
        status = mainWindow.grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
