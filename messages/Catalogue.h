#pragma once

#include <libintl.h>

#include "CliText.h"

namespace quorvel {

// An English sentence of the command-line tool, looked up in its catalogue. The catalogue's
// template is extracted with `xgettext --keyword=Tr`, so every sentence is written literally
// inside Tr(...), never built before the lookup.
inline const char* Tr(const char* english)
{
    return dgettext(kCliTextDomain, english);
}

// Marks a sentence for the catalogue where it is kept as data (a command's description, an
// option's help) and looked up with Tr() only when shown; `xgettext --keyword=TrNoop`.
constexpr const char* TrNoop(const char* english)
{
    return english;
}

} // namespace quorvel
