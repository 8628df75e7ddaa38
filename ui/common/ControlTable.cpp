/*
 * Turns a table of control rows into widgets, in table order. Each widget is parented to the
 * client area or to an earlier row's widget, found by name in the hash being filled. Every row
 * then gets its object name, font, optional colour, geometry converted from twips and visibility
 * from its flags. Custom rows take a widget the window has already made and only reparent and
 * place it. The returned hash lets callers fetch controls by name.
 */
#include "ControlTable.h"

#include <algorithm>

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ClassicFrame.h"

namespace quorvel {

QHash<QString, QWidget*> BuildControls(QWidget* client, std::span<const ControlRow> table)
{
    QHash<QString, QWidget*> controls;
    for (const ControlRow& row : table) {
        // A container must come earlier in the table; an unknown name yields null, which debug
        // builds catch.
        QWidget* container =
            row.container ? controls.value(QString::fromLatin1(row.container)) : client;
        Q_ASSERT(container);
        const QString name = QString::fromLatin1(row.name);
        // A null text gives an empty caption.
        const QString text = QString::fromUtf8(row.text ? row.text : "");
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::Frame: {
            // The caption sits on the frame's top line, as classic frames draw it, so the
            // children's positions (measured from the frame's top) keep clear of the line.
            widget = new ClassicFrame(text, container);
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(text, container);
            label->setAlignment(((row.flags & Centred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setWordWrap(row.flags & Wrap);
            widget = label;
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::Locked: {
            auto* box = new QLineEdit(text, container);
            box->setAlignment(Qt::AlignCenter);
            // Locked differs from TextBox only in being read-only.
            box->setReadOnly(row.kind == ControlKind::Locked);
            widget = box;
            break;
        }
        case ControlKind::Button:
            widget = new QPushButton(text, container);
            break;
        case ControlKind::Option:
            widget = new QRadioButton(text, container);
            break;
        case ControlKind::VLine: {
            auto* line = new QFrame(container);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Plain);
            line->setLineWidth(1);
            widget = line;
            break;
        }
        case ControlKind::Custom:
            // The whole window is searched by object name, then the widget is moved under its
            // container.
            widget = client->window()->findChild<QWidget*>(name);
            Q_ASSERT(widget);
            widget->setParent(container);
            break;
        }
        widget->setObjectName(name);
        // Bold and Underline take effect only together with the window font.
        if (!(row.flags & DefaultFont)) {
            QFont font = WindowFont(row.flags & Bold);
            font.setUnderline(row.flags & Underline);
            widget->setFont(font);
        }
        if (row.flags & (DarkRed | DarkBlue)) {
            QPalette palette = widget->palette();
            // DarkRed wins when both colours are set; WindowText colours labels and Text colours
            // box contents.
            const QColor colour = (row.flags & DarkRed) ? QColor(192, 0, 0) : QColor(0, 0, 128);
            palette.setColor(QPalette::WindowText, colour);
            palette.setColor(QPalette::Text, colour);
            widget->setPalette(palette);
        }
        // Twips rounds to the nearest pixel: 1215 gives (1215 + 7) / 15 = 81, and 22 gives 1.
        widget->setGeometry(Twips(row.left), Twips(row.top), Twips(row.width), Twips(row.height));
        // An option button given less height than its caption and indicator need would be cut
        // at top and bottom; it grows downwards from the place it was given.
        if (row.kind == ControlKind::Option && widget->sizeHint().height() > widget->height())
            widget->resize(widget->width(), widget->sizeHint().height());
        if (row.flags & Hidden)
            widget->hide();
        // A repeated name replaces the earlier entry, so later rows that name it as their
        // container get the later widget.
        controls.insert(name, widget);
    }
    return controls;
}

} // namespace quorvel
