#include "ControlTable.h"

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

QString PickFamily()
{
    const QStringList installed = QFontDatabase::families();
    // Song (serif) faces first, as the window designer's "新宋体" is one; then any CJK face.
    static const char* const preferred[] = {
        "新宋体",
        "NSimSun",
        "宋体",
        "SimSun",
        "AR PL UMing CN",
        "AR PL SungtiL GB",
        "Noto Serif CJK SC",
        "Source Han Serif SC",
        "Noto Sans CJK SC",
        "Noto Sans Mono CJK SC",
        "WenQuanYi Zen Hei",
        "WenQuanYi Micro Hei",
        "Droid Sans Fallback",
        "AR PL UKai CN",
    };
    for (const char* name : preferred) {
        const QString family = QString::fromUtf8(name);
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    for (const QString& family : installed) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return family;
    }
    return QString();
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

QHash<QString, QWidget*> BuildControls(QWidget* client, std::span<const ControlSpec> table)
{
    QHash<QString, QWidget*> controls;
    for (const ControlSpec& spec : table) {
        QWidget* container =
            spec.container ? controls.value(QString::fromLatin1(spec.container)) : client;
        Q_ASSERT(container);
        const QString name = QString::fromLatin1(spec.name);
        const QString text = QString::fromUtf8(spec.text ? spec.text : "");
        QWidget* widget = nullptr;
        switch (spec.kind) {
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
            label->setAlignment(((spec.flags & Centred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setWordWrap(spec.flags & Wrap);
            widget = label;
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::Locked: {
            auto* box = new QLineEdit(text, container);
            box->setAlignment(Qt::AlignCenter);
            box->setReadOnly(spec.kind == ControlKind::Locked);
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
        if (!(spec.flags & DefaultFont)) {
            QFont font = WindowFont(spec.flags & Bold);
            font.setUnderline(spec.flags & Underline);
            widget->setFont(font);
        }
        if (spec.flags & (DarkRed | DarkBlue)) {
            QPalette palette = widget->palette();
            const QColor colour = (spec.flags & DarkRed) ? QColor(192, 0, 0) : QColor(0, 0, 128);
            palette.setColor(QPalette::WindowText, colour);
            palette.setColor(QPalette::Text, colour);
            widget->setPalette(palette);
        }
        widget->setGeometry(Twips(spec.left), Twips(spec.top), Twips(spec.width),
                            Twips(spec.height));
        if (spec.flags & Hidden)
            widget->hide();
        controls.insert(name, widget);
    }
    return controls;
}

} // namespace quorvel
