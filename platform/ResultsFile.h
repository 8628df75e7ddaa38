#pragma once

#include <QString>

#include "Report.h"
#include "TextEncoding.h"

namespace quorvel {

class SubnetList;

struct SaveResult {
    bool saved = false;
    QString error; // why the file could not be written, when it was not
};

// Writes the results report for these fields and this list into path, CR LF after every
// line, in the given encoding. The text is streamed to disk as it is produced, and an existing
// file is replaced only once the new one is complete: a failed save leaves the old file as it
// was.
SaveResult SaveResultsFile(const QString& path, const ReportFields& fields, const SubnetList& list,
                           TextEncoding encoding);

} // namespace quorvel
