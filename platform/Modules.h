#pragma once

#include <QLibrary>
#include <QString>

namespace quorvel {

// Parts of the program that only some runs use (HTTP for the update check, SVG for a saved map)
// are modules of their own, so that starting the program does not load the libraries they
// bring. A module is lib<name>.so in `directory`, by default the program's own
// ../lib/quorvel/modules (beside bin/ as installed; beside tests/ and app/ as built). The
// function of the module, or nullptr when it cannot be loaded (said once in the log). A loaded
// module stays loaded to the end of the run.
QFunctionPointer ModuleFunction(const char* module, const char* symbol,
                                const QString& directory = QString());

} // namespace quorvel
