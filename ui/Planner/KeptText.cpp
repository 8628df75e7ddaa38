#include "KeptText.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace quorvel::planner {

namespace {

// Up to this size a text stays in the settings.
constexpr qsizetype MaxInSettings = 1 << 20;
// A kept file larger than this was not written by this program: it is not read.
constexpr qint64 MaxKeptFile = qint64{512} << 20;

QString KeptPath(const QString& key)
{
    QString name = key;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/kept/") + name + QStringLiteral(".txt");
}

} // namespace

void KeepText(QSettings& settings, const QString& key, const QByteArray& utf8)
{
    const QString path = KeptPath(key);
    if (utf8.size() <= MaxInSettings) {
        settings.setValue(key, QString::fromUtf8(utf8));
        QFile::remove(path);
        return;
    }
    settings.remove(key);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size())
        return; // the old file, if any, stays as it was
    file.commit();
}

std::optional<QByteArray> KeptText(const QSettings& settings, const QString& key)
{
    if (settings.contains(key))
        return settings.value(key).toString().toUtf8();
    QFile file(KeptPath(key));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxKeptFile)
        return std::nullopt;
    return file.read(MaxKeptFile);
}

} // namespace quorvel::planner
