/*
 * Tests SubnetListView on its own with a FakeClipboard that records what a copy writes and how
 * often it is written. Each test gets a fresh view and clipboard from init, shown at 201x233 and
 * active, so Ctrl shortcuts sent with QTest::keyClick reach the view. The tests select rows by
 * mouse, drag or keys, copy with Ctrl+C, and compare the clipboard with text built by Lines. They
 * cover the eight-row list and the 4194304-row list, including select-all, scrolling to the end,
 * resizing and replacing the list.
 */
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "FakeServices.h"
#include "SubnetListView.h"

using namespace quorvel;
using quorvel::testing::FakeClipboard;

namespace {

QString Lines(std::initializer_list<int> lastOctets)
{
    QString text;
    for (int octet : lastOctets)
        text += QStringLiteral("192.168.1.%1\r\n").arg(octet);
    return text;
}

// 192.168.1.0/27 in 8 subnets: line i ends in 32 * i.
SubnetList EightSubnets()
{
    return SubnetList("192", "168", "1", 8, 3);
}

SubnetList ClassAList()
{
    return SubnetList("10", "0", "0", 24, 22);
}

} // namespace

// The subnet list box on its own, at the size it has in the main window.
class TestSubnetListView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textHasCrLfAfterEveryLine();
    void mouseSelection_data();
    void mouseSelection();
    void dragSelectsARange();
    void keyboardSelection_data();
    void keyboardSelection();
    void copyWithoutSelectionLeavesTheClipboard();
    void selectAllCopiesFourMillionLines();
    void staysAtTheEndUntilTheUserScrolls();
    void newListStartsAtTheTop();

private:
    void clickRow(std::size_t row, Qt::KeyboardModifiers modifiers = {});
    std::vector<std::size_t> selectedRows() const;

    FakeClipboard m_clipboard;
    std::unique_ptr<SubnetListView> m_view;
};

void TestSubnetListView::init()
{
    // A new clipboard is needed so that the text and the call count left by an earlier test cannot
    // satisfy this one's checks.
    m_clipboard = FakeClipboard();
    m_view = std::make_unique<SubnetListView>(&m_clipboard);
    // The row counts, page steps and visible-row arithmetic in the scrolling tests all depend on
    // this height.
    m_view->resize(201, 233);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
}

void TestSubnetListView::cleanup()
{
    // The view holds a pointer to m_clipboard, so it is destroyed here, before init assigns a new
    // clipboard over the old one.
    m_view.reset();
}

void TestSubnetListView::clickRow(std::size_t row, Qt::KeyboardModifiers modifiers)
{
    // Clicks the centre of the row's visual rect on the viewport, so the row must already be
    // scrolled into view for the click to land on it.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                      m_view->visualRect(row).center());
}

std::vector<std::size_t> TestSubnetListView::selectedRows() const
{
    std::vector<std::size_t> rows;
    // Asks isSelected for every row, so on the large list this takes millions of calls.
    for (std::size_t row = 0; row < m_view->rowCount(); ++row) {
        if (m_view->isSelected(row))
            rows.push_back(row);
    }
    return rows;
}

void TestSubnetListView::textHasCrLfAfterEveryLine()
{
    // Before any list is set, the view yields an empty text rather than a lone CRLF.
    QCOMPARE(m_view->text(), QString());
    m_view->setList(EightSubnets());
    QCOMPARE(m_view->text(), Lines({0, 32, 64, 96, 128, 160, 192, 224}));
    m_view->clear();
    QCOMPARE(m_view->rowCount(), 0u);
    QCOMPARE(m_view->text(), QString());
}

// Each step is a click on a row with the given modifiers.
using Clicks = QList<QPair<int, int>>; // row, Qt::KeyboardModifiers

