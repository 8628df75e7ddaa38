#include "InputBehaviour.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace quorvel {

namespace {

QWidget* Find(QWidget* window, const char* name)
{
    if (!name)
        return nullptr;
    auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
    Q_ASSERT_X(widget, "InputBehaviour", name);
    return widget;
}

// Is this the "." key of the main keyboard block, shifted or not? The physical key is what
// counts: Shift turns it into ">" on a US layout, and the keypad's decimal point must not move.
// Where the platform reports the key itself we use that; synthetic events (offscreen tests,
// other platforms) carry no native codes, so the key code stands in for it there.
bool IsMainKeyboardPeriod(const QKeyEvent* key)
{
    if (key->modifiers() & Qt::KeypadModifier)
        return false;
#ifdef Q_OS_WIN
    constexpr quint32 VkOemPeriod = 0xBE;
    if (key->nativeVirtualKey() != 0)
        return key->nativeVirtualKey() == VkOemPeriod;
#else
    // X11 and Wayland report XKB key codes: the evdev code plus 8. KEY_DOT is 52.
    constexpr quint32 XkbPeriodKey = 52 + 8;
    static const bool xkb = QGuiApplication::platformName() == QLatin1String("xcb") ||
                            QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (xkb && key->nativeScanCode() != 0)
        return key->nativeScanCode() == XkbPeriodKey;
#endif
    return key->key() == Qt::Key_Period || key->key() == Qt::Key_Greater;
}

// The character a key stroke types into a box, 0 when it types none. Backspace and Enter count as
// the characters 8 and 13. Control characters (Tab, Escape, Delete) and Ctrl combinations are
// editing keys and shortcuts, not typing: QLineEdit never inserts them either, and letting them
// through keeps Tab navigation, Ctrl+V, Ctrl+Z and the like working in every box.
char32_t TypedCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return 0;
    const QList<uint> codes = key->text().toUcs4();
    if (codes.isEmpty() || QChar::category(codes.front()) == QChar::Other_Control)
        return 0;
    return codes.front();
}

bool Passes(KeyFilter filter, char32_t c)
{
    const bool digit = c >= U'0' && c <= U'9';
    const bool bit = c == U'0' || c == U'1';
    switch (filter) {
    case KeyFilter::None:
        return true;
    case KeyFilter::Digits:
        return digit || c == 8;
    case KeyFilter::DecimalNumber:
        return digit || c == 8 || c == 13;
    case KeyFilter::BinaryNumber:
        return bit || c == 8 || c == 13;
    case KeyFilter::BinaryByte:
        return bit;
    }
    return false;
}

void MoveTo(QWidget* target)
{
    // Not a Tab focus: a QLineEdit focused by Tab selects all its text, which a move must not do.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// Back to the previous box: its text from the caret to the end is selected, so the whole text
// when the caret stands at its start.
void BackTo(QWidget* target)
{
    MoveTo(target);
    if (auto* box = qobject_cast<QLineEdit*>(target)) {
        const int start = box->cursorPosition();
        box->setSelection(start, int(box->text().size()) - start);
    }
}

class InputBoxFilter final : public QObject {
public:
    struct Box {
        KeyFilter filter;
        QWidget *left, *right, *up, *down, *backspace;
        QPushButton* enter;
    };

    InputBoxFilter(QWidget* window, PeriodKey period) : QObject(window), m_period(period) {}

    void add(QLineEdit* box, const Box& rule)
    {
        m_boxes.insert(box, rule);
        box->installEventFilter(this);
        // With an input method the characters would arrive as composed text and bypass the
        // filter; a filtered box only ever takes plain key strokes.
        if (rule.filter != KeyFilter::None)
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

protected:
    // One key stroke, in the order the boxes rely on: the key-down move first (it may take the
    // focus away), then the filter of the box the key went down in, which decides whether that
    // box, and only that box, receives the character. So a "." that moved on is swallowed here,
    // and a Backspace that jumped back is handled by the empty box it was pressed in.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto it = m_boxes.constFind(watched);
        if (it == m_boxes.cend())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        keyDown(*it, static_cast<QLineEdit*>(watched), key);
        const char32_t c = TypedCharacter(key);
        return c != 0 && !Passes(it->filter, c);
    }

private:
    void keyDown(const Box& rule, const QLineEdit* box, const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Left:
            MoveTo(rule.left);
            return;
        case Qt::Key_Right:
            MoveTo(rule.right);
            return;
        case Qt::Key_Up:
            MoveTo(rule.up);
            return;
        case Qt::Key_Down:
            MoveTo(rule.down);
            return;
        case Qt::Key_Backspace:
            if (box->text().isEmpty())
                BackTo(rule.backspace);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (rule.enter)
                rule.enter->click();
            return;
        default:
            if (m_period == PeriodKey::MovesRight && IsMainKeyboardPeriod(key))
                MoveTo(rule.right);
            return;
        }
    }

    PeriodKey m_period;
    QHash<const QObject*, Box> m_boxes;
};

// The length a change rule compares is in characters: a character outside the 16-bit range is
// one character, though QString holds it as two code units.
qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

bool Holds(ChangeWhen when, int wanted, qsizetype length)
{
    switch (when) {
    case ChangeWhen::Never:
        return false;
    case ChangeWhen::LengthAtLeast:
        return length >= wanted;
    case ChangeWhen::LengthExactly:
        return length == wanted;
    }
    return false;
}

} // namespace

void InstallInputBehaviour(QWidget* window, std::span<const InputBoxRule> rules, PeriodKey period)
{
    auto* filter = new InputBoxFilter(window, period);
    for (const InputBoxRule& rule : rules) {
        auto* box = qobject_cast<QLineEdit*>(Find(window, rule.box));
        Q_ASSERT_X(box, "InputBehaviour", rule.box);
        QPushButton* enter = nullptr;
        if (rule.enter) {
            enter = qobject_cast<QPushButton*>(Find(window, rule.enter));
            Q_ASSERT_X(enter, "InputBehaviour", rule.enter);
        }
        filter->add(box, {rule.filter, Find(window, rule.left), Find(window, rule.right),
                          Find(window, rule.up), Find(window, rule.down),
                          Find(window, rule.backspace), enter});
        if (rule.change != ChangeWhen::Never) {
            QWidget* target = Find(window, rule.changeTarget);
            QObject::connect(
                box, &QLineEdit::textChanged, filter,
                [when = rule.change, wanted = rule.changeLength, target](const QString& text) {
                    if (Holds(when, wanted, CharacterCount(text)))
                        MoveTo(target);
                });
        }
    }
}

namespace {

// Enter or Return on a focused push button clicks it, as Space does. The buttons stay what they
// were: no auto-default, so none is drawn or treated as the window's default button.
class EnterClicksFocusedButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void ClickFocusedButtonsOnEnter(QWidget* window)
{
    auto* filter = new EnterClicksFocusedButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->window() == window)
            button->installEventFilter(filter);
    }
}

void SetTabOrder(QWidget* window, std::initializer_list<const char*> names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* widget = Find(window, name);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace quorvel
