/*
 * Draws a plan as a banded map and turns clicks, double-clicks and keys on it into selection and
 * zoom. setPlan and planChanged recount the plan into m_counts, then showTop records the block in
 * view and its network, rebuilds the breadcrumb row and marks the layout stale. mapLayout rebuilds
 * the cached layout on the next call after invalidation or a width change, and paintEvent,
 * bandHeight and cellAt all read that cache. The selection and the block in view are also kept as
 * networks, so that planChanged can find them again after an edit has renumbered blocks.
 */
#include "PlanMap.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "MapPicture.h"
#include "MapWords.h"

namespace quorvel::planwindow {

namespace {

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

QString Text(const IpAddress& address)
{
    return QString::fromStdString(FormatAddress(address));
}

// The first allocated leaf under `id`, or its first leaf when none is allocated within the
// blocks looked at: a click on a shared column selects a block that is really there.
BlockId FirstLeafUnder(const Plan& plan, BlockId id)
{
    // A budget of 65536 pops keeps a click on a shared column over a huge subtree cheap; running
    // out only means the fallbacks below are used.
    constexpr int kMostLooked = 1 << 16;
    std::vector<BlockId> stack{id};
    BlockId firstLeaf = kNoBlock;
    for (int looked = 0; !stack.empty() && looked < kMostLooked; ++looked) {
        const BlockId at = stack.back();
        stack.pop_back();
        if (plan.isLeaf(at)) {
            if (!plan.tags(at).name.empty())
                return at;
            if (firstLeaf == kNoBlock)
                firstLeaf = at;
            continue;
        }
        // Upper half pushed first so the lower half pops first: leaves are met in address order,
        // and the allocated leaf returned is the lowest-addressed one found.
        stack.push_back(plan.child(at, 1));
        stack.push_back(plan.child(at, 0));
    }
    if (firstLeaf != kNoBlock)
        return firstLeaf;
    // Reached only when the budget ran out before any leaf was popped: follows lower halves down
    // to the lowest leaf.
    BlockId at = id;
    while (!plan.isLeaf(at))
        at = plan.child(at, 0);
    return at;
}

} // namespace

PlanMap::PlanMap(QWidget* parent) : QWidget(parent), m_crumbs(new QWidget(this))
{
    setObjectName(QStringLiteral("planMap"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_crumbs->setObjectName(QStringLiteral("planMapCrumbs"));
    m_crumbRow = new QHBoxLayout(m_crumbs);
    m_crumbRow->setContentsMargins(0, 0, 0, 0);
    m_crumbRow->setSpacing(2);
    // The crumbs sit on top with a stretch below them, so the map area begins under the crumbs'
    // geometry (see mapRect).
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_crumbs);
    // The rest of the widget is the map, painted by the widget itself.
    column->addStretch(1);
    // Even with no plan there is one crumb, the disabled "all networks" one.
    rebuildCrumbs();
}

QSize PlanMap::sizeHint() const
{
    const int line = fontMetrics().lineSpacing();
    // 80 average characters wide, and the crumb row plus eight lines high; the minimum below is 20
    // characters and three lines.
    return {fontMetrics().averageCharWidth() * 80, m_crumbs->sizeHint().height() + line * 8};
}

QSize PlanMap::minimumSizeHint() const
{
    const int line = fontMetrics().lineSpacing();
    return {fontMetrics().averageCharWidth() * 20, m_crumbs->sizeHint().height() + line * 3};
}

void PlanMap::setPlan(const Plan* plan)
{
    m_plan = plan;
    // Counts start empty so that none from an earlier plan remain when the new one is null.
    m_counts = PlanBlockCounts();
    if (m_plan)
        m_counts.count(*m_plan);
    m_selected = kNoBlock;
    m_selectedNetwork.reset();
    // Back to every root; topChanged is emitted only when a block had been in view.
    showTop(kNoBlock, m_top != kNoBlock);
}

void PlanMap::planChanged()
{
    if (!m_plan)
        return;
    m_counts.count(*m_plan);
    // Found again by network, since an edit may have given the old id to another block; a network
    // that is no longer a block drops the selection.
    m_selected = m_selectedNetwork ? m_plan->findByNetwork(*m_selectedNetwork) : kNoBlock;
    if (m_selected == kNoBlock)
        m_selectedNetwork.reset();
    const BlockId top = m_topNetwork ? m_plan->findByNetwork(*m_topNetwork) : kNoBlock;
    // Rebuilt even when the id is unchanged, since counts and labels may have changed; topChanged
    // only when the id differs.
    showTop(top, top != m_top);
}

void PlanMap::setTop(BlockId top)
{
    if (!m_plan)
        top = kNoBlock;
    showTop(top, top != m_top);
}

void PlanMap::showTop(BlockId top, bool announce)
{
    m_top = top;
    // Kept for planChanged to look the block up again by its network.
    m_topNetwork = top != kNoBlock ? std::optional<IpNetwork>(m_plan->network(top)) : std::nullopt;
    rebuildCrumbs();
    invalidate();
    if (announce)
        emit topChanged(m_top);
}

void PlanMap::setSelected(BlockId block)
{
    m_selected = m_plan ? block : kNoBlock;
    m_selectedNetwork = m_selected != kNoBlock
                            ? std::optional<IpNetwork>(m_plan->network(m_selected))
                            : std::nullopt;
    // Only a repaint: the selection outline is drawn over the cached layout, which does not depend
    // on it.
    update();
}

void PlanMap::invalidate()
{
    m_laidOut = false;
    update();
}

QRect PlanMap::mapRect() const
{
    // Three pixels below the crumbs and one pixel in from each edge, leaving room for the frame
    // paintEvent draws round the area; width and height never go below zero.
    const int top = m_crumbs->geometry().bottom() + 3;
    return QRect(1, top, std::max(width() - 2, 0), std::max(height() - top - 1, 0));
}

double PlanMap::bandHeight() const
{
    // Group bands a line and a half high, so that a shallow plan's leaves get the room.
    const MapLayout& cells = mapLayout();
    // For example, a 300-pixel area with 3 bands gives 100 each, but a line spacing of 16 caps a
    // band at 25.6.
    const double equal = mapRect().height() / static_cast<double>(std::max(cells.bands, 1));
    return std::min(equal, fontMetrics().lineSpacing() * 1.6);
}

const MapLayout& PlanMap::mapLayout() const
{
    const int width = mapRect().width();
    // Only the width matters to the layout, so a change of height alone keeps the cache; the
    // mutable members let this const getter fill it.
    if (!m_laidOut || m_layout.width != width) {
        m_layout = m_plan ? LayOutPlanMap(*m_plan, m_counts, m_top, width) : MapLayout();
        m_laidOut = true;
    }
    return m_layout;
}

BlockId PlanMap::enclosingGroup(BlockId id) const
{
    BlockId at = id;
    // Stops at a group or a root; kNoBlock stays kNoBlock, which is how the chain of crumbs ends
    // above a root.
    while (at != kNoBlock && !(m_plan->isGroup(at) || m_plan->parent(at) == kNoBlock))
        at = m_plan->parent(at);
    return at;
}

void PlanMap::rebuildCrumbs()
{
    // A crumb may be the button whose click is being handled: it goes once the click is over.
    while (QLayoutItem* item = m_crumbRow->takeAt(0)) {
        if (QWidget* crumb = item->widget()) {
            crumb->hide();
            crumb->setParent(nullptr);
            crumb->deleteLater();
        }
        // Deletes the layout item only; the widget was handed to deleteLater above.
        delete item;
    }
    std::vector<BlockId> chain;
    if (m_plan) {
        // From the block in view upward, one enclosing group at a time, to its root; shown
        // reversed, root first.
        for (BlockId at = m_top; at != kNoBlock; at = enclosingGroup(m_plan->parent(at)))
            chain.push_back(at);
    }
    auto addCrumb = [this](const QString& text, BlockId target, bool current) {
        auto* crumb = new QToolButton(m_crumbs);
        crumb->setObjectName(QStringLiteral("planMapCrumb"));
        crumb->setText(text);
        crumb->setAutoRaise(true);
        // The crumb of what is in view is disabled, so it cannot be clicked.
        crumb->setEnabled(!current);
        connect(crumb, &QToolButton::clicked, this, [this, target] { setTop(target); });
        m_crumbRow->addWidget(crumb);
    };
    // The first crumb always goes back to every root, and is current when no block is in view.
    addCrumb(Words(msg::MapAllNetworks), kNoBlock, chain.empty());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m_crumbRow->addWidget(new QLabel(QStringLiteral("›"), m_crumbs));
        // The last crumb in the reversed chain is the block in view itself.
        addCrumb(PlanBlockLabel(*m_plan, *it), *it, it + 1 == chain.rend());
    }
    m_crumbRow->addStretch(1);
}

void PlanMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

void PlanMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = mapRect();
    // Free space fills the area first; cells are painted over it.
    painter.fillRect(area, FreeSpaceColour());
    const MapLayout& cells = mapLayout();
    PaintMapCells(painter, cells, area, bandHeight());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // The frame sits half a pixel outside the area, in the one-pixel margin mapRect leaves.
    painter.drawRect(QRectF(area).adjusted(-0.5, -0.5, 0.5, 0.5));
    if (m_selected == kNoBlock || !m_plan)
        return;
    // The selected block's own cell, or else the shared column it is drawn in; outlined wider
    // than a narrow cell so that it is seen.
    const IpNetwork selected = m_plan->network(m_selected);
    const MapCell* mark = nullptr;
    for (const MapCell& cell : cells.cells) {
        // The block's own cell wins and ends the search; a shared column whose range holds the
        // selected address is remembered, and a later such column replaces it.
        if (cell.key == m_selected && cell.kind != MapCellKind::Shared) {
            mark = &cell;
            break;
        }
        // Families are compared first because address values order only within one family.
        if (cell.kind == MapCellKind::Shared && cell.first.family == selected.address.family &&
            cell.first.value <= selected.address.value && selected.address.value <= cell.last.value)
            mark = &cell;
    }
    if (!mark)
        return;
    QRectF box = MapCellRect(cells, *mark, area, bandHeight());
    // A cell narrower than 6 pixels is widened by 3 on each side so its outline shows.
    if (box.width() < 6)
        box.adjust(-3, 0, 3, 0);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // Inset by half the 3-pixel pen so the stroke stays inside the box, and clipped to the map
    // area.
    painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5).intersected(QRectF(area)));
}

