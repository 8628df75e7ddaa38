/*
 * Finds the message catalogue directory from where the executable lives, and binds the gettext
 * domain to it with UTF-8 output.
 */
#include "LocaleSetup.h"

#include <array>
#include <libintl.h>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "CliText.h"

namespace quorvel::cli {

namespace {

// On Windows, the module file name is used only when it fits within MAX_PATH. Elsewhere,
// /proc/self/exe is read. If that fails, argv0 made absolute is used, or an empty path if even
// that fails.
std::filesystem::path ExecutablePath(const char* argv0)
{
    std::error_code error;
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return std::filesystem::path(buffer, buffer + length);
#else
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
#endif
    const auto fromArgument = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return error ? std::filesystem::path() : fromArgument;
}

} // namespace

std::filesystem::path CatalogueDirectory(const char* argv0)
{
    const std::filesystem::path bin = ExecutablePath(argv0).parent_path();
    // Installed first: a build tree has no share/ beside its programs' directory.
    const std::array candidates{bin / ".." / "share" / "locale", bin / ".." / "locale"};
    std::error_code error;
    // exists with an error_code does not throw, and an error counts as not found. If neither
    // candidate holds the zh_CN catalogue, the built-in QUORVEL_LOCALE_DIR is used.
    for (const auto& directory : candidates) {
        if (std::filesystem::exists(directory / "zh_CN" / "LC_MESSAGES" / "quorvel-cli.mo", error))
            return directory.lexically_normal();
    }
    return QUORVEL_LOCALE_DIR;
}

void UseCatalogue(const char* argv0)
{
    bindtextdomain(kCliTextDomain, CatalogueDirectory(argv0).string().c_str());
    bind_textdomain_codeset(kCliTextDomain, "UTF-8");
}

} // namespace quorvel::cli
