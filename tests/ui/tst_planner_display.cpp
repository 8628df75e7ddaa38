// What the planning window shows and hands out: the wording, size and colour of its refusals, the
// rows and words of copy and save, and the split table's columns at the window's first size.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include "common/BackgroundJob.h"
#include "FakeServices.h"
#include "PlannerWindow.h"
#include "PlannerWindowFixture.h"
#include "SplitTab.h"
#include "SplitTableModel.h"
#include "SplitTableView.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

using namespace quorvel;
using namespace quorvel::planner;
using quorvel::testing::Child;
using quorvel::testing::FakeServices;

namespace {

// Focus comes first so the key events reach this field. Select-all then Delete empties it, and the
// text is then typed key by key, so the field sees the same events a user's typing would send.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// WCAG 2.x relative luminance and contrast ratio, written out here so that the window's own
// arithmetic is checked rather than repeated.
double Luminance(const QColor& c)
{
    // Turns one sRGB channel in 0..1 into linear light. For example, 0.5 becomes ((0.5 + 0.055) /
    // 1.055)^2.4, which is about 0.214. Values at or below 0.03928 are only divided by 12.92.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white gives a luminance of 1 and black gives 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Puts the lighter luminance on top, so the order of the arguments does not matter. The result
// runs from 1:1 up to 21:1. For white against black it is (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(const QColor& a, const QColor& b)
{
    const double x = Luminance(a);
    const double y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Takes the first six-digit hex colour that follows "color:" in the widget's style sheet. With no
// match the capture is empty and the QColor is invalid. The tests read that as "no colour of its
// own".
QColor StyleColour(const QWidget* widget)
{
    const QRegularExpression colour(QStringLiteral("color:\\s*(#[0-9a-fA-F]{6})"));
    return QColor(colour.match(widget->styleSheet()).captured(1));
}

// Returns the cells of one line of tab-separated text. A line past the end gives an empty string,
// which splits into a single empty cell.
QStringList Tsv(const QString& text, int line)
{
    return text.split(QLatin1Char('\n')).value(line).split(QLatin1Char('\t'));
}

} // namespace

// Every test works on a window opened by the fixture before it and closed after it. The fixture
// also supplies m_window and m_fakes, whose clipboard and dialogs the tests read.
class TestPlannerDisplay : public QObject, private quorvel::testing::PlannerWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyRefusalTellsTheExactCountInTheFieldsRed();
    void prefixRefusal_data();
    void prefixRefusal();
    void copyAndCsvCarryTheWindowsWords();
    void coloursReachAaContrast_data();
    void coloursReachAaContrast();
    void ipv6SplitKeepsEveryColumnInSight();

private:
    void showTab(const char* name);
    void split(const QString& network, int mode, const QString& value);
};

void TestPlannerDisplay::initTestCase()
{
    // Runs once before all tests. If it fails, Qt Test runs none of the test functions.
    QVERIFY(isolate("tst_planner_display"));
}

void TestPlannerDisplay::init()
{
    // Runs before each test function and each data row, so every row starts from a newly opened
    // window.
    QVERIFY(openWindow());
}

void TestPlannerDisplay::cleanup()
{
    closeWindow();
}

void TestPlannerDisplay::showTab(const char* name)
{
    // Finds the page by its object name and makes it the current tab.
    m_window->tabs()->setCurrentWidget(Child<QWidget>(m_window.get(), name));
}

void TestPlannerDisplay::split(const QString& network, int mode, const QString& value)
{
    // Fills the network, picks the mode by its index in the combo box, types the value and presses
    // Return in the value field. Return is what submits the split.
    showTab("splitTab");
    TypeInto(Child<QLineEdit>(m_window.get(), "splitNetwork"), network);
    Child<QComboBox>(m_window.get(), "splitMode")->setCurrentIndex(mode);
    auto* box = Child<QLineEdit>(m_window.get(), "splitValue");
    TypeInto(box, value);
    QTest::keyClick(box, Qt::Key_Return);
}

void TestPlannerDisplay::copyRefusalTellsTheExactCountInTheFieldsRed()
{
    // A field's refusal first, to have its red to compare with.
    split(QStringLiteral("2001:db8::/32"), 1, QStringLiteral("x"));
    // "x" is not a number, so the value field shows its own message. Its colour becomes the
    // reference for the copy refusal below.
    auto* fieldMessage = Child<QLabel>(m_window.get(), "splitValueMessage");
    QVERIFY(fieldMessage->isVisible());
    const QColor fieldRed = StyleColour(fieldMessage);
    QVERIFY(fieldRed.isValid());

    // Splitting a /32 into /96s gives 2^(96-32) = 2^64 subnets, which is 18446744073709551616.
    // That is one more than a 64-bit unsigned value can hold.
    split(QStringLiteral("2001:db8::/32"), 1, QStringLiteral("96"));
    auto* tab = Child<SplitTab>(m_window.get(), "splitTab");
    QCOMPARE(tab->model()->total(), uint128{1} << 64);
    // Remembers how many times the fake clipboard was written, so the test can prove the refused
    // copy wrote nothing.
    const int calls = m_fakes->clipboard.calls;
    // Space on a push button presses it, the same as a click.
    QTest::keyClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::Key_Space);
    QCOMPARE(m_fakes->clipboard.calls, calls);
    auto* status = Child<QLabel>(m_window.get(), "plannerStatus");
    QVERIFY2(status->text().contains(QStringLiteral("18446744073709551616")),
             qPrintable(status->text()));
    // The copy refusal must use exactly the red of the field's message.
    QCOMPARE(StyleColour(status), fieldRed);
    // The table showing more or fewer rows (the window resized, or the status line taking a
    // line of its height) is the same result: what was said of it stays.
    const QString said = status->text();
    const int rowsInSight = tab->view()->visibleRows();
    // Takes 120 px off the height. The table then shows fewer rows, but the status text must stay
    // as it was.
    m_window->resize(m_window->width(), m_window->height() - 120);
    // Polled, because the layout follows the resize through events.
    QTRY_VERIFY(tab->view()->visibleRows() < rowsInSight);
    QCOMPARE(status->text(), said);

