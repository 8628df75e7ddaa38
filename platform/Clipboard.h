#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorvel {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Clears every format, then puts text on the clipboard as plain text.
    virtual void replaceText(QString text) = 0;

    // Clears every format, then offers plain text that is made only when a program asks for it,
    // as UTF-8. A list of millions of lines is then copied at once, and its text is built when,
    // and only if, it is pasted. The maker must own everything it reads.
    using TextMaker = std::function<QByteArray()>;
    virtual void replaceTextOnDemand(TextMaker makeUtf8) = 0;

    // The clipboard's plain text, empty when it holds none.
    virtual QString readText() const = 0;
};

class SystemClipboard final : public IClipboard {
public:
    void replaceText(QString text) override;
    void replaceTextOnDemand(TextMaker makeUtf8) override;
    QString readText() const override;
};

} // namespace quorvel
