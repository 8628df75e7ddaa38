#include "MainWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "AddressPaste.h"
#include "Dialogs.h"
#include "InputBehaviour.h"
#include "Messages.h"

namespace quorvel {

namespace {

using enum KeyFilter;
using enum ChangeWhen;
constexpr const char* _ = nullptr; // an empty cell

// The main window's input boxes work like segmented address fields: Left, Right and "." walk
// the planner's octets into the count box and the reverse panel's eight boxes as one chain, Up
// and Down switch rows, Backspace in an empty box steps back, and a full octet moves on.
// clang-format off
constexpr InputBoxRule kRules[] = {
//   box       filter         Left      Right/"."  Up        Down         Backspace  Enter        change         len target
    {"Text1",  Digits,        _,        "Text2",   _,        "Text5",     _,         _,           LengthAtLeast, 3, "Text2"},
    {"Text2",  Digits,        "Text1",  "Text3",   _,        "Text5",     "Text1",   _,           LengthAtLeast, 3, "Text3"},
    {"Text3",  Digits,        "Text2",  "Text5",   _,        "Text5",     "Text2",   _,           LengthAtLeast, 3, "Text5"},
    // subnetCountEdit's change reaction is onSubnetCountChanged below.
    {"Text5",  Digits,        "Text3",  _,         "Text1",  _,           "Text3",   "Command1",  Never,         0, _},
    {"Text13", Digits,        _,        "Text14",  _,        "Text17",    _,         _,           LengthAtLeast, 3, "Text14"},
    {"Text14", Digits,        "Text13", "Text15",  _,        "Text18",    "Text13",  _,           LengthAtLeast, 3, "Text15"},
    {"Text15", Digits,        "Text14", "Text16",  _,        "Text19",    "Text14",  _,           LengthAtLeast, 3, "Text16"},
    {"Text16", Digits,        "Text15", "Text17",  _,        "Text20",    "Text15",  _,           LengthAtLeast, 3, "Text17"},
    {"Text17", Digits,        "Text16", "Text18",  "Text13", _,           "Text16",  _,           LengthAtLeast, 3, "Text18"},
    {"Text18", Digits,        "Text17", "Text19",  "Text14", _,           "Text17",  _,           LengthAtLeast, 3, "Text19"},
    {"Text19", Digits,        "Text18", "Text20",  "Text15", _,           "Text18",  _,           LengthAtLeast, 3, "Text20"},
    {"Text20", Digits,        "Text19", _,         "Text16", _,           "Text19",  _,           LengthAtLeast, 3, "Command8"},
    {"Text23", DecimalNumber, _,        _,         _,        "Command12", _,         "Command12", Never,         0, _},
    {"Text24", BinaryNumber,  _,        _,         _,        "Command12", _,         "Command12", Never,         0, _},
};
// clang-format on

// A whole address pasted into an octet box fills its row. The planner's row holds the network
// octets only, so a pasted host address gives its first three octets. In the reverse panel an
// address that carries its "/n" or "/mask" fills both rows, whichever of them it was pasted into.
constexpr std::array<const char*, 4> kReverseAddress{"Text13", "Text14", "Text15", "Text16"};
constexpr std::array<const char*, 4> kReverseMask{"Text17", "Text18", "Text19", "Text20"};
constexpr AddressPasteRow kPasteRows[] = {
    {{"Text1", "Text2", "Text3"}, {}, {}},
    {kReverseAddress, kReverseAddress, kReverseMask},
    {kReverseMask, kReverseAddress, kReverseMask},
};

} // namespace

void MainWindow::installInputBehaviour()
{
    InstallInputBehaviour(this, kRules, PeriodKey::MovesRight);
    InstallAddressPaste(this, kPasteRows);
    // Text set by code (the clear command, the reverse calculation's copy) reacts like typing.
    connect(subnetCountEdit, &QLineEdit::textChanged, this, &MainWindow::onSubnetCountChanged);
    ClickFocusedButtonsOnEnter(this);
    // The locked result boxes are stops too, after the inputs and commands, as the window was
    // laid out; Tab passes over whatever is hidden or disabled at the time. The number
    // converter's result boxes are the exception: they lie under its input boxes, so Tab would
    // take the focus out of sight; they take it only when clicked.
    decimalResultEdit->setFocusPolicy(Qt::ClickFocus);
    binaryResultEdit->setFocusPolicy(Qt::ClickFocus);
    SetTabOrder(this, {"Text1",    "Text2",     "Text3",     "Text5",  "Command2", "Command1",
                       "Command4", "Command5",  "Text13",    "Text14", "Text15",   "Text16",
                       "Text17",   "Text18",    "Text19",    "Text20", "Command8", "Command7",
                       "Text23",   "Command12", "Command11", "Text4",  "Text6",    "Text7",
                       "Text12",   "Text8",     "Text11",    "Text10", "Text9",    "Command3",
                       "Option1",  "Option2",   "Text21",    "Text22", "Text24",   "Option3",
                       "Command6"});
}

// An empty count box shows its hint and keeps the focus until a count is typed. The count 0 is
// refused at once; emptying the box then runs this again, which shows the hint. Only the text
// "0" itself is refused here: "00" or "05" are left to the planner, which reads the value.
void MainWindow::onSubnetCountChanged()
{
    if (subnetCountEdit->text().isEmpty()) {
        enterCountHint->setVisible(true);
        subnetCountEdit->setFocus(Qt::OtherFocusReason);
    } else {
        enterCountHint->setVisible(false);
    }
    if (subnetCountEdit->text() == QLatin1String("0")) {
        m_services.dialogs->ok(this, QString::fromUtf8(msg::CountZero),
                               QString::fromUtf8(msg::CaptionError), DialogIcon::Exclamation);
        subnetCountEdit->clear();
    }
}

} // namespace quorvel
