/*
 * Tests the main window's subnet planner, reverse calculation, subnet list, menu shortcuts,
 * collapse and placement, with FakeServices recording dialogs and clipboard text so that tests can
 * read them back and script answers. init builds a fresh FakeServices and MainWindow before each
 * test and waits for the window to be active, and cleanup destroys the window before the fakes it
 * was built on. Tests fill boxes directly, click buttons with real mouse events and compare
 * labels, result boxes, list rows and recorded dialogs with data-table rows. A few tests check
 * pure placement helpers or painted pixels instead.
 */
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

#include <memory>

#include "CentreOver.h"
#include "ClassicFrame.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "Messages.h"
#include "SubnetListView.h"

using namespace quorvel;
using quorvel::testing::FakeServices;
using quorvel::testing::ShownBox;

namespace {

// The msg:: texts are UTF-8 char strings, so they are compared through this conversion.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads row i from the list's model, which holds lines as std::string, rather than from the view's
// text.
QString Line(const SubnetListView* view, std::size_t i)
{
    return QString::fromStdString(view->list().line(i));
}

// The lines joined the way the list box's text has them.
QString Lines(const QStringList& lines)
{
    // Every line, the last included, ends in "\r\n", so an empty list of lines gives an empty
    // string.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Accepts Ctrl+E as a key of its own, as a line edit does under X11's key bindings.
class ClaimsCtrlE final : public QObject {
protected:
    // Accepting a ShortcutOverride tells Qt that the widget wants the key itself, so Ctrl+E then
    // arrives as a key press and does not trigger a shortcut. Returning true keeps the widget's
    // own handler from seeing the override; only plain Ctrl+E is claimed, so Ctrl+Shift+E is not.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
                event->accept();
                return true;
            }
        }
        return false;
    }
};

} // namespace

// Every slot runs between init and cleanup, so no state carries over from one test to the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plansAndLists_data();
    void plansAndLists();
    void refusals_data();
    void refusals();
    void emptyCountOnlyEmptiesTheList();
    void longListQuestion_data();
    void longListQuestion();
    void listingUsesTheOctetsOfThePlan();
    void noteOnNotSubtractingTwo();
    void copiesSelectedLinesWithCtrlC();
    void clearEmptiesThePlanner();
    void collapseAndExpand();
    void centredPlace_data();
    void centredPlace();
    void titleBarStaysOnScreen();
    void placedBeforeItIsShown();
    void framesDrawTheirCaptionOnTheLine();
    void collapseMovesFocusOutOfTheTools_data();
    void collapseMovesFocusOutOfTheTools();
    void menuShortcutsWorkWhereverTheFocusIs_data();
    void menuShortcutsWorkWhereverTheFocusIs();
    void reverseCalculation_data();
    void reverseCalculation();
    void reverseRefusals_data();
    void reverseRefusals();
    void reverseCountRefusedByThePlanner();
    void reverseClearEmptiesBothSides();

private:
    // Only Text1, Text2, Text3 and Text5 are filled; the fourth octet box, Text4, is left to the
    // window.
    void fillPlanner(const QString& t1, const QString& t2, const QString& t3, const QString& t5);
    void fillReverse(const QStringList& address, const QStringList& mask);
    void click(QPushButton* button);
    QLineEdit* box(const QString& name) const;
    // The window's own focus widget, which stays meaningful even while the window is not the
    // active one.
    QWidget* focused() const { return m_form->focusWidget(); }
    bool listShowsItsEnd() const;

    // Declared before m_form, which is built from its services; cleanup still resets them in the
    // needed order explicitly.
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<MainWindow> m_form;
};

