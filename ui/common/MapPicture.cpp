/*
 * Draws address maps with a QPainter, either into a given area or as a saved picture.
 * WriteMapImage asks the caller for a layout as wide as the picture's map, MapImage measures
 * title, map, tick addresses and legend so the image is made to size, and paint draws them in that
 * order. The bytes come from the SVG module or from a QImage encoded as PNG in memory, and
 * SaveBytes writes them through QSaveFile.
 */
#include "MapPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <string>

#include "MapWords.h"
#include "Modules.h"
#include "SvgModule.h"
#include "address/IpNetwork.h"

namespace quorvel {

namespace {

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

QString AddressText(const IpAddress& address)
{
    return QString::fromStdString(FormatAddress(address));
}

// A run of neighbouring shared columns in one band, labelled once with the blocks of them all.
struct SharedRun {
    int band = -1;
    // Null while the band has no open run; LabelRun then draws nothing.
    const MapCell* first = nullptr;
    // The column just past the run, counted from the area's left edge.
    int right = 0;
    std::uint64_t blocks = 0;
};

void LabelRun(QPainter& painter, const MapLayout& layout, const QRectF& area, double bandHeight,
              const SharedRun& run)
{
    if (!run.first || run.blocks < 2)
        return;
    // The first cell gives the band's top and bottom; the right edge moves to the run's end, so
    // shared cells at columns 10 and 11, each one wide, give a rect from 10 to 12, two pixels
    // wide.
    QRectF rect = MapCellRect(layout, *run.first, area, bandHeight);
    rect.setRight(area.left() + run.right);
    const QString text = Words(msg::MapBlocksHere).arg(run.blocks);
    if (!MapLabelFits(QFontMetricsF(painter.font()), text, rect))
        return;
    // PaintMapCells joins only cells that agree on having allocated blocks, so the first cell
    // speaks for the whole run.
    const bool used = run.first->allocated > 0;
    painter.setPen(TextColourOn(used ? SharedAllocatedColour() : FreeSpaceColour()));
    painter.drawText(rect, Qt::AlignCenter, text);
}

} // namespace

QRectF MapCellRect(const MapLayout& layout, const MapCell& cell, const QRectF& area,
                   double bandHeight)
{
    // With bandHeight 0 and 4 bands in an area 100 high, each band is 25 high and a cell of band 2
    // starts 50 below the top; with no bands the one band takes the whole height.
    const double band = bandHeight > 0     ? bandHeight
                        : layout.bands > 0 ? area.height() / layout.bands
                                           : area.height();
    const double top = area.top() + band * cell.band;
    // Cells reaching the bottom and cells of the last band end at the area's bottom, so a last
    // band taller than bandHeight is filled.
    const double bottom =
        cell.toBottom || cell.band >= layout.bands - 1 ? area.bottom() : top + band;
    return QRectF(QPointF(area.left() + cell.left, top),
                  QPointF(area.left() + cell.left + cell.width, bottom));
}

bool MapLabelFits(const QFontMetricsF& metrics, const QString& label, const QRectF& rect)
{
    // The 4 pixels are the 2 that a label is inset on each side when drawn; an empty label never
    // fits.
    return !label.isEmpty() && metrics.horizontalAdvance(label) + 4 <= rect.width() &&
           metrics.height() <= rect.height();
}

void PaintMapCells(QPainter& painter, const MapLayout& layout, const QRectF& area,
                   double bandHeight)
{
    // Pen and brush change per cell; restore hands the caller its own back.
    painter.save();
    const QFontMetricsF metrics(painter.font());
    // One open run per band, indexed by the cell's band, with one slot even when the layout has no
    // bands.
    std::vector<SharedRun> runs(static_cast<std::size_t>(std::max(layout.bands, 1)));
    for (const MapCell& cell : layout.cells) {
        const QRectF rect = MapCellRect(layout, cell, area, bandHeight);
        painter.fillRect(rect, cell.colour);
        // An edge in a darker shade of the cell's own colour, only where the cell is wide enough
        // to keep its colour: columns of narrow blocks stay their colour, never the background.
        if (cell.width >= 4 && cell.kind != MapCellKind::Shared) {
            painter.setPen(cell.colour.darker(135));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        if (cell.kind == MapCellKind::Shared) {
            SharedRun& run = runs[static_cast<std::size_t>(cell.band)];
            // Free shared cells at columns 10 (3 blocks) and 11 (5 blocks) join into one run
            // ending at 12 with 8 blocks; a gap, or a change between free and allocated, closes
            // the run first.
            const bool joins = run.first && run.right == cell.left &&
                               (run.first->allocated > 0) == (cell.allocated > 0);
            if (!joins) {
                LabelRun(painter, layout, area, bandHeight, run);
                // The new run starts at 0 blocks because the lines below add this cell's, as for
                // every joining cell.
                run = SharedRun{cell.band, &cell, cell.left, 0};
            }
            run.right = cell.left + cell.width;
            run.blocks += cell.blocks;
            continue;
        }
        if (MapLabelFits(metrics, cell.label, rect)) {
            painter.setPen(TextColourOn(cell.colour));
            painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, cell.label);
        }
    }
    for (const SharedRun& run : runs)
        LabelRun(painter, layout, area, bandHeight, run);
    painter.restore();
}

ImageFormat ImageFormatForPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
               ? ImageFormat::Svg
               : ImageFormat::Png;
}

