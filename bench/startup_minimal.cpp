// The yardstick for the program's start-up: the least a Qt Widgets program does to put a
// Chinese label in a window of the main window's size on the screen.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("禾岚 子网规划"));
    label.resize(805, 580);
    label.show();
    return app.exec();
}
