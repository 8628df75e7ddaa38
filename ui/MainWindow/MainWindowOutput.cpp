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
#include "TextEncoding.h"
#include "classful/Report.h"
#include "classful/SubnetList.h"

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
void MainWindow::onCopyClicked()
{
    const SubnetList& list = subnetList->list();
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
ReportFields MainWindow::reportFields() const
{
    ReportFields f;
    f.title = Std(windowTitle());
    f.address = Std(networkLabel->text());
    f.isCaption = Std(isLabel->text());
    f.addressClass = Std(classLetterLabel->text());
    f.classCaption = Std(classSuffixLabel->text());
    f.countWantedCaption = Std(subnetCountLabel->text());
    f.countWanted = Std(subnetCountEdit->text());
    f.maskCaption = Std(maskLabel->text());
    f.mask = Std(maskEdit->text());
    f.mostHostsCaption = Std(maskHostsLabel->text());
    f.mostHosts = Std(maskHostsEdit->text());
    f.subnetBitsCaption = Std(subnetBitsLabel->text());
    f.subnetBits = Std(subnetBitsEdit->text());
    f.subnetCountCaption = Std(realSubnetCountLabel->text());
    f.subnetCount = Std(realSubnetCountEdit->text());
    f.hostBitsCaption = Std(hostBitsLabel->text());
    f.hostBits = Std(hostBitsEdit->text());
    f.hostsEachCaption = Std(hostsPerSubnetLabel->text());
    f.hostsEach = Std(hostsPerSubnetEdit->text());
    return f;
}

// Only the mask decides whether there is a plan; an empty list is saved as it is.
bool MainWindow::hasResultsToSave()
{
    if (!maskEdit->text().isEmpty())
        return true;
    m_services.dialogs->ok(this, Utf(msg::NothingToSave), Utf(msg::CaptionHint),
                           DialogIcon::Exclamation);
    return false;
}

// A file that could not be written is reported as such and never offered for viewing.
bool MainWindow::writeResults(const QString& path)
{
    const ReportFields fields = reportFields();
    const SubnetList& list = subnetList->list();
    const TextEncoding encoding = m_resultsEncoding.value_or(SystemTextEncoding());
    // The report streamed as it is produced, encoded piece by piece: the list may be millions
    // of lines.
    const SaveResult result = SaveResultsFile(path, [&](const ByteSink& write) {
        TextEncoder encoder(encoding);
        QByteArray piece;
        WriteReport(
            fields, [&list](const TextSink& sink) { list.writeText(sink); },
            [&](std::string_view text) {
                encoder.encode(text, piece);
                write(piece);
                piece.resize(0);
            });
        encoder.finish(piece);
        write(piece);
    });
    if (!result.saved) {
        m_services.dialogs->ok(
            this, Utf(msg::SaveFailed).arg(QDir::toNativeSeparators(path), result.error),
            Utf(msg::CaptionError), DialogIcon::Exclamation);
    }
    return result.saved;
}

// Save: the fixed name in the current directory.
void MainWindow::onSaveClicked()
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
void MainWindow::onSaveAsChosen()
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
