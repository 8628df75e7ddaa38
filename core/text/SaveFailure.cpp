#include "text/SaveFailure.h"

#include <cerrno>

namespace quorvel {

std::optional<Problem> SaveFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return Problem{ProblemCode::SaveNoPermission};
    case EISDIR:
        return Problem{ProblemCode::SaveIsDirectory};
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT: // a full quota is a full disk to the user
#endif
        return Problem{ProblemCode::SaveDiskFull};
    case EROFS:
        return Problem{ProblemCode::SaveReadOnly};
    default:
        return std::nullopt;
    }
}

} // namespace quorvel
