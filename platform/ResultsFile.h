#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace quorvel {

struct SaveResult {
    bool saved = false;
    QString error; // why the file could not be written, when it was not
};

// Receives the next bytes of the file, in order.
using ByteSink = std::function<void(QByteArrayView bytes)>;

// Writes into path the bytes `produce` hands to its sink, whatever they say; the file's name is
// in the system's character set. They go to disk in large blocks as they come, and an existing
// file is replaced only once the new one is complete, so a failed save (a full disk too) leaves
// the old file as it was; only where the directory refuses new files but the file itself may be
// written is it written in place. After a failed write the rest of the bytes are dropped.
SaveResult SaveResultsFile(const QString& path, const std::function<void(const ByteSink&)>& produce);

// The reason a save failed, for an error number: in Chinese for the common cases, otherwise in
// the system's words.
QString SaveFailureText(int errorNumber);

} // namespace quorvel
