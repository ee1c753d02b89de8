#pragma once
// The screenshots an input script asked for in a frame, taken from the
// device after its end and each held against the stored picture
// "client/classic/{prefix}_{name}.png", for the window tests that run a
// script.

#include "client/gfx/device.h"
#include "client/gfx/stored_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

// The names of the pictures taken, appended to `taken`.
inline void holdScreenshots(gfx::Device& device, std::vector<std::filesystem::path> const& screenshots,
                            std::string_view prefix, std::vector<std::string>& taken) {
    for (std::filesystem::path const& picture : screenshots) {
        std::optional<gfx::Capture> const capture = device.takeCapture();
        EXPECT_TRUE(capture) << picture;
        if (!capture) continue;
        std::string const name = std::string(prefix) + "_" + picture.stem().string() + ".png";
        gfx::test::expectStoredPicture(*capture, name, "client/classic/" + name);
        taken.push_back(picture.stem().string());
    }
}

}  // namespace vastrel::client::classic::testing
