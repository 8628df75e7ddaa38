// The subnet list as a screen reader sees it: a list of rows with their text and state.
#include <QAccessible>
#include <QtTest>

#include <memory>

#include "FakeServices.h"
#include "SubnetListAccessible.h"
#include "SubnetListView.h"

using namespace quorvel;
using quorvel::testing::FakeClipboard;

// init shows a fresh view over a fake clipboard and waits for it to be active, and cleanup
// destroys it, so each test queries a view of its own.
class TestSubnetListAccessible : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsAreChildrenWithTheirText_data();
    void rowsAreChildrenWithTheirText();
    void rowsAreMadeOnlyWhenAskedFor();
    void stateFollowsSelectionAndFocus();

private:
    // The interface comes from Qt's accessibility cache, which keeps ownership of it, so it is not
    // deleted here.
    QAccessibleInterface* list() const
    {
        return QAccessible::queryAccessibleInterface(m_view.get());
    }

    FakeClipboard m_clipboard;
    std::unique_ptr<SubnetListView> m_view;
};

void TestSubnetListAccessible::init()
{
    m_view = std::make_unique<SubnetListView>(&m_clipboard);
    m_view->resize(201, 233);
    m_view->show();
    // Waiting for activation lets focus and key clicks reach the view in the later tests.
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
}

void TestSubnetListAccessible::cleanup()
{
    m_view.reset();
}

void TestSubnetListAccessible::rowsAreChildrenWithTheirText_data()
{
    QTest::addColumn<int>("classHostBits");
    QTest::addColumn<int>("subnetBits");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("asked");

    QTest::newRow("class C, 8 subnets") << 8 << 3 << 8 << QList<int>{0, 3, 7};
    // 22 subnet bits give 1 << 22 = 4194304 rows, so index 4194303 is the very last row.
    QTest::newRow("class A, 2^22 subnets") << 24 << 22 << (1 << 22) << QList<int>{0, 1, 4194303};
    // Zero subnet bits still give one row.
    QTest::newRow("one subnet") << 16 << 0 << 1 << QList<int>{0};
}

void TestSubnetListAccessible::rowsAreChildrenWithTheirText()
{
    QFETCH(int, classHostBits);
    QFETCH(int, subnetBits);
    QFETCH(int, rows);
    QFETCH(QList<int>, asked);

    m_view->setList(SubnetList("10", "20", "30", classHostBits, subnetBits));
    QAccessibleInterface* iface = list();
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->childCount(), rows);
    QCOMPARE(static_cast<std::size_t>(rows), m_view->rowCount());
    for (const int row : asked) {
        QAccessibleInterface* child = iface->child(row);
        QVERIFY(child);
        QCOMPARE(child->role(), QAccessible::ListItem);
        QCOMPARE(child->text(QAccessible::Name), m_view->rowText(static_cast<std::size_t>(row)));
        QVERIFY(!child->text(QAccessible::Name).isEmpty());
        QCOMPARE(iface->indexOfChild(child), row);
        QCOMPARE(child->parent(), iface);
    }
    // An index one past the end and a negative index both give nullptr rather than an invalid row.
    QCOMPARE(iface->child(rows), nullptr);
    QCOMPARE(iface->child(-1), nullptr);

    // Text is the list's own line, as copied.
    const QString line = iface->child(asked.last())->text(QAccessible::Name);
    m_view->selectRow(static_cast<std::size_t>(asked.last()));
    // The copied line ends in CRLF, so the accessible name must equal the line without its line
    // end.
    QCOMPARE(m_view->selectedText(), line + QStringLiteral("\r\n"));
}

void TestSubnetListAccessible::rowsAreMadeOnlyWhenAskedFor()
{
    m_view->setList(SubnetList("10", "0", "0", 24, 22));
    auto* iface = dynamic_cast<SubnetListAccessible*>(list());
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 1 << 22);
    // Nothing made for the four million rows but what a reader may have been told of.
    const int made = iface->rowsMade();
    // Before any request, at most one row interface may exist.
    QVERIFY(made <= 1);
    QAccessibleInterface* row = iface->child(123456);
    // Asking twice returns the same interface, which is registered under a unique id, so exactly
    // one more row has been made.
    QCOMPARE(iface->child(123456), row);
    QCOMPARE(QAccessible::accessibleInterface(QAccessible::uniqueId(row)), row);
    QCOMPARE(iface->rowsMade(), made + 1);

    // A row under a point of the screen is the row drawn there.
    m_view->selectRow(2);
    // childAt takes screen coordinates, so the centre of row 3 is mapped from the viewport to
    // global coordinates.
    const QPoint middle = m_view->viewport()->mapToGlobal(m_view->visualRect(3).center());
    QAccessibleInterface* at = iface->childAt(middle.x(), middle.y());
    QVERIFY(at);
    QCOMPARE(iface->indexOfChild(at), 3);
    QVERIFY(at->rect().contains(middle));

    // A new, shorter list: a row past its end is no longer valid.
    m_view->setList(SubnetList("192", "168", "1", 8, 3));
    // After the switch to the 8-row list, row 123456 still exists as an object but is invalid and
    // gives empty text.
    QVERIFY(!row->isValid());
    QCOMPARE(row->text(QAccessible::Name), QString());
    QCOMPARE(iface->childCount(), 8);
}

void TestSubnetListAccessible::stateFollowsSelectionAndFocus()
{
    m_view->setList(SubnetList("192", "168", "1", 8, 3));
    m_view->setFocus();
    QTRY_VERIFY(m_view->hasFocus());
    QAccessibleInterface* iface = list();
    QVERIFY(iface->state().multiSelectable);
    QTest::keyClick(m_view.get(), Qt::Key_Down);
    // Down moves to row 1, and Shift+Down extends the selection to row 2 and moves focus there.
    QTest::keyClick(m_view.get(), Qt::Key_Down, Qt::ShiftModifier);

    for (int row = 0; row < 8; ++row) {
        const QAccessible::State state = iface->child(row)->state();
        QCOMPARE(bool(state.selected), row == 1 || row == 2);
        QCOMPARE(bool(state.focused), row == 2);
        QVERIFY(state.selectable);
    }
    QCOMPARE(iface->focusChild(), iface->child(2));

    // Scrolled out of sight, a row is offscreen.
    m_view->setList(SubnetList("10", "0", "0", 24, 22));
    // In the 4194304-row list, row 0 is in sight, while row 1000 lies far below the 233-pixel-high
    // view.
    QVERIFY(!iface->child(0)->state().offscreen);
    QVERIFY(iface->child(1000)->state().offscreen);
}

QTEST_MAIN(TestSubnetListAccessible)
#include "tst_subnetlist_accessible.moc"