void TestMainWindow::init()
{
    m_fakes = std::make_unique<FakeServices>();
    m_form = std::make_unique<MainWindow>(m_fakes->services());
    m_form->show();
    // A QVERIFY failure in init fails the test that follows it before its body runs.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestMainWindow::cleanup()
{
    // The window goes first because it was built on the fakes' services.
    m_form.reset();
    m_fakes.reset();
}

void TestMainWindow::fillPlanner(const QString& t1, const QString& t2, const QString& t3,
                                 const QString& t5)
{
    m_form->firstOctetEdit->setText(t1);
    m_form->secondOctetEdit->setText(t2);
    m_form->thirdOctetEdit->setText(t3);
    m_form->subnetCountEdit->setText(t5);
}

// QStringList::value gives an empty string past the end, so short lists blank the boxes they do
// not reach.
void TestMainWindow::fillReverse(const QStringList& address, const QStringList& mask)
{
    QLineEdit* const addressBoxes[] = {m_form->reverseAddress1Edit, m_form->reverseAddress2Edit,
                                       m_form->reverseAddress3Edit, m_form->reverseAddress4Edit};
    QLineEdit* const maskBoxes[] = {m_form->reverseMask1Edit, m_form->reverseMask2Edit,
                                    m_form->reverseMask3Edit, m_form->reverseMask4Edit};
    for (int i = 0; i < 4; ++i) {
        addressBoxes[i]->setText(address.value(i));
        maskBoxes[i]->setText(mask.value(i));
    }
}

void TestMainWindow::click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QLineEdit* TestMainWindow::box(const QString& name) const
{
    return m_form->findChild<QLineEdit*>(name);
}

// Returns false for an empty list. Otherwise it is true only when the scroll bar sits at its
// maximum and the last row's rectangle lies wholly inside the viewport.
bool TestMainWindow::listShowsItsEnd() const
{
    const SubnetListView* list = m_form->subnetList;
    if (list->rowCount() == 0)
        return false;
    const QRect last = list->visualRect(list->rowCount() - 1);
    return list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum() &&
           list->viewport()->rect().contains(last);
}

void TestMainWindow::plansAndLists_data()
{
    QTest::addColumn<QStringList>("input");   // Text1, Text2, Text3, Text5
    QTest::addColumn<QStringList>("labels");  // Label2, Label7, Label23
    QTest::addColumn<QStringList>("results"); // Text6 .. Text11
    QTest::addColumn<qulonglong>("lineCount");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("wholeText"); // checked when not empty

    QTest::newRow("class C, 5 subnets")
        << QStringList{"192", "168", "1", "5"} << QStringList{"192.168.1.0", "C", "5"}
        << QStringList{"255.255.255.224", "30", "3", "8", "5", "30"} << 8ull << "192.168.1.0"
        << "192.168.1.224"
        << Lines({"192.168.1.0", "192.168.1.32", "192.168.1.64", "192.168.1.96", "192.168.1.128",
                  "192.168.1.160", "192.168.1.192", "192.168.1.224"});
    // One subnet takes no subnet bits: 24 host bits give 2^24 - 2 = 16777214 hosts under the class
    // A mask.
    QTest::newRow("class A, 1 subnet")
        << QStringList{"10", "0", "0", "1"} << QStringList{"10.0.0.0", "A", "1"}
        << QStringList{"255.0.0.0", "16777214", "0", "1", "24", "16777214"} << 1ull << "10.0.0.0"
        << "10.0.0.0" << Lines({"10.0.0.0"});
    // Six subnet bits leave 2 host bits and 2 hosts, so 64 is the largest count class C accepts
    // (65 is refused below).
    QTest::newRow("class C, 64 subnets is the most")
        << QStringList{"192", "168", "1", "64"} << QStringList{"192.168.1.0", "C", "64"}
        << QStringList{"255.255.255.252", "2", "6", "64", "2", "2"} << 64ull << "192.168.1.0"
        << "192.168.1.252" << QString();
    QTest::newRow("class B, 4 subnets")
        << QStringList{"172", "16", "0", "4"} << QStringList{"172.16.0.0", "B", "4"}
        << QStringList{"255.255.192.0", "16382", "2", "4", "14", "16382"} << 4ull << "172.16.0.0"
        << "172.16.192.0" << Lines({"172.16.0.0", "172.16.64.0", "172.16.128.0", "172.16.192.0"});
    QTest::newRow("class B, 8 subnet bits")
        << QStringList{"172", "16", "0", "256"} << QStringList{"172.16.0.0", "B", "256"}
        << QStringList{"255.255.255.0", "254", "8", "256", "8", "254"} << 256ull << "172.16.0.0"
        << "172.16.255.0" << QString();
    // 1000 rounds up to 10 subnet bits, 1024 subnets; 6 host bits leave 62 hosts.
    QTest::newRow("class B, 10 subnet bits")
        << QStringList{"172", "16", "0", "1000"} << QStringList{"172.16.0.0", "B", "1000"}
        << QStringList{"255.255.255.192", "62", "10", "1024", "6", "62"} << 1024ull << "172.16.0.0"
        << "172.16.255.192" << QString();
    QTest::newRow("class A, 9 subnet bits")
        << QStringList{"10", "1", "2", "512"} << QStringList{"10.1.2.0", "A", "512"}
        << QStringList{"255.255.128.0", "32766", "9", "512", "15", "32766"} << 512ull << "10.0.0.0"
        << "10.255.128.0" << QString();
    // Leading zeros survive into the label and into every line; 3 subnets round up to 2 bits, 4
    // subnets.
    QTest::newRow("octets kept as typed")
        << QStringList{"010", "001", "002", "3"} << QStringList{"010.001.002.0", "A", "3"}
        << QStringList{"255.192.0.0", "4194302", "2", "4", "22", "4194302"} << 4ull << "010.0.0.0"
        << "010.192.0.0" << Lines({"010.0.0.0", "010.64.0.0", "010.128.0.0", "010.192.0.0"});
    // "05" counts as 5 but is shown as typed in the count label.
    QTest::newRow("count with a leading zero")
        << QStringList{"192", "168", "1", "05"} << QStringList{"192.168.1.0", "C", "05"}
        << QStringList{"255.255.255.224", "30", "3", "8", "5", "30"} << 8ull << "192.168.1.0"
        << "192.168.1.224" << QString();
    // 2^22 subnets fill 22 subnet bits and leave 2 host bits, the class A limit (4194305 is
    // refused below).
    QTest::newRow("class A, 4194304 subnets")
        << QStringList{"10", "0", "0", "4194304"} << QStringList{"10.0.0.0", "A", "4194304"}
        << QStringList{"255.255.255.252", "2", "22", "4194304", "2", "2"} << 4194304ull
        << "10.0.0.0"
        << "10.255.255.252" << QString();
}

// Fills the planner, computes, then checks the labels, the six result boxes, the list's first and
// last lines and its scroll position.
void TestMainWindow::plansAndLists()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, results);
    QFETCH(qulonglong, lineCount);
    QFETCH(QString, firstLine);
    QFETCH(QString, lastLine);
    QFETCH(QString, wholeText);

    fillPlanner(input[0], input[1], input[2], input[3]);
    click(m_form->computeButton);

    // Large counts such as 1000 raise the long-list question; any other kind of box fails the row.
    for (const ShownBox& shown : m_fakes->dialogs.boxes)
        QCOMPARE(shown.buttons, DialogButtons::YesNo); // only the long-list question, no refusal
    QCOMPARE(m_form->networkLabel->text(), labels[0]);
    QCOMPARE(m_form->classLetterLabel->text(), labels[1]);
    QCOMPARE(m_form->countAskedLabel->text(), labels[2]);
    const QLineEdit* resultBoxes[] = {m_form->maskEdit,       m_form->maskHostsEdit,
                                      m_form->subnetBitsEdit, m_form->realSubnetCountEdit,
                                      m_form->hostBitsEdit,   m_form->hostsPerSubnetEdit};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(resultBoxes[i]->text(), results[i]);

    const SubnetListView* list = m_form->subnetList;
    QCOMPARE(list->rowCount(), lineCount);
    QCOMPARE(Line(list, 0), firstLine);
    // Every row has at least one line, so lineCount - 1 is never below zero.
    QCOMPARE(Line(list, lineCount - 1), lastLine);
    // Long lists are checked only at their ends; wholeText is left empty for them.
    if (!wholeText.isEmpty())
        QCOMPARE(list->text(), wholeText);
    QVERIFY(listShowsItsEnd());
    // Computing shows "0" in the fourth octet box, which fillPlanner never sets.
    QCOMPARE(m_form->fourthOctetEdit->text(), QStringLiteral("0"));
}

