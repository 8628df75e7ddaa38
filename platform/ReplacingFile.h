#pragma once

#include <QByteArray>

#include <cstddef>

namespace quorvel {

// A file written whole before it replaces the old one: the text goes into a new file beside it,
// which takes the old file's name only once everything is on disk, so a failed save (a full
// disk or quota included, whether found on creating, writing, syncing or closing) leaves the old
// file as it was and removes the unfinished one. Only where the directory refuses new files
// but the file itself may be written is it written in place instead: the old text is then lost
// if the write fails, but the save is possible at all.
//
// Paths are the file system's own bytes, so a name can be in the user's character set.
class ReplacingFile {
public:
    explicit ReplacingFile(QByteArray nativePath);
    ~ReplacingFile(); // an unfinished file beside the target is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    bool write(const char* data, std::size_t size);
    // Puts the new file in place of the old one.
    bool commit();

    // The error number of the first failure; after one, the unfinished file is already gone.
    int error() const { return m_error; }

private:
    bool fail(int error);
    void discard();

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
    bool m_inPlace = false;
};

} // namespace quorvel
