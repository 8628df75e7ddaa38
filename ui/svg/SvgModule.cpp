// Drawing a picture as SVG, in a module of its own: Qt SVG took as long to load at start-up as
// the rest of the difference to an empty Qt program, for the few runs that save a map as SVG.

#include <QIODevice>
#include <QObject>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

#include "SvgModule.h"

namespace quorvel {

class SvgModule final : public QObject, public ISvgModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVEL_SVG_MODULE_IID FILE "ModuleVersion.json")
    Q_INTERFACES(quorvel::ISvgModule)

public:
    bool drawSvg(QIODevice& out, const QSize& size, const QString& title,
                 const std::function<void(QPainter&)>& paint) override
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        paint(painter);
        return painter.end();
    }
};

} // namespace quorvel

#include "SvgModule.moc"
