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
    QLineEdit* Form1::*box;
} kFieldBoxes[] = {
    {Field::FirstOctet, &Form1::Text1},     {Field::SecondOctet, &Form1::Text2},
    {Field::ThirdOctet, &Form1::Text3},     {Field::SubnetCount, &Form1::Text5},
    {Field::ReverseOctet1, &Form1::Text13}, {Field::ReverseOctet2, &Form1::Text14},
    {Field::ReverseOctet3, &Form1::Text15}, {Field::ReverseOctet4, &Form1::Text16},
};

QLineEdit* InputBox(const Form1& form, Field field)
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

void Form1::refuse(const Refusal& refusal)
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
void Form1::Command1_Click()
{
    Text12->clear();
    const PlanResult result =
        PlanSubnets(Utf8(Text1), Utf8(Text2), Utf8(Text3), Utf8(Text4), Utf8(Text5));

    if (std::holds_alternative<NoCount>(result))
        return;

    if (const auto* refused = std::get_if<PlanRefusal>(&result)) {
        // A count too large for the class is found only after the address has been shown.
        if (refused->address)
            Label2->setText(Text(*refused->address));
        if (refused->classLetter)
            Label7->setText(QString(QChar::fromLatin1(*refused->classLetter)));
        refuse(refused->refusal);
        return;
    }

    const SubnetPlan& plan = std::get<SubnetPlan>(result);
    Label2->setText(Text(plan.address));
    Label7->setText(QString(QChar::fromLatin1(plan.classLetter)));
    Text6->setText(Text(plan.mask));
    Text7->setText(QString::number(plan.hostsPerSubnet));
    Text8->setText(QString::number(plan.subnetBits));
    Text9->setText(QString::number(plan.subnetCount));
    Text10->setText(QString::number(plan.hostBits));
    Text11->setText(QString::number(plan.hostsPerSubnet));
    Label23->setText(Text(plan.countText));

    if (plan.asksBeforeListing() &&
        !m_services.dialogs->yes(this, QString::fromUtf8(msg::ListTakesLong),
                                 QString::fromUtf8(msg::AppTitle)))
        return;

    Text12->setList(SubnetList::FromPlan(plan));
    Text12->scrollToEnd();
}

void Form1::Command3_Click()
{
    m_services.dialogs->ok(this, QString::fromUtf8(msg::NoMinusTwoNote),
                           QString::fromUtf8(msg::CaptionNoMinusTwo), DialogIcon::Information);
}

} // namespace quorvel
