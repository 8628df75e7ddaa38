/*
 * Checks how text pasted from the clipboard into the main window and the mask converter is spread
 * over their rows of number boxes. Each test presets boxes from a "name=value" list, focuses one
 * box, puts text on the clipboard and pastes through PasteInto by one of three routes. It then
 * compares the named boxes and the name of the focused widget. The fake services record dialog
 * boxes, and that record must stay empty, so no paste may raise a message.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MaskConverterWindow.h"
#include "WidgetProbes.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

// Returns true only once both the platform and QApplication see the window as active; the hasFocus
// checks that follow it depend on this.
bool WaitActive(QWidget* window)
{
    // The platform window turns active before the widgets learn of it.
    return QTest::qWaitForWindowActive(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The three ways a user pastes: the paste key, its older spelling, and the box's context menu.
enum class Via { CtrlV, ShiftInsert, Menu };

// QVERIFY inside this void helper leaves only the helper on failure, so each caller checks
// QTest::currentTestFailed before going on.
void PasteInto(QLineEdit* box, Via via)
{
    switch (via) {
    case Via::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case Via::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Via::Menu: {
        // Sends a synthetic mouse context-menu event at the box's centre, then waits for the popup
        // it opens to become the active popup widget.
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor([&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        // Guarded pointer, so that a menu deleted as it closes still counts as closed in the final
        // wait.
        QPointer<QMenu> open(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Matches by prefix against the translated label, so any text after the label does not
            // stop the match; the last matching item wins.
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        QVERIFY2(paste, "the box's menu has no paste item");
        // A disabled item would ignore the click and the paste would silently not happen.
        QVERIFY(paste->isEnabled());
        // The item's geometry is in the menu's own coordinates, matching the widget the click is
        // sent to.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY(!open || !open->isVisible());
        return;
    }
    }
}

} // namespace

// Registers Via so it can be a data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Via)

class TestPaste : public QObject {
    Q_OBJECT

private slots:
    void mainWindowRows_data();
    void mainWindowRows();
    void pastedAddressAndPrefixThenEnterRunsReverse();
    void maskConverterDecimalRow_data();
    void maskConverterDecimalRow();
};

// "preset" and "after" are comma-separated "box=text" lists; an empty text in "after" means that
// box must stay empty.
void TestPaste::mainWindowRows_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focus");

    auto row = [](const char* name, const char* preset, const char* box, const char* clipboard,
                  Via via, const char* after, const char* focus) {
        QTest::newRow(name) << QString::fromLatin1(preset) << QString::fromLatin1(box)
                            << QString::fromLatin1(clipboard) << via << QString::fromLatin1(after)
                            << QString::fromLatin1(focus);
    };
    // The planner keeps the network octets of a host address; Text3's third digit moves on to
    // the count, as typing 200 would.
    row("host address into the planner", "", "Text2", "172.16.200.9", Via::CtrlV,
        "Text1=172,Text2=16,Text3=200,Text4=0,Text5=", "Text5");
    row("three octets by the menu", "Text1=1,Text2=2,Text3=3", "Text1", "192.168.1", Via::Menu,
        "Text1=192,Text2=168,Text3=1", "Text3");
    // Surrounding space and the newline are trimmed and the /8 is ignored, so only the three
    // planner octets fill and the count box Text5 stays empty.
    row("prefix dropped in the planner", "", "Text3", " 10.0.0.0/8\n", Via::ShiftInsert,
        "Text1=10,Text2=0,Text3=0,Text5=", "Text3");
    // A /19 gives 8+8+3 mask bits, so the third mask octet is 11100000 = 224.
    row("address and prefix fill both reverse rows", "", "Text15", "172.16.200.9/19", Via::CtrlV,
        "Text13=172,Text14=16,Text15=200,Text16=9,Text17=255,Text18=255,Text19=224,Text20=0",
        "Text20");
    // A full mask was pasted, so focus leaves the boxes for the button Command8.
    row("address and mask pasted into the mask row", "", "Text18", "192.168.1.77/255.255.255.192",
        Via::Menu,
        "Text13=192,Text14=168,Text15=1,Text16=77,Text17=255,Text18=255,Text19=255,Text20=192",
        "Command8");
    row("mask alone fills the mask row only", "Text13=10,Text14=1", "Text17", "255.255.255.0",
        Via::CtrlV, "Text13=10,Text14=1,Text15=,Text17=255,Text18=255,Text19=255,Text20=0",
        "Text20");
    row("address alone fills the address row only", "Text17=255", "Text16", "10.1.2.3",
        Via::ShiftInsert, "Text13=10,Text14=1,Text15=2,Text16=3,Text17=255,Text18=", "Text16");
    // Anything else is pasted as it always was: whole, unfiltered, into the one box.
    row("not an address", "Text2=5", "Text1", "172.16", Via::CtrlV, "Text1=172.16,Text2=5",
        "Text2");
    row("not an address by the menu", "", "Text14", "1.2.3.4.5", Via::Menu,
        "Text13=,Text14=1.2.3.4.5,Text15=", "Text15");
    // 300 is above 255, so the text is not an address and is pasted whole.
    row("out of range", "", "Text13", "10.1.2.300", Via::CtrlV,
        "Text13=10.1.2.300,Text14=", "Text14");
    row("count box is no octet row", "", "Text5", "192.168.1", Via::CtrlV, "Text1=,Text5=192.168.1",
        "Text5");
}

void TestPaste::mainWindowRows()
{
    QFETCH(QString, preset);
    QFETCH(QString, box);
    QFETCH(QString, clipboard);
    QFETCH(Via, via);
    QFETCH(QString, after);
    QFETCH(QString, focus);

    FakeServices fakes;
    MainWindow form(fakes.services());
    form.show();
    QVERIFY(WaitActive(&form));
    // Presets go in before the focus is set, so the paste sees them as existing content.
    for (const auto& [name, text] : Pairs(preset))
        form.findChild<QLineEdit*>(name)->setText(text);
    QLineEdit* target = form.findChild<QLineEdit*>(box);
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(target->hasFocus());

    QApplication::clipboard()->setText(clipboard);
    PasteInto(target, via);
    // Stops here when PasteInto failed, since comparing boxes after a paste that never happened
    // would add misleading failures.
    if (QTest::currentTestFailed())
        return;
    for (const auto& [name, text] : Pairs(after))
        QCOMPARE(form.findChild<QLineEdit*>(name)->text(), text);
    // Retried, because the move of focus may arrive after the paste returns.
    QTRY_COMPARE(FocusName(), focus);
    QVERIFY(fakes.dialogs.boxes.isEmpty());
}

// The pasted plan is ready to run: the mask's last octet has moved the focus to 计算.
void TestPaste::pastedAddressAndPrefixThenEnterRunsReverse()
{
    FakeServices fakes;
    MainWindow form(fakes.services());
    form.show();
    QVERIFY(WaitActive(&form));
    form.reverseAddress1Edit->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("192.168.1.77/26"));
    PasteInto(form.reverseAddress1Edit, Via::CtrlV);
    // Focus is on Command8, so the Return that follows acts on that button.
    QCOMPARE(FocusName(), QStringLiteral("Command8"));
    Press(Qt::Key_Return);
    QCOMPARE(form.subnetCountEdit->text(), QStringLiteral("4"));
    QCOMPARE(form.maskEdit->text(), QStringLiteral("255.255.255.192"));
    QCOMPARE(form.reverseAddress4Edit->text(), QStringLiteral("0"));
    QVERIFY(fakes.dialogs.boxes.isEmpty());
}

// An empty "prefix" means the conversion is not checked, because the pasted text is not a mask.
void TestPaste::maskConverterDecimalRow_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("mask by key") << "255.255.255.192" << Via::CtrlV
                                 << "Text1=255,Text2=255,Text3=255,Text4=192"
                                 << "Command1"
                                 << "26";
    QTest::newRow("mask by menu") << "255.255.0.0" << Via::Menu
                                  << "Text1=255,Text2=255,Text3=0,Text4=0"
                                  << "Text4"
                                  << "16";
    QTest::newRow("not a mask") << "255.255" << Via::CtrlV << "Text1=,Text2=,Text3=255.255,Text4="
                                << "Text4"
                                << "";
}

void TestPaste::maskConverterDecimalRow()
{
    QFETCH(QString, clipboard);
    QFETCH(Via, via);
    QFETCH(QString, after);
    QFETCH(QString, focus);
    QFETCH(QString, prefix);

    FakeServices fakes;
    MainWindow main(fakes.services());
    main.show();
    QVERIFY(WaitActive(&main));
    // Clicking the converter option opens the converter window that the main window then hands
    // back.
    QTest::mouseClick(main.maskConverterOption, Qt::LeftButton);
    QPointer<MaskConverterWindow> form = main.converterWindow();
    QVERIFY(form);
    // Declared after "main", so it is destroyed first and deletes the converter window before the
    // main window goes.
    const std::unique_ptr<MaskConverterWindow, void (*)(MaskConverterWindow*)> closeFirst(
        form.data(), [](MaskConverterWindow* f) { delete f; });
    // The converter must be the active window before the focus check on its box.
    QVERIFY(WaitActive(form));
    QLineEdit* target = form->findChild<QLineEdit*>(QStringLiteral("Text3"));
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(target->hasFocus());

    QApplication::clipboard()->setText(clipboard);
    PasteInto(target, via);
    if (QTest::currentTestFailed())
        return;
    for (const auto& [name, text] : Pairs(after))
        QCOMPARE(form->findChild<QLineEdit*>(name)->text(), text);
    QTRY_COMPARE(FocusName(), focus);

    if (prefix.isEmpty())
        return;
    // Runs the conversion and reads the prefix it writes to Text18.
    form->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Text18"))->text(), prefix);
}

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