namespace {

// The map is kImageWidth less both margins wide, 1160 columns, and each band kBandHeight high.
constexpr int kImageWidth = 1200;
constexpr int kMargin = 20;
constexpr int kBandHeight = 28;
constexpr int kTickHeight = 6;
// The legend has (1200 - 2 * 20) / 290 = 4 columns of this width.
constexpr int kLegendColumn = 290;
// Names past this count are only counted, in m_legendMore, and summed up on one line.
constexpr std::size_t kLegendMost = 80;

struct LegendEntry {
    QColor colour;
    QString text;
};

// The picture's parts, measured before anything is drawn so that the image is made to size.
class MapImage {
public:
    MapImage(QString title, MapLayout layout)
        : m_title(std::move(title)), m_layout(std::move(layout))
    {
        m_titleFont.setPixelSize(20);
        m_titleFont.setBold(true);
        m_font.setPixelSize(13);
        const QFontMetricsF metrics(m_font);
        // mapArea's top lies under the title, so the title font must be set first; with bandHeight
        // 0 the area's height, kBandHeight per band, shares out as paint later draws it.
        const QRectF area = mapArea();
        for (const MapCell& cell : m_layout.cells) {
            const bool named =
                cell.kind == MapCellKind::Allocated || cell.kind == MapCellKind::Group;
            // Only named allocated blocks and groups whose label does not fit on their cell go to
            // the legend.
            if (!named || cell.label.isEmpty() ||
                MapLabelFits(metrics, cell.label, MapCellRect(m_layout, cell, area)))
                continue;
            if (m_legend.size() == kLegendMost) {
                ++m_legendMore;
                continue;
            }
            QString text = cell.label;
            if (cell.prefix >= 0)
                text += QLatin1String("  ") +
                        QString::fromStdString(FormatNetwork(IpNetwork{cell.first, cell.prefix}));
            m_legend.push_back({cell.colour, text});
        }
    }

    QSize size() const
    {
        return QSize(kImageWidth, static_cast<int>(legendTop() + legendHeight()) + kMargin);
    }

    void paint(QPainter& painter) const
    {
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
        painter.setFont(m_titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(kMargin, kMargin, kImageWidth - 2 * kMargin, titleHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_title);
        painter.setFont(m_font);
        const QRectF area = mapArea();
        PaintMapCells(painter, m_layout, area);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));
        paintTicks(painter, area);
        paintLegend(painter);
    }

private:
    double titleHeight() const { return QFontMetricsF(m_titleFont).height() * 1.5; }
    double lineHeight() const { return QFontMetricsF(m_font).height() * 1.4; }

    QRectF mapArea() const
    {
        // The map's columns are its pixels, so its width is the layout's; it is at least one band
        // high.
        return QRectF(kMargin, kMargin + titleHeight(), m_layout.width,
                      kBandHeight * std::max(m_layout.bands, 1));
    }

    // Two lines under the ticks leave room for the tick addresses, which paintTicks may put on a
    // second line.
    double legendTop() const { return mapArea().bottom() + kTickHeight + lineHeight() * 2; }

    double legendHeight() const
    {
        if (m_legend.empty())
            return 0;
        const std::size_t perRow = (kImageWidth - 2 * kMargin) / kLegendColumn;
        // Ten entries at four a row make three rows, one more for the line of left-out names; the
        // extra line added below is the heading.
        const std::size_t rows = (m_legend.size() + perRow - 1) / perRow + (m_legendMore ? 1 : 0);
        return lineHeight() * static_cast<double>(rows + 1);
    }

