#include "PlanFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>

#include "PlannerText.h"
#include "ReplacingFile.h"
#include "ResultsFile.h"
#include "plan/PlanFile.h"

namespace quorvel::planwindow {

namespace {

QString TooLarge(qint64 size)
{
    return planner::Qs(Problem(ProblemCode::PlanFileTooLarge,
                               {std::to_string(size), std::to_string(kMaxPlanFileBytes)}));
}

} // namespace

std::variant<Plan, QString> ReadPlanFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    if (size > static_cast<qint64>(kMaxPlanFileBytes))
        return TooLarge(size);
    // One byte over the limit is enough to know a growing file is too large.
    std::string text;
    text.resize(static_cast<std::size_t>(size) + 1);
    qint64 got = 0;
    for (;;) {
        if (got == static_cast<qint64>(text.size())) {
            if (text.size() > kMaxPlanFileBytes)
                return TooLarge(got);
            text.resize(std::min(text.size() * 2, kMaxPlanFileBytes + 1));
        }
        const qint64 read = file.read(text.data() + got, static_cast<qint64>(text.size()) - got);
        if (read < 0)
            return file.errorString();
        if (read == 0)
            break;
        got += read;
    }
    text.resize(static_cast<std::size_t>(got));
    std::variant<Plan, Problem> plan = ReadPlan(text);
    if (const auto* problem = std::get_if<Problem>(&plan))
        return planner::Qs(*problem);
    return std::move(std::get<Plan>(plan));
}

std::optional<QString> WritePlanFile(const QString& path, const Plan& plan,
                                     const std::function<bool()>& mayReplace)
{
    const std::string text = WritePlan(plan);
    // The limit the reader holds to: a file over it would be saved and never opened again.
    if (const auto tooLarge = PlanFileSizeProblem(text.size()))
        return planner::Qs(*tooLarge);
    ReplacingFile file(QFile::encodeName(path));
    if (!file.open() || !file.write(text.data(), text.size()))
        return SaveFailureText(file.error() != 0 ? file.error() : EIO);
    // The unfinished file beside the old one goes with `file`.
    if (mayReplace && !mayReplace())
        return SaveFailureText(ECANCELED);
    if (!file.commit())
        return SaveFailureText(file.error() != 0 ? file.error() : EIO);
    return std::nullopt;
}

QString RecoveryFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/recovery");
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

QString NewRecoveryPath()
{
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           QStringLiteral(".qplan");
}

QString RecoveryLockPath(const QString& recoveryPath)
{
    return recoveryPath + QStringLiteral(".lock");
}

QStringList LeftoverRecoveries()
{
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        return {};
    QStringList paths;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qplan")}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        // A lock whose process is gone is stale and taken over; a live one is another window's.
        QLockFile lock(RecoveryLockPath(file.absoluteFilePath()));
        // A window keeps its lock for as long as it is open, however old the lock grows.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        paths << file.absoluteFilePath();
    }
    return paths;
}

} // namespace quorvel::planwindow
