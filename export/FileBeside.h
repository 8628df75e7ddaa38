#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

// A new file written beside its target under a hidden temporary name, which takes the target's
// name only once it is whole and on disk: a failed export leaves the old file as it was and no
// partial file behind. The same rule as the windows' replacing file, without Qt, for writers
// that only run on a path (libxlsxwriter opens its file by name).
//
// Every call returns 0 or the error number of its failure; after a failure the temporary file
// is already gone.
class FileBeside {
public:
    explicit FileBeside(std::string target);
    ~FileBeside(); // an unfinished temporary file is removed
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Creates the temporary file, open for writing; it keeps the permissions of the file it
    // will replace.
    int create();
    const std::string& temporaryPath() const { return m_temporary; }
    int write(const char* data, std::size_t size);
    // Closes the descriptor so that another writer can take the file by its name.
    int close();
    // Puts the temporary file in place of the target.
    int commit();
    // Gives up: the temporary file is removed.
    void discard();

private:
    int fail(int error);

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

} // namespace quorvel
