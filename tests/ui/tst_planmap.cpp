// The address plan window's map: its layout on plans small and large, and the widget driven by
// the mouse and keyboard; then its pictures.
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <set>

#include "PlanMap.h"
#include "PlanMapImage.h"
#include "PlanMapLayout.h"
#include "plan/PlanFromVlsm.h"

using namespace quorvel;
using namespace quorvel::planwindow;

namespace {

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

// The plan a VLSM run makes: one root, allocated leaves named after the requirements.
Plan Planned(const char* parent, const std::vector<Requirement>& wanted)
{
    const VlsmPlan vlsm = std::get<VlsmPlan>(PlanVlsm(Net(parent), wanted));
    return PlanFromVlsm(vlsm, wanted);
}

// 10.0.0.0/16: the lower /17 a site, whose lower /18 is a building holding an office /19 and a
// free /19; the upper /17 free.
struct Sites {
    Plan plan;
    BlockId root, site, building, office;
};

BlockTags Named(const char* name)
{
    BlockTags tags;
    tags.name = name;
    return tags;
}

Sites MakeSites()
{
    Sites s;
    s.root = s.plan.addRoot(Net("10.0.0.0/16"));
    s.plan.split(s.root);
    s.site = s.plan.child(s.root, 0);
    s.plan.setTags(s.site, Named("site"));
    s.plan.split(s.site);
    s.building = s.plan.child(s.site, 0);
    s.plan.setTags(s.building, Named("building"));
    s.plan.split(s.building);
    s.office = s.plan.child(s.building, 0);
    s.plan.setTags(s.office, Named("office"));
    return s;
}

std::vector<const MapCell*> CellsOfKind(const MapLayout& layout, MapCellKind kind)
{
    std::vector<const MapCell*> cells;
    for (const MapCell& cell : layout.cells)
        if (cell.kind == kind)
            cells.push_back(&cell);
    return cells;
}

const MapCell* CellLabelled(const MapLayout& layout, const QString& label)
{
    for (const MapCell& cell : layout.cells)
        if (cell.label == label)
            return &cell;
    return nullptr;
}

QPoint Centre(const PlanMap& map, const MapCell& cell)
{
    return MapCellRect(map.mapLayout(), cell, QRectF(map.mapRect()), map.bandHeight())
        .center()
        .toPoint();
}

} // namespace

class TestPlanMap : public QObject {
    Q_OBJECT

private slots:
    void tinyBlocksEachGetAColumn_data();
    void tinyBlocksEachGetAColumn();
    void manyBlocksShareColumnsAndReadAsUsed();
    void clickSelectsTheBlock_data();
    void clickSelectsTheBlock();
    void zoomInAndOut();
    void editsAreReadAgain();
    void picturesAreWritten();

private:
    std::unique_ptr<PlanMap> show(const Plan& plan, int width);
};

std::unique_ptr<PlanMap> TestPlanMap::show(const Plan& plan, int width)
{
    auto map = std::make_unique<PlanMap>();
    map->setPlan(&plan);
    map->resize(width, 240);
    map->show();
    if (!QTest::qWaitForWindowExposed(map.get()))
        qWarning("map not exposed");
    return map;
}

void TestPlanMap::tinyBlocksEachGetAColumn_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 150;
    QTest::newRow("wide") << 900;
}

