#pragma once

#include <QString>

#include "TextEncoding.h"
#include "classful/Report.h"

namespace quorvel {

class SubnetList;

struct SaveResult {
    bool saved = false;
    QString error; // why the file could not be written, when it was not
};

// Writes the results report for these fields and this list into path, CR LF after every
// line, in the given encoding; the file's name is in the system's character set. The text is
// streamed to disk as it is produced, and an existing file is replaced only once the new one is
// complete, so a failed save (a full disk too) leaves the old file as it was; only where the
// directory refuses new files but the file itself may be written is it written in place.
SaveResult SaveResultsFile(const QString& path, const ReportFields& fields, const SubnetList& list,
                           TextEncoding encoding);

// The reason a save failed, for an error number: in Chinese for the common cases, otherwise in
// the system's words.
QString SaveFailureText(int errorNumber);

} // namespace quorvel
