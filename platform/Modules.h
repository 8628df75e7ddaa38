#pragma once

#include <QObject>
#include <QString>

namespace quorvel {

// Parts of the program that only some runs use (HTTP for the update check, SVG for a saved map,
// the Excel workbook) are Qt plugins of their own, so that starting the program does not load
// the libraries they bring. A module is lib<name>.so in `directory`, by default the program's
// own ../lib/quorvel/modules (beside bin/ as installed; beside tests/ and app/ as built).
//
// Each module offers one interface, declared with a versioned id (Q_DECLARE_INTERFACE), and
// says in its metadata which version of the program it was built with. The module's interface
// passes the program's own types (a plan, a downloader), whose layout only the same build
// shares, so a module of another version is refused before its code is loaded, as is one that
// offers another interface. The interface, or nullptr with the reason in `why` (and said once
// in the log). A loaded module stays loaded to the end of the run.
QObject* LoadModule(const char* module, const char* interfaceId, QString* why = nullptr,
                    const QString& directory = QString());

template <class Interface>
Interface* LoadModule(const char* module, QString* why = nullptr,
                      const QString& directory = QString())
{
    return qobject_cast<Interface*>(
        LoadModule(module, qobject_interface_iid<Interface*>(), why, directory));
}

} // namespace quorvel
