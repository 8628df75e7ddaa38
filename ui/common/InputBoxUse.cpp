#include "InputBoxUse.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace quorvel {

void SetInputBoxInUse(QLineEdit* box, bool inUse)
{
    box->setEnabled(inUse);
    // The system colours come from the application palette, so a box's own earlier colouring
    // never leaks into the next one. Every colour group gets it: a disabled box draws with the
    // Disabled group.
    const QPalette system = QApplication::palette();
    const QColor colour = system.color(QPalette::Active, inUse ? QPalette::Base : QPalette::Button);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace quorvel
