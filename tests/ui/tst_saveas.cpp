/*
 * Tests the main window's Save As action through fake dialog and desktop services. init starts and
 * cleanup stops a main window in a temporary directory around every test function. Each test
 * scripts the fakes before triggering the action: a chooser answer is queued in fileAnswers, and a
 * message box answer is set through answerNext. It then checks the recorded choosers, boxes and
 * opened files, and compares the written bytes with what the plain save action wrote.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MainWindowInTempDir.h"
#include "Messages.h"
#include "TextEncoding.h"

using namespace quorvel;
using quorvel::testing::FakeServices;

Q_DECLARE_METATYPE(quorvel::TextEncoding)

namespace {

// Decodes the UTF-8 source literals so they compare equal to the texts the widgets and dialogs
// hold.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// Yields an empty array when the file cannot be opened, so a missing file never matches a nonempty
// saved report.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// 另存为… writes what 保存结果 writes, wherever the user chooses.
class TestSaveAs : public testing::MainWindowInTempDir {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sitsAfterSaveInTheFileMenu();
    void writesTheSameReportAsSave_data();
    void writesTheSameReportAsSave();
    void cancelledChooserWritesNothing();
    void nothingToSaveAsksNoFileName();
    void failureIsReportedWithItsReason();
    void failedViewIsSaid();
};

void TestSaveAs::init()
{
    // A failed QVERIFY in init ends init, and Qt Test then fails the test function without running
    // it.
    QVERIFY(startMainWindow());
}

void TestSaveAs::cleanup()
{
    stopMainWindow();
}

void TestSaveAs::sitsAfterSaveInTheFileMenu()
{
    const QList<QAction*> items = m_form->fileMenu->actions();
    const qsizetype save = items.indexOf(m_form->saveAction);
    QVERIFY(save >= 0);
    // value() rather than operator[] gives nullptr when the save action is the last item, so the
    // comparison fails instead of reading past the list.
    QCOMPARE(items.value(save + 1), m_form->saveAsAction);
    QCOMPARE(m_form->saveAsAction->text(), U("另存为…"));
    QCOMPARE(m_form->saveAsAction->objectName(), QStringLiteral("saveas"));
    // 保存结果 keeps its own shortcut; Save As has a shortcut of its own.
    QCOMPARE(m_form->saveAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(m_form->saveAsAction->shortcut() != m_form->saveAction->shortcut());
}

void TestSaveAs::writesTheSameReportAsSave_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("utf-8") << TextEncoding::Utf8;
    QTest::newRow("gbk") << TextEncoding::Gbk;
}

void TestSaveAs::writesTheSameReportAsSave()
{
    QFETCH(TextEncoding, encoding);
    m_form->setResultsEncoding(encoding);
    plan("192", "168", "1", "5");

    // Answering No to viewing after the plain save keeps that file out of desktop.files, which
    // later must hold only the Save As target.
    m_fakes->dialogs.answerNext(DialogNo);
    m_form->saveAction->trigger();
    const QByteArray saved = ReadFile(m_dir->filePath(U(msg::ResultsFileName)));
    QVERIFY(saved.contains("192.168.1.224\r\n"));

    // Elsewhere, over an older and longer file, which is replaced whole.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("plans")));
    const QString chosen = m_dir->filePath(U("plans/办公室.txt"));
    {
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // This is far longer than the report, so a write that did not truncate would leave
        // trailing x bytes and fail the comparison below.
        old.write(QByteArray(100000, 'x'));
    }
    // The chooser's answer is queued first; the Yes answer then goes to the view question asked
    // after the write.
    m_fakes->dialogs.fileAnswers.push_back(chosen);
    m_fakes->dialogs.answerNext(DialogYes);
    // Counting first lets the later check prove that exactly one new box appeared.
    const qsizetype boxesBefore = m_fakes->dialogs.boxes.size();
    m_form->saveAsAction->trigger();

    QCOMPARE(m_fakes->dialogs.fileChoosers.size(), 1);
    QCOMPARE(m_fakes->dialogs.fileChoosers[0].caption, U("另存为"));
    // The suggested path is the default results name in the current directory.
    QCOMPARE(m_fakes->dialogs.fileChoosers[0].prompt,
             QDir::current().absoluteFilePath(U("子网划分结果.txt")));
    QCOMPARE(ReadFile(chosen), saved);

    // Offered for viewing like 保存结果, naming where it went.
    QCOMPARE(m_fakes->dialogs.boxes.size(), boxesBefore + 1);
    const auto& box = m_fakes->dialogs.boxes.last();
    QCOMPARE(box.text, U("划分结果已保存到%1，是否查看？").arg(QDir::toNativeSeparators(chosen)));
    QCOMPARE(box.caption, U("Quorvel"));
    QCOMPARE(box.icon, DialogIcon::None);
    QCOMPARE(box.buttons, DialogButtons::YesNo);
    // Answering Yes hands only the chosen file to the desktop, not the file from the earlier save.
    QCOMPARE(m_fakes->desktop.files, QStringList{chosen});
}

void TestSaveAs::cancelledChooserWritesNothing()
{
    plan("10", "0", "0", "4");
    m_form->saveAsAction->trigger(); // the fake's empty script cancels
    QCOMPARE(m_fakes->dialogs.fileChoosers.size(), 1);
    QVERIFY(m_fakes->dialogs.boxes.isEmpty());
    // An empty directory shows that cancelling leaves no file at all, temporary or final.
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(m_fakes->desktop.files.isEmpty());
}

void TestSaveAs::nothingToSaveAsksNoFileName()
{
    // With no plan made there is nothing to save, so the action stops at a warning box before any
    // chooser is shown.
    m_form->saveAsAction->trigger();
    QVERIFY(m_fakes->dialogs.fileChoosers.isEmpty());
    QCOMPARE(m_fakes->dialogs.texts(), QStringList{U("暂无内容可保存！")});
    QCOMPARE(m_fakes->dialogs.boxes[0].caption, U("提示"));
    QCOMPARE(m_fakes->dialogs.boxes[0].icon, DialogIcon::Exclamation);
}

void TestSaveAs::failureIsReportedWithItsReason()
{
    m_form->setResultsEncoding(TextEncoding::Utf8);
    plan("172", "16", "0", "4");
    // The parent directory does not exist, so the write must fail, and the message gives the path
    // and then a reason after the colon.
    const QString chosen = m_dir->filePath(QStringLiteral("no such directory/plan.txt"));
    m_fakes->dialogs.fileAnswers.push_back(chosen);
    m_form->saveAsAction->trigger();

    QCOMPARE(m_fakes->dialogs.boxes.size(), 1);
    const auto& box = m_fakes->dialogs.boxes.last();
    const QString prefix = U("无法保存文件 ") + QDir::toNativeSeparators(chosen) + U("：");
    QVERIFY2(box.text.startsWith(prefix), qPrintable(box.text));
    // Only the presence of a reason is checked, because its wording is not fixed here.
    QVERIFY2(box.text.size() > prefix.size(), "the reason is named");
    QCOMPARE(box.caption, U("错误！"));
    QCOMPARE(box.buttons, DialogButtons::Ok);
    QVERIFY(m_fakes->desktop.files.isEmpty());
    QVERIFY(!QFileInfo::exists(chosen));
}

// Where no program can open the file, a box says so, as after 保存结果.
void TestSaveAs::failedViewIsSaid()
{
    m_form->setResultsEncoding(TextEncoding::Utf8);
    plan("192", "168", "1", "5");
    const QString chosen = m_dir->filePath(U("plan.txt"));
    m_fakes->dialogs.fileAnswers.push_back(chosen);
    m_fakes->dialogs.answerNext(DialogYes);
    // Makes the fake desktop report that the file could not be opened.
    m_fakes->desktop.opens = false;

    m_form->saveAsAction->trigger();

    QCOMPARE(m_fakes->desktop.files, QStringList{chosen});
    const auto& box = m_fakes->dialogs.boxes.last();
    QCOMPARE(box.text, U(msg::CannotOpenFile).arg(QDir::toNativeSeparators(chosen)));
    QCOMPARE(box.caption, U(msg::CaptionError));
    // The error box is parented to the main window, not left without a parent.
    QCOMPARE(box.parent.data(), m_form.get());
}

QTEST_MAIN(TestSaveAs)
#include "tst_saveas.moc"