void TestSubnetListView::mouseSelection_data()
{
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<QString>("copied");

    // The modifiers are kept as int so that shift | ctrl can be stored in a Clicks pair;
    // mouseSelection casts them back.
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // A plain click replaces the selection, so only row 3 (3 * 32 = 96) is copied.
    QTest::newRow("one row") << Clicks{{1, none}, {3, none}} << Lines({96});
    QTest::newRow("shift extends from the anchor")
        << Clicks{{2, none}, {4, shift}} << Lines({64, 96, 128});
    QTest::newRow("shift upwards") << Clicks{{5, none}, {3, shift}} << Lines({96, 128, 160});
    // Rows 2 to 4 come from the shift click, ctrl on 6 adds it, and ctrl on 3 removes it, which
    // leaves rows 2, 4 and 6, that is 64, 128 and 192.
    QTest::newRow("ctrl adds and removes rows")
        << Clicks{{2, none}, {4, shift}, {6, ctrl}, {3, ctrl}} << Lines({64, 128, 192});
    // The ctrl click on 5 adds row 5 and makes it the anchor, and ctrl+shift on 7 adds 5 to 7
    // without dropping row 0.
    QTest::newRow("ctrl+shift adds a range")
        << Clicks{{0, none}, {5, ctrl}, {7, shift | ctrl}} << Lines({0, 160, 192, 224});
}

void TestSubnetListView::mouseSelection()
{
    QFETCH(Clicks, clicks);
    QFETCH(QString, copied);

    m_view->setList(EightSubnets());
    for (const auto& [row, modifiers] : clicks)
        clickRow(static_cast<std::size_t>(row), Qt::KeyboardModifiers(modifiers));
    // The copy goes through the view's own Ctrl+C handling, which lets the clipboard and
    // selectedText be checked against the same text.
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(m_clipboard.text, copied);
    QCOMPARE(m_view->selectedText(), copied);
    // Whatever the modifiers were, the current row is the row clicked last.
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(clicks.last().first));
}

void TestSubnetListView::dragSelectsARange()
{
    m_view->setList(EightSubnets());
    QWidget* viewport = m_view->viewport();
    // Pressing on row 5 and moving up to row 1 selects rows 1 to 5, the same range as a press on 1
    // and a drag to 5.
    QTest::mousePress(viewport, Qt::LeftButton, {}, m_view->visualRect(5).center());
    QTest::mouseMove(viewport, m_view->visualRect(3).center());
    QTest::mouseMove(viewport, m_view->visualRect(1).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, m_view->visualRect(1).center());
    QCOMPARE(m_view->selectedText(), Lines({32, 64, 96, 128, 160}));

    // Dragging past the end of the list stops at its last row.
    QTest::mousePress(viewport, Qt::LeftButton, {}, m_view->visualRect(6).center());
    // This point near the bottom of the viewport is expected to lie below the last row, so the
    // drag from row 6 is clamped to row 7.
    QTest::mouseMove(viewport, QPoint(10, viewport->height() - 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 2));
    QCOMPARE(m_view->selectedText(), Lines({192, 224}));
}

// Each step is a key with modifiers, after a click on row 3.
using Keys = QList<QPair<int, int>>; // Qt::Key, Qt::KeyboardModifiers

void TestSubnetListView::keyboardSelection_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("current");

    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // Every row starts from a click on row 3, so a plain Down selects only row 4 (128).
    QTest::newRow("down moves the selection") << Keys{{Qt::Key_Down, none}} << Lines({128}) << 4;
    // Two shift+Down presses from anchor 3 select rows 3 to 5 and leave row 5 current.
    QTest::newRow("shift+down extends")
        << Keys{{Qt::Key_Down, shift}, {Qt::Key_Down, shift}} << Lines({96, 128, 160}) << 5;
    QTest::newRow("shift+up extends upwards") << Keys{{Qt::Key_Up, shift}} << Lines({64, 96}) << 2;
    QTest::newRow("home") << Keys{{Qt::Key_Home, none}} << Lines({0}) << 0;
    QTest::newRow("shift+end") << Keys{{Qt::Key_End, shift}} << Lines({96, 128, 160, 192, 224})
                               << 7;
    QTest::newRow("up stops at the first row")
        << Keys{{Qt::Key_Home, none}, {Qt::Key_Up, none}} << Lines({0}) << 0;
    QTest::newRow("down stops at the last row")
        << Keys{{Qt::Key_End, none}, {Qt::Key_Down, none}} << Lines({224}) << 7;
    // Ctrl+Down moves only the focus row, to 4 and then 5, and keeps row 3 selected; Ctrl+Space
    // then adds row 5.
    QTest::newRow("ctrl moves the focus row, ctrl+space picks it")
        << Keys{{Qt::Key_Down, ctrl}, {Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}}
        << Lines({96, 160}) << 5;
    // The test expects one page at this height to reach past row 7, so shift+PageDown from row 3
    // stops at the last row.
    QTest::newRow("page down") << Keys{{Qt::Key_PageDown, shift}} << Lines({96, 128, 160, 192, 224})
                               << 7;
}

