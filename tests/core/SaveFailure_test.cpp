#include "text/SaveFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "text/Messages.h"

namespace quorvel {
namespace {

TEST(SaveFailureTest, CommonFailuresAreSaidInChineseOthersAreLeftToTheSystem)
{
    const struct {
        int error;
        const char* reason; // nullptr: the system's own text is used
    } cases[] = {
        {EACCES, msg::ReasonNoPermission},
        {EPERM, msg::ReasonNoPermission},
        {EISDIR, msg::ReasonIsDirectory},
        {ENOSPC, msg::ReasonDiskFull},
#ifdef EDQUOT
        {EDQUOT, msg::ReasonDiskFull},
#endif
        {EROFS, msg::ReasonReadOnly},
        {EFBIG, nullptr},
        {EIO, nullptr},
        {ENOENT, nullptr},
        {0, nullptr},
    };
    for (const auto& c : cases) {
        const auto reason = SaveFailureReason(c.error);
        if (c.reason)
            EXPECT_EQ(reason, std::string_view(c.reason)) << c.error;
        else
            EXPECT_FALSE(reason) << c.error;
    }
}

} // namespace
} // namespace quorvel