void TestMainWindow::refusals_data()
{
    QTest::addColumn<QStringList>("input"); // Text1, Text2, Text3, Text5
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("inputAfter"); // Text1, Text2, Text3, Text5
    QTest::addColumn<QStringList>("labels");     // Label2, Label7

    // A plan of 172.16.0 with 4 subnets runs first; these labels are what it left.
    const QStringList earlier{"172.16.0.0", "B"};

    // An empty octet box is refused with the boxes left as they were and the focus put on that
    // box.
    QTest::newRow("first octet empty") << QStringList{"", "168", "1", "5"} << U(msg::EnterAddress)
                                       << "Text1" << QStringList{"", "168", "1", "5"} << earlier;
    // The class of 224 would be refused, but the empty second box is reported first.
    QTest::newRow("second octet empty, before the class")
        << QStringList{"224", "", "1", "5"} << U(msg::EnterAddress) << "Text2"
        << QStringList{"224", "", "1", "5"} << earlier;
    QTest::newRow("third octet empty") << QStringList{"192", "168", "", "5"} << U(msg::EnterAddress)
                                       << "Text3" << QStringList{"192", "168", "", "5"} << earlier;
    // Class D and class E refusals empty all three octet boxes and focus Text1; the count is kept.
    QTest::newRow("class D") << QStringList{"224", "1", "1", "5"} << U(msg::ClassD) << "Text1"
                             << QStringList{"", "", "", "5"} << earlier;
    QTest::newRow("class E") << QStringList{"240", "1", "1", "5"} << U(msg::ClassE) << "Text1"
                             << QStringList{"", "", "", "5"} << earlier;
    QTest::newRow("first octet above 255")
        << QStringList{"256", "1", "1", "5"} << U(msg::InvalidFirstOctet) << "Text1"
        << QStringList{"", "", "", "5"} << earlier;
    // The class is judged before the second octet is checked, so 256 there goes unreported.
    QTest::newRow("class D before a bad second octet")
        << QStringList{"224", "256", "1", "5"} << U(msg::ClassD) << "Text1"
        << QStringList{"", "", "", "5"} << earlier;
    // An octet above 255 after the first keeps every box and focuses the bad one.
    QTest::newRow("second octet above 255")
        << QStringList{"192", "256", "1", "5"} << U(msg::InvalidOctet) << "Text2"
        << QStringList{"192", "256", "1", "5"} << earlier;
    QTest::newRow("third octet above 255")
        << QStringList{"192", "1", "256", "5"} << U(msg::InvalidOctet) << "Text3"
        << QStringList{"192", "1", "256", "5"} << earlier;
    // Count refusals empty only the count box, and the labels show the new network, so they are
    // set before the count is checked.
    QTest::newRow("count 00") << QStringList{"192", "168", "1", "00"} << U(msg::CountZero)
                              << "Text5" << QStringList{"192", "168", "1", ""}
                              << QStringList{"192.168.1.0", "C"};
    // One past the class C limit of 64.
    QTest::newRow("class C, 65 subnets")
        << QStringList{"192", "168", "1", "65"} << U(msg::TooManySubnets) << "Text5"
        << QStringList{"192", "168", "1", ""} << QStringList{"192.168.1.0", "C"};
    // One past the class B limit; 191 is still class B.
    QTest::newRow("class B, 16385 subnets")
        << QStringList{"191", "1", "2", "16385"} << U(msg::TooManySubnets) << "Text5"
        << QStringList{"191", "1", "2", ""} << QStringList{"191.1.2.0", "B"};
    // One past the class A limit; a first octet of 0 is taken as class A.
    QTest::newRow("class A, 4194305 subnets")
        << QStringList{"0", "0", "0", "4194305"} << U(msg::TooManySubnets) << "Text5"
        << QStringList{"0", "0", "0", ""} << QStringList{"0.0.0.0", "A"};
}

// An accepted plan runs first, so the test can show that a refusal leaves its results alone and
// only empties the list.
void TestMainWindow::refusals()
{
    QFETCH(QStringList, input);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QStringList, inputAfter);
    QFETCH(QStringList, labels);

    fillPlanner("172", "16", "0", "4");
    click(m_form->computeButton);
    QCOMPARE(m_form->subnetList->rowCount(), 4u);
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());

    fillPlanner(input[0], input[1], input[2], input[3]);
    // The focus starts on the button, so the focus check shows that the refusal moved it to the
    // named box.
    m_form->computeButton->setFocus();
    click(m_form->computeButton);

    QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
    const ShownBox& shown = m_fakes->dialogs.boxes.first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, U(msg::CaptionError));
    QCOMPARE(shown.icon, DialogIcon::Exclamation);
    QCOMPARE(shown.buttons, DialogButtons::Ok);
    // Every refusal row names a box, so the focus has always moved off the button.
    QCOMPARE(focused(), box(focus));

    const QLineEdit* inputBoxes[] = {m_form->firstOctetEdit, m_form->secondOctetEdit,
                                     m_form->thirdOctetEdit, m_form->subnetCountEdit};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(inputBoxes[i]->text(), inputAfter[i]);
    QCOMPARE(m_form->networkLabel->text(), labels[0]);
    QCOMPARE(m_form->classLetterLabel->text(), labels[1]);
    // A refusal never touches the results of the earlier plan; only the list was emptied.
    QCOMPARE(m_form->maskEdit->text(), QStringLiteral("255.255.192.0"));
    QCOMPARE(m_form->maskHostsEdit->text(), QStringLiteral("16382"));
    QCOMPARE(m_form->subnetBitsEdit->text(), QStringLiteral("2"));
    QCOMPARE(m_form->realSubnetCountEdit->text(), QStringLiteral("4"));
    QCOMPARE(m_form->hostBitsEdit->text(), QStringLiteral("14"));
    QCOMPARE(m_form->hostsPerSubnetEdit->text(), QStringLiteral("16382"));
    QCOMPARE(m_form->countAskedLabel->text(), QStringLiteral("4"));
    QCOMPARE(m_form->subnetList->rowCount(), 0u);
}

