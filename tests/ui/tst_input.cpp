/*
 * Drives the main window with real key strokes and mouse clicks, and checks where the focus goes,
 * what each box keeps and which button, if any, gets clicked. Each test builds a fresh Window,
 * which shows the form on fake services and waits until it is really active. prepare then fills
 * boxes by name and places the focus. Later strokes go to whatever holds the focus at that moment,
 * so the window's own focus moves steer where the next stroke lands. ClickCounter spies on every
 * listed push button from the point it is made, so only clicks caused by the test's strokes count.
 * Messages the window would show are recorded by the fake dialogs, and the tests read them there.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "Messages.h"
#include "WidgetProbes.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

// The main window on the screen and active, as a user meets it.
struct Window {
    // The MainWindow is built from fakes.services(); this works because fakes is declared first
    // and so is constructed first.
    Window() : form(std::make_unique<MainWindow>(fakes.services()))
    {
        form->show();
        // show and activateWindow only request activation. ready is false if either wait times
        // out, and every test checks it before pressing anything.
        form->activateWindow();
        // The platform window turns active before the widgets learn of it.
        ready = QTest::qWaitForWindowActive(form.get()) &&
                QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); });
    }
    // Returns null when no QLineEdit has that object name. Names are the form's own, such as Text1
    // or Text13.
    QLineEdit* box(const QString& name) const { return form->findChild<QLineEdit*>(name); }
    // Fills boxes from code (their change reactions run), then puts the focus on one of them.
    bool prepare(const QString& preset, const QString& start)
    {
        // The preset is written as the rows write it, e.g. "Text1=10,Text2=16". Each setText runs
        // the box's change reactions, so a full octet may already move the focus before setFocus
        // below puts it on start.
        for (const auto& [name, text] : Pairs(preset))
            box(name)->setText(text);
        QWidget* target = form->findChild<QWidget*>(start);
        target->setFocus(Qt::OtherFocusReason);
        // False when start cannot take the focus, for instance a box disabled in the current mode.
        // Callers QVERIFY this, so the test stops before any key is pressed.
        return target->hasFocus();
    }
    // Types one character at a time into whatever has the focus, as a user does.
    void type(const QString& text)
    {
        // Each character goes to the focus widget of that moment. After "192" fills Text1 and the
        // window moves on to Text2, the next digit lands in Text2.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    // Declared before form, so it is constructed before the window that uses its services and
    // destroyed after it, since members die in reverse order.
    FakeServices fakes;
    std::unique_ptr<MainWindow> form;
    bool ready = false;
};

// The window's ten push buttons. ClickCounter spies on each one, and focusedButtonClicksOnEnter
// makes two rows per button.
const char* const ButtonNames[] = {"Command1", "Command2", "Command3", "Command4",  "Command5",
                                   "Command6", "Command7", "Command8", "Command11", "Command12"};

// Counts the clicks of every push button of the window.
struct ClickCounter {
    // Make it after prepare, so clicks caused by setup are not counted.
    explicit ClickCounter(QWidget* window)
    {
        for (const char* name : ButtonNames) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
            // QSignalSpy cannot be copied, so each spy is held by a unique_ptr and stays in place
            // while the vector grows.
            spies.emplace_back(name, std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        }
    }
    // "Command1" when only that one was clicked, once; "" when none was.
    QString clicked() const
    {
        QStringList names;
        // Adds one entry per recorded click, in ButtonNames order. Two clicks of Command1 give
        // "Command1,Command1", so comparing with a single name also catches a doubled click.
        for (const auto& [name, spy] : spies) {
            for (qsizetype i = 0; i < spy->count(); ++i)
                names << QString::fromLatin1(name);
        }
        // An empty list joins to an empty string, which compares equal to the QString() the
        // no-click checks expect.
        return names.join(u',');
    }
    std::vector<std::pair<const char*, std::unique_ptr<QSignalSpy>>> spies;
};

} // namespace

// Every slot builds its own Window, so no row inherits the focus, texts or recorded messages
// another row left behind.
class TestInput : public QObject {
    Q_OBJECT

private slots:
    void opensWithFocusOnText1();
    void keyMoves_data();
    void keyMoves();
    void backspaceSelectsFromCaret_data();
    void backspaceSelectsFromCaret();
    void filters_data();
    void filters();
    void pasteAndEditingKeysAreNotFiltered();
    void autoMoves_data();
    void autoMoves();
    void codeSetTextMovesOn();
    void countHintAndZero_data();
    void countHintAndZero();
    void clearShowsHint();
    void enter_data();
    void enter();
    void focusedButtonClicksOnEnter_data();
    void focusedButtonClicksOnEnter();
    void thirdMaskDigitThenEnterRunsReverse();
    void reverseCopyMovesFocus();
    void tabOrder();
};

void TestInput::opensWithFocusOnText1()
{
    Window w;
    QVERIFY(w.ready);
    QCOMPARE(FocusName(), QStringLiteral("Text1"));
    // Hidden at the start even though the count box is empty; the hint appears only after clear or
    // after the count is emptied.
    QVERIFY(w.form->enterCountHint->isHidden());
}

// One key stroke in a box: where the focus goes and what every named box holds afterwards.
void TestInput::keyMoves_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("after");

    // Keys and modifiers are kept as int so the data columns can carry them; keyMoves casts them
    // back to Qt types.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    auto row = [](const char* name, const char* preset, const char* start, Qt::Key key, int mods,
                  const char* focus, const char* after) {
        // The after string names only the boxes a row checks. "Text2=" demands that Text2 stayed
        // empty, so the period or arrow moved the focus without being typed into the next box.
        QTest::newRow(name) << QString::fromLatin1(preset) << QString::fromLatin1(start) << int(key)
                            << mods << QString::fromLatin1(focus) << QString::fromLatin1(after);
    };
    // The planner's address row and count box.
    row("Text1 Right", "Text1=10", "Text1", Qt::Key_Right, none, "Text2", "Text1=10,Text2=");
    row("Text1 period", "Text1=10", "Text1", Qt::Key_Period, none, "Text2", "Text1=10,Text2=");
    // Shift with the period key arrives as Key_Greater and steps on like a plain period. The
    // keypad point in the next row neither moves nor types.
    row("Text1 shift period", "Text1=10", "Text1", Qt::Key_Greater, shift, "Text2",
        "Text1=10,Text2=");
    row("Text1 keypad point", "Text1=10", "Text1", Qt::Key_Period, keypad, "Text1", "Text1=10");
    // Ctrl+Right still moves to Text2; the after string checks only that Text1 kept its text.
    row("Text1 Ctrl+Right", "Text1=10", "Text1", Qt::Key_Right, int(Qt::ControlModifier), "Text2",
        "Text1=10");
    row("Text1 Left", "Text1=10", "Text1", Qt::Key_Left, none, "Text1", "Text1=10");
    row("Text1 Up", "", "Text1", Qt::Key_Up, none, "Text1", "Text1=");
    row("Text1 Down", "", "Text1", Qt::Key_Down, none, "Text5", "Text1=");
    row("Text2 Left", "Text2=1", "Text2", Qt::Key_Left, none, "Text1", "Text2=1");
    row("Text2 Right", "", "Text2", Qt::Key_Right, none, "Text3", "");
    row("Text2 Down", "", "Text2", Qt::Key_Down, none, "Text5", "");
    row("Text3 Right", "", "Text3", Qt::Key_Right, none, "Text5", "");
    row("Text3 period", "Text3=1", "Text3", Qt::Key_Period, none, "Text5", "Text3=1,Text5=");
    row("Text3 Left", "", "Text3", Qt::Key_Left, none, "Text2", "");
    row("Text3 Down", "", "Text3", Qt::Key_Down, none, "Text5", "");
    row("Text5 Left", "", "Text5", Qt::Key_Left, none, "Text3", "");
    row("Text5 Up", "", "Text5", Qt::Key_Up, none, "Text1", "");
    // The count box ends the planner's chain: Right, period and Down all leave the focus and its
    // digits where they are.
    row("Text5 Right", "Text5=4", "Text5", Qt::Key_Right, none, "Text5", "Text5=4");
    row("Text5 period", "Text5=4", "Text5", Qt::Key_Period, none, "Text5", "Text5=4");
    row("Text5 Down", "", "Text5", Qt::Key_Down, none, "Text5", "");
    // Backspace: steps back only out of an empty box, and deletes nothing where it lands.
    row("Text2 Backspace empty", "Text1=192", "Text2", Qt::Key_Backspace, none, "Text1",
        "Text1=192,Text2=");
    row("Text3 Backspace empty", "Text2=16", "Text3", Qt::Key_Backspace, none, "Text2",
        "Text2=16,Text3=");
    // With text in the box, Backspace deletes as usual and stays put: "12" becomes "1".
    row("Text3 Backspace filled", "Text2=16,Text3=12", "Text3", Qt::Key_Backspace, none, "Text3",
        "Text2=16,Text3=1");
    row("Text5 Backspace empty", "Text3=1", "Text5", Qt::Key_Backspace, none, "Text3", "Text3=1");
    // Text1 has no box before it, so Backspace on it empty does nothing; Text13 behaves the same
    // way below.
    row("Text1 Backspace empty", "", "Text1", Qt::Key_Backspace, none, "Text1", "Text1=");
    // The reverse panel: one chain through address and mask, rows switched by Up and Down.
    row("Text13 Left", "", "Text13", Qt::Key_Left, none, "Text13", "");
    row("Text13 Right", "", "Text13", Qt::Key_Right, none, "Text14", "");
    row("Text13 Down", "", "Text13", Qt::Key_Down, none, "Text17", "");
    row("Text13 Backspace empty", "", "Text13", Qt::Key_Backspace, none, "Text13", "");
    row("Text14 Down", "", "Text14", Qt::Key_Down, none, "Text18", "");
    row("Text15 Left", "", "Text15", Qt::Key_Left, none, "Text14", "");
    row("Text15 Down", "", "Text15", Qt::Key_Down, none, "Text19", "");
    row("Text16 Right", "", "Text16", Qt::Key_Right, none, "Text17", "");
    // The chain runs from the last address box straight into the first mask box, so a period after
    // Text16 moves to Text17.
    row("Text16 period", "Text16=1", "Text16", Qt::Key_Period, none, "Text17", "Text16=1,Text17=");
    row("Text16 Down", "", "Text16", Qt::Key_Down, none, "Text20", "");
    row("Text16 Up", "", "Text16", Qt::Key_Up, none, "Text16", "");
    row("Text17 Left", "", "Text17", Qt::Key_Left, none, "Text16", "");
    row("Text17 Up", "", "Text17", Qt::Key_Up, none, "Text13", "");
    // Text17 heads the mask row. Down stays put there, while Up goes back to the address box above
    // it, Text13.
    row("Text17 Down", "", "Text17", Qt::Key_Down, none, "Text17", "");
    row("Text17 Backspace empty", "Text16=25", "Text17", Qt::Key_Backspace, none, "Text16",
        "Text16=25");
    row("Text18 Up", "", "Text18", Qt::Key_Up, none, "Text14", "");
    row("Text19 Right", "", "Text19", Qt::Key_Right, none, "Text20", "");
    // Text20 ends the chain: Right and period stay in it. Only a third digit moves on, to
    // Command8, as autoMoves checks.
    row("Text20 Right", "", "Text20", Qt::Key_Right, none, "Text20", "");
    row("Text20 period", "Text20=1", "Text20", Qt::Key_Period, none, "Text20", "Text20=1");
    row("Text20 Up", "", "Text20", Qt::Key_Up, none, "Text16", "");
    row("Text20 Backspace empty", "", "Text20", Qt::Key_Backspace, none, "Text19", "");
    // The number converter: Down only focuses "转换".
    row("Text23 Down", "Text23=12", "Text23", Qt::Key_Down, none, "Command12", "Text23=12");
    row("Text23 Left", "", "Text23", Qt::Key_Left, none, "Text23", "");
    row("Text23 period", "Text23=12", "Text23", Qt::Key_Period, none, "Text23", "Text23=12");
}

void TestInput::keyMoves()
{
    QFETCH(QString, preset);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, after);

    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare(preset, start));
    // Counts from here on. The last check demands that no stroke in any of these rows clicked a
    // button, not even Down on Text23.
    ClickCounter clicks(w.form.get());
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusName(), focus);
    for (const auto& [name, text] : Pairs(after))
        QCOMPARE(w.box(name)->text(), text);
    QCOMPARE(clicks.clicked(), QString());
}

// Back to the previous box: its text from the caret to the end is selected, the text kept.
void TestInput::backspaceSelectsFromCaret_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::newRow("caret at start") << 0 << "192";
    QTest::newRow("caret inside") << 1 << "92";
    QTest::newRow("caret at end") << 3 << "";
}

void TestInput::backspaceSelectsFromCaret()
{
    QFETCH(int, caret);
    QFETCH(QString, selected);

    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare("Text14=192", "Text14"));
    // The caret is placed while Text14 still has the focus, and moving to the next, empty box
    // keeps it there. Backspace from that box then selects Text14 from the caret onward: caret 1
    // selects "92".
    w.form->reverseAddress2Edit->setCursorPosition(caret);
    w.form->reverseAddress3Edit->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Backspace);
    QCOMPARE(FocusName(), QStringLiteral("Text14"));
    QCOMPARE(w.form->reverseAddress2Edit->text(), QStringLiteral("192"));
    QCOMPARE(w.form->reverseAddress2Edit->selectedText(), selected);
    // Typing now replaces what is selected, as the user who stepped back expects.
    w.type("7");
    // The result is left(caret) plus the typed digit. Caret 1 gives "17"; caret 3 selects nothing
    // and gives "1927".
    QCOMPARE(w.form->reverseAddress2Edit->text(),
             QString(QStringLiteral("192").left(caret) + u'7'));
}

// Whatever is typed, only the box's own characters get in. Sent to the box itself, so a full
// octet moving the focus on does not hide what the box kept.
void TestInput::filters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("binaryMode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Letters, spaces and signs are dropped one by one: "1a b-2,x+3" keeps only 1, 2 and 3.
    QTest::newRow("Text1") << "Text1" << false << "1a b-2,x+3"
                           << "123";
    QTest::newRow("Text2 letters only") << "Text2" << false << "abc XYZ"
                                        << "";
    QTest::newRow("Text5") << "Text5" << false << "1e5 "
                           << "15";
    QTest::newRow("Text13") << "Text13" << false << "2:5/5"
                            << "255";
    QTest::newRow("Text19") << "Text19" << false << "#2*4!"
                            << "24";
    // The point is dropped in this box as well, so "12.5e3 " keeps "1253".
    QTest::newRow("Text23 point") << "Text23" << false << "12.5e3 "
                                  << "1253";
    // In binary mode only 0 and 1 get in: "10291a0 1." keeps 1, 0, 1, 0, 1.
    QTest::newRow("Text24 bits") << "Text24" << true << "10291a0 1."
                                 << "10101";
}

void TestInput::filters()
{
    QFETCH(QString, box);
    QFETCH(bool, binaryMode);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    Window w;
    QVERIFY(w.ready);
    // The box must be enabled for the check below, so the binary option is clicked first for the
    // Text24 row.
    if (binaryMode)
        QTest::mouseClick(w.form->binaryOption, Qt::LeftButton);
    QLineEdit* edit = w.box(box);
    QVERIFY(edit->isEnabled());
    // keyClicks targets edit itself, not the focus widget, so every typed character reaches this
    // box even after a full octet has moved the focus away.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Dropping characters shows no message.
    QVERIFY(w.fakes.dialogs.boxes.isEmpty());
}

// The filters see typing only: pasting, Delete and Backspace keep their usual effect.
void TestInput::pasteAndEditingKeysAreNotFiltered()
{
    Window w;
    QVERIFY(w.ready);
    QLineEdit* box = w.form->reverseAddress1Edit;
    QVERIFY(w.prepare("Text13=12", "Text13"));
    // "12" with the caret at 0: Delete removes the 1. Then End and Backspace remove the 2, leaving
    // the box empty.
    box->setCursorPosition(0);
    Press(Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("2"));
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());

    // A pasted "a." keeps both characters, and its period does not move the focus the way a typed
    // one would.
    QApplication::clipboard()->setText(QStringLiteral("a."));
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("a."));
    QCOMPARE(FocusName(), QStringLiteral("Text13"));
    Press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("a."));
}

// Typing as a user does, the focus after each stroke.
void TestInput::autoMoves_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("focusAfterEach");
    QTest::addColumn<QString>("after");

    auto row = [](const char* name, const char* preset, const char* start, const char* typed,
                  const QStringList& focus, const char* after) {
        QTest::newRow(name) << QString::fromLatin1(preset) << QString::fromLatin1(start)
                            << QString::fromLatin1(typed) << focus << QString::fromLatin1(after);
    };
    // Trace: 1 and 9 stay in Text1, and 2 fills the octet and moves to Text2. 1, 6 and 8 do the
    // same into Text3. After the 1, the period moves to Text5, where the 5 lands.
    row("address and count", "", "Text1", "1921681.5",
        {"Text1", "Text1", "Text2", "Text2", "Text2", "Text3", "Text3", "Text5", "Text5"},
        "Text1=192,Text2=168,Text3=1,Text5=5");
    row("short octets with dots", "", "Text1", "10.0.8",
        {"Text1", "Text1", "Text2", "Text2", "Text3", "Text3"}, "Text1=10,Text2=0,Text3=8");
    // The preset fills Text1 and may move the focus, but prepare puts it back. A fourth digit is
    // still kept, giving "1923", and moves on again.
    row("fourth digit moves on again", "Text1=192", "Text1", "3", {"Text2"}, "Text1=1923");
    // The three periods step through the address boxes. The fourth period goes from Text16 into
    // the mask's Text17, and the third 5 there fills it and moves to Text18.
    row("reverse chain into the mask", "", "Text13", "10.1.2.3.255",
        {"Text13", "Text13", "Text14", "Text14", "Text15", "Text15", "Text16", "Text16", "Text17",
         "Text17", "Text17", "Text18"},
        "Text13=10,Text14=1,Text15=2,Text16=3,Text17=255");
    row("third mask digit focuses the button", "", "Text20", "224",
        {"Text20", "Text20", "Command8"}, "Text20=224");
    // The count takes a fourth digit and never moves on.
    row("count box never moves on", "", "Text5", "1024", {"Text5", "Text5", "Text5", "Text5"},
        "Text5=1024");
}

void TestInput::autoMoves()
{
    QFETCH(QString, preset);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, focusAfterEach);
    QFETCH(QString, after);

    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare(preset, start));
    // Catches a row whose focus list is out of step with its typed characters before the loop
    // indexes past it.
    QCOMPARE(typed.size(), focusAfterEach.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // One character at a time, so the focus can be read after each.
        w.type(typed.mid(i, 1));
        QCOMPARE(FocusName(), focusAfterEach[i]);
    }
    for (const auto& [name, text] : Pairs(after))
        QCOMPARE(w.box(name)->text(), text);
}

// Text written by code reacts like typed text.
void TestInput::codeSetTextMovesOn()
{
    Window w;
    QVERIFY(w.ready);
    // setText runs the same reaction as typing: three digits move the focus on, here from Text1 to
    // Text2.
    w.form->firstOctetEdit->setText(QStringLiteral("192"));
    QCOMPARE(FocusName(), QStringLiteral("Text2"));
    w.form->reverseMask1Edit->setText(QStringLiteral("25"));
    // Two digits are not a full octet, so the focus stays in Text2 even though another box was
    // written.
    QCOMPARE(FocusName(), QStringLiteral("Text2"));
    w.form->reverseMask1Edit->setText(QStringLiteral("255"));
    // "255" fills the first mask box, and the focus jumps from Text2 to the next mask box, Text18.
    QCOMPARE(FocusName(), QStringLiteral("Text18"));
    w.form->subnetCountEdit->setText(QStringLiteral("8"));
    QVERIFY(w.form->enterCountHint->isHidden());
    w.form->subnetCountEdit->clear();
    QVERIFY(w.form->enterCountHint->isVisible());
    // Emptying the count from code brings the hint back and puts the focus on the count box.
    QCOMPARE(FocusName(), QStringLiteral("Text5"));
}

// The count box: its hint while empty, and the count 0 refused as soon as it is typed.
void TestInput::countHintAndZero_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys"); // digits, and "<" for Backspace
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("refused");

    QTest::newRow("0 typed") << "" << 0 << "0"
                             << "" << true << true;
    QTest::newRow("05: 0 put in front of 5") << "Text5=5" << 0 << "0"
                                             << "05" << false << false;
    // Deleting the 1 of "100" leaves "00", which is not refused. A lone 0 is refused, as the next
    // row shows when "10" loses its 1.
    QTest::newRow("00 left from 100") << "Text5=100" << 1 << "<"
                                      << "00" << false << false;
    QTest::newRow("10 then 1 deleted") << "Text5=10" << 1 << "<"
                                       << "" << true << true;
    // Deleting the last digit shows the hint but no message.
    QTest::newRow("last digit deleted") << "Text5=7" << 1 << "<"
                                        << "" << true << false;
    QTest::newRow("digit after empty") << "Text5=7" << 1 << "<3"
                                       << "3" << false << false;
    QTest::newRow("60 refused nothing") << "" << 0 << "60"
                                        << "60" << false << false;
}

void TestInput::countHintAndZero()
{
    QFETCH(QString, preset);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, hint);
    QFETCH(bool, refused);

    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare(preset, "Text5"));
    // Set after prepare, whose setText leaves the caret at the end. The rows with caret 1
    // therefore delete the first digit.
    w.form->subnetCountEdit->setCursorPosition(caret);
    // While the box is up, the refused 0 still stands in the box.
    QString whileOpen;
    // Called by the fake while the message is up. Recording the box text then proves the refused 0
    // is removed only after the message has been shown.
    w.fakes.dialogs.whileOpen = [&](const ShownBox&) {
        whileOpen = w.form->subnetCountEdit->text();
    };
    for (QChar key : keys) {
        // '<' stands for Backspace; any other key is typed into the focused box.
        if (key == u'<')
            Press(Qt::Key_Backspace);
        else
            w.type(key);
    }
    QCOMPARE(w.form->subnetCountEdit->text(), text);
    QCOMPARE(w.form->enterCountHint->isVisible(), hint);
    QCOMPARE(FocusName(), QStringLiteral("Text5"));
    // A refused 0 shows exactly one message: count-zero text, error caption, exclamation icon, OK
    // button.
    if (refused) {
        QCOMPARE(w.fakes.dialogs.boxes.size(), 1);
        const ShownBox& box = w.fakes.dialogs.boxes.front();
        QCOMPARE(box.text, QString::fromUtf8(msg::CountZero));
        QCOMPARE(box.caption, QString::fromUtf8(msg::CaptionError));
        QCOMPARE(box.icon, DialogIcon::Exclamation);
        QCOMPARE(box.buttons, DialogButtons::Ok);
        QCOMPARE(whileOpen, QStringLiteral("0"));
    } else {
        QVERIFY(w.fakes.dialogs.boxes.isEmpty());
    }
}

void TestInput::clearShowsHint()
{
    Window w;
    QVERIFY(w.ready);
    // The focus starts in Text13, away from the count box, so its move to Text5 can only come from
    // clicking clear.
    QVERIFY(w.prepare("Text1=10,Text5=4", "Text13"));
    QVERIFY(w.form->enterCountHint->isHidden());
    QTest::mouseClick(w.form->clearButton, Qt::LeftButton);
    QVERIFY(w.form->enterCountHint->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("Text5"));
}

// Enter runs a command only where the window says so; elsewhere it does nothing, and no button
// of the window acts as a default button.
void TestInput::enter_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("binaryMode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("text");

    const int ret = Qt::Key_Return;
    const int enter = Qt::Key_Enter;
    // Enter is never inserted: the count box keeps "5" while Command1 is clicked.
    QTest::newRow("Text5") << "Text1=192,Text2=168,Text3=1,Text5=5"
                           << "Text5" << false << ret << "Command1"
                           << "5";
    QTest::newRow("Text5 keypad Enter") << "Text1=192,Text2=168,Text3=1,Text5=5"
                                        << "Text5" << false << enter << "Command1"
                                        << "5";
    QTest::newRow("Text23") << "Text23=12"
                            << "Text23" << false << ret << "Command12"
                            << "12";
    QTest::newRow("Text24") << "Text24=101"
                            << "Text24" << true << ret << "Command12"
                            << "101";
    // In an address box Enter clicks nothing, so no button acts as the default.
    QTest::newRow("Text1") << "Text1=19"
                           << "Text1" << false << ret << ""
                           << "19";
    QTest::newRow("Text3") << "Text3=1"
                           << "Text3" << false << enter << ""
                           << "1";
    QTest::newRow("Text13") << "Text13=10"
                            << "Text13" << false << ret << ""
                            << "10";
    QTest::newRow("Text20") << "Text20=0"
                            << "Text20" << false << ret << ""
                            << "0";
}

void TestInput::enter()
{
    QFETCH(QString, preset);
    QFETCH(QString, box);
    QFETCH(bool, binaryMode);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    QFETCH(QString, text);

    Window w;
    QVERIFY(w.ready);
    // Binary mode is set before prepare, so Text24 is enabled when prepare gives it the focus.
    if (binaryMode)
        QTest::mouseClick(w.form->binaryOption, Qt::LeftButton);
    QVERIFY(w.prepare(preset, box));
    ClickCounter clicks(w.form.get());
    // The counter watches every button, so a default button firing would show up as an extra name.
    Press(Qt::Key(key));
    QCOMPARE(clicks.clicked(), clicked);
    QCOMPARE(w.box(box)->text(), text);
}

void TestInput::focusedButtonClicksOnEnter_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Two rows per button, named like "Command1 Return". The keypad Enter row uses Command12
    // alone.
    for (const char* name : ButtonNames) {
        QTest::addRow("%s Return", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
        QTest::addRow("%s Space", name) << QString::fromLatin1(name) << int(Qt::Key_Space);
    }
    QTest::newRow("keypad Enter") << "Command12" << int(Qt::Key_Enter);
}

void TestInput::focusedButtonClicksOnEnter()
{
    QFETCH(QString, button);
    QFETCH(int, key);

    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare("", button));
    ClickCounter clicks(w.form.get());
    // The key goes to the button itself, and the result must be that button's name exactly once.
    QTest::keyClick(w.form->findChild<QPushButton*>(button), Qt::Key(key));
    QCOMPARE(clicks.clicked(), button);
}

void TestInput::thirdMaskDigitThenEnterRunsReverse()
{
    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare("", "Text20"));
    ClickCounter clicks(w.form.get());
    // The third digit moves the focus to Command8 without clicking it; only the Return that
    // follows clicks.
    w.type("192");
    QCOMPARE(FocusName(), QStringLiteral("Command8"));
    QCOMPARE(clicks.clicked(), QString());
    Press(Qt::Key_Return);
    QCOMPARE(clicks.clicked(), QStringLiteral("Command8"));
}

// The reverse calculation copies its octets into the planner's boxes; each full octet moves the
// focus on as if typed, so the last full one leaves it in the count box.
void TestInput::reverseCopyMovesFocus()
{
    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.prepare("Text13=10,Text14=100,Text15=200,Text16=0,Text17=255,Text18=255,Text19=0,"
                      "Text20=0",
                      "Text13"));
    w.form->enterCountHint->show(); // as left by an earlier clear; the copied count hides it
    // Copying writes the planner's boxes from code, so their change reactions move the focus along
    // the chain as typing would.
    QTest::mouseClick(w.form->reverseComputeButton, Qt::LeftButton);
    QCOMPARE(w.form->secondOctetEdit->text(), QStringLiteral("100"));
    QCOMPARE(w.form->thirdOctetEdit->text(), QStringLiteral("200"));
    // Only checked for being non-empty, since the copied count comes from the computation.
    QVERIFY(!w.form->subnetCountEdit->text().isEmpty());
    QCOMPARE(FocusName(), QStringLiteral("Text5"));
    QVERIFY(w.form->enterCountHint->isHidden());
}

// Tab walks the window in its set order, passing over what cannot take the focus now; Shift+Tab
// walks back.
void TestInput::tabOrder()
{
    Window w;
    QVERIFY(w.ready);
    const QStringList order = {
        "Text1",    "Text2",    "Text3",    "Text5",    "Command2", "Command1",  "Command4",
        "Command5", "Text13",   "Text14",   "Text15",   "Text16",   "Text17",    "Text18",
        "Text19",   "Text20",   "Command8", "Command7", "Text23",   "Command12", "Command11",
        "Text4",    "Text6",    "Text7",    "Text12",   "Text8",    "Text11",    "Text10",
        "Text9",    "Command3", "Option1",  "Option2",  "Text21",   "Text22",    "Text24",
        "Option3",  "Command6"};
    QStringList expected;
    // Keeps only the stops Tab can reach in the current mode, in the set order.
    for (const QString& name : order) {
        const QWidget* widget = w.form->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        // Hidden or disabled widgets are skipped, and so are those without Tab focus; which ones
        // are hidden depends on the window's current mode.
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // A group of option buttons is one stop, at its selected button.
        const auto* option = qobject_cast<const QRadioButton*>(widget);
        if (option && option->autoExclusive() && !option->isChecked())
            continue;
        expected << name;
    }
    // The planner's boxes and commands come first, whatever else may be skipped.
    QCOMPARE(expected.mid(0, 8), order.mid(0, 8));

    // The walk starts from the opening focus, which must be Text1 for visited to match, so it
    // takes one Tab fewer than there are stops.
    QStringList visited{FocusName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        visited << FocusName();
    }
    QCOMPARE(visited, expected);
    // Tab from the last stop wraps to Text1, and Shift+Tab wraps back. expected starts with the
    // eight stops checked above, so at(size() - 2) exists.
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Text1"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), expected.last());
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), expected.at(expected.size() - 2));
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
