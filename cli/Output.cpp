#include "Output.h"

#include "Usage.h"

namespace quorvel::cli {

void Output::write(std::string_view text)
{
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), m_console.out) != text.size())
        m_failed = true;
}

void Output::line(std::string_view text)
{
    write(text);
    write(kLineEnd);
}

int Output::finish()
{
    if (std::fflush(m_console.out) != 0 || std::ferror(m_console.out))
        m_failed = true;
    if (m_failed) {
        std::fputs("quorvel-cli: error writing to standard output\n", m_console.err);
        return kRefused;
    }
    return 0;
}

TextSink Output::sink()
{
    return [this](std::string_view chunk) { write(chunk); };
}

int Refuse(const Console& console, std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), console.err);
    std::fputc('\n', console.err);
    return kRefused;
}

int UsageError(const Console& console, std::string_view problem)
{
    std::fprintf(console.err, "quorvel-cli: %.*s\n%s", static_cast<int>(problem.size()),
                 problem.data(), kUsage);
    return kUsageError;
}

} // namespace quorvel::cli