// With every box empty there is no EnterAddress refusal, so an empty count is dealt with before
// the octets are checked, and earlier results stay.
void TestMainWindow::emptyCountOnlyEmptiesTheList()
{
    fillPlanner("192", "168", "1", "5");
    click(m_form->computeButton);
    QCOMPARE(m_form->subnetList->rowCount(), 8u);

    fillPlanner("", "", "", "");
    click(m_form->computeButton);

    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
    QCOMPARE(m_form->subnetList->rowCount(), 0u);
    QCOMPARE(m_form->subnetList->text(), QString());
    QCOMPARE(m_form->maskEdit->text(), QStringLiteral("255.255.255.224"));
    QCOMPARE(m_form->networkLabel->text(), QStringLiteral("192.168.1.0"));
}

void TestMainWindow::longListQuestion_data()
{
    // 500 is the largest count listed without a question; 501 and above ask first.
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("answer");          // 0: no question expected
    QTest::addColumn<QStringList>("results"); // Text6 .. Text11
    QTest::addColumn<qulonglong>("lineCount");

    // 500 and 501 both round up to 9 subnet bits, 512 subnets, with 7 host bits and 126 hosts.
    const QStringList bits9{"255.255.255.128", "126", "9", "512", "7", "126"};
    QTest::newRow("500 lists without asking") << "500" << 0 << bits9 << 512ull;
    QTest::newRow("501 asks, Yes lists") << "501" << DialogYes << bits9 << 512ull;
    QTest::newRow("501 asks, No leaves the list empty") << "501" << DialogNo << bits9 << 0ull;
    QTest::newRow("600 asks, No leaves the list empty")
        << "600" << DialogNo << QStringList{"255.255.255.192", "62", "10", "1024", "6", "62"}
        << 0ull;
}

void TestMainWindow::longListQuestion()
{
    QFETCH(QString, count);
    QFETCH(int, answer);
    QFETCH(QStringList, results);
    QFETCH(qulonglong, lineCount);

    // An answer is queued only when a question is expected; 0 means none.
    if (answer)
        m_fakes->dialogs.answerNext(answer);
    // Gathers the nine shown values in the order expected is built in: the two labels, the six
    // result boxes, then the count label.
    auto shownNow = [this] {
        return QStringList{m_form->networkLabel->text(),   m_form->classLetterLabel->text(),
                           m_form->maskEdit->text(),       m_form->maskHostsEdit->text(),
                           m_form->subnetBitsEdit->text(), m_form->realSubnetCountEdit->text(),
                           m_form->hostBitsEdit->text(),   m_form->hostsPerSubnetEdit->text(),
                           m_form->countAskedLabel->text()};
    };
    const QStringList expected = QStringList{"172.16.0.0", "B"} + results + QStringList{count};
    // What the window shows while the question is open.
    QStringList shownWhileAsking;
    std::size_t rowsWhileAsking = 0;
    // Runs while the fake box is open; it captures locals by reference, which stay alive because
    // the click returns before the function does.
    m_fakes->dialogs.whileOpen = [&](const ShownBox&) {
        shownWhileAsking = shownNow();
        rowsWhileAsking = m_form->subnetList->rowCount();
    };

    fillPlanner("172", "16", "0", count);
    click(m_form->computeButton);

    if (!answer) {
        QVERIFY(m_fakes->dialogs.boxes.isEmpty());
    } else {
        QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
        const ShownBox& shown = m_fakes->dialogs.boxes.first();
        QCOMPARE(shown.text, U(msg::ListTakesLong));
        QCOMPARE(shown.caption, QStringLiteral("Quorvel"));
        QCOMPARE(shown.icon, DialogIcon::None);
        QCOMPARE(shown.buttons, DialogButtons::YesNo);
        // Every result is on show before the user decides; the list is not.
        QCOMPARE(shownWhileAsking, expected);
        QCOMPARE(rowsWhileAsking, 0u);
    }
    // Yes and No alike leave the results as shown during the question; only the list differs.
    QCOMPARE(shownNow(), expected);
    QCOMPARE(m_form->subnetList->rowCount(), lineCount);
}

// The list is made from the octets the plan was made from, even when a box changes before the
// list is produced: a list mixing two networks would be wrong.
void TestMainWindow::listingUsesTheOctetsOfThePlan()
{
    // Changes the first two octet boxes while the question is open; 600 is over 500, so the
    // question is asked.
    m_fakes->dialogs.whileOpen = [this](const ShownBox&) {
        m_form->firstOctetEdit->setText(QStringLiteral("10"));
        m_form->secondOctetEdit->setText(QStringLiteral("99"));
    };
    fillPlanner("172", "16", "0", "600");
    // No answer is queued, and the 1024 rows expected below show that the fake's default answer
    // lets the listing go ahead.
    click(m_form->computeButton);

    const SubnetListView* list = m_form->subnetList;
    QCOMPARE(list->rowCount(), 1024u);
    // SkipEmptyParts drops the empty piece after the final "\r\n".
    const QStringList lines = list->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1024);
    for (const QString& line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("172.16.")), qPrintable(line));
    QCOMPARE(lines.last(), QStringLiteral("172.16.255.192"));
}

void TestMainWindow::noteOnNotSubtractingTwo()
{
    fillPlanner("192", "168", "1", "5");
    click(m_form->computeButton);
    // The note button only shows an information box; the 8 subnets, not 8 - 2, and the list stay
    // as computed.
    click(m_form->noteButton);

    QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
    const ShownBox& shown = m_fakes->dialogs.boxes.first();
    QCOMPARE(shown.text, U(msg::NoMinusTwoNote));
    QCOMPARE(shown.caption, QStringLiteral("本程序此处不减2"));
    QCOMPARE(shown.icon, DialogIcon::Information);
    QCOMPARE(shown.buttons, DialogButtons::Ok);
    QCOMPARE(m_form->realSubnetCountEdit->text(), QStringLiteral("8"));
    QCOMPARE(m_form->subnetList->rowCount(), 8u);
}

