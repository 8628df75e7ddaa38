/*
 * Builds Form2 as a top-level window that keeps its own copy of the services and is deleted when
 * closed.
 */
#include "Form2.h"

namespace quorvel {

Form2::Form2(const Services& services, QWidget* parent) : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace quorvel