const MapCell* PlanMap::cellAt(const QPoint& point) const
{
    const QRect area = mapRect();
    if (!m_plan || !area.contains(point))
        return nullptr;
    const MapLayout& cells = mapLayout();
    if (cells.bands < 1)
        return nullptr;
    const int band =
        std::min(cells.bands - 1, static_cast<int>((point.y() - area.top()) / bandHeight()));
    return cells.cellAt(point.x() - area.left(), band);
}

BlockId PlanMap::blockAt(const QPoint& point) const
{
    const MapCell* cell = cellAt(point);
    if (!cell)
        return kNoBlock;
    // A shared column stands for many blocks; a click there picks one leaf under it through
    // FirstLeafUnder.
    return cell->kind == MapCellKind::Shared ? FirstLeafUnder(*m_plan, cell->key) : cell->key;
}

QString PlanMap::detailsAt(const QPoint& point) const
{
    const MapCell* cell = cellAt(point);
    if (!cell)
        return QString();
    if (cell->kind == MapCellKind::Shared) {
        // A shared column tells how many leaves it holds, how many are allocated, and its first
        // and last address.
        return Words(msg::MapSharedColumn)
            .arg(cell->blocks)
            .arg(cell->allocated)
            .arg(Text(cell->first), Text(cell->last));
    }
    const IpNetwork network = m_plan->network(cell->key);
    QStringList lines;
    if (const std::string& name = m_plan->tags(cell->key).name; !name.empty())
        lines << QString::fromStdString(name);
    lines << QString::fromStdString(FormatNetwork(network));
    lines << Words(msg::MapHosts)
                 .arg(QString::fromStdString(ToDecimal(DescribeHosts(network).hosts)));
    if (cell->kind == MapCellKind::Free)
        lines << Words(msg::MapFree);
    // The zoom hint is offered just where a double-click would zoom: a block with halves that is
    // not already in view.
    if (!m_plan->isLeaf(cell->key) && cell->key != m_top)
        lines << Words(msg::MapZoomHint);
    return lines.join(QLatin1Char('\n'));
}

