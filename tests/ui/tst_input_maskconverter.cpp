/*
 * Drives the mask converter window with real mouse and key events on a MainWindow built over
 * FakeServices, and checks where the focus lands, what each text box keeps and which buttons fire.
 * Each test builds a Converter, which shows the main window, clicks its mask converter option,
 * waits until the converter is the application's active window and then picks the requested radio
 * row. Any failed wait returns early and leaves ready false, so every test checks ready before it
 * touches the form. Data-driven tests feed presets and typed text row by row and compare the
 * focused name after each stroke.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MaskConverterWindow.h"
#include "WidgetProbes.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

// The mask converter as the user opens it: from the main window's option, on the screen and
// active, in the row the test asks for.
struct Converter {
    // Each wait is a precondition for the next step: clicking the option before the main window is
    // active, or reading the focus before the converter is active, would act on the wrong window.
    // The default row is "Option1", the decimal row.
    explicit Converter(const char* option = "Option1") : main(fakes.services())
    {
        main.show();
        // The second wait does for the main window what the wait below does for the converter.
        if (!QTest::qWaitForWindowActive(&main) ||
            !QTest::qWaitFor([this] { return QApplication::activeWindow() == &main; }))
            return;
        // The converter is read back from main.converterWindow() after the click; a null result
        // ends setup with ready still false.
        QTest::mouseClick(main.maskConverterOption, Qt::LeftButton);
        form = main.converterWindow();
        if (!form || !QTest::qWaitForWindowActive(form))
            return;
        // The platform window turns active before the widgets learn of it.
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }))
            return;
        // Taken before the row click, so it records the focus the converter opened with;
        // opensWithFocusOnText1 checks it.
        openedOn = FocusName();
        // The row is not null-checked, so option must be the object name of an existing radio
        // button.
        auto* row = form->findChild<QRadioButton*>(QString::fromLatin1(option));
        if (!row->isChecked())
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2));
        ready = row->isChecked();
    }
    // Closed first: the main window's reaction to the converter going away must not outlive it.
    ~Converter() { delete form.data(); }
    // Returns null when no line edit has that name, and callers use the result without checking.
    QLineEdit* box(const QString& name) const { return form->findChild<QLineEdit*>(name); }
    // Each character goes to whatever widget holds the focus at that moment, so after a box passes
    // the focus on, the next character lands in the new focus widget. toLatin1 gives 0 for a
    // character outside Latin-1.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    // Declared before main because main is built from fakes.services(); members are destroyed in
    // reverse, so main goes before fakes, and the destructor body deletes form before either.
    FakeServices fakes;
    MainWindow main;
    // A QPointer becomes null if the converter is deleted elsewhere, and deleting null does
    // nothing.
    QPointer<MaskConverterWindow> form;
    QString openedOn;
    bool ready = false;
};

} // namespace

// Each slot builds its own Converter, so every test starts from a freshly opened window.
class TestInputMaskConverter : public QObject {
    Q_OBJECT

private slots:
    void opensWithFocusOnText1();
    void keys_data();
    void keys();
    void filters_data();
    void filters();
    void autoMoves_data();
    void autoMoves();
    void prefixThenEnterConverts();
    void lengthsCountCharacters();
    void tabThroughDecimalRow();
};

// Only the focus at opening is checked here; later tests move it themselves.
void TestInputMaskConverter::opensWithFocusOnText1()
{
    Converter c;
    QVERIFY(c.ready);
    QCOMPARE(c.openedOn, QStringLiteral("Text1"));
}

// One key stroke in the decimal row: where the focus goes, what the boxes hold, what is clicked.
void TestInputMaskConverter::keys_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("texts"); // Text1 to Text4, joined by "|"

    // Adds one row; key is stored as an int because the column is declared as int.
    auto row = [](const char* name, const char* preset, const char* start, Qt::Key key,
                  const char* focus, const char* texts) {
        QTest::newRow(name) << QString::fromLatin1(preset) << QString::fromLatin1(start) << int(key)
                            << QString::fromLatin1(focus) << QString::fromLatin1(texts);
    };
    // Right leaves Text1 for Text2 whatever its text; in the last box, Text4, Right stays put.
    row("Text1 Right", "25|||", "Text1", Qt::Key_Right, "Text2", "25|||");
    row("Text1 Left", "25|||", "Text1", Qt::Key_Left, "Text1", "25|||");
    row("Text1 period", "25|||", "Text1", Qt::Key_Period, "Text1", "25|||");
    // Backspace in an empty box goes back one box (Text2 to Text1, Text4 to Text3), except in
    // Text1, which has no box before it.
    row("Text1 Backspace empty", "|||", "Text1", Qt::Key_Backspace, "Text1", "|||");
    row("Text1 Enter", "25|||", "Text1", Qt::Key_Return, "Text1", "25|||");
    row("Text2 Left", "25|1||", "Text2", Qt::Key_Left, "Text1", "25|1||");
    row("Text2 Right", "|||", "Text2", Qt::Key_Right, "Text3", "|||");
    row("Text2 Up", "|||", "Text2", Qt::Key_Up, "Text2", "|||");
    row("Text2 Down", "|||", "Text2", Qt::Key_Down, "Text2", "|||");
    row("Text2 Backspace empty", "25|||", "Text2", Qt::Key_Backspace, "Text1", "25|||");
    // A box with text keeps the focus on Backspace and loses its last character: "25" becomes "2".
    row("Text3 Backspace filled", "25|25|25|", "Text3", Qt::Key_Backspace, "Text3", "25|25|2|");
    row("Text3 Right", "|||", "Text3", Qt::Key_Right, "Text4", "|||");
    row("Text4 Right", "|||0", "Text4", Qt::Key_Right, "Text4", "|||0");
    row("Text4 Backspace empty", "||25|", "Text4", Qt::Key_Backspace, "Text3", "||25|");
}

// Every box is preset, the start box is focused, one key is pressed, then the focus and all four
// texts are compared; no button may have been clicked.
void TestInputMaskConverter::keys()
{
    QFETCH(QString, preset);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QString, texts);

    Converter c;
    QVERIFY(c.ready);
    // The preset must hold exactly three separators: "|||" splits into four empty strings, and
    // fewer pieces would make presets[i] run past the end.
    const QStringList presets = preset.split(u'|');
    for (int i = 0; i < 4; ++i)
        c.box(QStringLiteral("Text%1").arg(i + 1))->setText(presets[i]);
    c.box(start)->setFocus(Qt::OtherFocusReason);
    QVERIFY(c.box(start)->hasFocus());
    // The spies are made before the key press so that any click it causes is counted.
    QSignalSpy convert(c.form->convertButton, &QPushButton::clicked);
    QSignalSpy clear(c.form->clearButton, &QPushButton::clicked);

    Press(Qt::Key(key));
    QCOMPARE(FocusName(), focus);
    QStringList after;
    for (int i = 0; i < 4; ++i)
        after << c.box(QStringLiteral("Text%1").arg(i + 1))->text();
    QCOMPARE(after.join(u'|'), texts);
    // Enter, Left and the other keys must not reach the convert or clear button from the decimal
    // boxes.
    QCOMPARE(convert.count() + clear.count(), 0);
}

// Typed straight into one box, so a full box moving the focus on does not hide what it kept.
void TestInputMaskConverter::filters_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("typed"); // "<" is Backspace
    QTest::addColumn<QString>("kept");

    // Letters, the period and the space are dropped: "2x5. 5" keeps only 2, 5 and 5.
    QTest::newRow("decimal") << "Option1"
                             << "Text2"
                             << ""
                             << "2x5. 5"
                             << "255";
    // "12" loses its 2 to Backspace, then 3 is added: "13".
    QTest::newRow("decimal Backspace") << "Option1"
                                       << "Text4"
                                       << "12"
                                       << "<3"
                                       << "13";
    // Only 0 and 1 are kept: 1, 0, 1, 1, 0 of "1021a1 .0" give "10110".
    QTest::newRow("binary digits") << "Option2"
                                   << "Text5"
                                   << ""
                                   << "1021a1 .0"
                                   << "10110";
    // Both Backspace strokes leave "101" as it is, so only the typed 1 is added: "1011".
    QTest::newRow("binary Backspace") << "Option2"
                                      << "Text7"
                                      << "101"
                                      << "<<1"
                                      << "1011";
    // The prefix box keeps every character typed, letters, period and space included.
    QTest::newRow("prefix anything") << "Option3"
                                     << "Text9"
                                     << ""
                                     << "-a. 2"
                                     << "-a. 2";
    QTest::newRow("prefix Backspace") << "Option3"
                                      << "Text9"
                                      << "24"
                                      << "<"
                                      << "2";
}

// The row is chosen first because the boxes of the other rows are not enabled; the edit is checked
// enabled before typing.
void TestInputMaskConverter::filters()
{
    QFETCH(QString, option);
    QFETCH(QString, box);
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    Converter c(qPrintable(option));
    QVERIFY(c.ready);
    QLineEdit* edit = c.box(box);
    QVERIFY(edit->isEnabled());
    // setText puts the cursor at the end, so Backspace removes the last preset character.
    edit->setText(preset);
    for (QChar ch : typed) {
        if (ch == u'<')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, ch.toLatin1());
    }
    QCOMPARE(edit->text(), kept);
}

// Typing as a user does, the focus after each stroke.
void TestInputMaskConverter::autoMoves_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("preset"); // a start box's text
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("focusAfterEach");

    // Each third digit moves the focus on: 2,5,5 end in Text2, 2,5,5 in Text3; the period stays in
    // Text3, and the last 0 is typed into Text4 after 2,5,5.
    QTest::newRow("decimal row") << "Option1"
                                 << ""
                                 << "Text1"
                                 << "255255.2550" << QStringList{"Text1", "Text1", "Text2", "Text2",
                                                                 "Text2", "Text3", "Text3", "Text3",
                                                                 "Text3", "Text4", "Text4"};
    // The third digit of the last octet moves the focus to the button, Command1.
    QTest::newRow("decimal last octet") << "Option1"
                                        << ""
                                        << "Text4"
                                        << "255" << QStringList{"Text4", "Text4", "Command1"};
    // Eight 1s fill Text5 and move the focus on with the eighth; the ninth stroke, 0, is typed
    // into Text6.
    QTest::newRow("binary moves at the eighth digit")
        << "Option2"
        << ""
        << "Text5"
        << "111111110" << QStringList{"Text5", "Text5", "Text5", "Text5", "Text5",
                                      "Text5", "Text5", "Text6", "Text6"};
    // A box already holding eight digits keeps the focus when one more is typed.
    QTest::newRow("binary ninth digit stays") << "Option2"
                                              << "11111111"
                                              << "Text5"
                                              << "0" << QStringList{"Text5"};
    // Text8 holds seven digits, so one more fills it and, as the last binary box, sends the focus
    // to Command1.
    QTest::newRow("binary last octet") << "Option2"
                                       << "1100000"
                                       << "Text8"
                                       << "0" << QStringList{"Command1"};
    QTest::newRow("prefix") << "Option3"
                            << ""
                            << "Text9"
                            << "24" << QStringList{"Text9", "Command1"};
    // Any two characters fill the prefix box, not only digits.
    QTest::newRow("prefix non-digits") << "Option3"
                                       << ""
                                       << "Text9"
                                       << "a." << QStringList{"Text9", "Command1"};
}

// Each stroke goes through Converter::type, so it lands wherever the previous one left the focus,
// as it would for a user.
void TestInputMaskConverter::autoMoves()
{
    QFETCH(QString, option);
    QFETCH(QString, preset);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, focusAfterEach);

    Converter c(qPrintable(option));
    QVERIFY(c.ready);
    c.box(start)->setText(preset);
    c.box(start)->setFocus(Qt::OtherFocusReason);
    QVERIFY(c.box(start)->hasFocus());
    // The strings must match stroke for stroke, or focusAfterEach[i] would be read out of range.
    QCOMPARE(typed.size(), focusAfterEach.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        c.type(typed.mid(i, 1));
        QCOMPARE(FocusName(), focusAfterEach[i]);
    }
}

// Two prefix characters land the focus on "转换"; Enter there converts.
void TestInputMaskConverter::prefixThenEnterConverts()
{
    Converter c("Option3");
    QVERIFY(c.ready);
    c.form->prefixEdit->setFocus(Qt::OtherFocusReason);
    QSignalSpy convert(c.form->convertButton, &QPushButton::clicked);
    // The two characters fill the prefix box, which moves the focus to the convert button without
    // clicking it.
    c.type("20");
    QCOMPARE(FocusName(), QStringLiteral("Command1"));
    QCOMPARE(convert.count(), 0);
    Press(Qt::Key_Return);
    QCOMPARE(convert.count(), 1);
    // A prefix of 20 is 8 + 8 + 4 one bits, so the third octet of the mask is 11110000, 240.
    QCOMPARE(c.form->decimalOctet3Result->text(), QStringLiteral("240"));

    QSignalSpy clear(c.form->clearButton, &QPushButton::clicked);
    c.form->clearButton->setFocus(Qt::OtherFocusReason);
    // Key_Enter is tried here and Key_Return above, so both keys press a focused button; the clear
    // empties the result.
    Press(Qt::Key_Enter);
    QCOMPARE(clear.count(), 1);
    QCOMPARE(c.form->decimalOctet3Result->text(), QString());
}

// A character outside the 16-bit range is one character, though Qt holds it as two code units.
void TestInputMaskConverter::lengthsCountCharacters()
{
    // insert() adds text at the cursor without key events; the box still moves the focus on as
    // text arrives.
    Converter c("Option3");
    QVERIFY(c.ready);
    c.form->prefixEdit->setFocus(Qt::OtherFocusReason);
    // Qt stores this one character as two code units; if the box counted QString::size, it would
    // already be full and send the focus to Command1.
    c.form->prefixEdit->insert(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCOMPARE(FocusName(), QStringLiteral("Text9"));
    c.form->prefixEdit->insert(QStringLiteral("5"));
    QCOMPARE(FocusName(), QStringLiteral("Command1"));
}

// Starting from the converter's opening focus, four Tab presses must visit only the decimal row
// and then the convert button.
void TestInputMaskConverter::tabThroughDecimalRow()
{
    Converter c;
    QVERIFY(c.ready);
    QStringList visited{FocusName()};
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_Tab);
        visited << FocusName();
    }
    // The binary and prefix rows are disabled while the decimal row is chosen.
    QCOMPARE(visited, (QStringList{"Text1", "Text2", "Text3", "Text4", "Command1"}));
    // Shift+Tab from the button goes back to the last decimal box.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("Text4"));
}

// QTEST_MAIN creates the QApplication that Converter's waits and focus queries depend on.
QTEST_MAIN(TestInputMaskConverter)
#include "tst_input_maskconverter.moc"
