#include "Form1.h"

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <variant>

#include "Dialogs.h"
#include "SubnetListView.h"
#include "classful/Planner.h"
#include "classful/SubnetList.h"
#include "text/Messages.h"

namespace quorvel {

namespace {

QLineEdit* InputBox(const Form1& form, Box box)
{
    switch (box) {
    case Box::None:
        return nullptr;
    case Box::Text1:
        return form.Text1;
    case Box::Text2:
        return form.Text2;
    case Box::Text3:
        return form.Text3;
    case Box::Text5:
        return form.Text5;
    case Box::Text13:
        return form.Text13;
    case Box::Text14:
        return form.Text14;
    case Box::Text15:
        return form.Text15;
    case Box::Text16:
        return form.Text16;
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
    m_services.dialogs->ok(this, Text(refusal.message), QString::fromUtf8(msg::CaptionError),
                           DialogIcon::Exclamation);
    for (Box box : refusal.emptied) {
        if (QLineEdit* edit = InputBox(*this, box))
            edit->clear();
    }
    if (QLineEdit* edit = InputBox(*this, refusal.focus))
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
