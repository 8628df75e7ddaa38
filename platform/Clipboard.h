#pragma once

#include <QString>

namespace quorvel {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Clears every format, then puts text on the clipboard as plain text.
    virtual void replaceText(QString text) = 0;
};

class SystemClipboard final : public IClipboard {
public:
    void replaceText(QString text) override;
};

} // namespace quorvel