    // News that is not a refusal goes back to the window's own colour.
    split(QStringLiteral("192.0.2.0/24"), 1, QStringLiteral("26"));
    QTest::keyClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::Key_Space);
    QCOMPARE(status->text(), QStringLiteral("已复制 4 行。"));
    // An invalid colour means the status line no longer sets a colour of its own in its style
    // sheet.
    QVERIFY(!StyleColour(status).isValid());
}

void TestPlannerDisplay::prefixRefusal_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("said");
    // The rows cover both bounds in both families. The bounds are the network's own prefix and the
    // family's width: 24..32 for the IPv4 /24 and 32..128 for the IPv6 /32.
    QTest::newRow("IPv4 longer than 32") << "10.0.0.0/24"
                                         << "33"
                                         << "子网前缀应在 24 到 32 之间";
    QTest::newRow("IPv4 shorter than the network") << "10.0.0.0/24"
                                                   << "8"
                                                   << "子网前缀应在 24 到 32 之间";
    QTest::newRow("IPv6 longer than 128") << "2001:db8::/32"
                                          << "129"
                                          << "子网前缀应在 32 到 128 之间";
    // Twenty digits is far beyond an int, yet the refusal must read the same as for 129.
    QTest::newRow("IPv6 far too long") << "2001:db8::/32"
                                       << "99999999999999999999"
                                       << "子网前缀应在 32 到 128 之间";
    QTest::newRow("IPv6 shorter than the network") << "2001:db8::/32"
                                                   << "16"
                                                   << "子网前缀应在 32 到 128 之间";
}

// One wording for a subnet prefix out of range in either family and either direction, and a
// message no taller than its line: the table moves down by that line only.
void TestPlannerDisplay::prefixRefusal()
{
    QFETCH(QString, network);
    QFETCH(QString, prefix);
    QFETCH(QString, said);
    auto* tab = Child<SplitTab>(m_window.get(), "splitTab");
    // A valid split first: 26 for the /24 and 64 for the /32. This hides the message and gives the
    // table a resting position to measure from.
    split(network, 1, QString::number(network.endsWith(QStringLiteral("/24")) ? 26 : 64));
    auto* message = Child<QLabel>(m_window.get(), "splitValueMessage");
    QVERIFY(!message->isVisible());
    QWidget* table = tab->view();
    // The table's top, taken in the tab's coordinates so that moving the window does not count.
    const int tableTop = table->mapTo(tab, QPoint()).y();

    split(network, 1, prefix);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QString::fromUtf8(said.toUtf8()));
    // Polled, because the table moves only after the layout has reacted to the message appearing.
    QTRY_VERIFY(table->mapTo(tab, QPoint()).y() != tableTop);
    const int line = message->fontMetrics().lineSpacing();
    // Allows 4 px over the font's line spacing, so a message that wraps onto a second line fails.
    QVERIFY2(message->height() <= line + 4,
             qPrintable(QStringLiteral("%1 px for a line of %2").arg(message->height()).arg(line)));
    const int moved = table->mapTo(tab, QPoint()).y() - tableTop;
    // The table may move by the message's height, plus the layout's vertical spacing above and
    // below it, plus 2 px of slack.
    QVERIFY2(moved <= message->height() +
                          2 * tab->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) + 2,
             qPrintable(QStringLiteral("moved %1 px").arg(moved)));
}

