#include "NetworkListEdit.h"

#include <QMimeData>

namespace quorvel::planner {

NetworkListEdit::NetworkListEdit(QWidget* parent) : QPlainTextEdit(parent) {}

QByteArray NetworkListEdit::listText() const
{
    return m_held ? *m_held : toPlainText().toUtf8();
}

void NetworkListEdit::pasteText(const QString& text)
{
    if (m_held) {
        if (!m_held->isEmpty() && !m_held->endsWith('\n'))
            m_held->append('\n');
        m_held->append(text.toUtf8());
    } else if (text.size() < HeldFromBytes && text.count(QLatin1Char('\n')) < HeldFromLines) {
        insertPlainText(text);
        emit pasted();
        return;
    } else {
        QByteArray held = toPlainText().toUtf8();
        if (!held.isEmpty() && !held.endsWith('\n'))
            held.append('\n');
        held.append(text.toUtf8());
        m_held = std::move(held);
    }
    showHeld();
    emit pasted();
}

void NetworkListEdit::holdText(QByteArray text)
{
    m_held = std::move(text);
    showHeld();
    emit pasted();
}

void NetworkListEdit::showHeld()
{
    const QByteArray& held = *m_held;
    const qsizetype lines = held.count('\n') + (held.endsWith('\n') ? 0 : 1);
    qsizetype shownEnd = -1;
    for (int i = 0; i < LinesShown; ++i) {
        shownEnd = held.indexOf('\n', shownEnd + 1);
        if (shownEnd < 0)
            break;
    }
    setPlainText(QString::fromUtf8(shownEnd < 0 ? held : held.left(shownEnd)));
    setReadOnly(true);
    emit heldChanged(lines);
}

void NetworkListEdit::releasePaste()
{
    m_held.reset();
    clear();
    setReadOnly(false);
    emit heldChanged(0);
}

void NetworkListEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        pasteText(source->text());
}

} // namespace quorvel::planner
