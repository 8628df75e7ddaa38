/*
 * Checks that SaveFailureReason turns the errno of a failed save into a specific problem for
 * permission, directory, full-disk and read-only errors. Any other value, zero included, gives an
 * empty result, and the system's own text is used instead.
 */
#include "text/SaveFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quorvel {
namespace {

TEST(SaveFailureTest, CommonFailuresHaveAReasonOthersAreLeftToTheSystem)
{
    // EPERM and EACCES give the same reason, and so do ENOSPC and EDQUOT. EDQUOT is listed only on
    // systems that define it.
    const struct {
        int error;
        ProblemCode reason; // None: the system's own text is used
    } cases[] = {
        {EACCES, ProblemCode::SaveNoPermission},
        {EPERM, ProblemCode::SaveNoPermission},
        {EISDIR, ProblemCode::SaveIsDirectory},
        {ENOSPC, ProblemCode::SaveDiskFull},
#ifdef EDQUOT
        {EDQUOT, ProblemCode::SaveDiskFull},
#endif
        {EROFS, ProblemCode::SaveReadOnly},
        {EFBIG, ProblemCode::None},
        {EIO, ProblemCode::None},
        {ENOENT, ProblemCode::None},
        {0, ProblemCode::None},
    };
    // Each errno is streamed into the failure message, so a failing row can be told from the
    // others.
    for (const auto& c : cases) {
        const auto reason = SaveFailureReason(c.error);
        if (c.reason != ProblemCode::None)
            EXPECT_EQ(reason, Problem{c.reason}) << c.error;
        else
            EXPECT_FALSE(reason) << c.error;
    }
}

} // namespace
} // namespace quorvel