void TestPlannerDisplay::copyAndCsvCarryTheWindowsWords()
{
    showTab("infoTab");
    auto* input = Child<QLineEdit>(m_window.get(), "infoInput");
    TypeInto(input, QStringLiteral("10.1.2.3/8"));
    QTest::keyClick(input, Qt::Key_Return);
    const QString shown = Child<QLabel>(m_window.get(), "info_kind")->text();
    QVERIFY2(shown.contains(QStringLiteral("RFC 1918")), qPrintable(shown));

    QTest::keyClick(Child<QPushButton>(m_window.get(), "plannerCopy"), Qt::Key_Space);
    const QStringList header = Tsv(m_fakes->clipboard.text, 0);
    const QStringList row = Tsv(m_fakes->clipboard.text, 1);
    // The column is found by the window's own heading. The same index is then used for the CSV.
    const qsizetype use = header.indexOf(QString::fromUtf8("用途"));
    QVERIFY(use >= 0);
    QCOMPARE(row.value(use), shown);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.csv"));
    // Queues the path the fake file dialog will return, so Ctrl+S writes straight to the temporary
    // directory.
    m_fakes->dialogs.fileAnswers.push_back(path);
    QTest::keyClick(input, Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved rows are read as separated by CR LF.
    const QStringList csv = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Field names as the command-line tool has them; the cells as the window shows them.
    const QStringList fields = csv.value(0).split(QLatin1Char(','));
    QCOMPARE(fields.value(use), QStringLiteral("kind"));
    // Apart from the header, the CSV row must match the clipboard row cell for cell.
    QCOMPARE(csv.value(1).split(QLatin1Char(',')), row);
}

void TestPlannerDisplay::coloursReachAaContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

// Network and host bits, free VLSM rows and refusals, each at least 4.5:1 against both the
// window and the base colour of the palette in use.
void TestPlannerDisplay::coloursReachAaContrast()
{
    QFETCH(bool, dark);
    // Kept so the palette in use before the test can be put back.
    const QPalette before = QApplication::palette();
    if (dark) {
        QPalette palette = before;
        // Dark window and base colours with white text. Every colour collected below must read
        // against these.
        palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(palette);
        // Lets the widgets receive the palette change before anything is drawn or measured.
        QCoreApplication::processEvents();
    }
    // Taken after the dark palette may have been set, and still used after the palette is restored
    // below.
    const QPalette palette = QApplication::palette();
    QList<QPair<QString, QColor>> colours;

    showTab("infoTab");
    auto* input = Child<QLineEdit>(m_window.get(), "infoInput");
    // A /26 has 26 network bits and 6 host bits, so the bit string has two coloured parts.
    TypeInto(input, QStringLiteral("192.168.1.77/26"));
    QTest::keyClick(input, Qt::Key_Return);
    const QString bits = Child<QLabel>(m_window.get(), "infoBits")->text();
    const QRegularExpression span(QStringLiteral("color:\\s*(#[0-9a-fA-F]{6})"));
    auto it = span.globalMatch(bits);
    int spans = 0;
    while (it.hasNext()) {
        colours.append({QStringLiteral("bits"), QColor(it.next().captured(1))});
        ++spans;
    }
    QCOMPARE(spans, 2); // network part, host part

    showTab("vlsmTab");
    auto* vlsm = Child<VlsmTab>(m_window.get(), "vlsmTab");
    // A single requirement of 10 hosts in a /24 leaves unallocated space, which appears as the
    // last row of the result.
    vlsm->pasteText(QStringLiteral("a 10\n"));
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    TypeInto(network, QStringLiteral("192.0.2.0/24"));
    QTest::keyClick(network, Qt::Key_Return);
    // Waits for the background computation before reading its result.
    QTRY_VERIFY(!vlsm->job()->isRunning());
    const QAbstractItemModel* result = vlsm->result();
    QVERIFY(result->rowCount() > 1);
    const QVariant free = result->index(result->rowCount() - 1, 0).data(Qt::ForegroundRole);
    QVERIFY(free.canConvert<QColor>());
    colours.append({QStringLiteral("free row"), free.value<QColor>()});

    // Mode 0 with "x" puts up the value field's refusal, whose colour is added last.
    split(QStringLiteral("10.0.0.0/8"), 0, QStringLiteral("x"));
    colours.append({QStringLiteral("refusal"),
                    StyleColour(Child<QLabel>(m_window.get(), "splitValueMessage"))});

    // Restored before any check. A failing QVERIFY returns at once, and the dark palette would
    // otherwise stay for the tests that follow.
    QApplication::setPalette(before);
    for (const auto& [what, colour] : colours) {
        QVERIFY2(colour.isValid(), qPrintable(what));
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
            // Each colour is checked against both the window and the base colour, because it may
            // be drawn on either.
            const double ratio = Contrast(colour, palette.color(role));
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1 %2 on %3: %4:1")
                                    .arg(what, colour.name(), palette.color(role).name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
}

// A /32 in /64s: every column in sight at the window's first size, long addresses elided in
// their middle; once there is room, every column as wide as its texts.
void TestPlannerDisplay::ipv6SplitKeepsEveryColumnInSight()
{
    // A /32 split into /64s gives 2^32 rows, and its addresses are the longest an IPv6 split
    // shows.
    split(QStringLiteral("2001:db8::/32"), 1, QStringLiteral("64"));
    auto* tab = Child<SplitTab>(m_window.get(), "splitTab");
    QTableView* table = tab->view()->table();
    // Long addresses lose their middle rather than their end when a column is too narrow.
    QCOMPARE(table->textElideMode(), Qt::ElideMiddle);
    const int columns = SplitTableModel::ColumnCount;
    // A column counts as in sight when it is not hidden, its left edge is inside the viewport, and
    // it is at least as wide as "8888". Nothing may be left to scroll sideways.
    auto allInSight = [&] {
        for (int c = 0; c < columns; ++c)
            if (table->isColumnHidden(c) || table->columnViewportPosition(c) < 0 ||
                table->columnViewportPosition(c) + std::min(table->columnWidth(c), 1) >
                    table->viewport()->width() ||
                table->columnWidth(c) <
                    table->fontMetrics().horizontalAdvance(QStringLiteral("8888")))
                return false;
        return table->horizontalScrollBar()->maximum() == 0;
    };
    QVERIFY2(allInSight(), qPrintable(QStringLiteral("window %1 px wide").arg(m_window->width())));

    const std::optional<SplitPlan>& plan = tab->model()->plan();
    QVERIFY(plan);
    // The last row has index 2^32 - 1. Its last host has every bit from the 33rd onwards set.
    const QStringList last = SplitTableModel::DisplayCells(*plan, tab->model()->total() - 1);
    QCOMPARE(last.value(SplitTableModel::LastHost),
             QStringLiteral("2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"));
    // Numbers are never cut, however narrow the window.
    for (const int c : {int(SplitTableModel::Number), int(SplitTableModel::Hosts)})
        QVERIFY2(table->columnWidth(c) >= table->fontMetrics().horizontalAdvance(last.value(c)),
                 qPrintable(last.value(c)));
    m_window->resize(4000, m_window->height());
    // Polled, because the new size may reach the window only after events.
    QTRY_COMPARE(m_window->width(), 4000);
    QTRY_VERIFY(allInSight());
    // With room to spare, every column must be as wide as the last row's text in it.
    for (int c = 0; c < columns; ++c)
        QVERIFY2(table->columnWidth(c) >= table->fontMetrics().horizontalAdvance(last.value(c)),
                 qPrintable(last.value(c)));
}

// Creates the application object and runs every private slot of the class as a test.
QTEST_MAIN(TestPlannerDisplay)
#include "tst_planner_display.moc"
