#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MaskConverterWindow.h"
#include "Links.h"
#include "AboutWindow.h"

using namespace quorvel;
using quorvel::testing::FakeServices;

namespace {

// Controls drawn bold, and a sample of the regular ones, as the windows name them.
const char* const kBoldForm1[] = {"Frame1", "Frame2", "Frame4", "Frame8", "Frame9",
                                  "Text8",  "Text9",  "Text10", "Text11", "Label1"};
const char* const kRegularForm1[] = {"Text1",   "Text5",    "Text6",   "Label9",
                                     "Label2",  "Label6",   "Text13",  "Command1",
                                     "Option3", "Command6", "Label15", "Frame5"};

// A line as the results show it: Chinese, digits and dots.
const QString kSample = QStringLiteral("子网位数为 ：3 实际划分子网数：8 255.255.255.224");

// The faces the text is actually drawn with, "family/style" each, after any fallback.
QStringList FacesDrawing(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString face = raw.familyName() + u'/' + raw.styleName();
        if (!faces.contains(face))
            faces << face;
    }
    return faces;
}

bool HasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

} // namespace

// One typeface: the bold controls and the regular ones resolve to the same family, on whatever
// fonts the machine has (this test also runs with only the fonts the package depends on).
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boldAndRegularShareOneFamily();
    void boldIsARealBoldFaceWhereOneExists();
    void aboutTextsFitTheirLabels();

private:
    QString m_chinese;
    bool m_boldFaceInstalled = false;
};

void TestFonts::initTestCase()
{
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) {
            if (m_chinese.isEmpty())
                m_chinese = family;
            m_boldFaceInstalled = m_boldFaceInstalled || HasBoldFace(family);
        }
    }
    if (m_chinese.isEmpty())
        QSKIP("no font on this machine draws Chinese");
}

void TestFonts::boldAndRegularShareOneFamily()
{
    FakeServices fakes;
    MainWindow main(fakes.services());
    MaskConverterWindow converter(fakes.services());

    const QFontInfo regular(main.firstOctetEdit->font());
    qInfo("window font: %s, styles: %s", qPrintable(regular.family()),
          QFontDatabase::styles(regular.family()).join(u',').toUtf8().constData());
    // The family draws the captions: none of them falls back to another face.
    QVERIFY2(QFontMetrics(main.firstOctetEdit->font()).inFontUcs4(U'划'),
             qPrintable(regular.family()));

    auto check = [&regular](const QWidget* window, const char* name, bool bold) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(widget, name);
        const QFontInfo info(widget->font());
        QVERIFY2(info.family() == regular.family(),
                 qPrintable(QStringLiteral("%1: %2, not %3")
                                .arg(QString::fromLatin1(name), info.family(), regular.family())));
        QVERIFY2(widget->font().bold() == bold, name);
        QVERIFY2(info.bold() == bold, name);
    };
    for (const char* name : kBoldForm1)
        check(&main, name, true);
    for (const char* name : kRegularForm1)
        check(&main, name, false);
    check(&converter, "Label4", true);
    check(&converter, "Text1", false);

    // Digits and Chinese of one line come from that family alone, regular and bold.
    const QString family = regular.family();
    for (const QWidget* widget :
         {static_cast<QWidget*>(main.firstOctetEdit), static_cast<QWidget*>(main.subnetBitsEdit)}) {
        const QStringList faces = FacesDrawing(widget->font(), kSample);
        QVERIFY2(!faces.isEmpty(), qPrintable(widget->objectName()));
        for (const QString& face : faces)
            QVERIFY2(face.startsWith(family + u'/'), qPrintable(faces.join(u',')));
    }
}

// Bold made up by thickening a regular face looks like another typeface beside a real one; when
// the machine has a Chinese face with a bold weight of its own, the bold controls use it.
void TestFonts::boldIsARealBoldFaceWhereOneExists()
{
    if (!m_boldFaceInstalled)
        QSKIP("no Chinese face on this machine has a bold weight of its own");
    FakeServices fakes;
    MainWindow main(fakes.services());
    const QStringList faces = FacesDrawing(main.subnetBitsEdit->font(), kSample);
    QCOMPARE(faces.size(), 1);
    const QString family = faces[0].section(u'/', 0, 0);
    const QString style = faces[0].section(u'/', 1);
    QVERIFY2(QFontDatabase::weight(family, style) >= QFont::Bold, qPrintable(faces[0]));
}

// The about window's texts are read whole on each face: the description down to its last line
// "文件。" above the separator, the address to its end, every label in its place.
void TestFonts::aboutTextsFitTheirLabels()
{
    FakeServices fakes;
    const MakerDetails maker{QString::fromUtf8(links::MakerName),
                             QString::fromLatin1(links::ContactEmail),
                             QUrl(QString::fromLatin1(links::ForumHome))};
    AboutWindow about(fakes.services(), maker);
    const struct {
        QLabel* label;
        QPoint topLeft; // pixels, from twips / 15
    } labels[] = {
        {about.descriptionLabel, {158, 75}}, {about.titleLabel, {158, 16}},
        {about.versionLabel, {158, 44}},     {about.emailLabel, {16, 176}},
        {about.forumLink, {16, 208}},
    };
    for (const auto& [label, topLeft] : labels) {
        const QByteArray name = label->objectName().toUtf8();
        QVERIFY2(label->pos() == topLeft, name);
        QVERIFY2(label->font().pointSizeF() >= 7.5, name);
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
            QVERIFY2(label->geometry().bottom() < about.divider->y(), name);
        } else {
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                         label->contentsRect().width(),
                     name);
        }
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
