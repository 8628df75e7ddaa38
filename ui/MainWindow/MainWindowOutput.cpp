#include "MainWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "Clipboard.h"
#include "DesktopOpen.h"
#include "Dialogs.h"
#include "Messages.h"
#include "ResultsFile.h"
#include "SubnetListView.h"

namespace quorvel {

namespace {

QString Utf(const char* text)
{
    return QString::fromUtf8(text);
}

std::string Std(const QString& text)
{
    return text.toStdString();
}

} // namespace

// Copy: the whole list, final CR LF included, as plain text. The list can hold four million
// lines (64 MB of text), so the clipboard is handed the list as it stands now, and its text is
// written only when a program pastes it.
void Form1::Command4_Click()
{
    const SubnetList& list = Text12->list();
    if (list.empty()) {
        m_services.dialogs->ok(this, Utf(msg::NothingToCopy), Utf(msg::CaptionHint),
                               DialogIcon::Exclamation);
        return;
    }

    m_services.clipboard->replaceTextOnDemand([snapshot = list] {
        QByteArray text;
        text.reserve(qsizetype(snapshot.textSize()));
        snapshot.writeText([&text](std::string_view chunk) {
            text.append(chunk.data(), qsizetype(chunk.size()));
        });
        return text;
    });
    m_services.dialogs->ok(this, Utf(msg::Copied), Utf(msg::CaptionSuccess),
                           DialogIcon::Exclamation);
}

// What the report shows is whatever the window shows at this moment, captions included.
ReportFields Form1::reportFields() const
{
    ReportFields f;
    f.title = Std(windowTitle());
    f.address = Std(Label2->text());
    f.isCaption = Std(Label3->text());
    f.addressClass = Std(Label7->text());
    f.classCaption = Std(Label5->text());
    f.countWantedCaption = Std(Label9->text());
    f.countWanted = Std(Text5->text());
    f.maskCaption = Std(Label6->text());
    f.mask = Std(Text6->text());
    f.mostHostsCaption = Std(Label4->text());
    f.mostHosts = Std(Text7->text());
    f.subnetBitsCaption = Std(Label11->text());
    f.subnetBits = Std(Text8->text());
    f.subnetCountCaption = Std(Label12->text());
    f.subnetCount = Std(Text9->text());
    f.hostBitsCaption = Std(Label13->text());
    f.hostBits = Std(Text10->text());
    f.hostsEachCaption = Std(Label14->text());
    f.hostsEach = Std(Text11->text());
    return f;
}

// Only the mask decides whether there is a plan; an empty list is saved as it is.
bool Form1::hasResultsToSave()
{
    if (!Text6->text().isEmpty())
        return true;
    m_services.dialogs->ok(this, Utf(msg::NothingToSave), Utf(msg::CaptionHint),
                           DialogIcon::Exclamation);
    return false;
}

// A file that could not be written is reported as such and never offered for viewing.
bool Form1::writeResults(const QString& path)
{
    const SaveResult result = SaveResultsFile(path, reportFields(), Text12->list(),
                                              m_resultsEncoding.value_or(SystemTextEncoding()));
    if (!result.saved) {
        m_services.dialogs->ok(
            this, Utf(msg::SaveFailed).arg(QDir::toNativeSeparators(path), result.error),
            Utf(msg::CaptionError), DialogIcon::Exclamation);
    }
    return result.saved;
}

// Save: the fixed name in the current directory.
void Form1::Command5_Click()
{
    if (!hasResultsToSave())
        return;
    const QString path = QDir::current().absoluteFilePath(Utf(msg::ResultsFileName));
    if (!writeResults(path))
        return;
    if (m_services.dialogs->yes(this, Utf(msg::SavedAskView), Utf(msg::AppTitle)))
        OpenFileOrSay(m_services, this, path);
}

// Save As: the same report wherever the user puts it; the chooser proposes what 保存结果 uses.
void Form1::saveAsChosen()
{
    if (!hasResultsToSave())
        return;
    const std::optional<QString> chosen = m_services.dialogs->askSaveFileName(
        this, Utf(msg::SaveAsCaption), QDir::current().absoluteFilePath(Utf(msg::ResultsFileName)));
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    if (!writeResults(path))
        return;
    if (m_services.dialogs->yes(this, Utf(msg::SavedAsAskView).arg(QDir::toNativeSeparators(path)),
                                Utf(msg::AppTitle)))
        OpenFileOrSay(m_services, this, path);
}

} // namespace quorvel