bool PlanMap::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Handled here so the tooltip follows the cell under the cursor; returning true keeps the
        // base class from showing a widget-wide tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = detailsAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void PlanMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only a hit on a block selects and emits blockClicked; the press still goes to the base
        // class either way.
        const BlockId block = blockAt(event->position().toPoint());
        if (block != kNoBlock) {
            setSelected(block);
            emit blockClicked(block);
        }
    }
    QWidget::mousePressEvent(event);
}

void PlanMap::mouseDoubleClickEvent(QMouseEvent* event)
{
    const MapCell* cell =
        event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : nullptr;
    if (!cell) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // A shared column zooms into the block whose blocks share it, where they have room.
    const BlockId target = m_plan->isLeaf(cell->key) ? kNoBlock : cell->key;
    if (target != kNoBlock && target != m_top)
        setTop(target);
}

void PlanMap::zoomOut()
{
    // From a root, the parent is kNoBlock and enclosingGroup keeps it, so the view goes back to
    // every root.
    if (m_plan && m_top != kNoBlock)
        setTop(enclosingGroup(m_plan->parent(m_top)));
}

void PlanMap::keyPressEvent(QKeyEvent* event)
{
    // Backspace, or Up with Alt and no other modifier; other keys, and these when every root is
    // already shown, go to the base class.
    const bool out = event->key() == Qt::Key_Backspace ||
                     (event->key() == Qt::Key_Up && event->modifiers() == Qt::AltModifier);
    if (out && m_top != kNoBlock) {
        zoomOut();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorvel::planwindow
