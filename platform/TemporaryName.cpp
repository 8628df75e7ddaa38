#include "TemporaryName.h"

#include <algorithm>

namespace quorvel {

QByteArray TemporaryName(const QByteArray& name, qsizetype nameMax, const QByteArray& suffix)
{
    // "." + the kept part + "." + suffix
    qsizetype keep = std::clamp(nameMax - 2 - suffix.size(), qsizetype(0), name.size());
    if (keep < name.size()) {
        // The first byte cut off continues a character: the whole character goes.
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
    }
    return '.' + name.left(keep) + '.' + suffix;
}

} // namespace quorvel
