/*
 * Checks how overrides are laid over a parent's NAME=value entries and how the result is packed
 * for Windows. Matching parent entries are dropped, the others keep their order, and the overrides
 * follow at the end.
 */
#include "core/environment_block.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

namespace vastrel::core {
namespace {

using ::testing::ElementsAre;

// PATHEXT begins with Path and must not match it. The entry that starts with an equals sign, as
// Windows keeps for a drive's current folder, must pass through whole.
std::vector<std::string> const kParent = {"Path=C:\\Windows", "HOME=/home/u", "PATHEXT=.EXE", "=C:=C:\\"};

TEST(MergeEnvironment, OverrideReplacesTheVariableAndLandsAtTheEnd) {
    EXPECT_THAT(mergeEnvironment(kParent, {{"path", "C:\\bin"}}, LetterCase::Ignore),
                ElementsAre("HOME=/home/u", "PATHEXT=.EXE", "=C:=C:\\", "path=C:\\bin"));
    EXPECT_THAT(mergeEnvironment(kParent, {{"HOME", "/srv"}}, LetterCase::Exact),
                ElementsAre("Path=C:\\Windows", "PATHEXT=.EXE", "=C:=C:\\", "HOME=/srv"));
}

TEST(MergeEnvironment, ExactNamesKeepVariablesThatDifferByCase) {
    EXPECT_THAT(mergeEnvironment(kParent, {{"path", "/bin"}}, LetterCase::Exact),
                ElementsAre("Path=C:\\Windows", "HOME=/home/u", "PATHEXT=.EXE", "=C:=C:\\", "path=/bin"));
}

TEST(MergeEnvironment, LaterPairWinsAndEmptyValueSetsEmpty) {
    EXPECT_THAT(mergeEnvironment({"A=1"}, {{"B", "x"}, {"A", ""}, {"B", "y"}}, LetterCase::Exact),
                ElementsAre("A=", "B=y"));
}

TEST(MergeEnvironment, NamePrefixesAreOtherVariables) {
    EXPECT_THAT(mergeEnvironment({"VASTREL_BOT=1", "VASTREL_BOT_PORT=6722", "VASTREL_BOTX"},
                                 {{"VASTREL_BOT", "2"}}, LetterCase::Ignore),
                ElementsAre("VASTREL_BOT_PORT=6722", "VASTREL_BOTX", "VASTREL_BOT=2"));
}

TEST(WindowsEnvironmentBlock, EntriesEndInZerosAndTheBlockInOneMore) {
    // The length is given because the text contains zeros: 3 + 1 and 3 + 1 units, then the closing
    // zero, make 9.
    EXPECT_EQ(windowsEnvironmentBlock({"A=1", "\xC3\xA4=\xC3\xB6"}), std::u16string(u"A=1\0\u00e4=\u00f6\0\0", 9));
    EXPECT_EQ(windowsEnvironmentBlock({}), std::u16string(u"\0\0", 2));
}

}  // namespace
}  // namespace vastrel::core