    // Each boundary of the bottom band's cells gets a tick; its address is written only where it
    // clears the one written before it, the first and last always.
    void paintTicks(QPainter& painter, const QRectF& area) const
    {
        const QFontMetricsF metrics(m_font);
        const double y = area.bottom();
        const double textTop = y + kTickHeight + 2;
        double writtenTo = -1e9;
        double tickedAt = -1e9;
        const MapCell* last = nullptr;
        for (const MapCell& cell : m_layout.cells) {
            if (!(cell.toBottom || cell.band == m_layout.bands - 1))
                continue;
            last = &cell;
            const double x = area.left() + cell.left;
            // Columns of one-column blocks would make the ticks one black bar.
            if (x < tickedAt + 4)
                continue;
            tickedAt = x;
            painter.drawLine(QPointF(x, y), QPointF(x, y + kTickHeight));
            const QString text = AddressText(cell.first);
            const double width = metrics.horizontalAdvance(text);
            // An address keeps 12 pixels from the end of the last one written and never runs past
            // the map's right edge.
            if (x < writtenTo + 12 || x + width > area.right())
                continue;
            painter.drawText(QPointF(x, textTop + metrics.ascent()), text);
            writtenTo = x + width;
        }
        if (!last)
            return;
        painter.drawLine(QPointF(area.right(), y), QPointF(area.right(), y + kTickHeight));
        const QString end = AddressText(last->last);
        const double width = metrics.horizontalAdvance(end);
        const double x = area.right() - width;
        // The end's address goes on the line below when the last start's address is in its way.
        const double top = x < writtenTo + 12 ? textTop + metrics.height() : textTop;
        painter.drawText(QPointF(x, top + metrics.ascent()), end);
    }

    void paintLegend(QPainter& painter) const
    {
        if (m_legend.empty())
            return;
        const QFontMetricsF metrics(m_font);
        const double line = lineHeight();
        double y = legendTop();
        painter.setPen(Qt::black);
        painter.drawText(QPointF(kMargin, y + metrics.ascent()), Words(msg::MapLegend));
        y += line;
        const int perRow = (kImageWidth - 2 * kMargin) / kLegendColumn;
        for (std::size_t i = 0; i < m_legend.size(); ++i) {
            // Entry 5 at four a row lands in column 1 of row 1, 290 pixels right of the margin and
            // one line below the first row.
            const double x =
                kMargin + static_cast<double>(static_cast<int>(i) % perRow) * kLegendColumn;
            const double top = y + line * static_cast<double>(static_cast<int>(i) / perRow);
            const double side = metrics.height() * 0.8;
            painter.fillRect(QRectF(x, top + (metrics.height() - side) / 2, side, side),
                             m_legend[i].colour);
            painter.drawRect(QRectF(x, top + (metrics.height() - side) / 2, side, side));
            const QRectF textRect(x + side + 6, top, kLegendColumn - side - 12, metrics.height());
            painter.drawText(
                textRect, Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(m_legend[i].text, Qt::ElideRight, textRect.width()));
        }
        if (m_legendMore) {
            // The line of left-out names comes in the row after the last row of entries, as
            // legendHeight counts it.
            const double top =
                y + line * static_cast<double>((m_legend.size() + perRow - 1) / perRow);
            painter.drawText(QPointF(kMargin, top + metrics.ascent()),
                             Words(msg::MapLegendMore).arg(m_legendMore));
        }
    }

    QString m_title;
    MapLayout m_layout;
    QFont m_titleFont;
    QFont m_font;
    std::vector<LegendEntry> m_legend;
    std::size_t m_legendMore = 0;
};

QString SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Words(msg::MapCannotWrite).arg(path, file.errorString());
    // A short write cancels, so commit is never reached and the file at path stays as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Words(msg::MapWriteFailed).arg(path, reason);
    }
    if (!file.commit())
        return Words(msg::MapSaveFailed).arg(path, file.errorString());
    return QString();
}

} // namespace

QString WriteMapImage(const QString& title, const std::function<MapLayout(int width)>& layOut,
                      const QString& path, ImageFormat format)
{
    // The layout is made for the picture's map width, 1200 less two margins of 20, so 1160
    // columns.
    const MapImage image(title, layOut(kImageWidth - 2 * kMargin));
    const QSize size = image.size();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (format == ImageFormat::Svg) {
        const std::function<void(QPainter&)> paint = [&image](QPainter& painter) {
            image.paint(painter);
        };
        if (auto* module = LoadModule<ISvgModule>(kSvgModuleName))
            drawn = module->drawSvg(buffer, size, title, paint);
    } else {
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter;
        if (!picture.isNull() && painter.begin(&picture)) {
            image.paint(painter);
            painter.end();
            drawn = picture.save(&buffer, "PNG");
        }
    }
    // Empty bytes count as a failure too, so nothing empty is written over an existing file.
    if (!drawn || bytes.isEmpty())
        return Words(msg::MapCannotDraw).arg(path);
    return SaveBytes(path, bytes);
}

} // namespace quorvel
