#include "AppIconArt.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "WindowFont.h"

namespace quorvel {

namespace {

constexpr int PictureSize = 128;

// One grain of rice: a small ellipse turned along the ear.
void DrawGrain(QPainter& p, QPointF at, qreal angle)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.drawEllipse(QPointF(0, 0), 6.5, 3.6);
    p.restore();
}

// Drawn on a 128-unit square and scaled, so every size shares one design: a green tile, a ripe
// ear of rice bending over it, a small three-node network along the bottom (the subnets), and
// the character 禾 where the size allows it to be read.
void Paint(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / qreal(PictureSize), size / qreal(PictureSize));

    QLinearGradient tile(0, 0, 0, PictureSize);
    tile.setColorAt(0, QColor(104, 178, 74));
    tile.setColorAt(1, QColor(32, 110, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);

    // The stalk rises from the lower left and bends its ear down to the right.
    const QColor gold(246, 204, 82);
    QPainterPath stalk(QPointF(30, 112));
    stalk.cubicTo(QPointF(30, 60), QPointF(52, 20), QPointF(96, 22));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stalk);

    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    for (int i = 0; i < 6; ++i) {
        const qreal t = 0.55 + i * 0.08;
        const QPointF on = stalk.pointAtPercent(t);
        const qreal along = -stalk.angleAtPercent(t);
        DrawGrain(p, on + QPointF(-3, 5.5), along + 55);
        DrawGrain(p, on + QPointF(3, -5), along - 40);
    }
    // A leaf from the foot of the stalk.
    QPainterPath leaf(QPointF(31, 96));
    leaf.quadTo(QPointF(14, 78), QPointF(12, 58));
    leaf.quadTo(QPointF(28, 72), QPointF(33, 88));
    p.setBrush(QColor(168, 222, 120));
    p.drawPath(leaf);

    // The network: three nodes on one line.
    const QPointF nodes[] = {{52, 104}, {78, 104}, {104, 104}};
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(nodes[0], nodes[2]);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& node : nodes)
        p.drawEllipse(node, 5.5, 5.5);

    if (size < 32)
        return;
    const QChar he(0x79BE); // 禾
    QFont font = WindowFont(true);
    font.setPixelSize(58);
    if (!QFontMetrics(font).inFont(he))
        return;
    p.setFont(font);
    p.setPen(QColor(0, 60, 20, 110));
    p.drawText(QRectF(44, 36, 76, 62), Qt::AlignCenter, QString(he));
    p.setPen(Qt::white);
    p.drawText(QRectF(42, 34, 76, 62), Qt::AlignCenter, QString(he));
}

} // namespace

QPixmap RenderAppIcon(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    Paint(p, size);
    return picture;
}

} // namespace quorvel
