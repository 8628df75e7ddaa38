#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace quorvel {

enum class DialogIcon { None, Exclamation, Information };
enum class DialogButtons { Ok, YesNo };

// The answers to "save the changes first?" when a document with unsaved changes is closed.
enum class SaveChoice { Save, Discard, Cancel };

// The answers a box gives back, with the values the desktop's message boxes use.
inline constexpr int DialogOk = 1;
inline constexpr int DialogYes = 6;
inline constexpr int DialogNo = 7;

// Modal message boxes: the caller goes on only after the box is closed.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual int show(QWidget* parent, const QString& text, const QString& caption, DialogIcon icon,
                     DialogButtons buttons) = 0;

    void ok(QWidget* parent, const QString& text, const QString& caption, DialogIcon icon)
    {
        show(parent, text, caption, icon, DialogButtons::Ok);
    }
    // A Yes/No question without icon.
    bool yes(QWidget* parent, const QString& text, const QString& caption)
    {
        return show(parent, text, caption, DialogIcon::None, DialogButtons::YesNo) == DialogYes;
    }

    // Asks for one line of text; nothing when the user cancels. Services that cannot ask
    // (benchmarks, tools that only answer Yes) leave it at this: every question is cancelled.
    virtual std::optional<QString> askText(QWidget* /*parent*/, const QString& /*prompt*/,
                                           const QString& /*caption*/)
    {
        return std::nullopt;
    }

    // Asks where to save a file, starting at startPath (a directory and a proposed name); the
    // chosen path, or nothing when the user cancels. The same default as askText applies.
    virtual std::optional<QString> askSaveFileName(QWidget* /*parent*/, const QString& /*caption*/,
                                                   const QString& /*startPath*/)
    {
        return std::nullopt;
    }

    // Asks for an existing file to open, starting in startDirectory (empty: the current one) and
    // offering the name filters ("地址规划文件 (*.qplan)"), the first one chosen; the same default
    // applies.
    virtual std::optional<QString> askOpenFileName(QWidget* /*parent*/, const QString& /*caption*/,
                                                   const QString& /*startDirectory*/,
                                                   const QStringList& /*nameFilters*/)
    {
        return std::nullopt;
    }

    // Asks whether to save a document's changes before it is closed: 保存 / 不保存 / 取消.
    // Services that cannot ask keep the document open, so that nothing is lost unasked.
    virtual SaveChoice askSaveChanges(QWidget* /*parent*/, const QString& /*text*/,
                                      const QString& /*caption*/)
    {
        return SaveChoice::Cancel;
    }
};

// The width a box needs for its caption to be read whole in the title bar the window manager
// draws, with the icon and buttons beside it.
int CaptionRoom(const QWidget* box, const QString& caption);

// The real boxes: QMessageBox with the caption as its window title, always wide enough for it.
class MessageBoxDialogs final : public IDialogs {
public:
    int show(QWidget* parent, const QString& text, const QString& caption, DialogIcon icon,
             DialogButtons buttons) override;
    // QInputDialog with the caption as its window title.
    std::optional<QString> askText(QWidget* parent, const QString& prompt,
                                   const QString& caption) override;
    // QFileDialog in save mode, which asks before it lets the user pick an existing file.
    std::optional<QString> askSaveFileName(QWidget* parent, const QString& caption,
                                           const QString& startPath) override;
    // QFileDialog in open mode.
    std::optional<QString> askOpenFileName(QWidget* parent, const QString& caption,
                                           const QString& startDirectory,
                                           const QStringList& nameFilters) override;
    // QMessageBox with 保存, 不保存 and 取消; Esc cancels.
    SaveChoice askSaveChanges(QWidget* parent, const QString& text,
                              const QString& caption) override;
};

} // namespace quorvel
