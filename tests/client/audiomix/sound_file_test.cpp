// Sound files read whole: the bytes, or the file system's own word for a
// file that is not there.
#include "client/audiomix/sound_file.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::client::audiomix {
namespace {

TEST(SoundFile, ReadsTheWholeFile) {
    test::TempFolder const folder;
    std::string const content("RIFF\x00\x01\x02 bytes", 14);
    auto const read = readSoundFile(folder.write("Sounds/button.wav", content));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(std::string(read.value().begin(), read.value().end()), content);
}

TEST(SoundFile, MissingFileGivesTheSystemsMessage) {
    test::TempFolder const folder;
    auto const missing = readSoundFile(folder.path() / "Sounds" / "missing.wav");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
    // A folder in the file's place is not "it cannot be opened" either.
    auto const inPlace = readSoundFile(folder.folder("Sounds/button.wav"));
    ASSERT_FALSE(inPlace);
    EXPECT_EQ(inPlace.error(), "Is a directory");
}

}  // namespace
}  // namespace vastrel::client::audiomix
