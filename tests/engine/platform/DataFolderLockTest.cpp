/*
 * Checks that a data folder can be held by one DataFolderLock at a time, that destroying the
 * holder frees it, and that a path which cannot be a folder is reported as a problem.
 */
#include "engine/platform/DataFolderLock.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeAndTheHoldEndsWithItsOwner)
{
    VostremarTest::ScratchFolder scratch;
    const auto folder = scratch / "data";
    auto first = std::make_unique<DataFolderLock>(folder);
    EXPECT_EQ(first->Result(), DataFolderLock::Outcome::Held) << "the folder is made when missing";
    EXPECT_TRUE(std::filesystem::exists(DataFolderLock::LockFile(folder)));
    {
        const DataFolderLock second(folder); // another open of the lock file, as a second game makes
        EXPECT_EQ(second.Result(), DataFolderLock::Outcome::HeldElsewhere);
    }
    // Destroying the holder is the only release here, and the third lock needs it.
    first.reset();
    const DataFolderLock third(folder);
    EXPECT_EQ(third.Result(), DataFolderLock::Outcome::Held);

    // A plain file stands where the folder should be, so no lock file can be made inside it.
    VostremarTest::WriteTextFile(scratch / "file", "in the way");
    const DataFolderLock blocked(scratch / "file");
    EXPECT_EQ(blocked.Result(), DataFolderLock::Outcome::Unavailable);
    EXPECT_FALSE(blocked.Problem().empty());
}

} // namespace
