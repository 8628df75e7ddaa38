#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

#include <optional>

namespace quorvel::planner {

// The multi-line field of networks to summarise. A text document of a million lines takes
// seconds and hundreds of megabytes to build, so a large paste is held as it came, only its
// first lines shown, and the field is read-only until it is let go.
class NetworkListEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NetworkListEdit(QWidget* parent = nullptr);

    // Pastes from this many lines or bytes on are held rather than shown.
    static constexpr qsizetype HeldFromLines = 20000;
    static constexpr qsizetype HeldFromBytes = 1 << 20;
    static constexpr int LinesShown = 200;

    // The whole list as UTF-8, held or typed.
    QByteArray listText() const;
    // Adds text at the cursor as a paste does; large text is held.
    void pasteText(const QString& text);
    bool holdsPaste() const { return m_held.has_value(); }
    // Replaces the whole list with text read elsewhere (a file, the kept inputs), held as it
    // came whatever its size, so that no document is built of it.
    void holdText(QByteArray text);
    // Lets go of a held paste: the field is empty and editable again.
    void releasePaste();

signals:
    void heldChanged(qsizetype lines);
    // Text came in by a paste or holdText, not by typing: worth looking at as a whole.
    void pasted();

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showHeld();

    std::optional<QByteArray> m_held;
};

} // namespace quorvel::planner
