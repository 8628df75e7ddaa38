#include "MainWindow.h"

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <variant>

#include "Dialogs.h"
#include "Messages.h"
#include "SubnetListView.h"
#include "WindowText.h"
#include "classful/Planner.h"
#include "classful/SubnetList.h"

namespace quorvel {

namespace {

// The box of this window that shows each field of the planner and the reverse calculation.
constexpr struct {
    Field field;
    QLineEdit* MainWindow::*box;
} kFieldBoxes[] = {
    {Field::FirstOctet, &MainWindow::firstOctetEdit},
    {Field::SecondOctet, &MainWindow::secondOctetEdit},
    {Field::ThirdOctet, &MainWindow::thirdOctetEdit},
    {Field::SubnetCount, &MainWindow::subnetCountEdit},
    {Field::ReverseOctet1, &MainWindow::reverseAddress1Edit},
    {Field::ReverseOctet2, &MainWindow::reverseAddress2Edit},
    {Field::ReverseOctet3, &MainWindow::reverseAddress3Edit},
    {Field::ReverseOctet4, &MainWindow::reverseAddress4Edit},
};

QLineEdit* InputBox(const MainWindow& form, Field field)
{
    for (const auto& entry : kFieldBoxes) {
        if (entry.field == field)
            return form.*entry.box;
    }
    return nullptr;
}

std::string Utf8(const QLineEdit* box)
{
    return box->text().toStdString();
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

void MainWindow::refuse(const Refusal& refusal)
{
    m_services.dialogs->ok(this, Text(WindowText(refusal.problem)),
                           QString::fromUtf8(msg::CaptionError), DialogIcon::Exclamation);
    for (Field field : refusal.emptied) {
        if (QLineEdit* edit = InputBox(*this, field))
            edit->clear();
    }
    if (QLineEdit* edit = InputBox(*this, refusal.problem.field))
        edit->setFocus();
}

// The planner. Results are written before the question about a long list, so the user sees
// the plan while deciding; the list then comes from the octets as they were when the plan was
// made, whatever happens to the boxes meanwhile.
void MainWindow::onComputeClicked()
{
    subnetList->clear();
    const PlanResult result =
        PlanSubnets(Utf8(firstOctetEdit), Utf8(secondOctetEdit), Utf8(thirdOctetEdit),
                    Utf8(fourthOctetEdit), Utf8(subnetCountEdit));

    if (std::holds_alternative<NoCount>(result))
        return;

    if (const auto* refused = std::get_if<PlanRefusal>(&result)) {
        // A count too large for the class is found only after the address has been shown.
        if (refused->address)
            networkLabel->setText(Text(*refused->address));
        if (refused->classLetter)
            classLetterLabel->setText(QString(QChar::fromLatin1(*refused->classLetter)));
        refuse(refused->refusal);
        return;
    }

    const SubnetPlan& plan = std::get<SubnetPlan>(result);
    networkLabel->setText(Text(plan.address));
    classLetterLabel->setText(QString(QChar::fromLatin1(plan.classLetter)));
    maskEdit->setText(Text(plan.mask));
    maskHostsEdit->setText(QString::number(plan.hostsPerSubnet));
    subnetBitsEdit->setText(QString::number(plan.subnetBits));
    realSubnetCountEdit->setText(QString::number(plan.subnetCount));
    hostBitsEdit->setText(QString::number(plan.hostBits));
    hostsPerSubnetEdit->setText(QString::number(plan.hostsPerSubnet));
    countAskedLabel->setText(Text(plan.countText));

    if (plan.asksBeforeListing() &&
        !m_services.dialogs->yes(this, QString::fromUtf8(msg::ListTakesLong),
                                 QString::fromUtf8(msg::AppTitle)))
        return;

    subnetList->setList(SubnetList::FromPlan(plan));
    subnetList->scrollToEnd();
}

void MainWindow::onNoteClicked()
{
    m_services.dialogs->ok(this, QString::fromUtf8(msg::NoMinusTwoNote),
                           QString::fromUtf8(msg::CaptionNoMinusTwo), DialogIcon::Information);
}

} // namespace quorvel
