#include "KeptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace quorvel::planner {

namespace {

// Up to this size a text stays in the settings.
constexpr qsizetype MaxInSettings = 1 << 20;
// A kept file larger than this was not written by this program: it is not read.
constexpr qint64 MaxKeptFile = qint64{512} << 20;

// The settings name the file that holds a long text, so that they stay the one record of what
// was kept: settings cleared or reset forget the file too.
QString FileKey(const QString& key)
{
    return key + QStringLiteral("File");
}

QString KeptDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/kept");
}

QString KeptName(const QString& key)
{
    QString name = key;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name + QStringLiteral(".txt");
}

} // namespace

void KeepText(QSettings& settings, const QString& key, const QByteArray& utf8)
{
    const QString path = KeptDirectory() + QLatin1Char('/') + KeptName(key);
    if (utf8.size() <= MaxInSettings) {
        settings.setValue(key, QString::fromUtf8(utf8));
        if (settings.contains(FileKey(key))) {
            settings.remove(FileKey(key));
            QFile::remove(path);
        }
        return;
    }
    settings.remove(key);
    QDir().mkpath(KeptDirectory());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size() || !file.commit())
        return; // the last list kept, if any, stays as it was
    settings.setValue(FileKey(key), KeptName(key));
}

std::optional<QByteArray> KeptText(const QSettings& settings, const QString& key)
{
    if (settings.contains(key))
        return settings.value(key).toString().toUtf8();
    const std::optional<QString> path = KeptFile(settings, key);
    return path ? ReadKeptFile(*path) : std::nullopt;
}

std::optional<QString> KeptFile(const QSettings& settings, const QString& key)
{
    if (settings.contains(key))
        return std::nullopt;
    const QString name = settings.value(FileKey(key)).toString();
    // Only a plain name in the folder of kept lists, whatever the settings file was edited to.
    if (name.isEmpty() || name != QFileInfo(name).fileName())
        return std::nullopt;
    return KeptDirectory() + QLatin1Char('/') + name;
}

std::optional<QByteArray> ReadKeptFile(const QString& path, const std::function<bool()>& cancelled)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxKeptFile)
        return std::nullopt;
    QByteArray text;
    text.reserve(file.size());
    // In pieces, so that a window closed meanwhile is not kept waiting for the rest; a file that
    // grows while it is read stops at the limit all the same.
    constexpr qint64 Piece = qint64{4} << 20;
    while (text.size() <= MaxKeptFile) {
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return std::nullopt;
            break;
        }
        text += piece;
        if (cancelled && cancelled())
            return std::nullopt;
    }
    if (text.size() > MaxKeptFile)
        return std::nullopt;
    return text;
}

} // namespace quorvel::planner
