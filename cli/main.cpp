// quorvel-cli: the planner, the reverse calculation and the converters for scripts, without the
// windows. Messages, labels and help are in the user's language (Chinese in a zh_* locale,
// English otherwise). Results go to standard output in the terminal's character set (GBK in a GBK
// locale, UTF-8 otherwise); a refusal prints the same message the window would show on standard
// error and exits 1; a malformed command line prints the usage and exits 2.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "LocaleSetup.h"
#include "Run.h"
#include "TerminalText.h"

int main(int argc, char** argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Large writes: the longest list is 64 MB of text.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    quorvel::cli::Console console;
    // Sets the process locale from the environment (setlocale(LC_ALL, "")), which also picks
    // the language of the messages.
    console.encoding = quorvel::cli::TerminalEncoding();
    quorvel::cli::UseCatalogue(argc > 0 ? argv[0] : nullptr);
    // Arguments arrive in the terminal's bytes; inside, every text is UTF-8.
    std::vector<std::string> typed;
    typed.reserve(static_cast<std::size_t>(argc));
    for (int i = 1; i < argc; ++i)
        typed.push_back(quorvel::cli::FromTerminal(argv[i], console.encoding));
    const std::vector<std::string_view> all(typed.begin(), typed.end());
    return quorvel::cli::Run(all, console);
}
