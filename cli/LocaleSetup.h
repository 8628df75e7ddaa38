#pragma once

#include <filesystem>

namespace quorvel::cli {

// Where the tool's message catalogues are, found from the executable's own place so that the
// build tree and any install prefix work without configuration: <prefix>/share/locale next to
// <prefix>/bin when installed, the build's locale directory when run from the build tree.
// `argv0` is the fallback where the system cannot name the running executable.
std::filesystem::path CatalogueDirectory(const char* argv0);

// Binds the quorvel-cli catalogue to that directory, with translations handed out in UTF-8 (the
// tool converts every text to the terminal's character set itself). The language follows
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads them; the process locale must already
// be set from the environment.
void UseCatalogue(const char* argv0);

} // namespace quorvel::cli
