#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QSettings;
class QString;

namespace quorvel::planner {

// Inputs are kept between runs in the settings, except those too long for a settings file to
// be read quickly at every start (a million-line list): these go to a file of their own in the
// user's data directory, written whole beside the old one and then put in its place, so that a
// failed write leaves the last list there was.
void KeepText(QSettings& settings, const QString& key, const QByteArray& utf8);
// The text kept under `key`, wherever it went; nothing when none was kept.
std::optional<QByteArray> KeptText(const QSettings& settings, const QString& key);
// The file that holds the text kept under `key`, when it went to one rather than the settings;
// reading it may take a while, so it is read with ReadKeptFile where the window does not wait.
std::optional<QString> KeptFile(const QSettings& settings, const QString& key);
// The whole of a kept file, given up as soon as `cancelled` says so; nothing when it cannot be
// read or is larger than this program writes.
std::optional<QByteArray> ReadKeptFile(const QString& path,
                                       const std::function<bool()>& cancelled = {});

} // namespace quorvel::planner
