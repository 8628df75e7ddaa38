#pragma once

#include <initializer_list>
#include <span>

class QWidget;

namespace quorvel {

// Which typed characters a box takes. Backspace and Enter count as the characters 8 and 13.
enum class KeyFilter {
    None,          // everything
    Digits,        // "0"-"9", Backspace
    DecimalNumber, // "0"-"9", Backspace, Enter
    BinaryNumber,  // "0", "1", Backspace, Enter
    BinaryByte,    // "0", "1" only: Backspace is swallowed too
};

// When a change of the box's text moves the focus on.
enum class ChangeWhen { Never, LengthAtLeast, LengthExactly };

// One input box: its filter, where its keys move the focus (objectNames of the window's
// widgets, nullptr for "nothing beyond the key's usual effect") and what a change does.
struct InputBoxRule {
    const char* box;
    KeyFilter filter;
    const char* left = nullptr;
    const char* right = nullptr; // also the main keyboard's "." where the window says so
    const char* up = nullptr;
    const char* down = nullptr;
    // Backspace in the box while it is empty: back to this box, selecting from its caret on.
    const char* backspace = nullptr;
    // Enter: the button whose Click runs.
    const char* enter = nullptr;
    ChangeWhen change = ChangeWhen::Never;
    int changeLength = 0;
    const char* changeTarget = nullptr;
};

enum class PeriodKey { Ignored, MovesRight };

// Installs the rules on the window's boxes: one event filter shared by all boxes of the window,
// plus a textChanged connection per box with a change rule, so text set by code reacts too.
void InstallInputBehaviour(QWidget* window, std::span<const InputBoxRule> rules, PeriodKey period);

// Every push button of the window clicks on Enter/Return while it has the focus, not only on
// Space: outside dialogs Qt's buttons ignore Enter unless they are auto-default, and making them
// auto-default would draw the focused one as the window's default button.
void ClickFocusedButtonsOnEnter(QWidget* window);

// Chains the Tab order through the named widgets of the window, in the order given.
void SetTabOrder(QWidget* window, std::initializer_list<const char*> names);

} // namespace quorvel
