#include "ControlTable.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

namespace {

// Does the family ship a bold face of its own? Without one, bold text is the regular face
// thickened by the renderer, and the bold results beside the regular captions read as a second
// typeface.
bool HasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

QString PickFamily()
{
    const QStringList installed = QFontDatabase::families();
    // Song (serif) faces first, as the window designer's "新宋体" is one; then any CJK face.
    static const char* const preferred[] = {
        "新宋体",
        "NSimSun",
        "宋体",
        "SimSun",
        "Noto Serif CJK SC",
        "Source Han Serif SC",
        "AR PL UMing CN",
        "AR PL SungtiL GB",
        "Noto Sans CJK SC",
        "Source Han Sans SC",
        "Noto Sans Mono CJK SC",
        "WenQuanYi Zen Hei",
        "WenQuanYi Micro Hei",
        "Droid Sans Fallback",
        "AR PL UKai CN",
    };
    QStringList candidates;
    for (const char* name : preferred) {
        const QString family = QString::fromUtf8(name);
        if (installed.contains(family, Qt::CaseInsensitive))
            candidates << family;
    }
    for (const QString& family : installed) {
        if (!candidates.contains(family, Qt::CaseInsensitive) &&
            QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            candidates << family;
    }
    // Regular and bold from one family wins over the order above; failing that, the first face
    // that draws Chinese at all, with its bold made up from the regular face.
    for (const QString& family : candidates) {
        if (HasBoldFace(family))
            return family;
    }
    return candidates.value(0);
}

} // namespace

QFont WindowFont(bool bold)
{
    static const QString family = PickFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

QHash<QString, QWidget*> BuildControls(QWidget* client, std::span<const ControlRow> table)
{
    QHash<QString, QWidget*> controls;
    for (const ControlRow& row : table) {
        QWidget* container =
            row.container ? controls.value(QString::fromLatin1(row.container)) : client;
        Q_ASSERT(container);
        const QString name = QString::fromLatin1(row.name);
        const QString text = QString::fromUtf8(row.text ? row.text : "");
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::Frame: {
            auto* frame = new QGroupBox(text, container);
            // The caption sits on the frame's top line, as classic frames draw it, so the
            // children's positions (measured from the frame's top) keep clear of the line.
            frame->setStyleSheet(QStringLiteral(
                "QGroupBox { border: 1px solid palette(mid); margin-top: 7px; }"
                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                " left: 6px; padding: 0 2px; }"));
            widget = frame;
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
            widget = client->window()->findChild<QWidget*>(name);
            Q_ASSERT(widget);
            widget->setParent(container);
            break;
        }
        widget->setObjectName(name);
        if (!(row.flags & DefaultFont)) {
            QFont font = WindowFont(row.flags & Bold);
            font.setUnderline(row.flags & Underline);
            widget->setFont(font);
        }
        if (row.flags & (DarkRed | DarkBlue)) {
            QPalette palette = widget->palette();
            const QColor colour = (row.flags & DarkRed) ? QColor(192, 0, 0) : QColor(0, 0, 128);
            palette.setColor(QPalette::WindowText, colour);
            palette.setColor(QPalette::Text, colour);
            widget->setPalette(palette);
        }
        widget->setGeometry(Twips(row.left), Twips(row.top), Twips(row.width), Twips(row.height));
        // An option button given less height than its caption and indicator need would be cut
        // at top and bottom; it grows downwards from the place it was given.
        if (row.kind == ControlKind::Option && widget->sizeHint().height() > widget->height())
            widget->resize(widget->width(), widget->sizeHint().height());
        if (row.flags & Hidden)
            widget->hide();
        controls.insert(name, widget);
    }
    return controls;
}

} // namespace quorvel
