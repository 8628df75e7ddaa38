// The address plan window, driven from the keyboard: splits, names in place, joins that ask,
// undo and redo, the question on closing, saving and opening, the recovery copy, and the VLSM
// tab's way in.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include "FakeServices.h"
#include "MainWindow.h"
#include "PlanDocument.h"
#include "PlanFiles.h"
#include "PlanMap.h"
#include "PlanTreeModel.h"
#include "PlanWindow.h"
#include "PlanWindows.h"
#include "PlannerWindow.h"
#include "RequirementsModel.h"
#include "Shell.h"
#include "VlsmResultModel.h"
#include "VlsmTab.h"
#include "plan/PlanFile.h"

using namespace quorvel;
using planwindow::PlanTreeModel;
using planwindow::PlanWindows;

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

// A site of two named halves, a free IPv6 block beside it.
Plan SitePlan()
{
    Plan plan;
    const BlockId root = plan.addRoot(Net("10.1.0.0/24"));
    plan.split(root);
    plan.setTags(root, {"总部", "", std::nullopt, 0});
    plan.setTags(plan.child(root, 0), {"办公", "二楼\n东侧", 0x3366cc, 10});
    plan.setTags(plan.child(root, 1), {"访客", "", std::nullopt, 20});
    plan.addRoot(Net("2001:db8::/48"));
    return plan;
}

QStringList Leaves(const Plan& plan)
{
    QStringList out;
    for (const BlockId root : plan.roots())
        plan.visit(root, [&](BlockId id) {
            if (plan.isLeaf(id))
                out << QString::fromStdString(FormatNetwork(plan.network(id)) + " " +
                                              plan.tags(id).name);
        });
    return out;
}

} // namespace

class PlanWindowTest : public QObject {
    Q_OBJECT

private:
    testing::FakeServices m_fakes;
    QTemporaryDir m_dir;
    std::unique_ptr<PlanWindows> m_windows;

