// The main of a fuzz target built without libFuzzer: runs the target once on every file named on
// the command line, or on every file in a named directory, so the corpus is replayed as a test.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

// The input being run, named when an invariant or a sanitizer aborts the run.
std::string g_current;

extern "C" void NameInput(int)
{
    const char prefix[] = "while running ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_current.data(), g_current.size());
    (void)!write(2, "\n", 1);
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

bool RunFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    // A copy of its own for every input, so that reading past its end is caught by
    // AddressSanitizer.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    g_current = path.string();
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGABRT, NameInput);
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const auto& file : files) {
            if (!RunFile(file))
                return 1;
            ++runs;
        }
    }
    if (runs == 0) {
        std::fprintf(stderr, "no inputs: name corpus files or directories\n");
        return 1;
    }
    std::printf("%zu inputs replayed\n", runs);
    return 0;
}