void TestMainWindow::menuShortcutsWorkWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    // The names cover line edits on both sides, a button and a radio button, so shortcuts are
    // tried from every kind of control.
    for (const char* name :
         {"Text1", "Text5", "Text17", "Text23", "Text6", "Text12", "Command4", "Option1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every shortcut of the menus reaches its item from any control, text boxes included, which
// have editing keys of their own on some of these combinations (Ctrl+E: end of line).
void TestMainWindow::menuShortcutsWorkWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    auto* widget = m_form->findChild<QWidget*>(focus);
    QVERIFY(widget);
    // Under X11's key bindings a line edit claims Ctrl+E (end of line) before any shortcut sees
    // it; the offscreen platform has no such binding, so the control here claims it as well.
    ClaimsCtrlE claims;
    // The filter goes on every control in the table, even those without editing keys, so each row
    // is tested the same way.
    widget->installEventFilter(&claims);
    // Editable boxes get some text first; read-only boxes and other controls are left as they are.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly())
        QTest::keyClicks(edit, "12");
    // The focus is set after the typing, since typing into a box may move the focus on.
    widget->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);

    const struct {
        Qt::Key key;
        QAction* action;
    } shortcuts[] = {
        {Qt::Key_S, m_form->saveAction}, {Qt::Key_T, m_form->copyAction},
        {Qt::Key_R, m_form->openAction}, {Qt::Key_Q, m_form->closeAction},
        {Qt::Key_E, m_form->exitAction}, // last: it closes the window
    };
    for (const auto& s : shortcuts) {
        QSignalSpy triggered(s.action, &QAction::triggered);
        // The focus widget is read again for each key, since an earlier action may have moved it.
        QTest::keyClick(QApplication::focusWidget(), s.key, Qt::ControlModifier);
        QVERIFY2(triggered.count() == 1, qPrintable(s.action->objectName()));
    }
    // The exit action, triggered last, has closed the window.
    QVERIFY(!m_form->isVisible());
}

void TestMainWindow::copiesSelectedLinesWithCtrlC()
{
    fillPlanner("192", "168", "1", "5");
    click(m_form->computeButton);
    SubnetListView* list = m_form->subnetList;

    // Clicks the last of the eight rows; Shift+Up extends the selection to the one above, and the
    // copy holds both lines in list order.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(7).center());
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_fakes->clipboard.text, Lines({"192.168.1.192", "192.168.1.224"}));

    // Ctrl+A selects all, and the copy then equals the list's whole text, trailing "\r\n"
    // included.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_fakes->clipboard.text, list->text());
    QCOMPARE(m_fakes->clipboard.calls, 2);
}

void TestMainWindow::clearEmptiesThePlanner()
{
    fillPlanner("192", "168", "1", "5");
    click(m_form->computeButton);
    // The hint is hidden while the count box holds a count.
    QVERIFY(!m_form->enterCountHint->isVisible());
    m_form->reverseAddress1Edit->setText(QStringLiteral("10"));
    m_form->decimalEdit->setText(QStringLiteral("5"));

    click(m_form->clearButton);

    // Text4 is left out: clearing puts "0" back in the fourth octet box.
    for (const char* name : {"Text1", "Text2", "Text3", "Text5", "Text6", "Text7", "Text8", "Text9",
                             "Text10", "Text11"})
        QVERIFY2(box(QString::fromLatin1(name))->text().isEmpty(), name);
    QCOMPARE(m_form->fourthOctetEdit->text(), QStringLiteral("0"));
    QCOMPARE(m_form->subnetList->rowCount(), 0u);
    QVERIFY(m_form->networkLabel->text().isEmpty());
    QVERIFY(m_form->classLetterLabel->text().isEmpty());
    QVERIFY(m_form->countAskedLabel->text().isEmpty());
    // Emptying the count box asks for a new count.
    QVERIFY(m_form->enterCountHint->isVisible());
    QCOMPARE(focused(), static_cast<QWidget*>(m_form->subnetCountEdit));
    // The tools on the right are not the planner's.
    QCOMPARE(m_form->reverseAddress1Edit->text(), QStringLiteral("10"));
    QCOMPARE(m_form->decimalEdit->text(), QStringLiteral("5"));
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
}

void TestMainWindow::collapseAndExpand()
{
    auto centredOnScreen = [this] {
        const QRect area = m_form->screen()->availableGeometry();
        const QRect frame = m_form->frameGeometry();
        return qAbs(frame.center().x() - area.center().x()) <= 1 &&
               qAbs(frame.center().y() - area.center().y()) <= 1;
    };
    QCOMPARE(m_form->outerWidthTwips(), 12135);
    const int height = m_form->height();

    // Ctrl+Q, the close action's shortcut, collapses the window to its narrow width and keeps its
    // height.
    QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(m_form->outerWidthTwips(), 7260);
    QCOMPARE(m_form->height(), height);
    // The window system may apply the new geometry later, so the check is retried until the window
    // is centred.
    QTRY_VERIFY(centredOnScreen());
    // The planner stays whole; the dividing line and the tools are cut off.
    const QPoint planRight =
        m_form->subnetsFrame->mapTo(m_form.get(), m_form->subnetsFrame->rect().topRight());
    // The planner frame's right edge is still inside the window, while the divider starts at or
    // past its right edge.
    QVERIFY(planRight.x() < m_form->width());
    QVERIFY(m_form->halvesDivider->mapTo(m_form.get(), QPoint(0, 0)).x() >= m_form->width());

    // Ctrl+R, the open action's shortcut, restores the full width.
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(m_form->outerWidthTwips(), 12135);
    QCOMPARE(m_form->height(), height);
    QTRY_VERIFY(centredOnScreen());
}

