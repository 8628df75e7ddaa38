#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <span>

#include "WindowFont.h"

namespace quorvel {

// Window-designer units: 15 twips make one device-independent pixel.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

enum class ControlKind {
    Frame,   // QGroupBox
    Label,   // QLabel
    TextBox, // QLineEdit, centred
    Locked,  // read-only QLineEdit, centred
    Button,  // QPushButton
    Option,  // QRadioButton
    VLine,   // a one-pixel vertical line
    Custom,  // created by the window itself before the table is applied; only placed here
};

enum ControlFlag : unsigned {
    NoFlags = 0,
    Bold = 1u << 0,
    DarkRed = 1u << 1,  // RGB 192,0,0
    DarkBlue = 1u << 2, // RGB 0,0,128
    Underline = 1u << 3,
    Hidden = 1u << 4,
    Centred = 1u << 5,     // labels only: text centred
    DefaultFont = 1u << 6, // keeps the toolkit's default font instead of the window font
    Wrap = 1u << 7,        // labels only: word wrap
};

// One row of a window's control table: where a control lives and what it shows at start.
// Positions are in twips inside the named container; the container is created before it.
struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* container; // nullptr: the window's client area
    const char* text;
    int left, top, width, height;
    unsigned flags = NoFlags;
};

// Creates (or, for Custom rows, finds) every control of the table in order, names it with its
// objectName, places and captions it. Returns the controls by name.
QHash<QString, QWidget*> BuildControls(QWidget* client, std::span<const ControlRow> table);

// The control of the given name from BuildControls, as its widget type; a wrong name or type is
// a mistake in a window's table, caught in debug builds.
template <typename T> T* Control(const QHash<QString, QWidget*>& controls, const char* name)
{
    auto* widget = qobject_cast<T*>(controls.value(QString::fromLatin1(name)));
    Q_ASSERT_X(widget, "Control", name);
    return widget;
}

} // namespace quorvel
