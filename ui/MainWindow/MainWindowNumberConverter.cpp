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
void MainWindow::loadNumberConverter()
{
    decimalOption->setChecked(true);
    SetInputBoxInUse(binaryEdit, false);
    SetInputBoxInUse(decimalEdit, true);
}

// A mode change shows its own input box again, which a conversion in the other mode had hidden;
// the other row's input box stays as it was, hidden or not.
void MainWindow::onDecimalChosen()
{
    for (QLineEdit* box : {decimalResultEdit, binaryResultEdit, decimalEdit, binaryEdit})
        box->clear();
    SetInputBoxInUse(decimalEdit, true);
    SetInputBoxInUse(binaryEdit, false);
    decimalEdit->show();
    focusNumberInput(decimalEdit);
}

void MainWindow::onBinaryChosen()
{
    for (QLineEdit* box : {decimalResultEdit, binaryResultEdit, decimalEdit, binaryEdit})
        box->clear();
    SetInputBoxInUse(binaryEdit, true);
    SetInputBoxInUse(decimalEdit, false);
    binaryEdit->show();
    focusNumberInput(binaryEdit);
}

// The chosen mode's box gets the focus however the option was chosen. An arrow key clicks the
// next option of the group first and then focuses that option, which would take the focus back
// from the box; so the box takes it again once the key is done, unless the user has moved on.
void MainWindow::focusNumberInput(QLineEdit* box)
{
    box->setFocus();
    QTimer::singleShot(0, box, [this, box] {
        const QWidget* focus = QApplication::focusWidget();
        if (box->isEnabled() && (focus == decimalOption || focus == binaryOption))
            box->setFocus();
    });
}

void MainWindow::onConvertClicked()
{
    const NumberMode mode = binaryOption->isChecked() ? NumberMode::Binary : NumberMode::Decimal;
    const NumberOutcome outcome =
        ConvertNumber(mode, decimalEdit->text().toStdString(), binaryEdit->text().toStdString());
    std::visit(
        [this](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, NumberRefusal>) {
                m_services.dialogs->ok(this, QString::fromStdString(WindowText(o.problem)),
                                       QString::fromUtf8(msg::CaptionBadInput),
                                       DialogIcon::Exclamation);
                QLineEdit* box = o.box == NumberMode::Decimal ? decimalEdit : binaryEdit;
                box->clear();
                box->setFocus();
            } else if constexpr (std::is_same_v<T, NumberResult>) {
                // The result takes the place of the other row's input box, which is empty.
                if (o.resultRow == NumberMode::Binary) {
                    ShowResult(binaryResultEdit, QString::fromStdString(o.text));
                    binaryEdit->hide();
                } else {
                    ShowResult(decimalResultEdit, QString::fromStdString(o.text));
                    decimalEdit->hide();
                }
            }
        },
        outcome);
}

void MainWindow::onNumberClearClicked()
{
    for (QLineEdit* box : {decimalResultEdit, binaryResultEdit, decimalEdit, binaryEdit})
        box->clear();
}

} // namespace quorvel
