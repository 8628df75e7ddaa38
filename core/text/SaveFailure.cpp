#include "text/SaveFailure.h"

#include <cerrno>

#include "text/Messages.h"

namespace quorvel {

std::optional<std::string_view> SaveFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return msg::ReasonNoPermission;
    case EISDIR:
        return msg::ReasonIsDirectory;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT: // a full quota is a full disk to the user
#endif
        return msg::ReasonDiskFull;
    case EROFS:
        return msg::ReasonReadOnly;
    default:
        return std::nullopt;
    }
}

} // namespace quorvel
