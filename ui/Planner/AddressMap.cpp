#include "AddressMap.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>

#include "PlannerText.h"
#include "TableExport.h"
#include "VlsmResultModel.h"

namespace quorvel::planner {

namespace {

// A qualitative palette (Okabe-Ito, with black left out) that reads on light and dark themes
// and for colour-blind eyes; neighbouring blocks never share a colour.
const QColor Palette[] = {QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                          QColor(0x00, 0x9E, 0x73), QColor(0xF0, 0xE4, 0x42),
                          QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                          QColor(0xCC, 0x79, 0xA7)};
const QColor FreeColour(0xC8, 0xC8, 0xC8);
const std::vector<MapSegment> NoSegments;

} // namespace

AddressMap::AddressMap(QWidget* parent) : QWidget(parent), m_segments(&NoSegments)
{
    setObjectName(QStringLiteral("vlsmMap"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AddressMap::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 60, fontMetrics().lineSpacing() * 3};
}

QSize AddressMap::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().lineSpacing() * 3};
}

void AddressMap::setResult(std::shared_ptr<const PlannedVlsm> result)
{
    m_result = std::move(result);
    m_segments = m_result ? &m_result->segments : &NoSegments;
    update();
}

QRectF AddressMap::barRect() const
{
    return QRectF(rect()).adjusted(1, 1, -1, -1);
}

void AddressMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bar = barRect();
    painter.fillRect(bar, FreeColour);
    if (!m_result)
        return;
    // Segments narrower than a pixel are drawn once per pixel, so 100,000 blocks cost as much as
    // the bar is wide.
    double drawnTo = -1;
    for (const MapSegment& segment : *m_segments) {
        const double left = bar.left() + static_cast<double>(segment.start) * bar.width();
        const double right = bar.left() + static_cast<double>(segment.end) * bar.width();
        if (right <= drawnTo)
            continue;
        const QRectF box(QPointF(left, bar.top()),
                         QPointF(std::max(right, left + 1), bar.bottom()));
        drawnTo = box.right();
        if (segment.free)
            continue;
        painter.fillRect(box, Palette[static_cast<std::size_t>(segment.row) % std::size(Palette)]);
        painter.setPen(palette().color(QPalette::Window));
        painter.drawLine(box.topLeft(), box.bottomLeft());
        const Allocation& allocation =
            m_result->plan.allocations[static_cast<std::size_t>(segment.row)];
        const QString name = Qs(m_result->requirements[allocation.requirement].name);
        const int room = static_cast<int>(box.width()) - 4;
        if (room > fontMetrics().averageCharWidth() * 2 &&
            fontMetrics().horizontalAdvance(name) <= room) {
            // Dark text: every colour of the palette is light enough for it.
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, name);
        }
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);
}

std::optional<int> AddressMap::rowAt(int x) const
{
    if (m_segments->empty())
        return std::nullopt;
    const QRectF bar = barRect();
    const long double at = (x - bar.left()) / bar.width();
    if (at < 0 || at >= 1)
        return std::nullopt;
    auto it =
        std::upper_bound(m_segments->begin(), m_segments->end(), at,
                         [](long double value, const MapSegment& s) { return value < s.start; });
    if (it == m_segments->begin())
        return std::nullopt;
    --it;
    return at < it->end ? std::optional<int>(it->row) : std::nullopt;
}

QString AddressMap::detailsOf(int row) const
{
    if (!m_result || row < 0 ||
        static_cast<std::size_t>(row) >= VlsmResultModel::RowCount(*m_result))
        return QString();
    const QStringList cells = VlsmResultModel::Cells(*m_result, static_cast<std::size_t>(row));
    QString text = QStringLiteral("%1\n%2/%3").arg(cells[0], cells[3], cells[4]);
    if (!cells[1].isEmpty())
        text += QStringLiteral("\n需要 %1 个主机，可用 %2 个").arg(cells[1], cells[2]);
    else
        text += QStringLiteral("\n%1 个主机").arg(cells[2]);
    text += QStringLiteral("\n主机 %1 – %2").arg(cells[6], cells[7]);
    if (!cells[8].isEmpty())
        text += QStringLiteral("\n广播 %1").arg(cells[8]);
    return text;
}

bool AddressMap::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int> row = rowAt(help->pos().x());
        if (row)
            QToolTip::showText(help->globalPos(), detailsOf(*row), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void AddressMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<int> row = rowAt(event->position().toPoint().x()))
            emit rowClicked(*row);
    }
    QWidget::mousePressEvent(event);
}

QString AddressMap::savePng(const QString& path)
{
    // The picture is small; it is encoded whole and saved as every export is.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !grab().save(&buffer, "PNG"))
        return QStringLiteral("写入 %1 失败：%2").arg(path, QStringLiteral("无法生成 PNG 图像"));
    return SaveWhole(path, png);
}

} // namespace quorvel::planner
