#include "FieldMessage.h"

#include <QLineEdit>
#include <QPalette>

#include "PlannerText.h"

namespace quorvel::planner {

FieldMessage::FieldMessage(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setVisible(false);
}

void FieldMessage::refuse(const QString& text)
{
    // A red that reads on light and dark backgrounds alike.
    setStyleSheet(QStringLiteral("color: #d03030;"));
    setText(text);
    setVisible(true);
}

void FieldMessage::note(const QString& text)
{
    setStyleSheet(QString());
    setText(text);
    setVisible(!text.isEmpty());
}

void FieldMessage::clear()
{
    QLabel::clear();
    setVisible(false);
}

std::optional<IpNetwork> ReadNetworkField(QLineEdit* field, FieldMessage* message)
{
    const NetworkOrError parsed = ParseNetwork(Typed(field->text()));
    if (const auto* problem = std::get_if<Problem>(&parsed)) {
        message->refuse(Qs(*problem));
        field->setFocus();
        return std::nullopt;
    }
    message->clear();
    return std::get<AddressInNetwork>(parsed).network;
}

} // namespace quorvel::planner
