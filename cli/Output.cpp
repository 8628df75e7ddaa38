#include "Output.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <locale.h>
#endif

#include "Arguments.h"
#include "Catalogue.h"
#include "Fill.h"
#include "Usage.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view kProgram = "quorvel-cli: ";

// The system's reason in English, whatever language the locale would translate it to: the
// messages around it are fixed texts, and a translation would come in the locale's own bytes.
std::string Reason(int error)
{
#ifdef _WIN32
    return std::strerror(error);
#else
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c ? strerror_l(error, c) : std::strerror(error);
#endif
}

// A message for standard error: one line. Arguments in messages are already shown escaped; the
// message is escaped once more, leaving those as they are, so that no message, whoever wrote it,
// can put a control character or a byte that is not UTF-8 on the terminal.
void WriteMessage(const Console& console, std::string_view message, std::string_view after = {})
{
    std::string text(kProgram);
    text += Escaped(message, false);
    text += '\n';
    text += after;
    const std::string bytes = ToTerminal(text, console.encoding);
    std::fwrite(bytes.data(), 1, bytes.size(), console.err);
}

} // namespace

void WriteBytes(std::FILE* out, std::string_view bytes, int& error)
{
    if (error != 0 || bytes.empty())
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
        error = errno != 0 ? errno : EIO;
}

void Output::put(std::string_view bytes)
{
    WriteBytes(m_console.out, bytes, m_error);
}

void Output::write(std::string_view text)
{
    if (m_error == 0)
        put(m_encoder.encode(text));
}

void Output::line(std::string_view text)
{
    write(text);
    write(kLineEnd);
}

int Output::finish()
{
    put(m_encoder.finish());
    return FinishOutput(m_console, m_error);
}

namespace {

// Thrown through the writer from its sink; only Output::stream catches it.
struct StoppedWriting {};

} // namespace

int Output::stream(const std::function<void(const TextSink&)>& writer)
{
    try {
        writer([this](std::string_view chunk) {
            write(chunk);
            if (m_error != 0)
                throw StoppedWriting{};
        });
    } catch (const StoppedWriting&) {
        // finish() names the reason.
    }
    return finish();
}

int FinishOutput(const Console& console, int error)
{
    errno = 0;
    if (std::fflush(console.out) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (std::ferror(console.out) && error == 0)
        error = EIO;
    return error == 0 ? 0 : WriteFailed(console, error);
}

void Warn(const Console& console, std::string_view message)
{
    WriteMessage(console, message);
}

int Refuse(const Console& console, std::string_view message)
{
    WriteMessage(console, message);
    return kRefused;
}

int WriteFailed(const Console& console, int error)
{
    WriteMessage(console, Fill(Tr("cannot write to standard output: %1"), {Reason(error)}));
    return kRefused;
}

int UsageError(const Console& console, std::string_view problem)
{
    WriteMessage(console, problem, TryHelpText(console.command) + "\n");
    return kUsageError;
}

} // namespace quorvel::cli
