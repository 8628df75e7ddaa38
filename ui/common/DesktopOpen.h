#pragma once

class QString;
class QUrl;
class QWidget;

namespace quorvel {

struct Services;

// Opens a web page or a file with the desktop's programs. When no program can be started for
// it, a box over the given window says so: a link that silently does nothing looks broken.
void OpenPageOrSay(const Services& services, QWidget* window, const QUrl& page);
void OpenFileOrSay(const Services& services, QWidget* window, const QString& path);

} // namespace quorvel
