// Drawing a picture as SVG, in a module of its own: Qt SVG took as long to load at start-up as
// the rest of the difference to an empty Qt program, for the few runs that save a map as SVG.

#include <QIODevice>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

#include <functional>

#include "SvgModule.h"

extern "C" Q_DECL_EXPORT bool quorvel_draw_svg(QIODevice* out, const QSize* size,
                                               const QString* title,
                                               const std::function<void(QPainter&)>* paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(out);
    svg.setSize(*size);
    svg.setViewBox(QRect(QPoint(0, 0), *size));
    svg.setTitle(*title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    (*paint)(painter);
    return painter.end();
}