void TestSubnetListView::keyboardSelection()
{
    QFETCH(Keys, keys);
    QFETCH(QString, copied);
    QFETCH(int, current);

    m_view->setList(EightSubnets());
    // The click makes row 3 both the selection and the anchor for every key sequence.
    clickRow(3);
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(m_view.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(m_clipboard.text, copied);
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(current));
}

void TestSubnetListView::copyWithoutSelectionLeavesTheClipboard()
{
    m_view->setList(EightSubnets());
    // A list with nothing selected must not write to the clipboard at all, not even an empty
    // string.
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_clipboard.calls, 0);

    m_view->clear();
    // Ctrl+A on an empty list selects nothing, so the copy that follows still leaves the clipboard
    // untouched.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_clipboard.calls, 0);
}

void TestSubnetListView::selectAllCopiesFourMillionLines()
{
    m_view->setList(ClassAList());
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_view->selectedCount(), std::size_t{4194304});
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);

    const QString& text = m_clipboard.text;
    // Matching textSize() character for character shows that the copy is the list's whole text and
    // not a truncated part of it.
    QCOMPARE(text.size(), static_cast<qsizetype>(ClassAList().textSize()));
    QVERIFY(text.startsWith(QStringLiteral("10.0.0.0\r\n10.0.0.4\r\n")));
    QVERIFY(text.endsWith(QStringLiteral("10.255.255.248\r\n10.255.255.252\r\n")));
    // One CRLF per row: 4194304 rows give 4194304 line ends.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 4194304);
}

void TestSubnetListView::staysAtTheEndUntilTheUserScrolls()
{
    // The index of the last of the 4194304 rows.
    const std::size_t last = 4194303;
    auto lastRowShown = [this, last] {
        // True only when the last row's whole rect, and not just a part of it, lies inside the
        // viewport.
        return m_view->viewport()->rect().contains(m_view->visualRect(last));
    };
    m_view->setList(ClassAList());
    m_view->scrollToEnd();
    QVERIFY(lastRowShown());
    // The last row sits on the bottom visible line; with N rows visible the first visible row is
    // 4194304 - N.
    QCOMPARE(m_view->firstVisibleRow(), last + 1 - m_view->visibleRowCount());
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(last));
    QCOMPARE(m_view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // A box that changes size keeps showing the end, as a text box with its caret there would.
    m_view->resize(201, 120);
    // Polled, because the view can move its rows back to the end only after it has handled the
    // resize.
    QTRY_VERIFY(lastRowShown());
    m_view->resize(201, 300);
    QTRY_VERIFY(lastRowShown());

    // Once the user scrolls, the rows stay where the user put them.
    m_view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The top row after scrolling up one page, which the next resize must not change.
    const std::size_t top = m_view->firstVisibleRow();
    QVERIFY(!lastRowShown());
    m_view->resize(201, 200);
    // After the user has scrolled, a resize no longer pulls the view back to the end.
    QTRY_COMPARE(m_view->firstVisibleRow(), top);

    // The row under the mouse is the one drawn there, also far down the list.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(top + 2).center());
    // The current row must be the row drawn under the click, two rows below top, even millions of
    // rows into the list.
    QCOMPARE(m_view->currentRow(), std::optional<std::size_t>(top + 2));
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    // The copied text is exactly that one line from the list, followed by CRLF.
    QCOMPARE(m_clipboard.text,
             QString::fromStdString(ClassAList().line(top + 2)) + QStringLiteral("\r\n"));
}

void TestSubnetListView::newListStartsAtTheTop()
{
    m_view->setList(ClassAList());
    m_view->scrollToEnd();
    // Select-all plus a scroll to the end gives setList some state that it must discard.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);

    m_view->setList(EightSubnets());
    QCOMPARE(m_view->firstVisibleRow(), 0u);
    QCOMPARE(m_view->selectedCount(), 0u);
    // The new eight-row list is expected to fit without scrolling, so the scroll range collapses
    // to zero.
    QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
}

// Creates the application object that the widgets need and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(TestSubnetListView)
#include "tst_mainwindow_subnetlist.moc"
