#include "FieldMessage.h"

#include <QPalette>

namespace quorvel::planner {

FieldMessage::FieldMessage(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setVisible(false);
}

void FieldMessage::refuse(const QString& text)
{
    m_refusal = true;
    // A red that reads on light and dark backgrounds alike.
    setStyleSheet(QStringLiteral("color: #d03030;"));
    setText(text);
    setVisible(true);
}

void FieldMessage::note(const QString& text)
{
    m_refusal = false;
    setStyleSheet(QString());
    setText(text);
    setVisible(!text.isEmpty());
}

void FieldMessage::clear()
{
    m_refusal = false;
    QLabel::clear();
    setVisible(false);
}

} // namespace quorvel::planner
