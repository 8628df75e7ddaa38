// The mask converter window, driven through its controls.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MaskConverterWindow.h"
#include "Messages.h"
#include "WidgetProbes.h"

using namespace quorvel;
using quorvel::testing::FakeServices;
using namespace quorvel::testing;

namespace {

// One full octet in binary, eight ones; Zeros is the empty octet.
const QString Ones = QStringLiteral("11111111");
const QString Zeros = QStringLiteral("00000000");
const QString NonStandard = QString::fromUtf8(msg::NonStandardMask);

QStringList Texts(const QList<QLineEdit*>& boxes)
{
    // Keeps the boxes' order, so the lists can be compared with QCOMPARE position by position.
    QStringList out;
    for (const QLineEdit* box : boxes)
        out << box->text();
    return out;
}

QList<QLineEdit*> Inputs(MaskConverterWindow* f)
{
    // The nine input boxes, in decimal, binary, prefix order; Results uses the same order, so
    // Inputs(f)[i] and Results(f)[i] form a pair.
    return {f->decimalOctet1Edit, f->decimalOctet2Edit, f->decimalOctet3Edit,
            f->decimalOctet4Edit, f->binaryOctet1Edit,  f->binaryOctet2Edit,
            f->binaryOctet3Edit,  f->binaryOctet4Edit,  f->prefixEdit};
}
QList<QLineEdit*> DecimalInputs(MaskConverterWindow* f)
{
    return {f->decimalOctet1Edit, f->decimalOctet2Edit, f->decimalOctet3Edit, f->decimalOctet4Edit};
}
QList<QLineEdit*> BinaryInputs(MaskConverterWindow* f)
{
    return {f->binaryOctet1Edit, f->binaryOctet2Edit, f->binaryOctet3Edit, f->binaryOctet4Edit};
}
QList<QLineEdit*> DecimalResults(MaskConverterWindow* f)
{
    return {f->decimalOctet1Result, f->decimalOctet2Result, f->decimalOctet3Result,
            f->decimalOctet4Result};
}
QList<QLineEdit*> BinaryResults(MaskConverterWindow* f)
{
    return {f->binaryOctet1Result, f->binaryOctet2Result, f->binaryOctet3Result,
            f->binaryOctet4Result};
}
QList<QLineEdit*> Results(MaskConverterWindow* f)
{
    // Concatenated in the same order as Inputs, which gives nine results in all.
    return DecimalResults(f) + BinaryResults(f) + QList<QLineEdit*>{f->prefixResult};
}

// Names the window's three rows; the tests use it both as data and to choose the matching option
// and boxes.
enum Row { Decimal, Binary, Prefix };

QRadioButton* OptionOf(MaskConverterWindow* f, Row row)
{
    // Any value other than Decimal or Binary maps to the prefix option.
    return row == Decimal ? f->decimalOption : row == Binary ? f->binaryOption : f->prefixOption;
}
QList<QLineEdit*> InputsOf(MaskConverterWindow* f, Row row)
{
    // The prefix row has a single box, so it takes only the first input string.
    return row == Decimal  ? DecimalInputs(f)
           : row == Binary ? BinaryInputs(f)
                           : QList<QLineEdit*>{f->prefixEdit};
}

// Chooses the row (a click that changes nothing when it is chosen already), fills its boxes
// and presses "转换".
void Convert(MaskConverterWindow* f, Row row, const QStringList& inputs)
{
    // The row is chosen first because choosing it empties and enables its boxes; filling them
    // before the click would lose the text.
    OptionOf(f, row)->click();
    const QList<QLineEdit*> boxes = InputsOf(f, row);
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(inputs.value(i));
    f->convertButton->click();
}

} // namespace

// Lets QTest::addColumn<Row> and QFETCH carry the enum.
Q_DECLARE_METATYPE(Row)

class TestMaskConverterWindow : public QObject {
    Q_OBJECT

    FakeServices m_fakes;
    // A QPointer becomes null when its window is deleted, so the delete in cleanup does nothing
    // when a test never created a window.
    QPointer<MaskConverterWindow> m_form;

