/*
 * Draws a VLSM result as a bar of address columns, answers tooltips and clicks on it, and writes
 * it out as an image. setResult holds the shared result, points m_segments at its segments or at
 * an empty list, and builds a row-to-segment index; the column layout is computed lazily by
 * mapLayout and rebuilt when the result or the bar width changes. The selection comes from an item
 * selection model shared with a table: its changes repaint the outlines, and a left click on the
 * bar makes the clicked block's row current. Tooltip text is read back from that model's cells for
 * the row.
 */
#include "AddressMap.h"

#include <QDate>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "MapPicture.h"
#include "MapWords.h"
#include "PlannerText.h"
#include "VlsmResultModel.h"

namespace quorvel::planner {

namespace {

// Stands in when there is no result, so m_segments is never null.
const std::vector<MapSegment> NoSegments;

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

AddressMap::AddressMap(QWidget* parent) : QWidget(parent), m_segments(&NoSegments)
{
    setObjectName(QStringLiteral("vlsmMap"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AddressMap::sizeHint() const
{
    // Sixty average characters wide and three lines high; the minimum keeps the height and drops
    // to twenty characters.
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
    // Indexed by row and sized to the segment count; a segment whose row falls outside is not
    // indexed, and a row no segment names keeps 0.
    m_segmentOfRow.assign(m_segments->size(), 0);
    for (std::size_t i = 0; i < m_segments->size(); ++i) {
        const auto row = static_cast<std::size_t>((*m_segments)[i].row);
        if (row < m_segmentOfRow.size())
            m_segmentOfRow[row] = i;
    }
    // The layout is only marked stale; mapLayout rebuilds it on the next paint or hit test.
    m_laidOut = false;
    update();
}

void AddressMap::setSelectionModel(QItemSelectionModel* selection)
{
    // Drops only the old model's connections to this widget.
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

const MapLayout& AddressMap::mapLayout() const
{
    const int width = static_cast<int>(barRect().width());
    // A const method filling a cache: it recomputes when stale or when the bar width differs, so a
    // resize from 600 to 601 pixels lays out again.
    if (!m_laidOut || m_layout.width != width) {
        m_layout =
            m_result ? LayOutMapColumns(m_result->plan, m_result->requirements, *m_segments, width)
                     : MapLayout();
        m_laidOut = true;
    }
    return m_layout;
}

void AddressMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_laidOut = false;
}

const MapCell* AddressMap::cellOfSegment(std::size_t segment) const
{
    // Cells run in address order and each holds the segments from its key on.
    const std::vector<MapCell>& cells = mapLayout().cells;
    // upper_bound finds the first cell whose key is past the segment; the one before it is the
    // only candidate. With cells keyed 0 (3 blocks) and 5 (2 blocks), segment 6 lands in the cell
    // keyed 5, while segment 4 falls between them and yields nullptr.
    auto it =
        std::upper_bound(cells.begin(), cells.end(), segment,
                         [](std::size_t value, const MapCell& cell) { return value < cell.key; });
    if (it == cells.begin())
        return nullptr;
    --it;
    return segment < it->key + it->blocks ? &*it : nullptr;
}

QRectF AddressMap::blockRect(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_segmentOfRow.size())
        return {};
    const MapCell* cell = cellOfSegment(m_segmentOfRow[static_cast<std::size_t>(row)]);
    return cell ? MapCellRect(mapLayout(), *cell, barRect()) : QRectF();
}

void AddressMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bar = barRect();
    // Free space is filled first; the cells paint over it.
    painter.fillRect(bar, FreeSpaceColour());
    // The columns, not the blocks: 100,000 blocks cost as much as the bar is wide.
    PaintMapCells(painter, mapLayout(), bar);
    // The frame goes round the bar, never over its first or last column.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // Widened by half a pixel each way so the one-pixel pen lies in the inset margin around the
    // bar.
    painter.drawRect(bar.adjusted(-0.5, -0.5, 0.5, 0.5));
    if (!m_selection)
        return;
    // The selected rows' blocks outlined in the selection's colour, wide enough to be seen on a
    // block of one column; rows that share a column are outlined once.
    const QModelIndexList selected = m_selection->selectedRows();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // Only the last outlined cell is remembered, so a cell is skipped when it repeats the one just
    // drawn.
    const MapCell* outlined = nullptr;
    for (const QModelIndex& index : selected) {
        const int row = index.row();
        if (row < 0 || static_cast<std::size_t>(row) >= m_segmentOfRow.size())
            continue;
        const MapCell* cell = cellOfSegment(m_segmentOfRow[static_cast<std::size_t>(row)]);
        if (!cell || cell == outlined)
            continue;
        outlined = cell;
        QRectF box = MapCellRect(mapLayout(), *cell, bar);
        // A box narrower than 6 pixels is widened by 3 on each side.
        if (box.width() < 6)
            box.adjust(-3, 0, 3, 0);
        // Inset by half the 3-pixel pen so the stroke stays inside the box, then clipped to the
        // bar.
        painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5).intersected(bar));
    }
}

const MapCell* AddressMap::cellAtX(int x) const
{
    const QRectF bar = barRect();
    if (!m_result || x < bar.left() || x >= bar.right())
        return nullptr;
    // The layout takes x relative to the bar's left edge.
    return mapLayout().cellAt(x - static_cast<int>(bar.left()), 0);
}

std::optional<int> AddressMap::rowAt(int x) const
{
    const MapCell* cell = cellAtX(x);
    if (!cell)
        return std::nullopt;
    // A shared column selects its first allocated block, found by its count before it.
    std::size_t index = cell->key;
    // Only when the column holds an allocated block and starts on free space: partition_point
    // skips the leading free segments that share the first one's allocatedBefore count, landing on
    // the first allocated one; otherwise the column's first segment is used.
    if (cell->allocated > 0 && (*m_segments)[index].free) {
        const std::uint32_t wanted = (*m_segments)[index].allocatedBefore;
        const auto end =
            m_segments->begin() + static_cast<std::ptrdiff_t>(cell->key + cell->blocks);
        const auto found = std::partition_point(
            m_segments->begin() + static_cast<std::ptrdiff_t>(index), end,
            [wanted](const MapSegment& s) { return s.allocatedBefore == wanted && s.free; });
        if (found != end)
            index = static_cast<std::size_t>(found - m_segments->begin());
    }
    return (*m_segments)[index].row;
}

QString AddressMap::detailsAt(int x) const
{
    const MapCell* cell = cellAtX(x);
    if (!cell)
        return QString();
    if (cell->kind == MapCellKind::Shared) {
        return Words(msg::MapSharedColumn)
            .arg(cell->blocks)
            .arg(cell->allocated)
            .arg(Qs(cell->first), Qs(cell->last));
    }
    return detailsOf((*m_segments)[cell->key].row);
}

QString AddressMap::detailsOf(int row) const
{
    const QAbstractItemModel* model = m_selection ? m_selection->model() : nullptr;
    // Rows are checked against the model, not against the segment index.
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
    // The broadcast cell is read through PlainTextRole rather than the display text.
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
        const QString text = detailsAt(help->pos().x());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Returning true stops the base class from showing its own tooltip.
        return true;
    }
    return QWidget::event(event);
}

void AddressMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const std::optional<int> row = rowAt(event->position().toPoint().x());
        // ClearAndSelect with Rows replaces the selection with the whole row, whose
        // selectionChanged then repaints the outline.
        if (row && m_selection && m_selection->model())
            m_selection->setCurrentIndex(m_selection->model()->index(*row, 0),
                                         QItemSelectionModel::ClearAndSelect |
                                             QItemSelectionModel::Rows);
    }
    // The base class still receives every press, including the left-button ones handled above.
    QWidget::mousePressEvent(event);
}

QString AddressMap::saveImage(const QString& path) const
{
    if (!m_result)
        return Words(msg::MapNothingToSave);
    const QString title = Words(msg::MapTitle)
                              .arg(Qs(FormatNetwork(m_result->plan.parent)),
                                   QDate::currentDate().toString(Qt::ISODate));
    // The lambda holds its own copy of the result and lays it out at whatever width the image
    // writer asks, independent of the widget's width.
    const std::shared_ptr<const PlannedVlsm> result = m_result;
    return WriteMapImage(
        title,
        [result](int width) {
            return LayOutMapColumns(result->plan, result->requirements, result->segments, width);
        },
        path, ImageFormatForPath(path));
}

} // namespace quorvel::planner
