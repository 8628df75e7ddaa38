#pragma once

#include <QString>

#include <functional>

namespace quorvel {

// One support file: the number of its embedded resource and the name it gets on disk.
struct SupportFile {
    int number;
    const char* fileName;
};

// The support files, in the order they are written.
extern const SupportFile kSupportFiles[11];

// The temporary directory, ending with a separator.
QString TempDir();

// Writes the embedded resource of this type and number into path, replacing the file's whole
// content. The directory may be shared with other users: a symbolic link or anything other than
// a regular file at path is left alone. Returns whether the file was written; nothing is
// reported.
bool WriteResourceFile(int number, const QString& type, const QString& path);

// Writes every support file into tempDir, in the table's order; a file that cannot be written
// is skipped and the next one is tried.
using ResourceWriter = std::function<bool(int number, const QString& type, const QString& path)>;
void ExtractSupportFiles(const QString& tempDir, const ResourceWriter& write = WriteResourceFile);

} // namespace quorvel
