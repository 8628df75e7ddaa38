#include "MainWindow.h"

#include <QLineEdit>

#include <cstdint>
#include <variant>

#include "classful/MaskTable.h"
#include "classful/Planner.h"

namespace quorvel {

// The reverse calculation: finds how many subnets the mask makes of the address's classful
// network and hands that count to the planner, which fills in the rest.
void Form1::Command8_Click()
{
    // The fourth octet never matters, so the user need not type it.
    Text16->setText(QStringLiteral("0"));

    ReverseInput input;
    const QLineEdit* const address[] = {Text13, Text14, Text15, Text16};
    const QLineEdit* const mask[] = {Text17, Text18, Text19, Text20};
    for (int i = 0; i < 4; ++i) {
        input.address[i] = address[i]->text().toStdString();
        input.mask[i] = mask[i]->text().toStdString();
    }

    const std::variant<Refusal, std::uint32_t> result = CountFromMask(input);
    if (const auto* refused = std::get_if<Refusal>(&result)) {
        refuse(*refused);
        return;
    }
    Text1->setText(Text13->text());
    Text2->setText(Text14->text());
    Text3->setText(Text15->text());
    Text5->setText(QString::number(std::get<std::uint32_t>(result)));
    Command1_Click();
}

void Form1::Command7_Click()
{
    for (QLineEdit* box : {Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20})
        box->clear();
    Command2_Click();
}

} // namespace quorvel
