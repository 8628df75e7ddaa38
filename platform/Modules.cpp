#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>

namespace quorvel {

QFunctionPointer ModuleFunction(const char* module, const char* symbol, const QString& directory)
{
    static QMutex lock;
    static QHash<QString, QLibrary*> loaded; // never unloaded: their code may still run
    const QMutexLocker locked(&lock);
    const QString folder = directory.isEmpty()
                               ? QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral("../lib/quorvel/modules"))
                               : directory;
    // A full path: a module is never searched for along the library path.
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(module));
    QLibrary*& library = loaded[path];
    if (!library) {
        library = new QLibrary(path);
        if (!library->load())
            qWarning("quorvel: no module %s: %s", module, qPrintable(library->errorString()));
    }
    return library->isLoaded() ? library->resolve(symbol) : nullptr;
}

} // namespace quorvel