// The window's frame is centred in the free part of the screen; one larger than that part keeps
// its top-left corner, and so its title bar and menus, inside it.
void TestMainWindow::centredPlace_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");

    // The frame is 805 by 600 in 1600 by 1000: (1600 - 805) / 2 rounds down to 397, and (1000 -
    // 600) / 2 is 200.
    QTest::newRow("fits") << QRect(0, 0, 1600, 1000) << QSize(805, 600) << QPoint(397, 200);
    // The area starts at y 30, so the y is 30 + (970 - 570) / 2 = 230.
    QTest::newRow("panel above, fits")
        << QRect(0, 30, 1600, 970) << QSize(800, 570) << QPoint(400, 230);
    // Too wide and too tall, so the frame's corner is put on the area's corner.
    QTest::newRow("twice the size, taller and wider")
        << QRect(0, 0, 1600, 1000) << QSize(1610, 1220) << QPoint(0, 0);
    // Only too tall: x is still centred at 400, y is the area's top, 30.
    QTest::newRow("taller, below a panel")
        << QRect(0, 30, 1600, 970) << QSize(800, 1100) << QPoint(400, 30);
    // Only too wide: x is the area's left, 1600, and y is centred at (600 - 300) / 2 = 150.
    QTest::newRow("wider, on a second screen")
        << QRect(1600, 0, 800, 600) << QSize(900, 300) << QPoint(1600, 150);
}

void TestMainWindow::centredPlace()
{
    QFETCH(QRect, area);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    // CentredIn is checked alone, without a window.
    QCOMPARE(CentredIn(area, outer), place);
}

// A window taller than the screen, as the main window is at twice the size on a small screen,
// is placed with its top on the screen by the start-up centring and by collapse and expand alike.
void TestMainWindow::titleBarStaysOnScreen()
{
    const QRect area = m_form->screen()->availableGeometry();
    // The window is made 400 pixels taller than the free area so that centring alone would push
    // its top above the screen.
    m_form->setFixedHeight(area.height() + 400);
    auto topLeftOnScreen = [this, &area] {
        const QPoint corner = m_form->frameGeometry().topLeft();
        return corner.y() >= area.top() && corner.x() >= area.left();
    };
    m_form->centreOnScreen();
    QTRY_VERIFY(topLeftOnScreen());
    QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(topLeftOnScreen());
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(topLeftOnScreen());
}

// The window is centred before it is mapped, so that without a window manager it never moves
// (and is not redrawn by a move) once on the screen; a frame added afterwards centres it again.
void TestMainWindow::placedBeforeItIsShown()
{
    MainWindow form(m_fakes->services());
    QPoint placeWhenShown;
    // Records the widget's position when its Show event arrives, which Qt sends just before the
    // widget is displayed; returning false lets the event through.
    struct ShowWatch : QObject {
        QPoint* place;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                *place = static_cast<QWidget*>(watched)->pos();
            return false;
        }
    } watch;
    watch.place = &placeWhenShown;
    form.installEventFilter(&watch);
    // form lives on the stack, apart from m_form, so the first show of a new window is watched.
    form.showCentred();
    QVERIFY(form.isVisible());
    const QRect area = form.screen()->availableGeometry();
    // At show time no frame is known yet, so the window is centred by its own size; once the frame
    // exists it is centred again by the frame's size.
    QCOMPARE(placeWhenShown, CentredIn(area, form.size()));
    QTRY_COMPARE(form.pos(), CentredIn(area, form.frameGeometry().size()));
}

// A frame's line runs round it and breaks for the caption written on its top line; the frames
// draw themselves, so the controls inside keep the plain style (no style sheet's).
void TestMainWindow::framesDrawTheirCaptionOnTheLine()
{
    auto* frame = qobject_cast<ClassicFrame*>(m_form->plannerFrame);
    QVERIFY(frame);
    const QImage image = frame->grab().toImage();
    QCOMPARE(image.size(), frame->size()); // one pixel per pixel: the checks below are exact
    // The frame line is drawn in the palette's Mid colour, and each check below compares exact
    // pixels against it.
    const QRgb line = frame->palette().color(QPalette::Mid).rgb();
    const QRect caption = frame->captionRect();
    const int top = 7;
    // The line shows on the top edge at both ends, on the left edge halfway down and on the bottom
    // edge halfway across.
    QCOMPARE(image.pixel(2, top), line);
    QCOMPARE(image.pixel(frame->width() - 3, top), line);
    QCOMPARE(image.pixel(0, frame->height() / 2), line);
    QCOMPARE(image.pixel(frame->width() / 2, frame->height() - 1), line);
    // The line stops short of the caption and starts again after it.
    for (int x : {caption.left() - 2, caption.left() - 1, caption.right() + 1, caption.right() + 2})
        QVERIFY2(image.pixel(x, top) != line, qPrintable(QString::number(x)));
    bool written = false;
    // Any pixel darker than grey level 100 inside the caption rectangle counts as written text.
    for (int x = caption.left(); x <= caption.right(); ++x)
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            written |= qGray(image.pixel(x, y)) < 100;
    QVERIFY(written);
    // The controls inside must keep their plain style, not one installed by a style sheet.
    QVERIFY(QLatin1String(m_form->firstOctetEdit->style()->metaObject()->className()) !=
            QLatin1String("QStyleSheetStyle"));
}

// Collapsing cuts the tools off; a box there that held the focus gives it to the planner's first
// box, and what is typed next lands where it can be seen. A box of the planner keeps the focus.
void TestMainWindow::collapseMovesFocusOutOfTheTools_data()
{
    QTest::addColumn<QString>("focusedBefore");
    QTest::addColumn<QString>("focusedAfter");

    QTest::newRow("reverse address box") << "Text13"
                                         << "Text1";
    QTest::newRow("reverse mask box") << "Text20"
                                      << "Text1";
    QTest::newRow("number converter") << "Text23"
                                      << "Text1";
    QTest::newRow("planner count box") << "Text5"
                                       << "Text5";
    QTest::newRow("planner octet box") << "Text2"
                                       << "Text2";
}

