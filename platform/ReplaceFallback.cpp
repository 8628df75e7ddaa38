/*
 * Maps a failed create to a fallback: in place only for EACCES or EPERM on a writable file.
 */
#include "ReplaceFallback.h"

#include <cerrno>

namespace quorvel {

ReplaceFallback FallbackAfterCreateFailure(int createError, bool fileWritable)
{
    const bool directoryRefuses = createError == EACCES || createError == EPERM;
    return directoryRefuses && fileWritable ? ReplaceFallback::WriteInPlace : ReplaceFallback::Fail;
}

} // namespace quorvel
