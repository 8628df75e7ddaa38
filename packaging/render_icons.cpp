// Writes the program's icon as PNG files for the desktop's icon theme, from the same drawing the
// windows use, so the menu entry and the windows always show one icon.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "AppIconArt.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        QDir().mkpath(dir);
        if (!quorvel::RenderAppIcon(size).save(dir + QStringLiteral("/quorvel.png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