void TestMainWindow::collapseMovesFocusOutOfTheTools()
{
    QFETCH(QString, focusedBefore);
    QFETCH(QString, focusedAfter);
    box(focusedBefore)->setFocus();
    // QTRY waits for the focus change to be delivered before collapsing.
    QTRY_COMPARE(focused(), box(focusedBefore));

    // Collapses with Ctrl+Q; the width is checked so that the focus check is known to follow a
    // real collapse.
    QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(m_form->outerWidthTwips(), 7260);
    QCOMPARE(focused(), box(focusedAfter));
    // The 7 goes to whatever has the focus after collapsing and must show up in the expected box,
    // not in the hidden one.
    QTest::keyClicks(focused(), QStringLiteral("7"));
    QCOMPARE(box(focusedAfter)->text(), QStringLiteral("7"));
    if (focusedAfter != focusedBefore)
        QVERIFY(box(focusedBefore)->text().isEmpty());
}

void TestMainWindow::reverseCalculation_data()
{
    QTest::addColumn<QStringList>("address"); // Text13 .. Text16
    QTest::addColumn<QStringList>("mask");    // Text17 .. Text20
    QTest::addColumn<QString>("count");       // what reaches Text5
    QTest::addColumn<QStringList>("results"); // Text6, Text7, Text8, Text9
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QStringList>("lines"); // first and last

    // A class C address under a .192 mask has 2 subnet bits: 4 subnets of 62 hosts, and the empty
    // fourth octet is filled with 0.
    QTest::newRow("worked example, fourth octet left empty")
        << QStringList{"192", "168", "1", ""} << QStringList{"255", "255", "255", "192"} << "4"
        << QStringList{"255.255.255.192", "62", "2", "4"} << false
        << QStringList{"192.168.1.0", "192.168.1.192"};
    // Class B under a /24 has 8 subnet bits, 256 subnets; the typed 9 in the fourth box is
    // replaced by 0.
    QTest::newRow("class B, /24, fourth octet overwritten")
        << QStringList{"172", "16", "5", "9"} << QStringList{"255", "255", "255", "0"} << "256"
        << QStringList{"255.255.255.0", "254", "8", "256"} << false
        << QStringList{"172.16.0.0", "172.16.255.0"};
    // Class A under a /24 has 16 subnet bits, 65536 subnets, over 500, so the long-list question
    // is asked.
    QTest::newRow("class A, /24 asks")
        << QStringList{"10", "1", "2", "3"} << QStringList{"255", "255", "255", "0"} << "65536"
        << QStringList{"255.255.255.0", "254", "16", "65536"} << true
        << QStringList{"10.0.0.0", "10.255.255.0"};
    // A /30 leaves 6 subnet bits for class C, the largest count, 64.
    QTest::newRow("class C, /30") << QStringList{"200", "1", "1", "0"}
                                  << QStringList{"255", "255", "255", "252"} << "64"
                                  << QStringList{"255.255.255.252", "2", "6", "64"} << false
                                  << QStringList{"200.1.1.0", "200.1.1.252"};
    // A /25 gives class C a single subnet bit, 2 subnets of 126 hosts.
    QTest::newRow("class C, /25") << QStringList{"192", "168", "1", "0"}
                                  << QStringList{"255", "255", "255", "128"} << "2"
                                  << QStringList{"255.255.255.128", "126", "1", "2"} << false
                                  << QStringList{"192.168.1.0", "192.168.1.128"};
}

