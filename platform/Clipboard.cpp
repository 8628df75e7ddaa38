#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quorvel {

namespace {

// Plain text that is made on the first request and kept for the next ones, so a second paste
// costs nothing. UTF-8 is what the desktop's clipboard hands on, so no UTF-16 copy is made for
// it; one is made only when a program of our own asks for a QString.
class OnDemandText final : public QMimeData {
public:
    explicit OnDemandText(IClipboard::TextMaker make) : m_make(std::move(make)) {}

    QStringList formats() const override
    {
        return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (!hasFormat(mimeType))
            return {};
        if (m_make) {
            m_text = m_make();
            m_make = nullptr; // what it captured is no longer needed
        }
        if (type.id() == QMetaType::QString)
            return QString::fromUtf8(m_text);
        return m_text;
    }

private:
    mutable IClipboard::TextMaker m_make;
    mutable QByteArray m_text;
};

} // namespace

void SystemClipboard::replaceText(QString text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(std::move(text));
}

void SystemClipboard::replaceTextOnDemand(TextMaker makeUtf8)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(new OnDemandText(std::move(makeUtf8)));
}

QString SystemClipboard::readText() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

} // namespace quorvel
