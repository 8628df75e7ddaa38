// The 路由汇总 tab as a set tool, and lists pasted into the planning window: driven by keys,
// pastes and clicks as a user drives them.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

#include "common/BackgroundJob.h"
#include "FakeServices.h"
#include "NetworkListEdit.h"
#include "PlannerWindow.h"
#include "PlannerWindowFixture.h"
#include "RequirementsModel.h"
#include "SummaryModel.h"
#include "SummaryTab.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"

using namespace quorvel;
using namespace quorvel::planner;
using quorvel::testing::Child;
using quorvel::testing::FakeServices;

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese texts and full-width characters the tests
// compare against are read as UTF-8.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads column 0 of each row, top to bottom, so a whole summary result can be compared with one
// QStringList; an empty model gives an empty list.
QStringList Column0(const QAbstractItemModel* model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

// Records of a registry's delegated statistics, as the files hold them.
const char* const Delegated = "2|apnic|20240101|5|19830613|20240101|+1000\n"
                              "apnic|*|ipv4|*|3|summary\n"
                              "apnic|CN|ipv4|1.0.1.0|256|20110414|allocated\n"
                              "apnic|JP|ipv4|1.0.16.0|4096|20110412|allocated\n"
                              "apnic|CN|ipv4|1.0.2.0|512|20110414|allocated\n"
                              "apnic|JP|asn|173|1|20020801|allocated\n"
                              "apnic|CN|ipv6|2001:250::|35|20000426|allocated\n";

} // namespace

// Drives the planning window through keys, pastes and clicks. The fixture supplies m_window and
// m_fakes; the tests read the fake clipboard's text and call count, and queue answers for its file
// dialog.
class TestPlannerSummary : public QObject, private quorvel::testing::PlannerWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyButtonHasAMnemonicAndTabReachesIt();
    void exclusionLeavesTheRestWithCounts();
    void resultIsCopiedAsLinesWireGuardAndTemplate();
    void templateWithAnUnknownFieldIsRefusedBeforeCopying();
    void countryFilterAppearsForRegistryRecords();
    void registryFileIsOpenedOffTheWindowsThread();
    void thousandsSeparatorsInPastedHostCounts();
    void listsOverAMebibyteAreKeptAcrossAReopen();
    void aListStillBeingReadCanBeLetGo();

private:
    SummaryTab* showSummary();
    void pasteInto(QWidget* field, const QString& text);
    void computeWithKeys(QWidget* field);
};

void TestPlannerSummary::initTestCase()
{
    // Stops the whole run before any window opens if the fixture cannot isolate under this name.
    QVERIFY(isolate("tst_planner_summary"));
}

// Qt Test calls init before every test function and cleanup after it, so each test starts from a
// window of its own.
void TestPlannerSummary::init()
{
    QVERIFY(openWindow());
}

void TestPlannerSummary::cleanup()
{
    closeWindow();
}

// Makes the tab current as well as finding it, because the isVisible and focus checks in the tests
// only hold for widgets on the shown tab.
SummaryTab* TestPlannerSummary::showSummary()
{
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    m_window->tabs()->setCurrentWidget(tab);
    return tab;
}

