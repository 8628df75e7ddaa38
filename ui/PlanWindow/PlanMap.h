#pragma once

#include <QWidget>

#include <optional>

#include "PlanMapLayout.h"
#include "address/IpNetwork.h"
#include "plan/Plan.h"

class QHBoxLayout;

namespace quorvel::planwindow {

// A plan as a picture: the block in view with the blocks inside it, levels stacked as bands
// (a named block with blocks inside it above what it holds), allocated subnets in their colours
// with their names where they fit, free space grey. Blocks too narrow for a pixel column share
// one, which reads as allocated when any of them is and tells how many it holds. A click
// selects a block, a double-click on a group zooms into it, and the breadcrumb row above (or
// Backspace, Alt+Up) zooms back out. The plan is the caller's; call planChanged() after an edit.
class PlanMap : public QWidget {
    Q_OBJECT
public:
    explicit PlanMap(QWidget* parent = nullptr);

    void setPlan(const quorvel::Plan* plan);
    // Reads the plan again after an edit: the block in view and the selection are kept by their
    // networks, since an edit may give their ids to other blocks.
    void planChanged();
    // The block in view; kNoBlock shows every root side by side.
    void setTop(BlockId top);
    BlockId top() const { return m_top; }
    void setSelected(BlockId block);
    BlockId selected() const { return m_selected; }

    // Where the bands are drawn, and the layout drawn there; the last band takes the height
    // the bands above leave.
    QRect mapRect() const;
    double bandHeight() const;
    const MapLayout& mapLayout() const;
    // The block a click at this point selects; kNoBlock where there is none.
    BlockId blockAt(const QPoint& point) const;
    // The tooltip at this point; empty where there is no block.
    QString detailsAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void blockClicked(quorvel::BlockId block);
    void topChanged(quorvel::BlockId top);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const MapCell* cellAt(const QPoint& point) const;
    // The named block or root that holds `id`, itself included; kNoBlock above the roots.
    BlockId enclosingGroup(BlockId id) const;
    void zoomOut();
    void showTop(BlockId top, bool announce);
    void rebuildCrumbs();
    void invalidate();

    const Plan* m_plan = nullptr;
    PlanBlockCounts m_counts;
    BlockId m_top = kNoBlock;
    std::optional<IpNetwork> m_topNetwork;
    BlockId m_selected = kNoBlock;
    std::optional<IpNetwork> m_selectedNetwork;
    QWidget* m_crumbs;
    QHBoxLayout* m_crumbRow;
    mutable MapLayout m_layout;
    mutable bool m_laidOut = false;
};

} // namespace quorvel::planwindow
