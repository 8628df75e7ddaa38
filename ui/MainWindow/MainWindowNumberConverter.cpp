#include "MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <type_traits>
#include <variant>

#include "Dialogs.h"
#include "InputBoxUse.h"
#include "Messages.h"
#include "ResultBox.h"
#include "WindowText.h"
#include "classful/NumberConverter.h"

namespace quorvel {

// The number converter starts in the decimal mode. Each mode's result box lies under the other
// mode's input box; the input box of the mode not in use stays empty, because it is disabled and
// every change of mode empties all four boxes.
void Form1::loadNumberConverter()
{
    Option1->setChecked(true);
    SetInputBoxInUse(Text24, false);
    SetInputBoxInUse(Text23, true);
}

// A mode change shows its own input box again, which a conversion in the other mode had hidden;
// the other row's input box stays as it was, hidden or not.
void Form1::Option1_Click()
{
    for (QLineEdit* box : {Text21, Text22, Text23, Text24})
        box->clear();
    SetInputBoxInUse(Text23, true);
    SetInputBoxInUse(Text24, false);
    Text23->show();
    focusNumberInput(Text23);
}

void Form1::Option2_Click()
{
    for (QLineEdit* box : {Text21, Text22, Text23, Text24})
        box->clear();
    SetInputBoxInUse(Text24, true);
    SetInputBoxInUse(Text23, false);
    Text24->show();
    focusNumberInput(Text24);
}

// The chosen mode's box gets the focus however the option was chosen. An arrow key clicks the
// next option of the group first and then focuses that option, which would take the focus back
// from the box; so the box takes it again once the key is done, unless the user has moved on.
void Form1::focusNumberInput(QLineEdit* box)
{
    box->setFocus();
    QTimer::singleShot(0, box, [this, box] {
        const QWidget* focus = QApplication::focusWidget();
        if (box->isEnabled() && (focus == Option1 || focus == Option2))
            box->setFocus();
    });
}

void Form1::Command12_Click()
{
    const NumberMode mode = Option2->isChecked() ? NumberMode::Binary : NumberMode::Decimal;
    const NumberOutcome outcome =
        ConvertNumber(mode, Text23->text().toStdString(), Text24->text().toStdString());
    std::visit(
        [this](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, NumberRefusal>) {
                m_services.dialogs->ok(this, QString::fromStdString(WindowText(o.problem)),
                                       QString::fromUtf8(msg::CaptionBadInput),
                                       DialogIcon::Exclamation);
                QLineEdit* box = o.box == NumberMode::Decimal ? Text23 : Text24;
                box->clear();
                box->setFocus();
            } else if constexpr (std::is_same_v<T, NumberResult>) {
                // The result takes the place of the other row's input box, which is empty.
                if (o.resultRow == NumberMode::Binary) {
                    ShowResult(Text22, QString::fromStdString(o.text));
                    Text24->hide();
                } else {
                    ShowResult(Text21, QString::fromStdString(o.text));
                    Text23->hide();
                }
            }
        },
        outcome);
}

void Form1::Command11_Click()
{
    for (QLineEdit* box : {Text21, Text22, Text23, Text24})
        box->clear();
}

} // namespace quorvel
