// quorvel-cli's whole command line, run in-process: the input split at '\n' into arguments.
// Every run ends with status 0, 1 or 2; a refusal or a usage error says why on standard error and
// writes nothing to standard output. Standard output takes 1 MiB and then fails as a full disk
// would, so long lists stay cheap and the write-error path is exercised too.

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "Run.h"

namespace {

struct Sink {
    std::size_t bytes = 0;
    std::size_t room = 0; // bytes taken before writes fail; 0 for no limit
    bool failed = false;
};

ssize_t WriteSink(void* cookie, const char* /*data*/, std::size_t size)
{
    auto* sink = static_cast<Sink*>(cookie);
    if (sink->room != 0 && sink->bytes + size > sink->room) {
        sink->failed = true;
        errno = ENOSPC;
        return -1;
    }
    sink->bytes += size;
    return static_cast<ssize_t>(size);
}

ssize_t ReadNothing(void*, char*, std::size_t)
{
    return 0;
}

std::FILE* Open(Sink* sink)
{
    return fopencookie(sink, "w", cookie_io_functions_t{nullptr, WriteSink, nullptr, nullptr});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    std::string_view text = fuzz::AsText(data, size);
    std::vector<std::string_view> args;
    while (!text.empty() && args.size() < 16) {
        const std::size_t end = text.find('\n');
        args.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    // The list commands read an argument that names a file: an absolute path could name a
    // device that never ends or blocks (/dev/stdin, a pipe). "/26" and "/255.0.0.0" stay.
    for (const std::string_view arg : args) {
        if (arg.size() > 1 && arg[0] == '/' &&
            arg.find_first_not_of("0123456789.", 1) != std::string_view::npos)
            return 0;
    }

    Sink out{0, std::size_t{1} << 20};
    Sink err;
    std::FILE* in =
        fopencookie(nullptr, "r", cookie_io_functions_t{ReadNothing, nullptr, nullptr, nullptr});
    cli::Console console{in, Open(&out), Open(&err)};
    FUZZ_CHECK(console.in && console.out && console.err);
    const int status = cli::Run(args, console);
    std::fclose(console.out); // a failure here is the program's to have reported already
    std::fclose(console.err);
    std::fclose(console.in);

    FUZZ_CHECK(status == 0 || status == cli::kRefused || status == cli::kUsageError);
    // overlaps answers 1 for "some overlap", with the pairs on standard output, and 2 for every
    // failure, a full standard output included.
    if (!args.empty() && args[0] == "overlaps") {
        if (status == cli::kUsageError)
            FUZZ_CHECK(err.bytes > 0);
        if (status == 1)
            FUZZ_CHECK(out.bytes > 0);
        return 0;
    }
    if (out.failed) {
        // Only a full standard output: that is a failure, reported.
        FUZZ_CHECK(status == cli::kRefused);
        FUZZ_CHECK(err.bytes > 0);
        return 0;
    }
    if (status != 0) {
        FUZZ_CHECK(out.bytes == 0);
        FUZZ_CHECK(err.bytes > 0);
    }
    return 0;
}