// As the user pastes: the text on the clipboard, Ctrl+V in the field.
void TestPlannerSummary::pasteInto(QWidget* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    // Focus goes to the field first, as a click into it would, so the shortcut and any later
    // mnemonic start from the field the user would be in.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Ctrl+Return in the given field starts the tab's computation. QTRY_VERIFY then polls until the
// job stops, so the caller reads a finished model rather than the previous result.
void TestPlannerSummary::computeWithKeys(QWidget* field)
{
    auto* tab = Child<SummaryTab>(m_window.get(), "summaryTab");
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(!tab->job()->isRunning());
}

void TestPlannerSummary::everyButtonHasAMnemonicAndTabReachesIt()
{
    SummaryTab* tab = showSummary();
    // Registry records are pasted first so that the country filter shows, because the Tab walk
    // below only reaches visible controls.
    pasteInto(tab->input(), QString::fromLatin1(Delegated));
    QTRY_VERIFY(tab->country()->isVisible());

    // Every button and labelled field of the tab and the window, and no letter twice.
    QStringList keys;
    QList<QAbstractButton*> buttons;
    for (QPushButton* button : tab->findChildren<QPushButton*>())
        buttons << button;
    buttons << Child<QAbstractButton>(m_window.get(), "plannerCopy")
            << Child<QAbstractButton>(m_window.get(), "plannerSave");
    for (const QAbstractButton* button : buttons) {
        // QKeySequence::mnemonic takes the Alt+letter from an ampersand in the text. An empty
        // sequence means the button has none, and its text is printed when that happens.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(button->text()));
        keys << mnemonic.toString();
    }
    // Only labels with a buddy count, since only those move focus when their mnemonic is pressed.
    for (const QLabel* label : tab->findChildren<QLabel*>())
        if (label->buddy())
            keys << QKeySequence::mnemonic(label->text()).toString();
    // The labelled fields: the two lists, the country and a template for each family.
    QCOMPARE(keys.size(), buttons.size() + 5);
    // Sorting puts equal shortcuts side by side, so comparing each key with its neighbour finds
    // any letter that is used twice.
    keys.sort();
    for (int i = 1; i < keys.size(); ++i)
        QVERIFY2(keys[i] != keys[i - 1], qPrintable(keys[i]));

    // Tab from the list goes through every visible control of the tab and the window.
    tab->input()->setFocus();
    QTRY_VERIFY(tab->input()->hasFocus());
    QSet<QString> reached;
    // Thirty presses bound the walk. Once the focus chain wraps, the set ignores controls reached
    // again, and the check below only needs each listed name to appear.
    for (int press = 0; press < 30; ++press) {
        // The focused widget is read again on each press because the previous Tab moved it. A null
        // result means focus has left the window.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const char* name :
         {"summaryExclude", "summaryCountry", "summaryOpen", "summaryCompute", "summaryResult",
          "summaryCopy", "summaryCopyWireGuard", "summaryCopyTemplate", "summaryTemplate",
          "summaryPresets", "summaryTemplate6", "plannerCopy", "plannerSave"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);
}

void TestPlannerSummary::exclusionLeavesTheRestWithCounts()
{
    SummaryTab* tab = showSummary();
    QTest::keyClicks(tab->input(), QStringLiteral("10.0.0.0/24"));
    QTest::keyClick(tab->input(), Qt::Key_Return);
    QTest::keyClicks(tab->input(), QStringLiteral("2001:db8::/47"));
    // Alt+E goes to the exclusions as its label says.
    QTest::keyClick(tab->input(), Qt::Key_E, Qt::AltModifier);
    QVERIFY(tab->exclusions()->hasFocus());
    pasteInto(tab->exclusions(),
              QStringLiteral("10.0.0.128/25\n10.0.0.0 - 10.0.0.63\n2001:db8:1::/48\n9.9.9.9\n"));
    computeWithKeys(tab->exclusions());

    QCOMPARE(Column0(tab->model()), (QStringList{"10.0.0.64/26", "2001:db8::/48"}));
    const QString counts = Child<QLabel>(m_window.get(), "summarySupernet")->text();
    // Counts traced: the /24 holds 256, and 256 - 128 - 64 = 64. The /47 holds 2^81 =
    // 2417851639229258349412352 addresses, and the /48 left is 2^80, half of that.
    QVERIFY2(counts.contains(U("IPv4：256 个地址，排除后剩 64 个")) &&
                 counts.contains(U("IPv6：2417851639229258349412352 个地址，排除后剩 "
                                   "1208925819614629174706176 个")),
             qPrintable(counts));
    QVERIFY(!Child<QLabel>(m_window.get(), "summaryMessage")->isVisible());

    // Everything taken away: no blocks, said so, and nothing left to copy.
    pasteInto(tab->exclusions(), QStringLiteral("\n0.0.0.0/0\n::/0\n"));
    computeWithKeys(tab->exclusions());
    QCOMPARE(tab->model()->rowCount(), 0);
    QVERIFY(Child<QLabel>(m_window.get(), "summarySupernet")->text().contains(U("没有剩下的网络")));
    // The fake clipboard counts its writes, so an unchanged count after the click shows the copy
    // button wrote nothing; the message label then explains why.
    const int calls = m_fakes->clipboard.calls;
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "summaryCopy"), Qt::LeftButton);
    QCOMPARE(m_fakes->clipboard.calls, calls);
    QVERIFY(Child<QLabel>(m_window.get(), "summaryMessage")->isVisible());
}

