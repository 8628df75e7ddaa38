#pragma once

namespace quorvel {

// What a save does when no new file could be created beside the file it replaces.
enum class ReplaceFallback {
    Fail,         // give up and say why; the old file stays as it was
    WriteInPlace, // truncate the file itself and write the new text into it
};

// Writing in place loses the old text if the write then fails, so it is done only where the
// directory alone stands in the way: it refuses new files (no permission, or an immutable
// directory that keeps even root out) while the file exists and may be written. Any other
// failure, a full disk or quota above all, would stop the write in place just the same, but
// only after the old text had been thrown away.
ReplaceFallback FallbackAfterCreateFailure(int createError, bool fileWritable);

} // namespace quorvel
