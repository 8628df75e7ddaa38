#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QPluginLoader>

#include "Version.h"

namespace quorvel {

namespace {

struct Module {
    QPluginLoader* loader = nullptr; // never unloaded: its code may still run
    QObject* instance = nullptr;
    QString refusal;
};

// Read from the module's metadata alone: none of its code has run yet.
QString Refusal(QPluginLoader& loader, const QString& path, const char* interfaceId)
{
    const QJsonObject meta = loader.metaData();
    if (meta.isEmpty()) // no such file, or not a Qt plugin
        return QStringLiteral("%1: %2").arg(path, loader.errorString());
    const QString offered = meta.value(QLatin1String("IID")).toString();
    if (offered != QLatin1String(interfaceId))
        return QStringLiteral("it offers %1, not %2").arg(offered, QLatin1String(interfaceId));
    const QString built =
        meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("version")).toString();
    if (built != QLatin1String(kVersion))
        return QStringLiteral("it was built for version %1 of the program, this is %2")
            .arg(built.isEmpty() ? QStringLiteral("(none)") : built, QLatin1String(kVersion));
    return QString();
}

} // namespace

QObject* LoadModule(const char* module, const char* interfaceId, QString* why,
                    const QString& directory)
{
    static QMutex lock;
    static QHash<QString, Module> loaded;
    const QMutexLocker locked(&lock);
    const QString folder = directory.isEmpty()
                               ? QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral("../lib/quorvel/modules"))
                               : directory;
    // A full path: a module is never searched for along the library path.
    const QString path = QDir(folder).absoluteFilePath(
        QStringLiteral("lib%1.so").arg(QString::fromLatin1(module)));
    // One entry per file and interface, so that asking a module for what it does not offer
    // never hands out the interface it does.
    Module& entry = loaded[path + QLatin1Char('\n') + QLatin1String(interfaceId)];
    if (!entry.loader) {
        entry.loader = new QPluginLoader(path);
        entry.refusal = Refusal(*entry.loader, path, interfaceId);
        if (entry.refusal.isEmpty()) {
            entry.instance = entry.loader->instance();
            if (!entry.instance)
                entry.refusal = entry.loader->errorString();
        }
        if (!entry.refusal.isEmpty())
            qWarning("quorvel: module %s refused: %s", module, qPrintable(entry.refusal));
    }
    if (why)
        *why = entry.refusal;
    return entry.instance;
}

} // namespace quorvel
