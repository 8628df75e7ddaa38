// The VLSM tab's address map where blocks and pixels disagree: allocations far smaller than a
// pixel, and far more blocks than pixels; and the pictures saved from it.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <set>

#include "AddressMap.h"
#include "MapPicture.h"
#include "VlsmResultModel.h"

using namespace quorvel;
using namespace quorvel::planner;

namespace {

std::shared_ptr<const PlannedVlsm> Planned(const char* parent, std::vector<Requirement> wanted)
{
    auto result = std::make_shared<PlannedVlsm>();
    const IpNetwork network = std::get<AddressInNetwork>(ParseNetwork(parent)).network;
    result->plan = std::get<VlsmPlan>(PlanVlsm(network, wanted));
    result->requirements = std::move(wanted);
    result->segments = LayOutMap(result->plan);
    return result;
}

std::unique_ptr<AddressMap> Show(std::shared_ptr<const PlannedVlsm> result, int width)
{
    auto map = std::make_unique<AddressMap>();
    map->setResult(std::move(result));
    map->resize(width, 40);
    map->show();
    if (!QTest::qWaitForWindowExposed(map.get()))
        qWarning("map not exposed");
    return map;
}

} // namespace

class TestPlannerMap : public QObject {
    Q_OBJECT

private slots:
    void tinyAllocationsEachHaveAColumn();
    void manyBlocksReadAsUsed();
    void picturesAreWritten();
};

// Five /64s are 2^-16 of their /48 each; drawn to scale they had no pixel at all.
void TestPlannerMap::tinyAllocationsEachHaveAColumn()
{
    const auto result =
        Planned("2001:db8::/48", {{"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}, {"e", 100}});
    const auto map = Show(result, 402);
    const QImage image = map->grab().toImage();
    std::set<int> columns;
    for (int row = 0; row < 5; ++row) {
        const QRectF box = map->blockRect(row);
        QVERIFY(box.width() >= 1);
        const int x = static_cast<int>(box.center().x());
        columns.insert(x);
        const std::string& name =
            result->requirements[result->plan.allocations[row].requirement].name;
        QCOMPARE(image.pixelColor(x, map->height() / 2), ColourForName(name));
        QCOMPARE(map->rowAt(x), std::optional<int>(row));
    }
    QCOMPARE(columns.size(), std::size_t{5});
    // The free space keeps its share: the upper half of the /48 is half the bar.
    const QRectF bar = map->barRect();
    QCOMPARE(image.pixelColor(static_cast<int>(bar.center().x()) + 2, map->height() / 2),
             FreeSpaceColour());
}

void TestPlannerMap::manyBlocksReadAsUsed()
{
    // 100,000 /30s fill the first 400,000 of the /8's 16,777,216 addresses.
    std::vector<Requirement> wanted;
    for (int i = 0; i < 100000; ++i)
        wanted.push_back({std::to_string(i), 2});
    const auto result = Planned("10.0.0.0/8", std::move(wanted));
    constexpr int kWidth = 800;
    const auto map = Show(result, kWidth + 2);
    const MapLayout& layout = map->mapLayout();
    QCOMPARE(layout.width, kWidth);

    std::uint64_t blocks = 0;
    for (const MapCell& cell : layout.cells)
        blocks += cell.blocks;
    QCOMPARE(blocks, result->segments.size());

    const QImage image = map->grab().toImage();
    const int left = static_cast<int>(map->barRect().left());
    const double usedColumns = kWidth * 400000.0 / 16777216.0;
    const QColor window = map->palette().color(QPalette::Window);
    for (int column = 0; column < kWidth; ++column) {
        const QColor seen = image.pixelColor(left + column, map->height() / 2);
        if (column < usedColumns - 1) {
            QVERIFY2(seen.lightness() < FreeSpaceColour().lightness() - 60 && seen != window,
                     qPrintable(QString::number(column)));
        } else if (column > usedColumns + 1) {
            // Grey, or the darker grey of a wide free block's edge.
            QVERIFY2(seen.rgb() == FreeSpaceColour().rgb() ||
                         seen.rgb() == FreeSpaceColour().darker(135).rgb(),
                     qPrintable(QString::number(column)));
        }
    }
    // A used column says how many blocks it holds, and selects one of them.
    const MapCell* shared = layout.cellAt(5, 0);
    QVERIFY(shared && shared->kind == MapCellKind::Shared && shared->blocks > 1000);
    const QString details = map->detailsAt(left + 5);
    QVERIFY2(details.contains(QString::number(shared->blocks)) &&
                 details.contains(QString::number(shared->allocated)),
             qPrintable(details));
    const std::optional<int> row = map->rowAt(left + 5);
    QVERIFY(row && *row < static_cast<int>(result->plan.allocations.size()));
    QVERIFY(map->blockRect(*row).contains(QPointF(left + 5.5, map->height() / 2)));
}

void TestPlannerMap::picturesAreWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto map = Show(Planned("2001:db8::/48", {{"lab-north", 100}, {"lab-south", 100}}), 402);
    const QString png = dir.filePath(QStringLiteral("map.png"));
    const QString svg = dir.filePath(QStringLiteral("map.svg"));
    QCOMPARE(map->saveImage(png), QString());
    QCOMPARE(map->saveImage(svg), QString());
    const QImage picture(png);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.height() > map->height());
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The title names the parent and the day; the /64s are too narrow for their names, which
    // the legend lists.
    QVERIFY(text.contains(QStringLiteral("<svg")));
    QVERIFY(text.contains(QStringLiteral("2001:db8::/48")));
    QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY(text.contains(QStringLiteral("lab-north")) &&
            text.contains(QStringLiteral("lab-south")));
    // Under the bar, the addresses where it starts and ends.
    QVERIFY(text.contains(QStringLiteral(">2001:db8::<")));
    QVERIFY(text.contains(QStringLiteral(">2001:db8:0:ffff:ffff:ffff:ffff:ffff<")));
}

QTEST_MAIN(TestPlannerMap)
#include "tst_planner_map.moc"
