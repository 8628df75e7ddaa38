#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::testing {

// A directory in which nothing can be created, while its files stay writable: write permission
// taken away, or for root, whom permissions do not stop, the immutable attribute. False where
// neither works; the directory is writable again when this goes.
class LockedDirectory {
public:
    explicit LockedDirectory(const QString& path) : m_path(QFile::encodeName(path))
    {
        if (geteuid() != 0)
            m_locked = chmod(m_path.constData(), 0555) == 0;
        else
            m_locked = QProcess::execute(QStringLiteral("chattr"), {"+i", path}) == 0;
        // Whatever was done, it must actually keep new files out.
        if (m_locked) {
            QFile probe(path + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                unlock();
            }
        }
    }
    ~LockedDirectory() { unlock(); }
    LockedDirectory(const LockedDirectory&) = delete;
    LockedDirectory& operator=(const LockedDirectory&) = delete;
    bool locked() const { return m_locked; }

private:
    void unlock()
    {
        if (!m_locked)
            return;
        if (geteuid() != 0)
            chmod(m_path.constData(), 0755);
        else
            QProcess::execute(QStringLiteral("chattr"), {"-i", QFile::decodeName(m_path)});
        m_locked = false;
    }

    QByteArray m_path;
    bool m_locked = false;
};

} // namespace quorvel::testing
