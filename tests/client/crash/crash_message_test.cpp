/*
 * Compares the crash message with its full wording, for a log inside a folder and for a bare file
 * name.
 */
#include "client/crash/crash_message.h"

#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace vastrel::client {
namespace {

TEST(CrashMessage, NamesTheLogAndWhereTheNextStartKeepsIt) {
    // The folder's path as this system joins it.
    std::filesystem::path const folder = "/home/ann/.local/share/Vastrel";
    EXPECT_EQ(crashMessage(folder / "vastrel.log"),
              "Vastrel has stopped because of an error.\n\nA report was written to the end of\n" +
                  core::pathToUtf8(folder / "vastrel.log") +
                  "\n\nPlease send that file with your bug report. When Vastrel starts again it keeps the file as " +
                  core::pathToUtf8(folder / "vastrel.previous.log") + ".");
    // With no folder in front of the log, the name of the kept file has to stand alone as well,
    // with no separator before it.
    EXPECT_EQ(crashMessage("vastrel.log"),
              "Vastrel has stopped because of an error.\n\nA report was written to the end of\nvastrel.log\n\n"
              "Please send that file with your bug report. When Vastrel starts again it keeps the file as "
              "vastrel.previous.log.");
}

}  // namespace
}  // namespace vastrel::client
