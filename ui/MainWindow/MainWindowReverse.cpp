#include "MainWindow.h"

#include <QLineEdit>

#include <cstdint>
#include <variant>

#include "classful/MaskTable.h"
#include "classful/Planner.h"

namespace quorvel {

// The reverse calculation: finds how many subnets the mask makes of the address's classful
// network and hands that count to the planner, which fills in the rest.
void MainWindow::onReverseComputeClicked()
{
    // The fourth octet never matters, so the user need not type it.
    reverseAddress4Edit->setText(QStringLiteral("0"));

    ReverseInput input;
    const QLineEdit* const address[] = {reverseAddress1Edit, reverseAddress2Edit,
                                        reverseAddress3Edit, reverseAddress4Edit};
    const QLineEdit* const mask[] = {reverseMask1Edit, reverseMask2Edit, reverseMask3Edit,
                                     reverseMask4Edit};
    for (int i = 0; i < 4; ++i) {
        input.address[i] = address[i]->text().toStdString();
        input.mask[i] = mask[i]->text().toStdString();
    }

    const std::variant<Refusal, std::uint32_t> result = CountFromMask(input);
    if (const auto* refused = std::get_if<Refusal>(&result)) {
        refuse(*refused);
        return;
    }
    firstOctetEdit->setText(reverseAddress1Edit->text());
    secondOctetEdit->setText(reverseAddress2Edit->text());
    thirdOctetEdit->setText(reverseAddress3Edit->text());
    subnetCountEdit->setText(QString::number(std::get<std::uint32_t>(result)));
    onComputeClicked();
}

void MainWindow::onReverseClearClicked()
{
    for (QLineEdit* box :
         {reverseAddress1Edit, reverseAddress2Edit, reverseAddress3Edit, reverseAddress4Edit,
          reverseMask1Edit, reverseMask2Edit, reverseMask3Edit, reverseMask4Edit})
        box->clear();
    onClearClicked();
}

} // namespace quorvel
