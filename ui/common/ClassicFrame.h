#pragma once

#include <QGroupBox>

namespace quorvel {

// A frame as classic windows draw one: a thin line in the palette's mid colour, its caption on
// the top line at the left, the children placed from the frame's top. Drawn by the frame itself
// rather than by a style sheet, which would route every control inside it through Qt's
// style-sheet style, slower to polish, measure and paint, for the same picture.
class ClassicFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    // Where the caption is written, centred: on the top line from 8 pixels in, with 2 pixels
    // of room either side inside it and as much again where the line breaks around it.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvel
