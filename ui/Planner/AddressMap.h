#pragma once

#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "AddressMapLayout.h"

namespace quorvel::planner {

struct PlannedVlsm;

// The parent network as one bar: each allocated block a coloured segment in proportion to its
// size, its name written in where it fits, free space grey. A block too small for its share of a
// pixel still has a column of its own while the bar has columns enough; beyond that neighbours
// share columns, which read as allocated when any of their blocks is and tell how many they
// hold. It is a second view of the result table: it shares the table's selection, so clicking a
// block selects its row, a selected row outlines its block, and hovering tells a block's details
// as the table's cells read.
class AddressMap : public QWidget {
    Q_OBJECT
public:
    explicit AddressMap(QWidget* parent = nullptr);

    void setResult(std::shared_ptr<const PlannedVlsm> result);
    // The result table's selection, over its VlsmResultModel.
    void setSelectionModel(QItemSelectionModel* selection);
    QItemSelectionModel* selectionModel() const { return m_selection; }
    // Whether the block of a result-table row is outlined as selected.
    bool isHighlighted(int row) const;
    // The block of a result-table row as it is drawn; empty when the row has no block.
    QRectF blockRect(int row) const;
    // The result-table row of the block under an x position, if any.
    std::optional<int> rowAt(int x) const;
    // The block's details as the tooltip shows them.
    QString detailsOf(int row) const;
    // The tooltip at an x position: a block's details, or a shared column's count.
    QString detailsAt(int x) const;
    // The bar's columns as they are drawn.
    const MapLayout& mapLayout() const;
    QRectF barRect() const;
    // Saves the map as a picture with a title, address ticks and a legend: SVG for a path
    // ending in .svg, else PNG. Empty on success, else the reason.
    QString saveImage(const QString& path) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const MapCell* cellAtX(int x) const;
    const MapCell* cellOfSegment(std::size_t segment) const;

    std::shared_ptr<const PlannedVlsm> m_result;
    // The result's own layout; empty while there is none.
    const std::vector<MapSegment>* m_segments;
    // Each result row's place in m_segments.
    std::vector<std::size_t> m_segmentOfRow;
    mutable MapLayout m_layout;
    mutable bool m_laidOut = false;
    QPointer<QItemSelectionModel> m_selection;
};

} // namespace quorvel::planner
