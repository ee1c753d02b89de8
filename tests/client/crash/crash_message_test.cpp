#include "client/crash/crash_message.h"

#include <gtest/gtest.h>

namespace vastrel::client {
namespace {

TEST(CrashMessage, NamesTheLogAndWhereTheNextStartKeepsIt) {
    EXPECT_EQ(crashMessage("/home/ann/.local/share/Vastrel/vastrel.log"),
              "Vastrel has stopped because of an error.\n\nA report was written to the end of\n"
              "/home/ann/.local/share/Vastrel/vastrel.log\n\nPlease send that file with your bug report. When Vastrel "
              "starts again it keeps the file as /home/ann/.local/share/Vastrel/vastrel.previous.log.");
    EXPECT_EQ(crashMessage("vastrel.log"),
              "Vastrel has stopped because of an error.\n\nA report was written to the end of\nvastrel.log\n\n"
              "Please send that file with your bug report. When Vastrel starts again it keeps the file as "
              "vastrel.previous.log.");
}

}  // namespace
}  // namespace vastrel::client