void TestMainWindow::reverseCalculation()
{
    QFETCH(QStringList, address);
    QFETCH(QStringList, mask);
    QFETCH(QString, count);
    QFETCH(QStringList, results);
    QFETCH(bool, asks);
    QFETCH(QStringList, lines);

    fillReverse(address, mask);
    // A reverse calculation fills the planner's boxes with the address octets and the derived
    // count and then plans from them.
    click(m_form->reverseComputeButton);

    QCOMPARE(m_fakes->dialogs.boxes.size(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(m_fakes->dialogs.boxes.first().text, U(msg::ListTakesLong));
    // The fourth address box is always set to "0", whatever it held.
    QCOMPARE(m_form->reverseAddress4Edit->text(), QStringLiteral("0"));
    QCOMPARE(m_form->firstOctetEdit->text(), address[0]);
    QCOMPARE(m_form->secondOctetEdit->text(), address[1]);
    QCOMPARE(m_form->thirdOctetEdit->text(), address[2]);
    QCOMPARE(m_form->subnetCountEdit->text(), count);
    QCOMPARE(m_form->countAskedLabel->text(), count);
    QCOMPARE(m_form->maskEdit->text(), results[0]);
    QCOMPARE(m_form->maskHostsEdit->text(), results[1]);
    QCOMPARE(m_form->subnetBitsEdit->text(), results[2]);
    QCOMPARE(m_form->realSubnetCountEdit->text(), results[3]);
    const SubnetListView* list = m_form->subnetList;
    // The list has one row per subnet, so the derived count is also the row count.
    QCOMPARE(list->rowCount(), count.toULongLong());
    QCOMPARE(Line(list, 0), lines[0]);
    QCOMPARE(Line(list, list->rowCount() - 1), lines[1]);
}

void TestMainWindow::reverseRefusals_data()
{
    QTest::addColumn<QStringList>("address");
    QTest::addColumn<QStringList>("mask");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // empty: the focus stays on the button
    QTest::addColumn<QStringList>("addressAfter");

    const QStringList mask26{"255", "255", "255", "192"};
    // An empty box in either group is refused with the focus left on the button; the fourth
    // address box is still set to 0, here 7 becomes 0.
    QTest::newRow("a mask box empty")
        << QStringList{"192", "168", "1", "7"} << QStringList{"255", "255", "", "192"}
        << U(msg::EnterComplete) << "" << QStringList{"192", "168", "1", "0"};
    QTest::newRow("an address box empty")
        << QStringList{"192", "", "1", ""} << mask26 << U(msg::EnterComplete) << ""
        << QStringList{"192", "", "1", "0"};
    // Class D and class E refusals empty all four address boxes and focus the first one.
    QTest::newRow("class D") << QStringList{"224", "1", "1", "0"} << mask26 << U(msg::ClassD)
                             << "Text13" << QStringList{"", "", "", ""};
    QTest::newRow("class E") << QStringList{"250", "1", "1", "0"} << mask26 << U(msg::ClassE)
                             << "Text13" << QStringList{"", "", "", ""};
    QTest::newRow("first octet above 255")
        << QStringList{"300", "1", "1", "0"} << mask26 << U(msg::InvalidFirstOctet) << "Text13"
        << QStringList{"", "", "", ""};
    // An octet above 255 after the first keeps the boxes and focuses the bad one.
    QTest::newRow("second octet above 255")
        << QStringList{"192", "256", "1", "0"} << mask26 << U(msg::InvalidOctet) << "Text14"
        << QStringList{"192", "256", "1", "0"};
    QTest::newRow("third octet above 255")
        << QStringList{"192", "1", "256", "0"} << mask26 << U(msg::InvalidOctet) << "Text15"
        << QStringList{"192", "1", "256", "0"};
    // Masks whose one bits do not run unbroken from the left are refused as not standard, and the
    // focus stays on the button.
    QTest::newRow("mask 0.0.0.0") << QStringList{"192", "168", "1", "0"}
                                  << QStringList{"0", "0", "0", "0"} << U(msg::NonStandardMask)
                                  << "" << QStringList{"192", "168", "1", "0"};
    QTest::newRow("mask with a gap")
        << QStringList{"10", "1", "1", "0"} << QStringList{"255", "0", "255", "0"}
        << U(msg::NonStandardMask) << "" << QStringList{"10", "1", "1", "0"};
    // A mask no longer than the class's own gives no subnet bits: /24 or /16 for class C, /8 for
    // class A.
    QTest::newRow("class C, /24 has no subnet bits")
        << QStringList{"192", "168", "1", "0"} << QStringList{"255", "255", "255", "0"}
        << U(msg::NoSubnetBits) << "" << QStringList{"192", "168", "1", "0"};
    QTest::newRow("class C, /16") << QStringList{"192", "168", "1", "0"}
                                  << QStringList{"255", "255", "0", "0"} << U(msg::NoSubnetBits)
                                  << "" << QStringList{"192", "168", "1", "0"};
    QTest::newRow("class A, /8") << QStringList{"10", "1", "1", "0"}
                                 << QStringList{"255", "0", "0", "0"} << U(msg::NoSubnetBits) << ""
                                 << QStringList{"10", "1", "1", "0"};
}

void TestMainWindow::reverseRefusals()
{
    QFETCH(QStringList, address);
    QFETCH(QStringList, mask);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QStringList, addressAfter);

    fillReverse(address, mask);
    // The focus starts on the button, so rows with an empty focus column show that it was not
    // moved.
    m_form->reverseComputeButton->setFocus();
    click(m_form->reverseComputeButton);

    QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
    const ShownBox& shown = m_fakes->dialogs.boxes.first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, U(msg::CaptionError));
    QCOMPARE(shown.icon, DialogIcon::Exclamation);
    QCOMPARE(focused(),
             focus.isEmpty() ? static_cast<QWidget*>(m_form->reverseComputeButton) : box(focus));
    QCOMPARE(
        (QStringList{m_form->reverseAddress1Edit->text(), m_form->reverseAddress2Edit->text(),
                     m_form->reverseAddress3Edit->text(), m_form->reverseAddress4Edit->text()}),
        addressAfter);
    // No refusal changes the mask boxes.
    QCOMPARE((QStringList{m_form->reverseMask1Edit->text(), m_form->reverseMask2Edit->text(),
                          m_form->reverseMask3Edit->text(), m_form->reverseMask4Edit->text()}),
             mask);
    // The planner was not reached.
    QVERIFY(m_form->firstOctetEdit->text().isEmpty());
    QVERIFY(m_form->subnetCountEdit->text().isEmpty());
    QVERIFY(m_form->maskEdit->text().isEmpty());
}

// A class C address with a /31 mask makes 128 subnets: the planner refuses the count and
// empties the count box, the reverse calculation has nothing more to say.
void TestMainWindow::reverseCountRefusedByThePlanner()
{
    // Class C under a /31 has 7 subnet bits, 128 subnets, past the planner's limit of 64.
    fillReverse({"192", "168", "1", "0"}, {"255", "255", "255", "254"});
    click(m_form->reverseComputeButton);

    // Exactly one box was shown, and it came from the planner's refusal; the reverse side added
    // none.
    QCOMPARE(m_fakes->dialogs.texts(), QStringList{U(msg::TooManySubnets)});
    QCOMPARE(m_form->firstOctetEdit->text(), QStringLiteral("192"));
    QCOMPARE(m_form->subnetCountEdit->text(), QString());
    QCOMPARE(m_form->networkLabel->text(), QStringLiteral("192.168.1.0"));
    QCOMPARE(focused(), static_cast<QWidget*>(m_form->subnetCountEdit));
    QCOMPARE(m_form->subnetList->rowCount(), 0u);
}

// Unlike the planner's clear, the reverse clear empties the reverse boxes and the planner as well,
// and still leaves the number converter alone.
void TestMainWindow::reverseClearEmptiesBothSides()
{
    fillReverse({"192", "168", "1", "0"}, {"255", "255", "255", "192"});
    click(m_form->reverseComputeButton);
    QCOMPARE(m_form->subnetList->rowCount(), 4u);
    m_form->decimalEdit->setText(QStringLiteral("5"));

    click(m_form->reverseClearButton);

    for (const char* name :
         {"Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text1",
          "Text2", "Text3", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"})
        QVERIFY2(box(QString::fromLatin1(name))->text().isEmpty(), name);
    QCOMPARE(m_form->fourthOctetEdit->text(), QStringLiteral("0"));
    QCOMPARE(m_form->subnetList->rowCount(), 0u);
    QVERIFY(m_form->networkLabel->text().isEmpty());
    QVERIFY(m_form->countAskedLabel->text().isEmpty());
    QCOMPARE(m_form->decimalEdit->text(), QStringLiteral("5"));
}

// QTEST_MAIN builds the QApplication and runs each slot between init and cleanup.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
