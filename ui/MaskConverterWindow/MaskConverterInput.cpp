#include "MaskConverterInput.h"

#include "AddressPaste.h"
#include "MaskConverterWindow.h"
#include "InputBehaviour.h"

namespace quorvel {

namespace {

using enum KeyFilter;
using enum ChangeWhen;
constexpr const char* _ = nullptr; // an empty cell

// The decimal row walks like an address field with Left, Right and Backspace; the binary row and
// the prefix box only move on once they are full. No box here answers ".", Up, Down or Enter.
// clang-format off
constexpr InputBoxRule kRules[] = {
//   box      filter      Left     Right    Up Down Backspace Enter change         len target
    {"Text1", Digits,     _,       "Text2", _, _,   _,        _,    LengthAtLeast, 3, "Text2"},
    {"Text2", Digits,     "Text1", "Text3", _, _,   "Text1",  _,    LengthAtLeast, 3, "Text3"},
    {"Text3", Digits,     "Text2", "Text4", _, _,   "Text2",  _,    LengthAtLeast, 3, "Text4"},
    {"Text4", Digits,     "Text3", _,       _, _,   "Text3",  _,    LengthAtLeast, 3, "Command1"},
    {"Text5", BinaryByte, _,       _,       _, _,   _,        _,    LengthExactly, 8, "Text6"},
    {"Text6", BinaryByte, _,       _,       _, _,   _,        _,    LengthExactly, 8, "Text7"},
    {"Text7", BinaryByte, _,       _,       _, _,   _,        _,    LengthExactly, 8, "Text8"},
    {"Text8", BinaryByte, _,       _,       _, _,   _,        _,    LengthExactly, 8, "Command1"},
    {"Text9", None,       _,       _,       _, _,   _,        _,    LengthAtLeast, 2, "Command1"},
};
// clang-format on

// A dotted mask pasted into any decimal box fills the four of them.
constexpr AddressPasteRow kPasteRows[] = {{{"Text1", "Text2", "Text3", "Text4"}, {}, {}}};

} // namespace

// The window sets its own Tab order and first focus; this adds the boxes' behaviour.
void InstallMaskConverterInputBehaviour(MaskConverterWindow* form)
{
    InstallInputBehaviour(form, kRules, PeriodKey::Ignored);
    InstallAddressPaste(form, kPasteRows);
    ClickFocusedButtonsOnEnter(form);
}

} // namespace quorvel
