#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvel {

void SystemClipboard::replaceText(QString text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(std::move(text));
}

} // namespace quorvel
