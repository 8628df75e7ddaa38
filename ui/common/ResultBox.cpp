#include "ResultBox.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ControlTable.h"

namespace quorvel {

namespace {

// QLineEdit keeps this much space on each side of its text inside the contents rectangle.
constexpr int kLineEditMargin = 2;

// The width a line edit has for its text.
qreal TextWidth(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins text = box->textMargins();
    return contents.width() - text.left() - text.right() - 2 * kLineEditMargin;
}

// The widest a number of this many digits can be in the font.
qreal WidestNumber(const QFont& font, int digits)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = qMax(widest, metrics.horizontalAdvance(QString(digits, QLatin1Char(d))));
    return widest;
}

bool Fits(const QLineEdit* box, const QString& text)
{
    return QFontMetricsF(box->font()).horizontalAdvance(text) <= TextWidth(box);
}

} // namespace

void FitResultFont(QLineEdit* box, int digits)
{
    QFont font = WindowFont();
    const qreal room = TextWidth(box);
    // Half a point at a time, down to a size that is still readable.
    for (qreal size = font.pointSizeF(); size >= 6.0; size -= 0.5) {
        font.setPointSizeF(size);
        if (WidestNumber(font, digits) <= room)
            break;
    }
    box->setFont(font);
}

void FitResultFont(std::initializer_list<QLineEdit*> row, int digits)
{
    const QLineEdit* narrowest = nullptr;
    for (QLineEdit* box : row) {
        FitResultFont(box, digits);
        if (!narrowest || box->font().pointSizeF() < narrowest->font().pointSizeF())
            narrowest = box;
    }
    if (!narrowest)
        return;
    const QFont font = narrowest->font();
    for (QLineEdit* box : row)
        box->setFont(font);
}

void ShowResult(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
    box->setToolTip(Fits(box, text) ? QString() : text);
}

} // namespace quorvel