    // A converter window as the user first sees it: shown and activated.
    MaskConverterWindow* open()
    {
        // The window is shown and activated because choosing the decimal row happens on
        // activation, as openingChoosesDecimalRow checks.
        m_form = new MaskConverterWindow(m_fakes.services());
        m_form->show();
        m_form->activateWindow();
        // Returns null on a timeout, so each caller's QVERIFY(f) fails cleanly instead of using a
        // window that is not active.
        if (!QTest::qWaitForWindowActive(m_form))
            return nullptr;
        return m_form;
    }

private slots:
    void init()
    {
        // Each test then sees only the message boxes that it caused itself.
        m_fakes.dialogs.boxes.clear();
        // Every background check compares these two colours, so the checks would prove nothing if
        // the colours were equal.
        QVERIFY2(WindowBackground() != ButtonFace(), "the two system colours must differ");
    }
    void cleanup() { delete m_form; }

    void windowAndControls()
    {
        // Not shown yet: the first checks look at the window before it is activated, while no row
        // is chosen.
        m_form = new MaskConverterWindow(m_fakes.services());
        MaskConverterWindow* f = m_form;
        QCOMPARE(f->windowTitle(), QStringLiteral("子网掩码转换器"));
        QCOMPARE(f->size(), QSize(560, 250)); // 8400 x 3750 twips
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!f->windowIcon().isNull());
        QCOMPARE(f->instructionLabel->text(),
                 QStringLiteral("您输入下列3行的任意一行，即可计算出另外两行"));
        QVERIFY(f->instructionLabel->font().bold());
        QCOMPARE(f->convertButton->text(), QStringLiteral("转换"));
        QCOMPARE(f->clearButton->text(), QStringLiteral("清空"));
        // Nothing is chosen until the window is activated.
        QVERIFY(!f->decimalOption->isChecked() && !f->binaryOption->isChecked() &&
                !f->prefixOption->isChecked());
        // The eighteen edit boxes must be findable by the names Text1 to Text18, with n printed as
        // the message if one is missing.
        for (int n = 1; n <= 18; ++n)
            QVERIFY2(f->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)),
                     qPrintable(QString::number(n)));

        // Each locked result box has its input box's place and lies under it.
        const QList<QLineEdit*> inputs = Inputs(f);
        const QList<QLineEdit*> results = Results(f);
        f->show();
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            QLineEdit* input = inputs[i];
            QLineEdit* result = results[i];
            // childAt returns the topmost visible child, so the input box must lie above its
            // result, and hiding it must reveal the result at the same point.
            QCOMPARE(result->geometry(), input->geometry());
            QVERIFY(result->isReadOnly());
            QVERIFY(!input->isReadOnly());
            const QPoint centre = input->geometry().center();
            QCOMPARE(f->childAt(centre), input);
            input->hide();
            QCOMPARE(f->childAt(centre), result);
        }
    }

    // Walks the focus chain from the first decimal box until it comes back round, keeping only the
    // listed widgets; anything else in the chain is ignored, but the listed ones must appear in
    // exactly this order.
    void tabOrder()
    {
        m_form = new MaskConverterWindow(m_fakes.services());
        MaskConverterWindow* f = m_form;
        const QList<QWidget*> expected = {
            f->decimalOctet1Edit,   f->decimalOctet2Edit,   f->decimalOctet3Edit,
            f->decimalOctet4Edit,   f->binaryOctet1Edit,    f->binaryOctet2Edit,
            f->binaryOctet3Edit,    f->binaryOctet4Edit,    f->prefixEdit,
            f->convertButton,       f->decimalOption,       f->binaryOption,
            f->clearButton,         f->decimalOctet1Result, f->decimalOctet2Result,
            f->decimalOctet3Result, f->decimalOctet4Result, f->binaryOctet1Result,
            f->binaryOctet2Result,  f->binaryOctet3Result,  f->binaryOctet4Result,
            f->prefixResult,        f->prefixOption};
        QList<QWidget*> chain;
        QWidget* w = f->decimalOctet1Edit;
        do {
            if (expected.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w != f->decimalOctet1Edit);
        QCOMPARE(chain, expected);
    }

    // Activation alone must choose the decimal row: its boxes enabled with the window background,
    // the other five disabled with the button face.
    void openingChoosesDecimalRow()
    {
        MaskConverterWindow* f = open();
        QVERIFY(f);
        QVERIFY(f->decimalOption->isChecked());
        for (QLineEdit* box : DecimalInputs(f)) {
            QVERIFY(box->isEnabled());
            QCOMPARE(Background(box), WindowBackground());
        }
        for (QLineEdit* box : BinaryInputs(f) + QList<QLineEdit*>{f->prefixEdit}) {
            QVERIFY(!box->isEnabled());
            QCOMPARE(Background(box), ButtonFace());
        }
        // Polled, because focus may reach the first box only after activation events have been
        // handled.
        QTRY_COMPARE(QApplication::focusWidget(), f->decimalOctet1Edit);
    }

    // Choosing a row after a conversion: back to entering, all nine boxes visible and empty,
    // the chosen row enabled; the results stay underneath.
    void rowSetUp_data()
    {
        // Each row is entered from a different row with results showing: binary from prefix, the
        // others from binary.
        QTest::addColumn<Row>("row");
        QTest::newRow("decimal") << Decimal;
        QTest::newRow("binary") << Binary;
        QTest::newRow("prefix") << Prefix;
    }
    void rowSetUp()
    {
        QFETCH(Row, row);
        MaskConverterWindow* f = open();
        QVERIFY(f);
        // Start from another row, with results showing.
        if (row == Binary)
            Convert(f, Prefix, {QStringLiteral("24")});
        else
            Convert(f, Binary, {Ones, Ones});
        // The results are recorded before the row is chosen, because choosing a row must leave
        // them unchanged.
        const QStringList results = Texts(Results(f));

        QRadioButton* option = OptionOf(f, row);
        // A real mouse press and release at the left of the button, vertically centred, rather
        // than click(), so the choice arrives through mouse events.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        QVERIFY(option->isChecked());
        const QList<QLineEdit*> inUse = InputsOf(f, row);
        for (QLineEdit* box : Inputs(f)) {
            QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
            // Only the chosen row's boxes are enabled, and each box's background follows its
            // enabled state.
            QCOMPARE(box->isEnabled(), inUse.contains(box));
            QCOMPARE(Background(box), inUse.contains(box) ? WindowBackground() : ButtonFace());
        }
        QCOMPARE(Texts(Results(f)), results);
    }

    void decimalRow_data()
    {
        QTest::addColumn<QStringList>("earlier"); // an earlier decimal conversion, if any
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("inputsAfter");
        QTest::addColumn<QStringList>("binary");
        QTest::addColumn<QString>("prefix");

        const QStringList none;
        // 24 ones, so the prefix result is 24.
        QTest::newRow("255.255.255.0") << none << QStringList{"255", "255", "255", "0"}
                                       << QStringList{"255", "255", "255", "0"}
                                       << QStringList{Ones, Ones, Ones, Zeros} << "24";
        QTest::newRow("255 255, two boxes empty")
            << none << QStringList{"255", "255", "", ""} << QStringList{"255", "255", "0", "0"}
            << QStringList{Ones, Ones, Zeros, Zeros} << "16";
        // The data expects the first binary result to stay empty for 0 while the other three show
        // Zeros.
        QTest::newRow("0.0.0.0: first binary box stays empty")
            << none << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"}
            << QStringList{"", Zeros, Zeros, Zeros} << NonStandard;
        // Binary results are not padded to eight digits, so 1 stays "1".
        QTest::newRow("192.168.1.1: no zeros added")
            << none << QStringList{"192", "168", "1", "1"} << QStringList{"192", "168", "1", "1"}
            << QStringList{"11000000", "10101000", "1", "1"} << NonStandard;
        // 300 = 256 + 32 + 8 + 4, which needs nine binary digits.
        QTest::newRow("300.0.0.0: nine digits")
            << none << QStringList{"300", "0", "0", "0"} << QStringList{"300", "0", "0", "0"}
            << QStringList{"100101100", Zeros, Zeros, Zeros} << NonStandard;
        QTest::newRow("255.255.255.255") << none << QStringList{"255", "255", "255", "255"}
                                         << QStringList{"255", "255", "255", "255"}
                                         << QStringList{Ones, Ones, Ones, Ones} << "32";
        // 128 is 10000000 in binary, one leading one, so the prefix is 1.
        QTest::newRow("128.0.0.0")
            << none << QStringList{"128", "", "", ""} << QStringList{"128", "0", "0", "0"}
            << QStringList{"10000000", Zeros, Zeros, Zeros} << "1";
        // A box that is no 16-bit number leaves its binary result as it was and counts as 0.
        QTest::newRow("out of range keeps the earlier result")
            << QStringList{"255", "255", "255", "255"} << QStringList{"255", "40000", "0", "0"}
            << QStringList{"255", "40000", "0", "0"} << QStringList{Ones, Ones, Zeros, Zeros}
            << "8";
        QTest::newRow("pasted text, first box")
            << none << QStringList{"x", "255", "0", "0"} << QStringList{"x", "255", "0", "0"}
            << QStringList{"", Ones, Zeros, Zeros} << NonStandard;
    }
    void decimalRow()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, inputsAfter);
        QFETCH(QStringList, binary);
        QFETCH(QString, prefix);

        MaskConverterWindow* f = open();
        QVERIFY(f);
        // An earlier decimal conversion gives the out-of-range row a binary result to keep.
        if (!earlier.isEmpty())
            Convert(f, Decimal, earlier);
        // The decimal row never writes the decimal results, so whatever they held before must
        // still be there afterwards.
        const QStringList decimalResults = Texts(DecimalResults(f));
        Convert(f, Decimal, inputs);

        // Empty decimal boxes come back holding "0".
        QCOMPARE(Texts(DecimalInputs(f)), inputsAfter);
        QCOMPARE(Texts(BinaryResults(f)), binary);
        QCOMPARE(f->prefixResult->text(), prefix);
        QCOMPARE(Texts(DecimalResults(f)), decimalResults); // not this conversion's business
        for (QLineEdit* box : DecimalInputs(f))
            QVERIFY(box->isVisible());
        // After a conversion only the converted row's inputs stay visible; the hidden ones uncover
        // the results below them.
        for (QLineEdit* box : BinaryInputs(f) + QList<QLineEdit*>{f->prefixEdit})
            QVERIFY(box->isHidden());
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());
    }

    void binaryRow_data()
    {
        QTest::addColumn<QStringList>("earlier"); // an earlier binary conversion, if any
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("decimal");
        QTest::addColumn<QString>("prefix");

        const QStringList none;
        QTest::newRow("first octet only")
            << none << QStringList{Ones, "", "", ""} << QStringList{"255", "0", "0", "0"} << "8";
        // 11000000 is 192, so 24 + 2 = 26 bits.
        QTest::newRow("26 bits") << none << QStringList{Ones, Ones, Ones, "11000000"}
                                 << QStringList{"255", "255", "255", "192"} << "26";
        // 10101010 is 170, and its ones are not contiguous, so it has no prefix.
        QTest::newRow("not a standard mask") << none << QStringList{"10101010", Zeros, Zeros, Zeros}
                                             << QStringList{"170", "0", "0", "0"} << NonStandard;
        // Forty ones do not fit 32 bits: the box keeps its earlier value, which the prefix reads.
        QTest::newRow("too long keeps the earlier result")
            << QStringList{Ones, Ones, "", ""} << QStringList{QString(40, '1'), "", "", ""}
            << QStringList{"255", "0", "0", "0"} << "8";
    }
    void binaryRow()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, decimal);
        QFETCH(QString, prefix);

        MaskConverterWindow* f = open();
        QVERIFY(f);
        if (!earlier.isEmpty())
            Convert(f, Binary, earlier);
        const QStringList binaryResults = Texts(BinaryResults(f));
        Convert(f, Binary, inputs);

        // Unlike the decimal row, the binary row leaves its empty boxes empty.
        QCOMPARE(Texts(BinaryInputs(f)), inputs); // empty boxes stay empty
        QCOMPARE(Texts(DecimalResults(f)), decimal);
        QCOMPARE(f->prefixResult->text(), prefix);
        // The binary row never writes the binary results.
        QCOMPARE(Texts(BinaryResults(f)), binaryResults);
        for (QLineEdit* box : BinaryInputs(f))
            QVERIFY(box->isVisible());
        for (QLineEdit* box : DecimalInputs(f) + QList<QLineEdit*>{f->prefixEdit})
            QVERIFY(box->isHidden());
        // The hidden decimal boxes were completed with 0 like in the decimal row.
        QCOMPARE(Texts(DecimalInputs(f)), QStringList({"0", "0", "0", "0"}));
    }

    void prefixRow_data()
    {
        QTest::addColumn<QStringList>("earlier"); // an earlier decimal conversion, if any
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("binary");
        QTest::addColumn<QStringList>("decimal");

        const QStringList none;
        // Each prefix fills whole octets with ones and puts the rest of its bits at the top of the
        // next octet, so 20 = 8 + 8 + 4 gives 11110000, which is 240.
        QTest::newRow("0") << none << "0" << QStringList{Zeros, Zeros, Zeros, Zeros}
                           << QStringList{"0", "0", "0", "0"};
        QTest::newRow("7") << none << "7" << QStringList{"11111110", Zeros, Zeros, Zeros}
                           << QStringList{"254", "0", "0", "0"};
        QTest::newRow("8") << none << "8" << QStringList{Ones, Zeros, Zeros, Zeros}
                           << QStringList{"255", "0", "0", "0"};
        QTest::newRow("9") << none << "9" << QStringList{Ones, "10000000", Zeros, Zeros}
                           << QStringList{"255", "128", "0", "0"};
        QTest::newRow("16") << none << "16" << QStringList{Ones, Ones, Zeros, Zeros}
                            << QStringList{"255", "255", "0", "0"};
        QTest::newRow("20") << none << "20" << QStringList{Ones, Ones, "11110000", Zeros}
                            << QStringList{"255", "255", "240", "0"};
        QTest::newRow("24") << none << "24" << QStringList{Ones, Ones, Ones, Zeros}
                            << QStringList{"255", "255", "255", "0"};
        QTest::newRow("31") << none << "31" << QStringList{Ones, Ones, Ones, "11111110"}
                            << QStringList{"255", "255", "255", "254"};
        QTest::newRow("32") << none << "32" << QStringList{Ones, Ones, Ones, Ones}
                            << QStringList{"255", "255", "255", "255"};
        QTest::newRow("24 after a conversion")
            << QStringList{"255", "0", "0", "0"} << "24" << QStringList{Ones, Ones, Ones, Zeros}
            << QStringList{"255", "255", "255", "0"};
        // A prefix that is no number is treated as 0, giving all zeros.
        QTest::newRow("not a number counts as 0")
            << none << "abc" << QStringList{Zeros, Zeros, Zeros, Zeros}
            << QStringList{"0", "0", "0", "0"};
        // Out of range, 40 leaves the binary results as they were (empty right after opening), and
        // the decimal results are read from them as zeros.
        QTest::newRow("40 right after opening")
            << none << "40" << QStringList{"", "", "", ""} << QStringList{"0", "0", "0", "0"};
        QTest::newRow("40 after a conversion")
            << QStringList{"255", "255", "0", "0"} << "40" << QStringList{Ones, Ones, Zeros, Zeros}
            << QStringList{"255", "255", "0", "0"};
        // With -5 the first binary result keeps what it had, the other three become Zeros, and the
        // decimal results follow the four binary results.
        QTest::newRow("-5 right after opening")
            << none << "-5" << QStringList{"", Zeros, Zeros, Zeros}
            << QStringList{"0", "0", "0", "0"};
        QTest::newRow("-5 after a conversion")
            << QStringList{"255", "255", "255", "0"} << "-5"
            << QStringList{Ones, Zeros, Zeros, Zeros} << QStringList{"255", "0", "0", "0"};
    }
    void prefixRow()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QString, prefix);
        QFETCH(QStringList, binary);
        QFETCH(QStringList, decimal);

        MaskConverterWindow* f = open();
        QVERIFY(f);
        if (!earlier.isEmpty())
            Convert(f, Decimal, earlier);
        // The prefix row never writes the prefix result, so its earlier text must survive the
        // conversion.
        const QString prefixResult = f->prefixResult->text();
        Convert(f, Prefix, {prefix});

        QCOMPARE(Texts(BinaryResults(f)), binary);
        QCOMPARE(Texts(DecimalResults(f)), decimal);
        // The typed prefix stays in its box, a non-number included.
        QCOMPARE(f->prefixEdit->text(), prefix);
        QVERIFY(f->prefixEdit->isVisible());
        QCOMPARE(f->prefixResult->text(), prefixResult); // never written by this row
        for (QLineEdit* box : DecimalInputs(f) + BinaryInputs(f))
            QVERIFY(box->isHidden());
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());
    }

    // An empty decimal or binary row is no request; an empty prefix box is told off.
    void emptyRow_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("message");
        QTest::newRow("decimal") << Decimal << false;
        QTest::newRow("binary") << Binary << false;
        QTest::newRow("prefix") << Prefix << true;
    }
    void emptyRow()
    {
        QFETCH(Row, row);
        QFETCH(bool, message);
        MaskConverterWindow* f = open();
        QVERIFY(f);
        // Results from another row, then the row under test chosen and left empty.
        Convert(f, row == Decimal ? Binary : Decimal, {Ones, Ones, Ones, Zeros});
        const QStringList results = Texts(Results(f));
        OptionOf(f, row)->click();
        // Cleared after the setup conversion, so any message counted below comes from the empty
        // conversion itself.
        m_fakes.dialogs.boxes.clear();

        f->convertButton->click();

        // QStringList(9) is nine empty strings, one for each input box.
        QCOMPARE(Texts(Inputs(f)), QStringList(9));
        QCOMPARE(Texts(Results(f)), results);
        for (QLineEdit* box : Inputs(f))
            QVERIFY(box->isVisible());
        if (message) {
            // An empty prefix gives exactly one message, with the prompt text, an error caption,
            // an exclamation icon and an OK button.
            QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
            const auto& box = m_fakes.dialogs.boxes.first();
            QCOMPARE(box.text, QString::fromUtf8(msg::EnterPrefix));
            QCOMPARE(box.caption, QString::fromUtf8(msg::CaptionError));
            QCOMPARE(box.icon, DialogIcon::Exclamation);
            QCOMPARE(box.buttons, DialogButtons::Ok);
        } else {
            QVERIFY(m_fakes.dialogs.boxes.isEmpty());
        }
    }

    void clearKeepsHiddenBoxesHidden()
    {
        MaskConverterWindow* f = open();
        QVERIFY(f);
        Convert(f, Decimal, {"255", "255", "255", "0"});
        f->clearButton->click();
        // Clearing empties all eighteen boxes, inputs and results alike, and keeps the decimal row
        // chosen.
        QCOMPARE(Texts(Inputs(f) + Results(f)), QStringList(18));
        for (QLineEdit* box : BinaryInputs(f) + QList<QLineEdit*>{f->prefixEdit})
            QVERIFY(box->isHidden());
        QVERIFY(f->decimalOption->isChecked());

        // The decimal row is empty again, so converting does nothing.
        f->convertButton->click();
        QCOMPARE(Texts(Inputs(f) + Results(f)), QStringList(18));
    }

    void resultsShowTheirLeadingDigits_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        // 800 = 512 + 256 + 32, which is exactly ten binary digits and so is seen whole; the box
        // is looked up by its object name.
        QTest::newRow("800 in binary") << Decimal << QStringList{"800", "0", "0", "0"} << "Text14"
                                       << "1100100000";
        // Thirty-one ones make 2^31 - 1, also ten digits.
        QTest::newRow("31 ones in decimal")
            << Binary << QStringList{QString(31, QLatin1Char('1'))} << "Text10"
            << "2147483647";
        // 32767 is fifteen ones, more than the ten digits the test treats as fitting.
        QTest::newRow("15 ones, longer than the box")
            << Decimal << QStringList{"32767", "0", "0", "0"} << "Text14"
            << "111111111111111";
    }
    // A ten-digit value is seen whole; a longer one shows its beginning and names itself whole
    // in its tooltip, so no number is ever shown cut down to other digits.
    void resultsShowTheirLeadingDigits()
    {
        QFETCH(Row, row);
        QFETCH(QStringList, inputs);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        MaskConverterWindow* f = open();
        QVERIFY(f);
        Convert(f, row, inputs);
        auto* result = f->findChild<QLineEdit*>(box);
        QVERIFY(result->isVisible());
        QCOMPARE(result->text(), shown);
        // Painting makes the line edit lay out its text, which cursorPositionAt needs for its
        // answers.
        result->grab(); // drawn as the user sees it, which places the text in the box

        // The character positions at the two ends of the box, as a click there would find them.
        const QRect inside = result->contentsRect();
        const int y = inside.center().y();
        // Position 0 at the left edge means the box shows the start of the number and is not
        // scrolled towards its end.
        QCOMPARE(result->cursorPositionAt(QPoint(inside.left() + 1, y)), 0);
        // Ten characters is the limit the test takes as fitting in the box.
        const bool whole = shown.size() <= 10;
        if (whole) {
            QCOMPARE(result->cursorPositionAt(QPoint(inside.right() - 1, y)), int(shown.size()));
            QVERIFY(result->toolTip().isEmpty());
        } else {
            // A position short of the length at the right edge means the end is cut off, so the
            // tooltip must carry the whole number.
            QVERIFY(result->cursorPositionAt(QPoint(inside.right() - 1, y)) < shown.size());
            QCOMPARE(result->toolTip(), shown);
        }
    }

    // The four results of a row are read side by side: the wider fourth box shows its digits in
    // the same size as the other three.
    void rowShowsOneSizeOfDigits()
    {
        MaskConverterWindow* f = open();
        QVERIFY(f);
        Convert(f, Decimal, {"255", "255", "255", "255"});
        // In both the decimal and the binary results, the fourth box must be wider than the first,
        // yet use the same font as the first.
        for (const QList<QLineEdit*>& row : {DecimalResults(f), BinaryResults(f)}) {
            QVERIFY(row.last()->width() > row.first()->width());
            for (const QLineEdit* box : row)
                QCOMPARE(box->font(), row.first()->font());
        }
        // 255 in binary, eight ones, is shown in the wider fourth box.
        QCOMPARE(f->binaryOctet4Result->text(), Ones);
    }

    // Each option button shows its caption and indicator whole at the place it was given: a
    // height too small for them grows downwards, the top-left corner stays.
    void optionButtonsShowWhole_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft"); // pixels, from twips / 15

        QTest::newRow("main window, mask converter") << true << "Option3" << QPoint(504, 8);
        QTest::newRow("main window, decimal") << true << "Option1" << QPoint(8, 48);
        QTest::newRow("main window, binary") << true << "Option2" << QPoint(8, 80);
        QTest::newRow("converter, decimal") << false << "Option1" << QPoint(24, 72);
        QTest::newRow("converter, binary") << false << "Option2" << QPoint(24, 120);
        QTest::newRow("converter, prefix") << false << "Option3" << QPoint(24, 168);
    }

    void optionButtonsShowWhole()
    {
        QFETCH(bool, mainWindow);
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        // The main window is freed when the test returns; a converter window is left for cleanup
        // through m_form.
        std::unique_ptr<MainWindow> main;
        QWidget* window = nullptr;
        if (mainWindow) {
            main = std::make_unique<MainWindow>(m_fakes.services());
            window = main.get();
        } else {
            window = m_form = new MaskConverterWindow(m_fakes.services());
        }
        auto* option = window->findChild<QRadioButton*>(name);
        QVERIFY(option);
        // For example the main window's option at 504 px was given 7560 twips.
        QCOMPARE(option->pos(), topLeft);
        // At least the size hint's height, so caption and indicator fit; only the height may have
        // grown, because pos() is checked above.
        QVERIFY(option->height() >= option->sizeHint().height());
    }
};

