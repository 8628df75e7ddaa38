#pragma once

#include <QByteArray>

namespace quorvel {

// The name of the file a new text is written into before it replaces the file called name: a
// hidden name made from that name and the suffix, never longer than nameMax bytes (the file
// system's limit on one name). Where the whole name does not fit, its start is kept and the
// suffix still makes it unique; the cut is moved back so that it does not split a UTF-8
// character.
QByteArray TemporaryName(const QByteArray& name, qsizetype nameMax, const QByteArray& suffix);

} // namespace quorvel