    PlanWindow* shown(PlanWindow* window)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the plan window did not become active");
        window->tree()->setFocus();
        return window;
    }
    void key(PlanWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : window->tree();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_fakes.dialogs = {};
        for (const QString& path : planwindow::LeftoverRecoveries())
            QFile::remove(path);
        m_windows = std::make_unique<PlanWindows>(m_fakes.services());
    }

    void cleanup()
    {
        m_windows.reset();
        // Each window takes its menus, themselves top-level widgets, with it.
        QList<QPointer<PlanWindow>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* plan = qobject_cast<PlanWindow*>(window))
                windows.append(plan);
        for (const QPointer<PlanWindow>& window : windows)
            delete window;
    }

    void splitNameUndoRedoFromTheKeyboard()
    {
        PlanWindow* window = shown(m_windows->newWindow());
        QCOMPARE(window->windowTitle(), U("未命名[*] — 地址规划"));
        m_fakes.dialogs.answerTextNext(QStringLiteral("192.168.4.0/24"));
        key(window, Qt::Key_Insert);
        QCOMPARE(Leaves(window->plan()), QStringList{QStringLiteral("192.168.4.0/24 ")});
        QVERIFY(window->isWindowModified());

        key(window, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Leaves(window->plan()), (QStringList{QStringLiteral("192.168.4.0/25 "),
                                                      QStringLiteral("192.168.4.128/25 ")}));
        // The split block stays chosen and open: Down goes to its lower half.
        key(window, Qt::Key_Down);
        QCOMPARE(FormatNetwork(window->plan().network(window->currentBlock())),
                 std::string("192.168.4.0/25"));
        key(window, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // An input method's text arrives whole; QTest types only ASCII keys.
        editor->selectAll();
        editor->insert(U("研发"));
        // The delegate commits a moment after Enter.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Leaves(window->plan()),
                     (QStringList{U("192.168.4.0/25 研发"), QStringLiteral("192.168.4.128/25 ")}));
        const QModelIndex nameCell =
            window->model()->indexOf(window->currentBlock(), PlanTreeModel::Name);
        QCOMPARE(nameCell.data().toString(), U("研发"));
        // Ctrl+Right goes on to the next cell: the VLAN, edited the same way.
        QCOMPARE(window->tree()->currentIndex().column(), int(PlanTreeModel::Name));
        key(window, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(window->tree()->currentIndex().column(), int(PlanTreeModel::Vlan));
        key(window, Qt::Key_F2);
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("30"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(window->plan().tags(window->currentBlock()).vlan, 30);
        key(window, Qt::Key_Z, Qt::ControlModifier);

        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Leaves(window->plan()), (QStringList{QStringLiteral("192.168.4.0/25 "),
                                                      QStringLiteral("192.168.4.128/25 ")}));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Leaves(window->plan()), QStringList{QStringLiteral("192.168.4.0/24 ")});
        QCOMPARE(window->document()->undoStack()->index(), 1);
        key(window, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(window->document()->undoStack()->index(), 2);
        key(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window->document()->undoStack()->index(), 3);
        QCOMPARE(Leaves(window->plan()),
                 (QStringList{U("192.168.4.0/25 研发"), QStringLiteral("192.168.4.128/25 ")}));

        // Refusals are said in the window's words: a VLAN out of range, a split past /32.
        key(window, Qt::Key_Down);
        key(window, Qt::Key_Down);
        QCOMPARE(window->plan().network(window->currentBlock()), Net("192.168.4.128/25"));
        QVERIFY(window->model()->setData(
                    window->model()->indexOf(window->currentBlock(), PlanTreeModel::Vlan),
                    QStringLiteral("5000")) == false);
        auto* message = window->findChild<QLabel*>(QStringLiteral("planMessage"));
        QVERIFY(message->text().contains(QStringLiteral("5000")));
        m_fakes.dialogs.answerTextNext(QStringLiteral("10.9.9.9/32"));
        key(window, Qt::Key_Insert);
        key(window, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(message->text(), U("10.9.9.9/32 已是最小的块，不能再拆分"));
        QVERIFY(message->isVisible());

        // A refused step leaves the undo stack as it was, the steps to redo included.
        QUndoStack* const stack = window->document()->undoStack();
        QCOMPARE(stack->count(), 4);
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack->index(), 3);
        m_fakes.dialogs.answerTextNext(QStringLiteral("192.168.4.64/26"));
        key(window, Qt::Key_Insert);
        QVERIFY(message->text().contains(QStringLiteral("192.168.4.64/26")));
        QCOMPARE(stack->count(), 4);
        QCOMPARE(stack->index(), 3);
        key(window, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(window->plan().findByNetwork(Net("10.9.9.9/32")) != kNoBlock);
    }

    void joinThatDropsTagsAsksFirst()
    {
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        window->selectBlock(window->plan().findByNetwork(Net("10.1.0.0/24")));
        m_fakes.dialogs.answerNext(DialogNo);
        key(window, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QVERIFY(m_fakes.dialogs.boxes[0].text.contains(QStringLiteral("10.1.0.0/24")));
        QCOMPARE(m_fakes.dialogs.boxes[0].buttons, DialogButtons::YesNo);
        QCOMPARE(window->plan(), SitePlan());
        QCOMPARE(window->document()->undoStack()->count(), 0);

        // From a half, the join is of the block it is half of; Yes drops the halves' tags.
        key(window, Qt::Key_Right);
        key(window, Qt::Key_Down);
        QCOMPARE(window->plan().network(window->currentBlock()), Net("10.1.0.0/25"));
        m_fakes.dialogs.answerNext(DialogYes);
        key(window, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 2);
        const BlockId joined = window->plan().findByNetwork(Net("10.1.0.0/24"));
        QVERIFY(window->plan().isLeaf(joined));
        QCOMPARE(window->plan().tags(joined).name, std::string("总部"));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->plan(), SitePlan());
    }

    void largeSplitRunsOffTheThreadAndUndoes()
    {
        Plan plan;
        plan.addRoot(Net("10.0.0.0/8"));
        PlanWindow* window = shown(m_windows->openPlan(std::move(plan)));
        m_fakes.dialogs.answerTextNext(QStringLiteral("/24"));
        key(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window->document()->isBusy());
        QVERIFY(!window->splitAction->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window->document()->isBusy(), 60000);
        const QModelIndex root = window->model()->index(0, 0);
        QCOMPARE(window->model()->rowCount(root), 65536);
        QCOMPARE(window->model()->index(65535, 0, root).data().toString(),
                 QStringLiteral("10.255.255.0/24"));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!window->document()->isBusy(), 60000);
        QCOMPARE(window->plan().blockCount(), std::size_t{1});
        // Past the limit of one split the core refuses, and nothing runs.
        m_fakes.dialogs.answerTextNext(QStringLiteral("29"));
        key(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!window->document()->isBusy());
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("planMessage"))
                    ->text()
                    .contains(QStringLiteral("1048576")));
    }

    // 取消 on a save of a large plan: the window stays busy until the writer has really let go
    // of the plan, so a split pressed at once is refused rather than done under the writer's
    // feet; the old file is left as it was, and the plan edits and undoes as usual afterwards.
    void cancelledSaveLeavesThePlanAndTheFileAlone()
    {
        const auto bigPlan = [] {
            Plan plan;
            const BlockId root = plan.addRoot(Net("10.0.0.0/8"));
            if (!std::holds_alternative<PlanEdit>(SplitBlockTo(plan, root, 28)))
                qFatal("the /8 could not be cut to /28s");
            return plan;
        };
        const Plan expected = bigPlan();
        QVERIFY(expected.blockCount() > 2'000'000);
        const QString path = m_dir.filePath(QStringLiteral("cancelled.qplan"));
        const QByteArray old = QByteArray::fromStdString(WritePlan(SitePlan()));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        PlanWindow* window = shown(m_windows->openPlan(bigPlan()));
        const BlockId leaf = window->plan().findByNetwork(Net("10.0.0.16/28"));
        QVERIFY(leaf != kNoBlock);
        window->selectBlock(leaf);
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("planCancel"));
        auto* message = window->findChild<QLabel*>(QStringLiteral("planMessage"));
        QVERIFY(cancel);

        m_fakes.dialogs.fileAnswers.push_back(path);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(window->document()->isBusy());
        QVERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        key(window, Qt::Key_D, Qt::ControlModifier);
        // Not done while the writer still reads the plan (a million blocks take it far longer
        // than these few steps): the action waits, and the message says why until it has
        // returned.
        QVERIFY(window->document()->isBusy());
        QVERIFY(!window->splitAction->isEnabled());
        QCOMPARE(message->text(), U("正在取消…"));
        QCOMPARE(window->plan().blockCount(), expected.blockCount());
        QTRY_VERIFY_WITH_TIMEOUT(!window->document()->isBusy(), 120000);
        QVERIFY(!cancel->isVisible());
        QVERIFY(window->splitAction->isEnabled());
        QVERIFY(message->text().isEmpty());

        key(window, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(window->plan().blockCount(), expected.blockCount() + 2);
        QVERIFY(!window->plan().isLeaf(window->plan().findByNetwork(Net("10.0.0.16/28"))));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window->plan() == expected);
        QVERIFY(window->isWindowModified());
        QVERIFY(window->document()->filePath().isEmpty());
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Nothing of the unfinished file is left beside the old one.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*cancelled*")}, QDir::Files |
                                                                              QDir::Hidden),
                 QStringList{QStringLiteral("cancelled.qplan")});
    }

    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(SaveChoice::Save) << true << true;
        QTest::newRow("discard") << int(SaveChoice::Discard) << true << false;
        QTest::newRow("cancel") << int(SaveChoice::Cancel) << false << false;
    }

    void closingWithChangesAsks()
    {
        QFETCH(int, choice);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const QString path = m_dir.filePath(QStringLiteral("close-%1.qplan").arg(choice));
        QPointer<PlanWindow> window = shown(m_windows->openPlan(SitePlan()));
        window->document()->writeRecovery(true);
        const QString recovery = window->document()->recoveryPath();
        // Written off the thread as soon as the unsaved plan is there.
        QTRY_VERIFY(QFile::exists(recovery));
        m_fakes.dialogs.saveChoices.push_back(static_cast<SaveChoice>(choice));
        m_fakes.dialogs.fileAnswers.push_back(path);
        key(window, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(m_fakes.dialogs.saveQuestions.size(), 1);
        QCOMPARE(m_fakes.dialogs.saveQuestions[0].text, U("“未命名”有未保存的更改。是否保存？"));
        if (closes) {
            QTRY_VERIFY(!window);
            QVERIFY(!QFile::exists(recovery));
        } else {
            QTest::qWait(50);
            QVERIFY(window && window->isVisible());
            QVERIFY(QFile::exists(recovery));
        }
        QCOMPARE(QFile::exists(path), saved);
        if (saved) {
            auto read = planwindow::ReadPlanFile(path);
            QVERIFY(std::holds_alternative<Plan>(read));
            QCOMPARE(std::get<Plan>(read), SitePlan());
        }
    }

    void savedPlanReopensIdentical()
    {
        const QString path = m_dir.filePath(U("总部.qplan"));
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        // A save that fails says why and keeps the changes unsaved.
        m_fakes.dialogs.fileAnswers.push_back(m_dir.filePath(QStringLiteral("missing/x.qplan")));
        QSignalSpy done(window, &PlanWindow::fileDone);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done[0][0].toBool(), false);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QVERIFY(m_fakes.dialogs.boxes[0].text.startsWith(U("无法保存“x.qplan”：")));
        QVERIFY(window->isWindowModified());

        m_fakes.dialogs.fileAnswers.push_back(path);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(done[1][0].toBool(), true);
        QCOMPARE(window->windowTitle(), U("总部.qplan[*] — 地址规划"));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->document()->filePath(), path);

        // Open already, the file is not read a second time: its window comes to the front.
        QCOMPARE(m_windows->openFile(path), window);
        QCOMPARE(m_windows->windows().size(), 1);
        QPointer<PlanWindow> first = window;
        window->close();
        QTRY_VERIFY(!first);
        PlanWindow* again = m_windows->openFile(path);
        QSignalSpy opened(again, &PlanWindow::fileDone);
        QVERIFY(opened.wait(10000));
        QCOMPARE(opened[0][0].toBool(), true);
        QCOMPARE(again->plan(), SitePlan());
        QVERIFY(!again->isWindowModified());
        QCOMPARE(again->model()->rowCount(), 2);

        // Dropped on an empty window, a file opens there.
        const QString copy = m_dir.filePath(U("分部.qplan"));
        QVERIFY(QFile::copy(path, copy));
        PlanWindow* empty = shown(m_windows->newWindow());
        QSignalSpy dropped(empty, &PlanWindow::fileDone);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(copy)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: the offscreen platform has no drag and drop of its own.
        static_cast<QObject*>(empty)->event(&drop);
        QVERIFY(dropped.wait(10000));
        QCOMPARE(empty->plan(), SitePlan());
        QCOMPARE(empty->document()->filePath(), copy);
    }

    // 最近打开 lists the plans saved and opened last, newest first, at most eight and each once;
    // chosen in an empty window, the plan opens there.
    void recentMenuReopensPlans()
    {
        QStringList older;
        for (int i = 0; i < 10; ++i)
            older << m_dir.filePath(QStringLiteral("old%1.qplan").arg(i));
        QSettings().setValue(QStringLiteral("planWindow/recent"), older);
        const QString first = m_dir.filePath(QStringLiteral("first.qplan"));
        const QString second = m_dir.filePath(QStringLiteral("second.qplan"));
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        QSignalSpy done(window, &PlanWindow::fileDone);
        m_fakes.dialogs.fileAnswers.push_back(first);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(done.count(), 1);
        m_fakes.dialogs.fileAnswers.push_back(second);
        key(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(done.count(), 2);
        m_fakes.dialogs.fileAnswers.push_back(first);
        key(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(done.count(), 3);

        PlanWindow* empty = shown(m_windows->newWindow());
        auto* menu = empty->findChild<QMenu*>(QStringLiteral("planRecent"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 8);
        QCOMPARE(actions[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(first));
        QCOMPARE(actions[1]->text(), QStringLiteral("&2 ") + QDir::toNativeSeparators(second));
        QCOMPARE(actions[2]->text(), QStringLiteral("&3 ") + QDir::toNativeSeparators(older[0]));
        QSignalSpy opened(empty, &PlanWindow::fileDone);
        actions[1]->trigger();
        QVERIFY(opened.wait(10000));
        QCOMPARE(opened[0][0].toBool(), true);
        QCOMPARE(empty->document()->filePath(), second);
        QCOMPARE(empty->plan(), SitePlan());
    }

    void toolsMenuOpensANewPlanEachTime()
    {
        MainWindow mainWindow(m_fakes.services());
        Shell shell(m_fakes.services(), mainWindow,
                    QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        auto* action = mainWindow.findChild<QAction*>(QStringLiteral("addressPlan"));
        QVERIFY(action);
        QCOMPARE(action->text(), U("地址规划…"));
        QVERIFY(mainWindow.toolsMenu->actions().contains(action));
        action->trigger();
        action->trigger();
        const QList<PlanWindow*> windows = shell.planWindows();
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows[0] != windows[1]);
        QVERIFY(windows[1]->isVisible());
        QCOMPARE(windows[1]->windowTitle(), U("未命名[*] — 地址规划"));
        QVERIFY(windows[1]->findChild<QWidget*>(QStringLiteral("mapArea"))->layout());
    }

    void exportsWriteTheTableAndTheMap()
    {
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        for (const char* name : {"map.png", "map.svg"}) {
            const QString path = m_dir.filePath(QString::fromLatin1(name));
            m_fakes.dialogs.fileAnswers.push_back(path);
            (QString::fromLatin1(name).endsWith(QLatin1String("svg")) ? window->exportSvgAction
                                                                      : window->exportPngAction)
                ->trigger();
            QFile picture(path);
            QVERIFY2(picture.open(QIODevice::ReadOnly), name);
            const QByteArray bytes = picture.readAll();
            if (QString::fromLatin1(name).endsWith(QLatin1String("png")))
                QVERIFY(bytes.startsWith("\x89PNG"));
            else
                QVERIFY(bytes.contains("<svg") && bytes.contains("2001:db8::/48"));
        }
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());

        const QString csv = m_dir.filePath(QStringLiteral("plan.csv"));
        m_fakes.dialogs.fileAnswers.push_back(csv);
        window->exportCsvAction->trigger();
        QTRY_VERIFY(!window->document()->isBusy());
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(U("访客")));
        QVERIFY(text.contains(QStringLiteral("10.1.0.128/25")));
        QVERIFY(text.contains(QStringLiteral("2001:db8::/48")));

        // The workbook comes from the module loaded on this first Excel export.
        const QString book = m_dir.filePath(QStringLiteral("plan.xlsx"));
        m_fakes.dialogs.fileAnswers.push_back(book);
        window->exportWorkbookAction->trigger();
        QTRY_VERIFY(!window->document()->isBusy());
        QVERIFY(m_fakes.dialogs.boxes.isEmpty());
        QFile workbook(book);
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        const QByteArray zip = workbook.readAll();
        QVERIFY(zip.startsWith("PK\x03\x04"));
        QVERIFY(zip.contains("xl/worksheets/sheet1.xml"));

        m_fakes.dialogs.fileAnswers.push_back(m_dir.filePath(QStringLiteral("missing/plan.csv")));
        window->exportCsvAction->trigger();
        QTRY_VERIFY(!window->document()->isBusy());
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QVERIFY(m_fakes.dialogs.boxes[0].text.startsWith(U("无法导出“plan.csv”：")));
    }

    // The map above the table follows the plan and the table: a click on a block selects its
    // row, a split is drawn once the window's thread is free, the current row is outlined.
    void mapFollowsThePlanAndSelectsRows()
    {
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        planwindow::PlanMap* map = window->map();
        QVERIFY(map && map->isVisible());
        const Plan& plan = window->plan();
        const BlockId guests = plan.findByNetwork(Net("10.1.0.128/25"));
        QPoint spot;
        for (int y = map->height() - 1; y > 0 && spot.isNull(); y -= 4)
            for (int x = 0; x < map->width() && spot.isNull(); ++x)
                if (map->blockAt({x, y}) == guests)
                    spot = {x, y};
        QVERIFY2(!spot.isNull(), "访客 is drawn somewhere on the map");
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, spot);
        QCOMPARE(window->currentBlock(), guests);
        QCOMPARE(map->selected(), guests);

        // Ctrl+D splits the current row: the map draws 访客's two halves where it was.
        key(window, Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(map->blockAt(spot) != kNoBlock &&
                    plan.network(map->blockAt(spot)).prefix == 26);
    }

    // An edit changes only the rows it touches: no reset, the rows elsewhere keep their place
    // and the levels open stay open, through the step, its undo and its redo.
    void editsChangeOnlyTheirRows()
    {
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        PlanTreeModel* model = window->model();
        window->selectBlock(window->plan().findByNetwork(Net("10.1.0.128/25")));
        const QPersistentModelIndex site = model->index(0, 0);
        const QPersistentModelIndex v6 = model->index(1, 0);
        QVERIFY(window->tree()->isExpanded(site));
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

        // 访客 is named: split, it holds its two halves.
        key(window, Qt::Key_D, Qt::ControlModifier);
        const auto guests = [&] { return model->index(1, 0, site); };
        QCOMPARE(guests().data().toString(), QStringLiteral("10.1.0.128/25"));
        QCOMPARE(model->rowCount(guests()), 2);
        QCOMPARE(model->index(1, 0, guests()).data().toString(),
                 QStringLiteral("10.1.0.192/26"));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model->rowCount(guests()), 0);
        key(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(model->rowCount(guests()), 2);
        QCOMPARE(model->rowCount(site), 2);
        QCOMPARE(resets.count(), 0);
        QVERIFY(inserted.count() > 0 && removed.count() > 0);
        QVERIFY(site.isValid() && v6.isValid());
        QCOMPARE(v6.data().toString(), QStringLiteral("2001:db8::/48"));
        QVERIFY(window->tree()->isExpanded(site));

        // A root added and undone is one row in and out at the top.
        m_fakes.dialogs.answerTextNext(QStringLiteral("172.16.0.0/12"));
        key(window, Qt::Key_Insert);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("172.16.0.0/12"));
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(resets.count(), 0);
        QVERIFY(window->tree()->isExpanded(site));
    }

    // 查找 takes a name (the next block of that name), a network or an address (the deepest
    // block holding it); 按需求分配 places named host counts into the chosen free block.
    void findAndAllocateFromTheKeyboard()
    {
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        const Plan& plan = window->plan();
        const auto find = [&](const char* text) {
            m_fakes.dialogs.answerTextNext(U(text));
            key(window, Qt::Key_F, Qt::ControlModifier);
        };
        find("访客");
        QCOMPARE(plan.network(window->currentBlock()), Net("10.1.0.128/25"));
        find("10.1.0.7");
        QCOMPARE(plan.network(window->currentBlock()), Net("10.1.0.0/25"));
        find("2001:db8::/48");
        QCOMPARE(plan.network(window->currentBlock()), Net("2001:db8::/48"));
        auto* message = window->findChild<QLabel*>(QStringLiteral("planMessage"));
        find("没有这个");
        QCOMPARE(message->text(), U("找不到“没有这个”。"));
        QCOMPARE(plan.network(window->currentBlock()), Net("2001:db8::/48"));

        m_fakes.dialogs.answerTextNext(U("web 100；db 2^64"));
        key(window, Qt::Key_R, Qt::ControlModifier);
        QTRY_VERIFY(!window->document()->isBusy());
        QCOMPARE(plan.findByName("web").size(), 1u);
        QCOMPARE(plan.network(plan.findByName("db").front()).prefix, 64);
        QVERIFY(IsConsistent(plan));
        QVERIFY(window->document()->isModified());
        key(window, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(!window->document()->isBusy());
        QVERIFY(plan.findByName("web").empty());
        QVERIFY(plan.isLeaf(plan.findByNetwork(Net("2001:db8::/48"))));
    }

    void oversizedFileIsRefusedUnread()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.qplan"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sparse: the size is what matters, nothing is read.
            QVERIFY(file.resize(static_cast<qint64>(kMaxPlanFileBytes) + 1));
        }
        QPointer<PlanWindow> window = m_windows->openFile(path);
        QTRY_VERIFY(!window);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QVERIFY(m_fakes.dialogs.boxes[0].text.contains(U("超过上限")));
        QFile::remove(path);
    }

    // A plan whose file would be over the limit the reader holds to is not saved: the window
    // says why instead of "已保存到…", and the old file stays.
    void planTooLargeToOpenAgainIsNotSaved()
    {
        Plan plan;
        const BlockId root = plan.addRoot(Net("10.0.0.0/16"));
        QVERIFY(std::holds_alternative<PlanEdit>(SplitBlockTo(plan, root, 32)));
        // 65,536 leaves with the longest note each: some 655 MB written, over the 512 MiB the
        // reader takes.
        const std::string note(kMaxNoteLength, 'n');
        std::vector<BlockId> leaves;
        plan.visit(root, [&](BlockId id) {
            if (plan.isLeaf(id))
                leaves.push_back(id);
        });
        for (const BlockId id : leaves)
            plan.setTags(id, {"", note, std::nullopt, 0});
        const QString path = m_dir.filePath(QStringLiteral("too-large.qplan"));
        const QByteArray old = QByteArray::fromStdString(WritePlan(SitePlan()));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        PlanWindow* window = shown(m_windows->openPlan(std::move(plan)));
        QSignalSpy done(window, &PlanWindow::fileDone);
        m_fakes.dialogs.fileAnswers.push_back(path);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
        QCOMPARE(done[0][0].toBool(), false);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        const QString text = m_fakes.dialogs.boxes[0].text;
        QVERIFY2(text.startsWith(U("无法保存“too-large.qplan”：文件有 ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("超过上限 %1 字节").arg(kMaxPlanFileBytes)));
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("planMessage"))
                     ->text()
                     .startsWith(U("已保存")));
        QVERIFY(window->document()->isModified());
        QVERIFY(window->document()->filePath().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }

    // A recovery copy the window cannot open is said so and kept, for a later run that can;
    // one restored stays until the plan is saved or discarded.
    void recoveryCopyThatCannotBeOpenedIsKept()
    {
        const QString folder = planwindow::RecoveryFolder();
        QVERIFY(!folder.isEmpty());
        const QString copy = folder + QStringLiteral("/unreadable.qplan");
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sparse: over the size limit, as the copy of a very large plan would be.
            QVERIFY(file.resize(static_cast<qint64>(kMaxPlanFileBytes) + 1));
        }
        QCOMPARE(planwindow::LeftoverRecoveries(), QStringList{copy});
        MainWindow mainWindow(m_fakes.services());
        Shell shell(m_fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        m_fakes.dialogs.answerNext(DialogYes);
        shell.offerRecovery();
        QCOMPARE(shell.planWindows().size(), 1);
        QPointer<PlanWindow> window = shell.planWindows().front();
        QTRY_VERIFY(!window);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 2);
        QVERIFY(m_fakes.dialogs.boxes[1].text.contains(U("超过上限")));
        QVERIFY(QFile::exists(copy));
        QCOMPARE(planwindow::LeftoverRecoveries(), QStringList{copy});

        // Answered 否 the next time, the copy is the user's to discard.
        m_fakes.dialogs.answerNext(DialogNo);
        shell.offerRecovery();
        QVERIFY(shell.planWindows().isEmpty());
        QVERIFY(!QFile::exists(copy));
    }

    // A file refused by 打开 leaves every window as it was: the empty window it was chosen in
    // stays, empty and untitled; a window made for it alone goes again.
    void refusedOpenLeavesTheWindowsAsTheyWere()
    {
        const QString broken = m_dir.filePath(QStringLiteral("broken.qplan"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"format\":\"quorvel-plan\",\"version\":1,\"roots\":[");
        }
        PlanWindow* empty = shown(m_windows->newWindow());
        QSignalSpy done(empty, &PlanWindow::fileDone);
        m_fakes.dialogs.fileAnswers.push_back(broken);
        key(empty, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(done.wait(10000));
        QCOMPARE(done[0][0].toBool(), false);
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QVERIFY(m_fakes.dialogs.boxes[0].text.startsWith(U("无法打开“broken.qplan”：")));
        QTest::qWait(50);
        QCOMPARE(m_windows->windows(), QList<PlanWindow*>{empty});
        QVERIFY(empty->isVisible());
        QVERIFY(empty->document()->isEmptyUntitled());
        QCOMPARE(empty->windowTitle(), U("未命名[*] — 地址规划"));

        PlanWindow* alone = m_windows->openFile(broken);
        QVERIFY(alone != empty);
        QPointer<PlanWindow> gone = alone;
        QTRY_VERIFY(!gone);
        QCOMPARE(m_windows->windows(), QList<PlanWindow*>{empty});
    }

    void recoveryCopyIsOfferedAfterACrash()
    {
        {
            PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
            m_fakes.dialogs.answerTextNext(QStringLiteral("172.16.0.0/12"));
            key(window, Qt::Key_Insert);
            window->document()->writeRecovery(true);
            // An open window's copy is its own, not left over.
            QVERIFY(QFile::exists(window->document()->recoveryPath()));
            QVERIFY(planwindow::LeftoverRecoveries().isEmpty());
            // The run ends without the window closing.
            delete window;
        }
        QCOMPARE(planwindow::LeftoverRecoveries().size(), 1);
        Plan expected = SitePlan();
        expected.addRoot(Net("172.16.0.0/12"));

        MainWindow mainWindow(m_fakes.services());
        Shell shell(m_fakes.services(), mainWindow,
                    QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        shell.offerRecovery();
        QCOMPARE(m_fakes.dialogs.boxes.size(), 1);
        QCOMPARE(m_fakes.dialogs.boxes[0].buttons, DialogButtons::YesNo);
        QCOMPARE(shell.planWindows().size(), 1);
        PlanWindow* restored = shell.planWindows().front();
        QSignalSpy opened(restored, &PlanWindow::fileDone);
        QVERIFY(opened.wait(10000));
        QCOMPARE(restored->plan(), expected);
        QVERIFY(restored->isWindowModified());
        QCOMPARE(restored->windowTitle(), U("未命名[*] — 地址规划"));

        // Closed without saving, nothing is offered again.
        m_fakes.dialogs.saveChoices.push_back(SaveChoice::Discard);
        restored->close();
        QVERIFY(planwindow::LeftoverRecoveries().isEmpty());
    }

    void vlsmResultOpensAsAPlan()
    {
        MainWindow mainWindow(m_fakes.services());
        Shell shell(m_fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        shell.showPlanner();
        PlannerWindow& planner = *shell.plannerWindow();
        auto* vlsm = planner.findChild<planner::VlsmTab*>(QStringLiteral("vlsmTab"));
        planner.tabs()->setCurrentWidget(vlsm);
        planner.show();
        vlsm->findChild<QLineEdit*>(QStringLiteral("vlsmNetwork"))
            ->setText(QStringLiteral("192.168.10.0/24"));
        vlsm->requirements()->setRows(
            {{U("办公"), QStringLiteral("50")}, {U("访客"), QStringLiteral("20")}});
        vlsm->compute();
        QTRY_VERIFY(vlsm->result()->result());
        planner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&planner));
        QTest::keyClick(&planner, Qt::Key_O, Qt::AltModifier);

        // A mnemonic presses the button as a click would, released a moment later. The window
        // is the run's, known to the shell like the others.
        QTRY_COMPARE(shell.planWindows().size(), 1);
        PlanWindow* window = shell.planWindows().front();
        QCOMPARE(window->windowTitle(), U("未命名[*] — 地址规划"));
        QVERIFY(window->isWindowModified());
        QCOMPARE(window->plan().roots().size(), std::size_t{1});
        QCOMPARE(window->plan().network(window->plan().roots().front()), Net("192.168.10.0/24"));
        QCOMPARE(window->plan().findByName("办公").size(), std::size_t{1});
        QCOMPARE(window->plan().network(window->plan().findByName("办公").front()).prefix, 26);
        QCOMPARE(window->plan().findByName("访客").size(), std::size_t{1});
    }

    // 打开 of a file open in another window raises that window, under any name of the file;
    // an empty untitled window takes a file opened from it, any other opens a window beside.
    void openingAFileTwiceRaisesItsWindow()
    {
        const QString path = m_dir.filePath(QStringLiteral("twice.qplan"));
        PlanWindow* window = shown(m_windows->openPlan(SitePlan()));
        QSignalSpy done(window, &PlanWindow::fileDone);
        m_fakes.dialogs.fileAnswers.push_back(path);
        key(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(done.count(), 1);

        PlanWindow* other = shown(m_windows->openPlan(SitePlan()));
        m_fakes.dialogs.fileAnswers.push_back(m_dir.path() + QStringLiteral("/./twice.qplan"));
        key(other, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_windows->windows().size(), 2);
        QTRY_VERIFY(QApplication::activeWindow() == window);
        QVERIFY(!window->document()->isBusy());

        // An empty window takes another file; the one that has a plan opens it beside.
        const QString second = m_dir.filePath(QStringLiteral("twice-2.qplan"));
        QVERIFY(QFile::copy(path, second));
        PlanWindow* empty = shown(m_windows->newWindow());
        QSignalSpy opened(empty, &PlanWindow::fileDone);
        m_fakes.dialogs.fileAnswers.push_back(second);
        key(empty, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(opened.wait(10000));
        QCOMPARE(empty->document()->filePath(), second);
        QCOMPARE(m_windows->windows().size(), 3);
        const QString third = m_dir.filePath(QStringLiteral("twice-3.qplan"));
        QVERIFY(QFile::copy(path, third));
        m_fakes.dialogs.fileAnswers.push_back(third);
        key(empty, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_windows->windows().size(), 4);
        QCOMPARE(empty->document()->filePath(), second);
        QVERIFY(m_windows->windowOf(third) != empty);
        QVERIFY(m_windows->windowOf(third));
    }

    // Closing the main window asks about every plan with unsaved changes, whichever way the
    // window was made; 取消 on any keeps the run going, and a save on the way out ends it once
    // the plan is saved.
    void closingTheProgramAsksAboutEveryUnsavedPlan()
    {
        MainWindow mainWindow(m_fakes.services());
        Shell shell(m_fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        QSignalSpy ended(&shell, &Shell::ended);
        mainWindow.show();
        shell.plans().openPlan(SitePlan());
        shell.plans().openPlan(SitePlan());
        shell.showAddressPlan(); // empty: nothing to ask
        QCOMPARE(shell.planWindows().size(), 3);

        m_fakes.dialogs.saveChoices.push_back(SaveChoice::Discard);
        m_fakes.dialogs.saveChoices.push_back(SaveChoice::Cancel);
        mainWindow.exitAction->trigger();
        QCOMPARE(m_fakes.dialogs.saveQuestions.size(), 2);
        QCOMPARE(ended.count(), 0);
        QVERIFY(mainWindow.isVisible());
        QTRY_COMPARE(shell.planWindows().size(), 2);

        const QString path = m_dir.filePath(QStringLiteral("on-the-way-out.qplan"));
        m_fakes.dialogs.saveChoices.push_back(SaveChoice::Save);
        m_fakes.dialogs.fileAnswers.push_back(path);
        mainWindow.exitAction->trigger();
        QCOMPARE(m_fakes.dialogs.saveQuestions.size(), 3);
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(shell.planWindows().isEmpty());
        QVERIFY(!mainWindow.isVisible());
        auto read = planwindow::ReadPlanFile(path);
        QVERIFY(std::holds_alternative<Plan>(read));
        QCOMPARE(std::get<Plan>(read), SitePlan());
    }
};

QTEST_MAIN(PlanWindowTest)
#include "tst_planwindow.moc"