// Opening from the main window, coming back to it, and closing it.
class TestMaskConverterWithMainWindow : public QObject {
    Q_OBJECT

    FakeServices m_fakes;
    std::unique_ptr<MainWindow> m_main;

    MaskConverterWindow* openConverter()
    {
        // The option in the main window opens the converter, which the main window then reports
        // through converterWindow().
        m_main->maskConverterOption->click();
        MaskConverterWindow* f = m_main->converterWindow();
        // Returns null if no window was made or if it never took the focus.
        if (!f ||
            !QTest::qWaitFor([f] { return QGuiApplication::focusWindow() == f->windowHandle(); }))
            return nullptr;
        return f;
    }

    // Waits for the window itself to hold the focus: QWindow::isActive() also counts a window
    // whose transient child is active, which is no wait at all here.
    static bool activate(QWidget* w)
    {
        // Asks the window system for focus; the wait below checks that the window really received
        // it.
        w->activateWindow();
        return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); });
    }

private slots:
    void init()
    {
        // Each test gets a new main window that holds the focus, so a later activate(m_main) truly
        // moves focus away from the converter.
        m_main = std::make_unique<MainWindow>(m_fakes.services());
        m_main->show();
        QVERIFY(activate(m_main.get()));
    }
    void cleanup()
    {
        // Close the converter first: the main window going with the converter open has its own
        // test.
        if (MaskConverterWindow* f = m_main ? m_main->converterWindow() : nullptr) {
            // The close is followed by a poll, because the main window may learn that its
            // converter is gone only after events are processed.
            f->close();
            QTRY_VERIFY(!m_main->converterWindow());
        }
        m_main.reset();
    }

    void returnFromMainWindowChoosesDecimalRow()
    {
        MaskConverterWindow* f = openConverter();
        QVERIFY(f);
        Convert(f, Binary, {Ones, Ones, "", ""});
        QVERIFY(f->binaryOption->isChecked());
        // Text typed after the conversion that going back to the main window must throw away.
        f->binaryOctet1Edit->setText(Ones);
        const QStringList results = Texts(Results(f));
        // The results must be non-empty, or the later check that they are kept would prove
        // nothing.
        QVERIFY(!results.join(QString()).isEmpty());

        QVERIFY(activate(m_main.get()));
        QVERIFY(activate(f));

        // Coming back through the main window resets the window to the decimal row with every
        // input empty and only the decimal boxes enabled.
        QVERIFY(f->decimalOption->isChecked());
        for (QLineEdit* box : Inputs(f)) {
            QVERIFY(box->isVisible());
            QVERIFY(box->text().isEmpty());
            QCOMPARE(box->isEnabled(), DecimalInputs(f).contains(box));
        }
        QCOMPARE(Texts(Results(f)), results);
    }

    // Coming back to the window in the decimal row keeps what was typed there, and the
    // window's own boxes (a message, say) are no trip away.
    void regainingFocusKeepsInput_data()
    {
        QTest::addColumn<bool>("viaMainWindow");
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("kept");
        // Only a trip through the main window in a row other than decimal loses the row and its
        // text.
        QTest::newRow("main window, decimal row") << true << Decimal << true;
        QTest::newRow("own box, prefix row") << false << Prefix << true;
        QTest::newRow("own box, binary row") << false << Binary << true;
        QTest::newRow("main window, prefix row") << true << Prefix << false;
    }
    void regainingFocusKeepsInput()
    {
        QFETCH(bool, viaMainWindow);
        QFETCH(Row, row);
        QFETCH(bool, kept);
        MaskConverterWindow* f = openConverter();
        QVERIFY(f);
        OptionOf(f, row)->click();
        QLineEdit* box = InputsOf(f, row).first();
        box->setText(QStringLiteral("1"));

        if (viaMainWindow) {
            QVERIFY(activate(m_main.get()));
        } else {
            // The dialog is destroyed when this block ends, before the converter is activated
            // again.
            QWidget dialog(f, Qt::Dialog); // parented like the window's message boxes
            dialog.show();
            QVERIFY(activate(&dialog));
        }
        QVERIFY(activate(f));

        QCOMPARE(OptionOf(f, row)->isChecked(), kept);
        QCOMPARE(box->text(), kept ? QStringLiteral("1") : QString());
    }

    void optionFollowsTheWindow()
    {
        MaskConverterWindow* f = openConverter();
        QVERIFY(f);
        QVERIFY(m_main->maskConverterOption->isChecked());

        // A second click brings the same window forward and keeps the tick.
        f->decimalOctet1Edit->setText(QStringLiteral("255"));
        QVERIFY(activate(m_main.get()));
        // A second click on the option brings forward the same window and does not create another
        // one.
        QCOMPARE(openConverter(), f);
        QVERIFY(m_main->maskConverterOption->isChecked());

        Convert(f, Binary, {Ones, "", "", ""});
        f->close();
        QTRY_VERIFY(!m_main->converterWindow());
        // Once the window is gone, the main window's option is unticked.
        QVERIFY(!m_main->maskConverterOption->isChecked());

        // The next opening starts afresh in the decimal row.
        MaskConverterWindow* again = openConverter();
        QVERIFY(again);
        QVERIFY(m_main->maskConverterOption->isChecked());
        QVERIFY(again->decimalOption->isChecked());
        // The new window shows eighteen empty boxes, none of them keeping what the closed window
        // had.
        QCOMPARE(Texts(Inputs(again) + Results(again)), QStringList(18));
        for (QLineEdit* box : Inputs(again))
            QVERIFY(box->isVisible());
    }

    // The program ends with the main window; the converter goes with it.
    void mainWindowTakesTheConverterAlong()
    {
        // A QPointer, so the check below can see the converter being deleted along with the main
        // window.
        QPointer<MaskConverterWindow> f = openConverter();
        QVERIFY(f);
        m_main.reset();
        // The converter is expected to be gone as soon as the main window is destroyed, with no
        // event processing in between.
        QVERIFY(!f);
    }
};

// Two test classes share one QApplication; each runs in its own block, so its windows are
// destroyed before the next class starts.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestMaskConverterWindow t;
        // qExec returns the number of failures, so OR-ing the results leaves status non-zero if
        // either class fails.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestMaskConverterWithMainWindow t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_maskconverter.moc"
