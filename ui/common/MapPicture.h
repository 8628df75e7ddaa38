#pragma once

#include <QRectF>
#include <QString>

#include <functional>

#include "MapColumns.h"

class QFontMetricsF;
class QPainter;

namespace quorvel {

// Where a cell is drawn when the layout fills `area` (its columns are the area's pixels). Bands
// are `bandHeight` high but the last, which takes the rest; 0 shares the height equally.
QRectF MapCellRect(const MapLayout& layout, const MapCell& cell, const QRectF& area,
                   double bandHeight = 0);

// Whether the label is written on the cell, or left to a tooltip or a picture's legend.
bool MapLabelFits(const QFontMetricsF& metrics, const QString& label, const QRectF& rect);

// Draws the cells into `area` with the painter's font: fills, the names that fit, and over each
// run of shared columns how many blocks it stands for where that fits. The cost is the number
// of cells, which the layouts keep to a few per pixel column.
void PaintMapCells(QPainter& painter, const MapLayout& layout, const QRectF& area,
                   double bandHeight = 0);

enum class ImageFormat { Png, Svg };

// SVG for a path ending in .svg (in any case), PNG for any other.
ImageFormat ImageFormatForPath(const QString& path);

// A saved picture of a map: the title, the map laid out for the picture's width by `layOut`,
// the addresses of the block boundaries that fit under it, and a legend of the names too narrow
// to be written on their blocks. Encoded whole in memory, then written beside `path` and renamed
// over it, so that a failed save leaves an old file whole. Empty on success, else the reason.
QString WriteMapImage(const QString& title, const std::function<MapLayout(int width)>& layOut,
                      const QString& path, ImageFormat format);

} // namespace quorvel
