/*
 * Paints a group box by hand: first a rectangle in the palette's mid colour, kLineTop pixels down,
 * with the caption's area clipped out so that the line breaks around the title, then the title in
 * that gap. captionRect gives the text box, and paintEvent widens it by the padding on each side
 * for the break.
 */
#include "ClassicFrame.h"

#include <QPainter>
#include <QStyle>

namespace quorvel {

namespace {

constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;
// The line runs through the middle of the caption's first line, as the window designer drew it.
constexpr int kLineTop = 7;

} // namespace

QRect ClassicFrame::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    // A title 40 pixels wide gives x 8, width 44, and the font's line height.
    return QRect(kCaptionLeft + kCaptionPadding, 0,
                 metrics.horizontalAdvance(title()) + 2 * kCaptionPadding, metrics.height());
}

void ClassicFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect caption = title().isEmpty() ? QRect() : captionRect();
    painter.save();
    // With that title, the line is cut from x 6 to x 54.
    painter.setClipRegion(QRegion(rect()) -
                          caption.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(QRect(0, kLineTop, width() - 1, height() - kLineTop - 1));
    painter.restore();
    if (caption.isNull())
        return;
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Mnemonic underlines show only where the style asks for them.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, caption, flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

} // namespace quorvel
