// The device names Windows opens whatever the extension: exactly these
// names, in any ASCII case, and nothing longer, shorter or padded.
#include "core/device_names.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

TEST(DeviceNames, TheTwentyTwoNamesInAnyCaseAndNothingElse) {
    for (char const* name : {"CON", "con", "Prn", "aux", "NUL", "COM1", "com9", "LPT1", "lPt9"})
        EXPECT_TRUE(isDeviceName(name)) << name;
    for (char const* name : {"", "CO", "CONS", "CON ", " CON", "COM0", "COM10", "LPT", "COM1.gam"})
        EXPECT_FALSE(isDeviceName(name)) << name;
}

}  // namespace
}  // namespace vastrel::core
