// The decimal-binary number converter in the main window's right half.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "Messages.h"
#include "WidgetProbes.h"

using namespace quorvel;
using quorvel::testing::FakeServices;
using namespace quorvel::testing;

namespace {

// Each mode names one row of the converter; the helpers below turn a Mode into that row's option,
// input box or result box, so one data-driven test body covers both directions.
enum Mode { Decimal, Binary };

} // namespace

// Registers Mode with the meta-type system, which QTest::addColumn<Mode> and QFETCH need to store
// and read it in data rows.
Q_DECLARE_METATYPE(Mode)

class TestNumberConverter : public QObject {
    Q_OBJECT

    FakeServices m_fakes;
    // Made anew in init and destroyed in cleanup, so every test starts with a freshly shown
    // window, while m_fakes and its dialog log carry over.
    std::unique_ptr<MainWindow> m_form;

    QRadioButton* option(Mode mode) const
    {
        return mode == Decimal ? m_form->decimalOption : m_form->binaryOption;
    }
    QLineEdit* input(Mode mode) const
    {
        return mode == Decimal ? m_form->decimalEdit : m_form->binaryEdit;
    }
    QLineEdit* result(Mode mode) const
    {
        return mode == Decimal ? m_form->decimalResultEdit : m_form->binaryResultEdit;
    }
    // A conversion's result goes to the other row: converting in decimal fills the binary result
    // box, and the other way round.
    static Mode other(Mode mode) { return mode == Decimal ? Binary : Decimal; }

    // Chooses the mode (decimal needs no click right after start), enters the text, converts.
    void convert(Mode mode, const QString& text)
    {
        // An option already checked is not clicked again, since choosing a mode empties all four
        // boxes; a second conversion in the same mode must leave the earlier result for the button
        // to replace.
        if (!option(mode)->isChecked())
            option(mode)->click();
        // Focusing first lets converts check that the focus is still on this box after the button
        // click.
        input(mode)->setFocus(); // where the user types
        input(mode)->setText(text);
        m_form->convertButton->click();
    }

    // Where the mode's input box is in use and the other one is not.
    void verifyMode(Mode mode)
    {
        QVERIFY(option(mode)->isChecked());
        QVERIFY(!option(other(mode))->isChecked());
        QVERIFY(input(mode)->isEnabled());
        // Enabled and disabled input boxes are told apart by their background colour.
        QCOMPARE(Background(input(mode)), WindowBackground());
        QVERIFY(!input(other(mode))->isEnabled());
        QCOMPARE(Background(input(other(mode))), ButtonFace());
    }