// Five /64s are 2^-16 of their /48 each: drawn to scale they would have no pixel at all.
void TestPlanMap::tinyBlocksEachGetAColumn()
{
    QFETCH(int, width);
    const Plan plan =
        Planned("2001:db8::/48", {{"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}, {"e", 100}});
    PlanBlockCounts counts;
    counts.count(plan);
    const MapLayout layout = LayOutPlanMap(plan, counts, kNoBlock, width);

    const auto allocated = CellsOfKind(layout, MapCellKind::Allocated);
    QCOMPARE(allocated.size(), std::size_t{5});
    std::set<int> columns;
    for (const MapCell* cell : allocated) {
        QCOMPARE(cell->prefix, 64);
        // Both widths have room for three columns a block: none is a hairline.
        QVERIFY(cell->width >= 3);
        columns.insert(cell->left);
    }
    QCOMPARE(columns.size(), std::size_t{5});
    QVERIFY(CellsOfKind(layout, MapCellKind::Shared).empty());
    // The room comes from the free space, which keeps its share: the upper /49 is half the map.
    const MapCell* upperHalf = nullptr;
    for (const MapCell* cell : CellsOfKind(layout, MapCellKind::Free))
        if (cell->prefix == 49)
            upperHalf = cell;
    QVERIFY(upperHalf);
    QCOMPARE(upperHalf->left, width / 2);
    QCOMPARE(upperHalf->width, width - width / 2);

    // And on screen each column is painted in its block's colour, not in the free grey.
    const auto map = show(plan, width + 2);
    const QImage image = map->grab().toImage();
    const QRect area = map->mapRect();
    for (const MapCell* cell : allocated) {
        const QColor seen =
            image.pixelColor(area.left() + cell->left + cell->width / 2, area.bottom() - 3);
        QCOMPARE(seen, cell->colour);
        QVERIFY(seen != FreeSpaceColour());
    }
}

void TestPlanMap::manyBlocksShareColumnsAndReadAsUsed()
{
    // 100,000 /30s fill the first 400,000 of the /8's 16,777,216 addresses.
    std::vector<Requirement> wanted;
    for (int i = 0; i < 100000; ++i)
        wanted.push_back({std::to_string(i), 2});
    const Plan plan = Planned("10.0.0.0/8", wanted);
    PlanBlockCounts counts;
    counts.count(plan);
    const BlockId root = plan.roots().front();
    constexpr int kWidth = 800;
    const MapLayout layout = LayOutPlanMap(plan, counts, root, kWidth);

    const double usedColumns = kWidth * 400000.0 / 16777216.0;
    std::uint64_t blocks = 0;
    int sharedWithMany = 0;
    for (int column = 0; column < kWidth; ++column) {
        const MapCell* cell = layout.bottomCellAt(column);
        QVERIFY(cell);
        if (cell->left == column)
            blocks += cell->blocks;
        const bool used = cell->allocated > 0;
        if (column < usedColumns - 1)
            QVERIFY2(used, qPrintable(QString::number(column)));
        if (column > usedColumns + 1)
            QVERIFY2(!used, qPrintable(QString::number(column)));
        if (cell->kind == MapCellKind::Shared && cell->blocks > 1000)
            ++sharedWithMany;
    }
    // Every leaf is counted once, in the column that holds it.
    QCOMPARE(blocks, counts.leaves(root));
    QVERIFY(sharedWithMany >= 10);

    // On screen the used columns are darker than the free grey, and say how many blocks they hold.
    const auto map = show(plan, kWidth + 2);
    map->setTop(root);
    QCOMPARE(map->mapLayout().width, kWidth);
    const QImage image = map->grab().toImage();
    const QRect area = map->mapRect();
    const QPoint used(area.left() + 5, area.bottom() - 3);
    const QPoint free(area.left() + kWidth - 5, area.bottom() - 3);
    QVERIFY(image.pixelColor(used).lightness() < FreeSpaceColour().lightness() - 60);
    QVERIFY(image.pixelColor(used) != map->palette().color(QPalette::Window));
    QCOMPARE(image.pixelColor(free), FreeSpaceColour());
    const MapCell* column = map->mapLayout().bottomCellAt(5);
    QVERIFY(column && column->kind == MapCellKind::Shared);
    const QString details = map->detailsAt(used);
    QVERIFY2(details.contains(QString::number(column->blocks)) &&
                 details.contains(QString::number(column->allocated)),
             qPrintable(details));
}

void TestPlanMap::clickSelectsTheBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("A /25") << QStringLiteral("A");
    QTest::newRow("B /26") << QStringLiteral("B");
    QTest::newRow("C /27") << QStringLiteral("C");
}

void TestPlanMap::clickSelectsTheBlock()
{
    QFETCH(QString, name);
    const Plan plan = Planned("192.168.0.0/24", {{"A", 100}, {"B", 50}, {"C", 20}});
    const auto map = show(plan, 402);
    QSignalSpy clicked(map.get(), &PlanMap::blockClicked);
    const MapCell* cell = CellLabelled(map->mapLayout(), name);
    QVERIFY(cell);
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, Centre(*map, *cell));
    QCOMPARE(clicked.size(), 1);
    const BlockId expected = plan.findByName(name.toStdString()).front();
    QCOMPARE(clicked.front().front().value<BlockId>(), expected);
    QCOMPARE(map->selected(), expected);
    QVERIFY(map->detailsAt(Centre(*map, *cell)).contains(name));
    // The selected block is outlined in the selection's colour.
    const QImage image = map->grab().toImage();
    QCOMPARE(image.pixelColor(map->mapRect().left() + cell->left + 2, Centre(*map, *cell).y()),
             map->palette().color(QPalette::Highlight));
}

void TestPlanMap::zoomInAndOut()
{
    const Sites s = MakeSites();
    const auto map = show(s.plan, 402);
    QSignalSpy tops(map.get(), &PlanMap::topChanged);
    auto crumbs = [&map] {
        QStringList texts;
        for (QToolButton* crumb : map->findChildren<QToolButton*>(QStringLiteral("planMapCrumb")))
            texts << crumb->text();
        return texts;
    };
    auto doubleClick = [&map](const QString& label) {
        const MapCell* cell = CellLabelled(map->mapLayout(), label);
        QVERIFY(cell);
        QTest::mouseDClick(map.get(), Qt::LeftButton, {}, Centre(*map, *cell));
    };
    QCOMPARE(crumbs(), QStringList{QString::fromUtf8("全部网络")});

    // A leaf is no place to zoom into.
    doubleClick(QStringLiteral("office"));
    QCOMPARE(map->top(), kNoBlock);
    doubleClick(QStringLiteral("site"));
    QCOMPARE(map->top(), s.site);
    doubleClick(QStringLiteral("building"));
    QCOMPARE(map->top(), s.building);
    QCOMPARE(tops.size(), 2);
    QCOMPARE(tops.back().front().value<BlockId>(), s.building);
    QCOMPARE(crumbs(), (QStringList{QString::fromUtf8("全部网络"), QStringLiteral("10.0.0.0/16"),
                                    QStringLiteral("site"), QStringLiteral("building")}));
    // The building fills the map: its office is half of it.
    QCOMPARE(CellLabelled(map->mapLayout(), QStringLiteral("office"))->width, 200);

    // The root's crumb, then the keyboard, back out.
    map->findChildren<QToolButton*>(QStringLiteral("planMapCrumb")).at(1)->click();
    QCOMPARE(map->top(), s.root);
    map->setTop(s.building);
    map->setFocus();
    QTest::keyClick(map.get(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(map->top(), s.site);
    QTest::keyClick(map.get(), Qt::Key_Backspace);
    QCOMPARE(map->top(), s.root);
    QTest::keyClick(map.get(), Qt::Key_Backspace);
    QCOMPARE(map->top(), kNoBlock);
    QCOMPARE(tops.back().front().value<BlockId>(), kNoBlock);
}

// After an edit the map reads the plan again, and keeps the block in view by its network.
void TestPlanMap::editsAreReadAgain()
{
    Sites s = MakeSites();
    const auto map = show(s.plan, 402);
    map->setTop(s.building);
    map->setSelected(s.office);
    QSignalSpy tops(map.get(), &PlanMap::topChanged);

    s.plan.setTags(s.office, Named("desk"));
    map->planChanged();
    QCOMPARE(map->top(), s.building);
    QVERIFY(CellLabelled(map->mapLayout(), QStringLiteral("desk")));
    QCOMPARE(tops.size(), 0);

    // The site joined whole: the building is gone, so the map shows every root again, and the
    // site is now an allocated block of its own.
    s.plan.prune(s.site);
    map->planChanged();
    QCOMPARE(map->top(), kNoBlock);
    QCOMPARE(map->selected(), kNoBlock);
    QCOMPARE(tops.size(), 1);
    const MapCell* site = CellLabelled(map->mapLayout(), QStringLiteral("site"));
    QVERIFY(site);
    QCOMPARE(site->kind, MapCellKind::Allocated);
    QCOMPARE(map->findChildren<QToolButton*>(QStringLiteral("planMapCrumb")).size(), 1);
}

void TestPlanMap::picturesAreWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Names too narrow for their /64s are listed in the legend instead.
    const Plan plan = Planned("2001:db8::/48", {{"lab-north", 100}, {"lab-south", 100}});
    const QString png = dir.filePath(QStringLiteral("map.png"));
    const QString svg = dir.filePath(QStringLiteral("map.SVG"));
    QCOMPARE(ImageFormatForPath(svg), ImageFormat::Svg);
    QCOMPARE(ImageFormatForPath(png), ImageFormat::Png);
    QString error;
    QVERIFY2(WritePlanMapImage(plan, kNoBlock, png, ImageFormat::Png, &error), qPrintable(error));
    QVERIFY2(WritePlanMapImage(plan, kNoBlock, svg, ImageFormat::Svg, &error), qPrintable(error));

    const QImage picture(png);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 800);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString title = PlanMapTitle(plan, kNoBlock, QDate::currentDate());
    QVERIFY(title.contains(QStringLiteral("2001:db8::/48")));
    QVERIFY(title.contains(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY2(text.contains(QStringLiteral("<svg")) && text.contains(title), qPrintable(title));
    QVERIFY(text.contains(QStringLiteral("lab-north")) &&
            text.contains(QStringLiteral("lab-south")));

    // A folder that is not there is refused with a reason, and nothing is left behind.
    const QString nowhere = dir.filePath(QStringLiteral("missing/map.png"));
    QVERIFY(!WritePlanMapImage(plan, kNoBlock, nowhere, ImageFormat::Png, &error));
    QVERIFY(error.contains(nowhere));
    QVERIFY(!QFile::exists(nowhere));
}

QTEST_MAIN(TestPlanMap)
#include "tst_planmap.moc"
