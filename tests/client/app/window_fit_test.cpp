// The size a window opens at: held within the display's usable area unless
// the command line named it, and never below the smallest window.
#include "client/app/window_fit.h"

#include <gtest/gtest.h>

#include <optional>

namespace vastrel::client {
namespace {

// Runs fittedWindowSize over a table in which each row gives the wanted size, whether it was named
// on the command line, the usable area and the size expected.
struct Fit {
    char const* name;
    WindowSize wanted;
    bool given;
    std::optional<WindowSize> usable;
    WindowSize opens;
};

TEST(WindowFit, TheDefaultFitsTheDisplayAndNoWindowIsBelowTheSmallest) {
    // Each side is capped on its own: 1600x900 in 1280x984 opens at 1280x900. The minimum of
    // 800x600 comes last and wins, even over a 640x480 display. A named size skips only the cap,
    // so 320x200 still becomes 800x600. An area of 0x0 counts as unknown.
    Fit const cases[] = {
        {"the default on a wide desktop", {1600, 900}, false, WindowSize{1920, 1040}, {1600, 900}},
        {"the default on a 1280 screen", {1600, 900}, false, WindowSize{1280, 984}, {1280, 900}},
        {"the default on a 1366 laptop", {1600, 900}, false, WindowSize{1366, 728}, {1366, 728}},
        {"the default on a 1440 laptop", {1600, 900}, false, WindowSize{1440, 860}, {1440, 860}},
        {"a display too small for the smallest", {1600, 900}, false, WindowSize{640, 480}, {800, 600}},
        {"no usable area known", {1600, 900}, false, std::nullopt, {1600, 900}},
        {"an area of nothing", {1600, 900}, false, WindowSize{0, 0}, {1600, 900}},
        {"named on the command line", {1600, 900}, true, WindowSize{1280, 984}, {1600, 900}},
        {"below the smallest, named", {320, 200}, true, WindowSize{1920, 1040}, {800, 600}},
        {"below the smallest in one side", {1024, 500}, false, WindowSize{1920, 1040}, {1024, 600}},
    };
    for (Fit const& fit : cases) {
        // Puts the row's name into a failure message, which would otherwise show only the sizes.
        SCOPED_TRACE(fit.name);
        EXPECT_EQ(fittedWindowSize(fit.wanted, fit.given, fit.usable), fit.opens);
    }
}

}  // namespace
}  // namespace vastrel::client
