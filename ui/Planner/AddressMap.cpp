#include "AddressMap.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QItemSelectionModel>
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
    m_segmentOfRow.assign(m_segments->size(), 0);
    for (std::size_t i = 0; i < m_segments->size(); ++i) {
        const auto row = static_cast<std::size_t>((*m_segments)[i].row);
        if (row < m_segmentOfRow.size())
            m_segmentOfRow[row] = i;
    }
    update();
}

void AddressMap::setSelectionModel(QItemSelectionModel* selection)
{
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!m_selection)
        return;
    connect(m_selection, &QItemSelectionModel::selectionChanged, this,
            qOverload<>(&QWidget::update));
    connect(m_selection, &QItemSelectionModel::modelChanged, this, qOverload<>(&QWidget::update));
    update();
}

bool AddressMap::isHighlighted(int row) const
{
    return m_selection && row >= 0 && static_cast<std::size_t>(row) < m_segmentOfRow.size() &&
           m_selection->isRowSelected(row);
}

QRectF AddressMap::barRect() const
{
    return QRectF(rect()).adjusted(1, 1, -1, -1);
}

QRectF AddressMap::segmentRect(const MapSegment& segment) const
{
    const QRectF bar = barRect();
    const double left = bar.left() + static_cast<double>(segment.start) * bar.width();
    const double right = bar.left() + static_cast<double>(segment.end) * bar.width();
    return QRectF(QPointF(left, bar.top()), QPointF(std::max(right, left + 1), bar.bottom()));
}

QRectF AddressMap::blockRect(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_segmentOfRow.size())
        return {};
    return segmentRect((*m_segments)[m_segmentOfRow[static_cast<std::size_t>(row)]]);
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
        const QRectF box = segmentRect(segment);
        const double right = bar.left() + static_cast<double>(segment.end) * bar.width();
        if (right <= drawnTo)
            continue;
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
    if (!m_selection)
        return;
    // The selected rows' blocks outlined in the selection's colour, wide enough to be seen on a
    // block narrower than a pixel.
    const QModelIndexList selected = m_selection->selectedRows();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    for (const QModelIndex& index : selected) {
        QRectF box = blockRect(index.row());
        if (box.isEmpty())
            continue;
        if (box.width() < 6)
            box.adjust(-3, 0, 3, 0);
        painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5).intersected(bar));
    }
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
    const QAbstractItemModel* model = m_selection ? m_selection->model() : nullptr;
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    const auto cell = [model, row](VlsmResultModel::Column column) {
        return model->index(row, column).data().toString();
    };
    QString text = cell(VlsmResultModel::Name) + QLatin1Char('\n') + cell(VlsmResultModel::Network);
    if (const QString needed = cell(VlsmResultModel::HostsNeeded); !needed.isEmpty())
        text += QStringLiteral("\n需要 %1 个主机，可用 %2 个")
                    .arg(needed, cell(VlsmResultModel::Hosts));
    else
        text += QStringLiteral("\n%1 个主机").arg(cell(VlsmResultModel::Hosts));
    text += QStringLiteral("\n主机 %1 – %2")
                .arg(cell(VlsmResultModel::FirstHost), cell(VlsmResultModel::LastHost));
    const QString broadcast = model->index(row, VlsmResultModel::Broadcast)
                                  .data(VlsmResultModel::PlainTextRole)
                                  .toString();
    if (!broadcast.isEmpty())
        text += QStringLiteral("\n广播 %1").arg(broadcast);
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
        const std::optional<int> row = rowAt(event->position().toPoint().x());
        if (row && m_selection && m_selection->model())
            m_selection->setCurrentIndex(m_selection->model()->index(*row, 0),
                                         QItemSelectionModel::ClearAndSelect |
                                             QItemSelectionModel::Rows);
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
