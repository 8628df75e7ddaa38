/*
 * A wrapping label under an input field that stays hidden until it has something to say. refuse
 * shows text in the palette's refusal colour, note shows plain text, and clear hides it. Its
 * height hint follows its current width, so wrapped messages get all their lines. ReadNetworkField
 * joins a line edit to it for parsing a network.
 */
#include "FieldMessage.h"

#include <QLineEdit>
#include <QPalette>
#include <QResizeEvent>

#include "PlannerText.h"
#include "ReadableColours.h"

namespace quorvel::planner {

FieldMessage::FieldMessage(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setVisible(false);
}

QSize FieldMessage::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    // Before the first layout the width is 0, so QLabel's own guess is the only hint available.
    if (width() <= 0)
        return hint;
    return {hint.width(), heightForWidth(width())};
}

QSize FieldMessage::minimumSizeHint() const
{
    // The minimum height equals the hint, so a layout cannot squeeze off wrapped lines.
    return {QLabel::minimumSizeHint().width(), sizeHint().height()};
}

void FieldMessage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Another width wraps the text into another number of lines.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

void FieldMessage::refuse(const QString& text)
{
    // The colour is read from the palette at each call. The style sheet is replaced every time,
    // which is why note clears it.
    setStyleSheet(QStringLiteral("color: %1;").arg(RefusalColour(palette()).name()));
    setText(text);
    setVisible(true);
}

void FieldMessage::note(const QString& text)
{
    setStyleSheet(QString());
    setText(text);
    // An empty note hides the line rather than leaving a blank gap.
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
    // A good parse also removes any refusal left from an earlier attempt.
    message->clear();
    return std::get<AddressInNetwork>(parsed).network;
}

} // namespace quorvel::planner
