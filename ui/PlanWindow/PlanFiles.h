#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

#include "plan/Plan.h"

namespace quorvel::planwindow {

// A plan file read whole, or why not in the window's words. A file larger than the plan
// file's limit is refused by its size before any of it is read, and a file that grows past
// the limit while it is read is refused when it does.
std::variant<Plan, QString> ReadPlanFile(const QString& path);

// Writes the plan beside `path` and only then gives it the name, so a failed write leaves the
// old file. A plan whose file would be over the limit ReadPlanFile holds to is refused: saved,
// it could not be opened again. `mayReplace`, when given, is asked just before the new file takes the name: when it
// says no (the save was called off), the old file stays. Why it failed, in the window's words,
// or nothing.
std::optional<QString> WritePlanFile(const QString& path, const Plan& plan,
                                     const std::function<bool()>& mayReplace = {});

// The folder of recovery copies, made when missing; empty when there is none to be had.
QString RecoveryFolder();
// A new, unused name for a window's recovery copy.
QString NewRecoveryPath();
// The lock a window holds on its recovery copy while it is open.
QString RecoveryLockPath(const QString& recoveryPath);
// Recovery copies left by an earlier run, oldest first: those no open window of a run still
// going holds (a run that ended without closing its windows holds none).
QStringList LeftoverRecoveries();

} // namespace quorvel::planwindow