void TestPlannerSummary::resultIsCopiedAsLinesWireGuardAndTemplate()
{
    SummaryTab* tab = showSummary();
    pasteInto(tab->input(), QStringLiteral("192.0.2.0/25\n192.0.2.128/25\n2001:db8::/48\n"
                                           "198.51.100.0-198.51.100.5\n"));
    computeWithKeys(tab->input());
    const QStringList blocks{"192.0.2.0/24", "198.51.100.0/30", "198.51.100.4/31", "2001:db8::/48"};
    QCOMPARE(Column0(tab->model()), blocks);

    // The buttons answer their mnemonics from the list field.
    QTest::keyClick(tab->input(), Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(m_fakes->clipboard.text, blocks.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Alt+W writes the same blocks as one line: "AllowedIPs = " followed by the blocks joined by
    // commas.
    QTest::keyClick(tab->input(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(m_fakes->clipboard.text,
                 QStringLiteral("AllowedIPs = 192.0.2.0/24, 198.51.100.0/30, 198.51.100.4/31, "
                                "2001:db8::/48\n"));

    // A preset chosen from the list, then copied with Enter in the template.
    auto* presets = Child<QComboBox>(m_window.get(), "summaryPresets");
    const int cisco = presets->findText(QStringLiteral("Cisco"));
    QVERIFY(cisco > 0);
    presets->setFocus();
    // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so the
    // test emits it itself as a user's pick would. The check below shows the choice moves focus
    // into the IPv4 template.
    presets->setCurrentIndex(cisco);
    emit presets->activated(cisco);
    // The Cisco preset fills both templates: {network} and {mask} for IPv4, {cidr} for IPv6.
    QCOMPARE(tab->lineTemplate()->text(), QStringLiteral("ip route {network} {mask} 10.0.0.1"));
    QCOMPARE(tab->lineTemplate6()->text(), QStringLiteral("ipv6 route {cidr} 2001:db8::1"));
    QVERIFY(tab->lineTemplate()->hasFocus());
    QTest::keyClick(tab->lineTemplate(), Qt::Key_Return);
    // Each family in its own syntax: never an IPv4 mask after an IPv6 network.
    QCOMPARE(m_fakes->clipboard.text,
             QStringLiteral("ip route 192.0.2.0 255.255.255.0 10.0.0.1\n"
                            "ip route 198.51.100.0 255.255.255.252 10.0.0.1\n"
                            "ip route 198.51.100.4 255.255.255.254 10.0.0.1\n"
                            "ipv6 route 2001:db8::/48 2001:db8::1\n"));

    // A family whose template is empty is left out, and the note says so.
    tab->lineTemplate6()->clear();
    // With the IPv6 template cleared, the /48 is left out. The note reports the three lines copied
    // and names the family that had no template.
    QTest::keyClick(tab->lineTemplate(), Qt::Key_Return);
    QCOMPARE(m_fakes->clipboard.text,
             QStringLiteral("ip route 192.0.2.0 255.255.255.0 10.0.0.1\n"
                            "ip route 198.51.100.0 255.255.255.252 10.0.0.1\n"
                            "ip route 198.51.100.4 255.255.255.254 10.0.0.1\n"));
    const auto* note = Child<QLabel>(m_window.get(), "summaryMessage");
    QVERIFY2(note->text().contains(U("已按模板复制 3 行")) &&
                 note->text().contains(U("IPv6 网络没有模板")),
             qPrintable(note->text()));
    // Every preset carries a line for each family, each in its family's syntax.
    for (const auto& [name, v4, v6] :
         {std::tuple("华为/H3C", "ip route-static 192.0.2.0 255.255.255.0 10.0.0.1\n",
                     "ipv6 route-static 2001:db8:: 48 2001:db8::1\n"),
          std::tuple("Linux", "ip route add 192.0.2.0/24 via 10.0.0.1\n",
                     "ip -6 route add 2001:db8::/48 via 2001:db8::1\n")}) {
        // The presets are found by their visible names, and index > 0 requires each to sit past
        // the combo's first entry.
        const int index = presets->findText(U(name));
        QVERIFY(index > 0);
        presets->setCurrentIndex(index);
        emit presets->activated(index);
        // Return in the IPv6 template copies too. The output starts with the /24's IPv4 line and
        // ends with the /48's IPv6 line because IPv4 rows come first; the Huawei/H3C form writes
        // the prefix length 48 after a space.
        QTest::keyClick(tab->lineTemplate6(), Qt::Key_Return);
        QVERIFY2(m_fakes->clipboard.text.startsWith(QLatin1String(v4)) &&
                     m_fakes->clipboard.text.endsWith(QLatin1String(v6)),
                 qPrintable(m_fakes->clipboard.text));
    }

    // Linux's route with the prefix; the template is kept for the next window.
    tab->lineTemplate()->selectAll();
    QTest::keyClicks(tab->lineTemplate(), QStringLiteral("route add -net {cidr} gw 10.0.0.1"));
    QTest::keyClick(tab->lineTemplate(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(m_fakes->clipboard.text.startsWith(
        QStringLiteral("route add -net 192.0.2.0/24 gw 10.0.0.1\n")));
    // The window is closed and dropped before a new one is built from the same services. The new
    // one reads back the typed IPv4 template and the Linux IPv6 template, which was the last
    // preset chosen.
    m_window->close();
    m_window.reset();
    PlannerWindow again(m_fakes->services());
    QCOMPARE(Child<SummaryTab>(&again, "summaryTab")->lineTemplate()->text(),
             QStringLiteral("route add -net {cidr} gw 10.0.0.1"));
    QCOMPARE(Child<SummaryTab>(&again, "summaryTab")->lineTemplate6()->text(),
             QStringLiteral("ip -6 route add {cidr} via 2001:db8::1"));
}

void TestPlannerSummary::templateWithAnUnknownFieldIsRefusedBeforeCopying()
{
    SummaryTab* tab = showSummary();
    pasteInto(tab->input(), QStringLiteral("192.0.2.0/24\n"));
    computeWithKeys(tab->input());
    // The clipboard text is set to a marker and its call count recorded, so a refused copy shows
    // as no change to either.
    m_fakes->clipboard.text = QStringLiteral("before");
    const int calls = m_fakes->clipboard.calls;

    tab->lineTemplate()->setFocus();
    tab->lineTemplate()->selectAll();
    // {net} is not a known field. Return is refused, the message names the field, and focus stays
    // in the template so the user can correct it.
    QTest::keyClicks(tab->lineTemplate(), QStringLiteral("ip route {net} {mask}"));
    QTest::keyClick(tab->lineTemplate(), Qt::Key_Return);
    auto* message = Child<QLabel>(m_window.get(), "summaryTemplateMessage");
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(QStringLiteral("{net}")), qPrintable(message->text()));
    QCOMPARE(m_fakes->clipboard.calls, calls);
    QCOMPARE(m_fakes->clipboard.text, QStringLiteral("before"));
    QVERIFY(tab->lineTemplate()->hasFocus());

    // An unclosed brace too; once corrected the refusal goes and the copy is made.
    tab->lineTemplate()->selectAll();
    // The unclosed brace is refused through the Alt+T button path as well, and the message reports
    // the brace that has no match.
    QTest::keyClicks(tab->lineTemplate(), QStringLiteral("ip route {network} {mask"));
    QTest::keyClick(tab->lineTemplate(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(message->text().contains(U("没有对应")));
    QCOMPARE(m_fakes->clipboard.calls, calls);
    // Typing the closing brace hides the message at once, with no copy attempted, so the template
    // is checked as it changes.
    QTest::keyClicks(tab->lineTemplate(), QStringLiteral("}"));
    QVERIFY(!message->isVisible());
    tab->lineTemplate()->selectAll();
    // The typed backslash-t comes out as a tab character in the copied line. For the /24,
    // {wildcard} is the inverted mask 0.0.0.255.
    QTest::keyClicks(tab->lineTemplate(), QStringLiteral("{network}\\t{wildcard}"));
    QTest::keyClick(tab->lineTemplate(), Qt::Key_Return);
    QCOMPARE(m_fakes->clipboard.text, QStringLiteral("192.0.2.0\t0.0.0.255\n"));
}

void TestPlannerSummary::countryFilterAppearsForRegistryRecords()
{
    SummaryTab* tab = showSummary();
    QComboBox* country = tab->country();
    QVERIFY(!country->isVisible());
    pasteInto(tab->input(), QStringLiteral("203.0.113.0/24\n"));
    // The test waits for the country scan to finish before checking that the filter is still
    // hidden; without the wait the check could pass before the scan ran.
    QTRY_VERIFY(!tab->countryScan()->isRunning());
    QVERIFY(!country->isVisible());

    pasteInto(tab->input(), QString::fromLatin1(Delegated));
    QTRY_VERIFY(country->isVisible());
    QCOMPARE(country->count(), 3);
    QCOMPARE(country->itemText(1), U("CN（3 条）"));
    QCOMPARE(country->itemText(2), U("JP（1 条）"));

    // All countries: every record, and the plain network as well.
    computeWithKeys(tab->input());
    // IPv4 records give a start and an address count: 256 gives a /24, 512 gives a /23 and 4096
    // gives a /20. The IPv6 record's 35 is used as the prefix length.
    QCOMPARE(Column0(tab->model()), (QStringList{"1.0.1.0/24", "1.0.2.0/23", "1.0.16.0/20",
                                                 "203.0.113.0/24", "2001:250::/35"}));
    // Alt+G, then a key, chooses a country; the plain network has none and stays.
    QTest::keyClick(tab->input(), Qt::Key_G, Qt::AltModifier);
    QVERIFY(country->hasFocus());
    country->setCurrentIndex(1);
    computeWithKeys(tab->input());
    QCOMPARE(Column0(tab->model()),
             (QStringList{"1.0.1.0/24", "1.0.2.0/23", "203.0.113.0/24", "2001:250::/35"}));
    // Choosing JP drops CN's two IPv4 blocks and its IPv6 block.
    country->setCurrentIndex(2);
    computeWithKeys(tab->input());
    QCOMPARE(Column0(tab->model()), (QStringList{"1.0.16.0/20", "203.0.113.0/24"}));

    // What is taken away is taken whatever its country; the choice stays while the counts change.
    pasteInto(tab->exclusions(), QStringLiteral("apnic|CN|ipv4|1.0.16.0|256|20110412|allocated\n"));
    QTRY_COMPARE(country->itemText(1), U("CN（4 条）"));
    QCOMPARE(country->currentIndex(), 2);
    computeWithKeys(tab->exclusions());
    QCOMPARE(Column0(tab->model()), (QStringList{"1.0.17.0/24", "1.0.18.0/23", "1.0.20.0/22",
                                                 "1.0.24.0/21", "203.0.113.0/24"}));

    // The records cleared away: no filter.
    for (QWidget* list :
         {static_cast<QWidget*>(tab->exclusions()), static_cast<QWidget*>(tab->input())}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Delete);
    }
    pasteInto(tab->input(), QStringLiteral("10.0.0.0/8\n"));
    QTRY_VERIFY(!country->isVisible());
    computeWithKeys(tab->input());
    QCOMPARE(Column0(tab->model()), QStringList{"10.0.0.0/8"});
}

void TestPlannerSummary::registryFileIsOpenedOffTheWindowsThread()
{
    SummaryTab* tab = showSummary();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("delegated-apnic-latest"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A byte-order mark as some editors leave, then the records many times over.
        file.write("\xEF\xBB\xBF");
        // 3000 copies with three CN records each give the 9000 shown in the combo.
        for (int i = 0; i < 3000; ++i)
            file.write(Delegated);
    }
    // The fake dialog answers the next file request with this path, and Alt+O opens it. The list
    // arrives as a held paste before the job ends.
    m_fakes->dialogs.fileAnswers.push_back(path);
    QTest::keyClick(tab->input(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(tab->input()->holdsPaste());
    QTRY_VERIFY(!tab->job()->isRunning());
    QTRY_VERIFY(tab->country()->isVisible());
    QCOMPARE(tab->country()->itemText(1), U("CN（9000 条）"));
    // Every copy holds the same JP /20, so the 3000 duplicates collapse into a single row.
    tab->country()->setCurrentIndex(2);
    computeWithKeys(tab->input());
    QCOMPARE(Column0(tab->model()), QStringList{"1.0.16.0/20"});
    QVERIFY2(!Child<QLabel>(m_window.get(), "summaryMessage")->isVisible(),
             qPrintable(Child<QLabel>(m_window.get(), "summaryMessage")->text()));

    // A file that is not there: refused with its reason, the list as it was.
    m_fakes->dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("missing")));
    QTest::mouseClick(Child<QPushButton>(m_window.get(), "summaryOpen"), Qt::LeftButton);
    QTRY_VERIFY(!tab->job()->isRunning());
    auto* message = Child<QLabel>(m_window.get(), "summaryMessage");
    QVERIFY2(message->text().contains(QStringLiteral("missing")), qPrintable(message->text()));
    QVERIFY(tab->input()->holdsPaste());
}

void TestPlannerSummary::thousandsSeparatorsInPastedHostCounts()
{
    auto* vlsm = Child<VlsmTab>(m_window.get(), "vlsmTab");
    m_window->tabs()->setCurrentWidget(vlsm);
    // As spreadsheets copy counts with thousands, and as a Chinese input method types them.
    m_fakes->clipboard.text = U("sales\t1,000\r\n研发部 2，500\r\nlab\t1 000 000\r\n");
    auto* table = Child<QTableView>(m_window.get(), "vlsmRequirements");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    const RequirementsModel* rows = vlsm->requirements();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(0, RequirementsModel::Hosts).data().toString(), QStringLiteral("1000"));
    QCOMPARE(rows->index(1, RequirementsModel::Hosts).data().toString(), QStringLiteral("2500"));
    QCOMPARE(rows->index(2, RequirementsModel::Hosts).data().toString(), QStringLiteral("1000000"));
    QVERIFY(!Child<QLabel>(m_window.get(), "vlsmMessage")->isVisible());

    // A count typed in a cell the same way, full-width digits included, counts as well.
    vlsm->requirements()->setData(vlsm->requirements()->index(0, RequirementsModel::Hosts),
                                  U("２,０００"));
    auto* network = Child<QLineEdit>(m_window.get(), "vlsmNetwork");
    network->setFocus();
    QTest::keyClicks(network, QStringLiteral("10.0.0.0/8"));
    QTest::keyClick(network, Qt::Key_Return);
    QTRY_VERIFY(!vlsm->job()->isRunning());
    QVERIFY2(!Child<QLabel>(m_window.get(), "vlsmMessage")->isVisible(),
             qPrintable(Child<QLabel>(m_window.get(), "vlsmMessage")->text()));
    QStringList needed;
    // Column 1 of the result holds the host counts. They come largest first, 1000000, 2500, 2000,
    // rather than in the order the rows were pasted.
    for (int row = 0; row < 3; ++row)
        needed << vlsm->result()->index(row, 1).data().toString();
    QCOMPARE(needed, (QStringList{"1000000", "2500", "2000"}));
}

void TestPlannerSummary::listsOverAMebibyteAreKeptAcrossAReopen()
{
    SummaryTab* tab = showSummary();
    // Every /24 of 10.0.0.0/8 five times: long enough to be read off the window's thread, and
    // computed from whole when Ctrl+Enter comes before it has.
    QByteArray networks;
    // The loop grows the list until it passes ReadAsideFrom. The expressions i / 256 % 256 and i %
    // 256 give the second and third octets, which wrap after 65536 lines so the /24s repeat.
    for (int i = 0; networks.size() <= NetworkListEdit::ReadAsideFrom; ++i)
        networks += QStringLiteral("10.%1.%2.0/24\n").arg(i / 256 % 256).arg(i % 256).toUtf8();
    pasteInto(tab->input(), QString::fromUtf8(networks));
    QVERIFY(tab->input()->isReading());
    QVERIFY(tab->input()->isReadOnly());
    QTest::keyClick(tab->input(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(tab->job()->isRunning());
    QTRY_COMPARE(Column0(tab->model()), QStringList{"10.0.0.0/8"});
    QTRY_VERIFY(tab->input()->holdsPaste());
    QCOMPARE(tab->input()->listText(), networks);
    pasteInto(tab->exclusions(), QStringLiteral("10.0.0.0/16\n"));
    auto* vlsm = Child<VlsmTab>(m_window.get(), "vlsmTab");
    QString requirements;
    // The requirements text grows past 2^20 UTF-16 units, with host counts cycling from 1 to 100.
    for (int i = 0; requirements.size() <= (1 << 20); ++i)
        requirements += QStringLiteral("lan%1\t%2\n").arg(i).arg(i % 100 + 1);
    vlsm->pasteText(requirements);
    QTRY_VERIFY(!vlsm->pasteJob()->isRunning());
    const int rows = vlsm->requirements()->rowCount();
    m_window->close();
    m_window.reset();

    // Too long for the settings, each list is a file of its own beside them.
    QVERIFY(!QSettings().contains(QStringLiteral("planner/summary/networks")));
    QVERIFY(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/kept"))
                .isDir());

    // The window opens before the kept list is read: the field says so, takes no typing, and
    // Ctrl+Enter pressed meanwhile computes from the list once it has come.
    PlannerWindow again(m_fakes->services());
    auto* restored = Child<SummaryTab>(&again, "summaryTab");
    QVERIFY(restored->input()->isReading());
    QVERIFY(restored->input()->isReadOnly());
    // The kept list is read after the window opens, so the field starts out reading and read-only,
    // with the held label saying so.
    QCOMPARE(Child<QLabel>(&again, "summaryHeld")->text(), U("正在读取列表…"));
    QTest::keyClick(restored->input(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(restored->job()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(
        Column0(restored->model()),
        (QStringList{"10.1.0.0/16", "10.2.0.0/15", "10.4.0.0/14", "10.8.0.0/13", "10.16.0.0/12",
                     "10.32.0.0/11", "10.64.0.0/10", "10.128.0.0/9"}),
        20000);
    QTRY_VERIFY(restored->input()->holdsPaste());
    QVERIFY(Child<QLabel>(&again, "summaryHeld")->text().startsWith(U("已粘贴")));
    QCOMPARE(restored->input()->listText(), networks);
    QCOMPARE(restored->exclusions()->listText(), QByteArray("10.0.0.0/16\n"));
    const RequirementsModel* kept = Child<VlsmTab>(&again, "vlsmTab")->requirements();
    // The requirement rows come back later than the window, hence the QTRY. Checking the last
    // row's name shows their order was kept.
    QTRY_COMPARE(kept->rowCount(), rows);
    QCOMPARE(kept->index(rows - 1, RequirementsModel::Name).data().toString(),
             QStringLiteral("lan%1").arg(rows - 1));

    // A short list again: back in the settings, and the file of the long one is gone.
    restored->input()->releasePaste();
    restored->input()->setPlainText(QStringLiteral("192.0.2.0/24"));
    // again lives on the stack, so WA_DeleteOnClose is cleared to keep close from deleting it; it
    // is shown first so there is an open window to close.
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    again.show();
    again.close();
    // The third window reads the short list back from the settings, and the long list's file has
    // been removed.
    PlannerWindow third(m_fakes->services());
    QCOMPARE(Child<SummaryTab>(&third, "summaryTab")->input()->toPlainText(),
             QStringLiteral("192.0.2.0/24"));
    QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                           QStringLiteral("/kept/summary-networks.txt")));
}

void TestPlannerSummary::aListStillBeingReadCanBeLetGo()
{
    SummaryTab* tab = showSummary();
    QTest::keyClicks(tab->input(), QStringLiteral("192.0.2.0/24"));
    QString lines;
    for (int i = 0; lines.size() <= NetworkListEdit::ReadAsideFrom; ++i)
        lines += QStringLiteral("10.%1.%2.0/24\n").arg(i / 256 % 256).arg(i % 256);
    // The paste lands after the typed line, so the list that is read is the typed entry, a
    // newline, and then the pasted lines.
    pasteInto(tab->input(), lines);
    QVERIFY(tab->input()->isReading());
    auto* held = Child<QLabel>(m_window.get(), "summaryHeld");
    QVERIFY(held->isVisible());
    QCOMPARE(held->text(), U("正在读取列表…"));

    // Escape calls off computations only: the paste goes on and comes whole.
    QTest::keyClick(tab->input(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(tab->job()->isRunning());
    // Escape stops the computation only. The list keeps being read and arrives whole.
    QTest::keyClick(tab->input(), Qt::Key_Escape);
    QVERIFY(!tab->job()->isRunning());
    QVERIFY(tab->input()->isReading());
    QTRY_VERIFY(tab->input()->holdsPaste());
    QCOMPARE(tab->input()->listText(), "192.0.2.0/24\n" + lines.toUtf8());

    // "清除列表" lets a list go while it is read as when it is held: empty, editable, and
    // nothing arrives later to fill it.
    pasteInto(tab->exclusions(), lines);
    QVERIFY(tab->exclusions()->isReading());
    auto* release = Child<QPushButton>(m_window.get(), "summaryExcludeRelease");
    QVERIFY(release->isVisible());
    // Releasing the list while it is being read leaves the field empty and editable and hides the
    // release button and held label; holdsPaste stays false later because no read result arrives.
    QTest::mouseClick(release, Qt::LeftButton);
    QVERIFY(!tab->exclusions()->isReading());
    QVERIFY(!tab->exclusions()->isReadOnly());
    QVERIFY(!release->isVisible());
    QVERIFY(!Child<QLabel>(m_window.get(), "summaryExcludeHeld")->isVisible());
    QTest::keyClicks(tab->exclusions(), QStringLiteral("10.0.0.0/9"));
    computeWithKeys(tab->exclusions());
    QTRY_COMPARE(Column0(tab->model()), (QStringList{"10.128.0.0/9", "192.0.2.0/24"}));
    QVERIFY(!tab->exclusions()->holdsPaste());
    QCOMPARE(tab->exclusions()->toPlainText(), QStringLiteral("10.0.0.0/9"));
}

// QTEST_MAIN builds the application and runs the private slots. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPlannerSummary)
#include "tst_planner_summary.moc"
