#pragma once

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QString>
#include <QTest>

#include <utility>

// What a test looks at in a window, and how it types, as a user would see and do it.
namespace quorvel::testing {

// A table row's boxes and their texts, written "Text1=192,Text3=": box/text pairs.
inline QList<std::pair<QString, QString>> Pairs(const QString& list)
{
    QList<std::pair<QString, QString>> pairs;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        pairs.append({item.left(eq), item.mid(eq + 1)});
    }
    return pairs;
}

inline QString FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// A user's key strokes land wherever the focus is at that moment.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

// The box colour of the row being typed in, and of the rows not in use.
inline QColor WindowBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

inline QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

inline QColor Background(const QLineEdit* box)
{
    return box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                QPalette::Base);
}

} // namespace quorvel::testing