    // Results first, inputs second; tests compare this with QStringList(4), four empty strings, to
    // mean every box is empty.
    QStringList boxTexts() const
    {
        return {m_form->decimalResultEdit->text(), m_form->binaryResultEdit->text(),
                m_form->decimalEdit->text(), m_form->binaryEdit->text()};
    }

private slots:
    void init()
    {
        // With equal colours verifyMode could not tell an enabled input box from a disabled one.
        QVERIFY2(WindowBackground() != ButtonFace(), "the two system colours must differ");
        // The fakes outlive each test, so the dialog log is emptied before a test counts boxes in
        // it.
        m_fakes.dialogs.boxes.clear();
        m_form = std::make_unique<MainWindow>(m_fakes.services());
        m_form->show();
        m_form->activateWindow();
        // Focus checks read QApplication::focusWidget(), so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void startsInDecimalMode()
    {
        verifyMode(Decimal);
        QCOMPARE(boxTexts(), QStringList(4));
        for (QLineEdit* box : {m_form->decimalResultEdit, m_form->binaryResultEdit,
                               m_form->decimalEdit, m_form->binaryEdit})
            QVERIFY(box->isVisible());
        // Each result box lies exactly under its row's input box and is locked.
        for (Mode mode : {Decimal, Binary}) {
            // A result box has exactly its input box's geometry, and childAt at the input's centre
            // finds the input, so the input lies on top; hiding it is what uncovers the result.
            QCOMPARE(result(mode)->geometry(), input(mode)->geometry());
            QVERIFY(result(mode)->isReadOnly());
            QCOMPARE(m_form->numberConverterFrame->childAt(input(mode)->geometry().center()),
                     input(mode));
        }
    }

    void converts_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");

        QTest::newRow("10") << Decimal << "10"
                            << "1010";
        QTest::newRow("nine digits") << Decimal << "123456789"
                                     << "111010110111100110100010101";
        QTest::newRow("999999999") << Decimal << "999999999"
                                   << "111011100110101100100111111111";
        // Zero in decimal, written as "0" or "000", gives empty text, while binary "000" gives
        // "0".
        QTest::newRow("0 gives the empty text") << Decimal << "0"
                                                << "";
        QTest::newRow("000") << Decimal << "000"
                             << "";
        QTest::newRow("1010") << Binary << "1010"
                              << "10";
        QTest::newRow("binary 000") << Binary << "000"
                                    << "0";
        // Places are characters: the "中" is one place worth 0, whatever its bytes.
        QTest::newRow("pasted 1中0") << Binary << QString::fromUtf8("1中0") << "4";
        // Thirty digits pass even above the largest value the refusal names.
        QTest::newRow("thirty 1s") << Binary << QString(30, '1') << "1073741823";
    }
    void converts()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, in);
        QFETCH(QString, out);

        convert(mode, in);

        // The other row now shows its result over its hidden, empty input, and the converting row
        // keeps its typed text with an empty result box.
        QCOMPARE(result(other(mode))->text(), out);
        QVERIFY(result(other(mode))->isVisible());
        QVERIFY(input(other(mode))->isHidden());
        QVERIFY(input(other(mode))->text().isEmpty());
        QCOMPARE(input(mode)->text(), in);
        QVERIFY(input(mode)->isVisible());
        QVERIFY(result(mode)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), input(mode)); // a conversion leaves the focus
        // A successful conversion shows no message box.
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());
    }

    // Only the number of characters counts; the result shown before stays.
    void refusesTooLong_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("message");

        const QString decimal = QString::fromUtf8(msg::DecimalTooLong);
        const QString binary = QString::fromUtf8(msg::BinaryTooLong);
        // Length alone decides: "0000000001" is worth 1, yet its ten characters are refused, as
        // are 31 binary zeros, while 30 ones pass in converts_data.
        QTest::newRow("ten digits") << Decimal << "1000000000" << decimal;
        QTest::newRow("0000000001") << Decimal << "0000000001" << decimal;
        QTest::newRow("31 binary digits") << Binary << QString(31, '0') << binary;
    }
    void refusesTooLong()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, in);
        QFETCH(QString, message);

        // A first conversion of "11" leaves a non-empty result in the other row, so the refusal
        // can be shown to leave it unchanged.
        convert(mode, QStringLiteral("11"));
        const QString earlier = result(other(mode))->text();
        QVERIFY(!earlier.isEmpty());
        // With the focus away from the input, the later check proves that the refusal puts it back
        // in the emptied input box.
        m_form->convertButton->setFocus();

        // The text is set directly rather than through convert(), which would move the focus back
        // to the input before the click.
        input(mode)->setText(in);
        m_form->convertButton->click();

        // Exactly one refusal box; its text, caption, icon and button are checked below.
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        const auto& box = m_fakes.dialogs.boxes.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.caption, QStringLiteral("输入有误！"));
        QCOMPARE(box.icon, DialogIcon::Exclamation);
        QCOMPARE(box.buttons, DialogButtons::Ok);
        QVERIFY(input(mode)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), input(mode));
        QCOMPARE(result(other(mode))->text(), earlier);
        QVERIFY(input(other(mode))->isHidden());
        QVERIFY(input(mode)->isVisible());
    }

    void emptyInputDoesNothing_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("decimal") << Decimal;
        QTest::newRow("binary") << Binary;
    }
    void emptyInputDoesNothing()
    {
        QFETCH(Mode, mode);
        // For Decimal this clicks the option already checked at start.
        option(mode)->click();
        m_form->convertButton->click();
        // With empty input the button changes nothing: the boxes stay empty, neither input box is
        // hidden and no message box appears.
        QCOMPARE(boxTexts(), QStringList(4));
        QVERIFY(m_form->decimalEdit->isVisible());
        QVERIFY(m_form->binaryEdit->isVisible());
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());
    }

    void convertingAgainReplacesTheResult()
    {
        convert(Decimal, QStringLiteral("10"));
        // Decimal stays checked, so convert() does not click it, and 5 gives 101 in place of the
        // earlier 1010.
        convert(Decimal, QStringLiteral("5"));
        QCOMPARE(m_form->binaryResultEdit->text(), QStringLiteral("101"));
        QVERIFY(m_form->binaryEdit->isHidden());
    }

    // Clear keeps the hidden input box hidden, so its empty result box shows in its place until
    // that box's own mode is chosen.
    void clearKeepsTheViewUntilTheModeChanges()
    {
        convert(Decimal, QStringLiteral("10"));
        // Clear empties the texts but does not bring back the hidden binary input box.
        m_form->numberClearButton->click();
        QCOMPARE(boxTexts(), QStringList(4));
        QVERIFY(m_form->binaryEdit->isHidden());
        QVERIFY(m_form->binaryResultEdit->isVisible());
        verifyMode(Decimal);

        // The click lands near the option's left edge, halfway down.
        QTest::mouseClick(m_form->binaryOption, Qt::LeftButton, {},
                          QPoint(6, m_form->binaryOption->height() / 2));
        verifyMode(Binary);
        QVERIFY(m_form->binaryEdit->isVisible());
        // Choosing binary uncovers its input box and moves the focus there.
        QCOMPARE(QApplication::focusWidget(), m_form->binaryEdit);
    }

    // A mode change after a conversion empties all four boxes and uncovers its own input box;
    // the other row's input box is left as the conversion made it.
    void choosingAModeFocusesItsBox_data()
    {
        QTest::addColumn<Mode>("to");
        QTest::addColumn<QString>("how");
        for (const char* how : {"click", "space", "arrow"}) {
            // Six rows: each mode reached by mouse click, space key or arrow key.
            QTest::newRow(qPrintable(QStringLiteral("binary by %1").arg(how))) << Binary << how;
            QTest::newRow(qPrintable(QStringLiteral("decimal by %1").arg(how))) << Decimal << how;
        }
    }
    // However the option is chosen, the focus ends in the chosen mode's box and typing goes
    // there. An arrow moves between the two options of the group and chooses the one reached.
    void choosingAModeFocusesItsBox()
    {
        QFETCH(Mode, to);
        QFETCH(QString, how);
        // Decimal is checked at start, so binary is chosen first to give decimal a mode to be
        // reached from.
        if (to == Decimal)
            option(Binary)->click();
        QRadioButton* from = option(other(to));
        QVERIFY(from->isChecked());

        if (how == QLatin1String("click")) {
            QTest::mouseClick(option(to), Qt::LeftButton, {}, QPoint(4, option(to)->height() / 2));
        } else if (how == QLatin1String("space")) {
            // A tab reason puts the keyboard focus on the option, so the space key reaches it.
            option(to)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(option(to), Qt::Key_Space);
        } else {
            // The binary option lies below the decimal one.
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, to == Binary ? Qt::Key_Down : Qt::Key_Up);
        }

        QVERIFY(option(to)->isChecked());
        verifyMode(to);
        // QTRY_COMPARE waits for focus changes that arrive through the event loop, and object
        // names make a failure readable.
        QTRY_COMPARE(FocusName(), input(to)->objectName());
        // Typing into whatever holds the focus proves the keys land in the chosen box.
        QTest::keyClicks(QApplication::focusWidget(), "101");
        QCOMPARE(input(to)->text(), QStringLiteral("101"));
    }

    void modeChangeEmptiesAllFour_data()
    {
        QTest::addColumn<Mode>("from");
        QTest::addColumn<Mode>("to");
        QTest::newRow("decimal to binary") << Decimal << Binary;
        QTest::newRow("binary to decimal") << Binary << Decimal;
        // Choosing the mode already checked empties the boxes as well.
        QTest::newRow("decimal chosen again") << Decimal << Decimal;
    }
    void modeChangeEmptiesAllFour()
    {
        QFETCH(Mode, from);
        QFETCH(Mode, to);
        convert(from, QStringLiteral("101"));
        // Precondition: the conversion hid the other row's input box.
        QVERIFY(input(other(from))->isHidden());

        option(to)->click();

        QCOMPARE(boxTexts(), QStringList(4));
        verifyMode(to);
        QVERIFY(input(to)->isVisible());
        QCOMPARE(QApplication::focusWidget(), input(to));
        // After a real change, input(to) is the other row's input, uncovered by the change; when
        // the same mode is chosen again, the other row's input stays hidden.
        QVERIFY(input(from)->isVisible());
        if (to == from)
            QVERIFY(input(other(from))->isHidden());
    }
};

QTEST_MAIN(TestNumberConverter)
#include "tst_numberconverter.moc"
