#pragma once

#include <QString>

class QWidget;

namespace quorvel {

enum class DialogIcon { None, Exclamation, Information };
enum class DialogButtons { Ok, YesNo };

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
};

// The real boxes: QMessageBox with the caption as its window title.
class MessageBoxDialogs final : public IDialogs {
public:
    int show(QWidget* parent, const QString& text, const QString& caption, DialogIcon icon,
             DialogButtons buttons) override;
};

} // namespace quorvel
