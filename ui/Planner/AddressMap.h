#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "AddressMapLayout.h"

namespace quorvel::planner {

struct PlannedVlsm;

// The parent network as one bar: each allocated block a coloured segment in proportion to its
// size, its name written in where it fits, free space grey. Hovering tells a block's details,
// clicking selects its row of the result table.
class AddressMap : public QWidget {
    Q_OBJECT
public:
    explicit AddressMap(QWidget* parent = nullptr);

    void setResult(std::shared_ptr<const PlannedVlsm> result);
    // The result-table row of the block under an x position, if any.
    std::optional<int> rowAt(int x) const;
    // The block's details as the tooltip shows them.
    QString detailsOf(int row) const;
    // Writes the map as it is drawn to a PNG file; empty on success, else the reason.
    QString savePng(const QString& path);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void rowClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF barRect() const;

    std::shared_ptr<const PlannedVlsm> m_result;
    // The result's own layout; empty while there is none.
    const std::vector<MapSegment>* m_segments;
};

} // namespace quorvel::planner
