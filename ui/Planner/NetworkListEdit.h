#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>

namespace quorvel::planner {

class BackgroundJob;
class JobControl;

// The multi-line field of networks to summarise. A text document of a million lines takes
// seconds and hundreds of megabytes to build, so a large paste is held as it came, only its
// first lines shown, and the field is read-only until it is let go. Even held, turning a million
// pasted lines into UTF-8 and counting them is a tenth of a second, so that is done off the
// window's thread, the field read-only and saying so meanwhile.
class NetworkListEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Gives the whole list; called off the window's thread with the job's control, or on it with
    // none when the list is wanted at once. Nothing when it cannot be had.
    using Reader = std::function<std::optional<QByteArray>(const JobControl*)>;

    explicit NetworkListEdit(QWidget* parent = nullptr);
    ~NetworkListEdit() override;

    // Pastes from this many lines or bytes on are held rather than shown.
    static constexpr qsizetype HeldFromLines = 20000;
    static constexpr qsizetype HeldFromBytes = 1 << 20;
    static constexpr int LinesShown = 200;
    // Pastes from this many characters on are read off the window's thread; below, holding them
    // takes a few milliseconds.
    static constexpr qsizetype ReadAsideFrom = qsizetype{4} << 20;

    // The whole list as UTF-8, held or typed. While a list is being read it is read here and now.
    QByteArray listText() const;
    // The whole list for a computation off the window's thread: the text as it is now, or, while
    // a list is being read, the reading of it.
    Reader listReader() const;
    // Adds text at the cursor as a paste does; large text is held, and read off the thread.
    void pasteText(const QString& text);
    bool holdsPaste() const { return m_held.has_value(); }
    // Replaces the whole list with text read elsewhere (a file, the kept inputs), held as it
    // came whatever its size, so that no document is built of it.
    void holdText(QByteArray text);
    // The same with the text's lines counted already (LineCount), off the window's thread: a
    // file of a hundred megabytes takes tens of milliseconds to count.
    void holdText(QByteArray text, qsizetype lines);
    static qsizetype LineCount(const QByteArray& text);
    // Replaces the whole list with what `read` gives off the window's thread: held when large,
    // shown for editing otherwise, as a paste of it would be.
    void readList(Reader read);
    bool isReading() const { return static_cast<bool>(m_reader); }
    // Lets go of a held paste, or of a list being read: the field is empty and editable again.
    void releasePaste();

signals:
    void heldChanged(qsizetype lines);
    // Text came in by a paste or holdText, not by typing: worth looking at as a whole.
    void pasted();
    void readingStarted();
    // The list being read came, or could not be read, or the reading was called off; the field
    // shows what it holds now. Worth looking at as a whole, as a paste is.
    void readingEnded();

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showHeld(qsizetype lines, const QString& shown);
    void stopReading();

    std::optional<QByteArray> m_held;
    qsizetype m_heldLines = 0;
    // Not a child: the window's Escape calls off computations, and a paste is not one.
    std::unique_ptr<BackgroundJob> m_reading;
    Reader m_reader; // what is being read, while it is
    QString m_hint;  // the placeholder while nothing is read
};

} // namespace quorvel::planner
