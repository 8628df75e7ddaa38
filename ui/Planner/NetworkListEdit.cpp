/*
 * A plain text edit for network lists, in one of three states. It may hold editable text; a held
 * list, with the bytes in m_held, only the first lines shown and the field read-only; or a list
 * being read, with m_reader set and a BackgroundJob running. Pastes and drops pass through
 * pasteText, which picks the state by size. Large or read-in lists go through readList, whose
 * result is turned into an Arrival on the worker and put in place on the window's thread. listText
 * and listReader give the whole list whatever the state.
 */
#include "NetworkListEdit.h"

#include <QMimeData>

#include <utility>

#include "common/BackgroundJob.h"

namespace quorvel::planner {

namespace {

// What the field shows of a list: all of it when short enough to edit, else its line count and
// first lines. Made where the list was read, so the window's thread only puts it in place.
struct Arrival {
    QByteArray whole;
    qsizetype lines = 0;
    bool held = false;
    QString shown;
};

Arrival Arrive(QByteArray whole, bool mayEdit, std::optional<qsizetype> lines = std::nullopt)
{
    Arrival arrival;
    // A caller that already knows the line count passes it, sparing a second scan of the bytes.
    arrival.lines = lines ? *lines : NetworkListEdit::LineCount(whole);
    arrival.held = !mayEdit || whole.size() >= NetworkListEdit::HeldFromBytes ||
                   arrival.lines >= NetworkListEdit::HeldFromLines;
    qsizetype shownEnd = -1;
    // Only a held list is cut. shownEnd ends at the LinesShown-th newline, which is left out; with
    // fewer newlines it falls to -1 and the whole text is shown.
    if (arrival.held)
        for (int i = 0; i < NetworkListEdit::LinesShown; ++i) {
            shownEnd = whole.indexOf('\n', shownEnd + 1);
            if (shownEnd < 0)
                break;
        }
    arrival.shown = QString::fromUtf8(shownEnd < 0 ? QByteArrayView(whole)
                                                   : QByteArrayView(whole).first(shownEnd));
    arrival.whole = std::move(whole);
    return arrival;
}

// A pasted text goes after the lines already there, on a line of its own.
QByteArray Joined(QByteArray before, const QString& text)
{
    // "a" then "b" give "a\nb"; an empty list gives just "b".
    if (!before.isEmpty() && !before.endsWith('\n'))
        before.append('\n');
    before.append(text.toUtf8());
    return before;
}

} // namespace

NetworkListEdit::NetworkListEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_reading(std::make_unique<BackgroundJob>())
{
    connect(m_reading.get(), &BackgroundJob::cancelled, this, &NetworkListEdit::stopReading);
}

NetworkListEdit::~NetworkListEdit() = default;

QByteArray NetworkListEdit::listText() const
{
    // While a read is under way, the reader is run here to completion, with no control to stop it;
    // a failed read gives empty bytes.
    if (m_reader)
        return m_reader(nullptr).value_or(QByteArray());
    return m_held ? *m_held : toPlainText().toUtf8();
}

NetworkListEdit::Reader NetworkListEdit::listReader() const
{
    if (m_reader)
        return m_reader;
    // The text is captured now, so later edits to the field do not reach the reader.
    return [text = listText()](const JobControl*) { return std::optional(text); };
}

void NetworkListEdit::pasteText(const QString& text)
{
    // A short paste into an editable, idle field is an ordinary edit and stays undoable.
    if (!m_held && !m_reader && text.size() < HeldFromBytes &&
        text.count(QLatin1Char('\n')) < HeldFromLines) {
        insertPlainText(text);
        emit pasted();
        return;
    }
    if (!m_reader && text.size() < ReadAsideFrom) {
        QByteArray whole = Joined(listText(), text);
        // A copy goes to Arrive because whole is moved into m_held. mayEdit is false, so the
        // result is always held.
        const Arrival arrival = Arrive(QByteArray(whole), false);
        m_held = std::move(whole);
        showHeld(arrival.lines, arrival.shown);
        emit pasted();
        return;
    }
    // The text is shared, not copied, with the reader; what was there before is read first. A
    // document short enough to edit is turned into bytes quickly enough here.
    Reader before = listReader();
    // The new reader reads what was there before, then appends the paste. A failure of the earlier
    // read fails the whole read.
    readList(
        [before = std::move(before), text](const JobControl* control) -> std::optional<QByteArray> {
            std::optional<QByteArray> already = before(control);
            if (!already)
                return std::nullopt;
            return Joined(std::move(*already), text);
        });
}

void NetworkListEdit::readList(Reader read)
{
    // The hint is saved only when no read is under way, or the reading placeholder would be saved
    // in its place.
    if (!m_reader)
        m_hint = placeholderText();
    m_reader = read;
    setPlaceholderText(QStringLiteral("正在读取…"));
    setReadOnly(true);
    emit readingStarted();
    // The work runs on the job's thread. Only the returned Deliver touches the widget, on the
    // window's thread.
    m_reading->start([this, read = std::move(read)](JobControl& control) -> BackgroundJob::Deliver {
        std::optional<QByteArray> whole = read(&control);
        if (!whole)
            return [this] { stopReading(); };
        // The Arrival is shared because the Deliver, a std::function, must be copyable.
        auto arrival = std::make_shared<Arrival>(Arrive(std::move(*whole), true));
        return [this, arrival] {
            m_reader = nullptr;
            setPlaceholderText(m_hint);
            if (arrival->held) {
                m_held = std::move(arrival->whole);
                showHeld(arrival->lines, arrival->shown);
            } else {
                // A list small enough to edit goes back into the document, and no held text
                // remains.
                m_held.reset();
                setPlainText(arrival->shown);
                setReadOnly(false);
                emit heldChanged(0);
            }
            emit readingEnded();
        };
    });
}

void NetworkListEdit::stopReading()
{
    if (!m_reader)
        return;
    m_reader = nullptr;
    setPlaceholderText(m_hint);
    // After a stopped read the field returns to its earlier state: a held list stays read-only
    // with its line count.
    setReadOnly(m_held.has_value());
    emit heldChanged(m_held ? m_heldLines : 0);
    emit readingEnded();
}

qsizetype NetworkListEdit::LineCount(const QByteArray& text)
{
    // A last line without a newline still counts. "a\nb" and "a\nb\n" both give 2, and an empty
    // text gives 0.
    return text.count('\n') + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
}

void NetworkListEdit::holdText(QByteArray text)
{
    const qsizetype lines = LineCount(text);
    holdText(std::move(text), lines);
}

void NetworkListEdit::holdText(QByteArray text, qsizetype lines)
{
    // The running read is called off, so its result does not replace the text held here.
    if (m_reader)
        m_reading->cancel();
    const Arrival arrival = Arrive(QByteArray(text), false, lines);
    m_held = std::move(text);
    showHeld(arrival.lines, arrival.shown);
    emit pasted();
}

void NetworkListEdit::showHeld(qsizetype lines, const QString& shown)
{
    setPlainText(shown);
    setReadOnly(true);
    // m_heldLines is kept so stopReading can report the count again after an abandoned read.
    m_heldLines = lines;
    emit heldChanged(lines);
}

void NetworkListEdit::releasePaste()
{
    if (m_reader)
        m_reading->cancel();
    // This drops any held list and empties the field back to an editable state.
    m_held.reset();
    clear();
    setReadOnly(false);
    emit heldChanged(0);
}

void NetworkListEdit::insertFromMimeData(const QMimeData* source)
{
    // Every paste and drop of text goes through pasteText; anything else is ignored.
    if (source->hasText())
        pasteText(source->text());
}

} // namespace quorvel::planner
