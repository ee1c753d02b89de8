#pragma once
// The standard dialog's part of an 800x600 screenshot of the built
// program, held against a stored picture: the main window behind it is
// other windows' business.
#include "client/gfx/stored_picture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client::classic::testing {

// The rectangle of the screenshot, written as "{stem}-{suffix}.png".
inline void expectPicturePart(std::filesystem::path const& picture, std::string const& stored, int left, int top,
                              int width, int height, std::string const& suffix) {
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    gfx::Capture part{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        auto const row = whole->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole->width + left) * 4;
        part.pixels.insert(part.pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
    }
    gfx::test::expectStoredPicture(part, picture.stem().string() + "-" + suffix + ".png", stored);
}

inline void expectDialog(std::filesystem::path const& picture, std::string const& stored) {
    expectPicturePart(picture, stored, 104, 116, 593, 368, "dialog");
}

}  // namespace vastrel::client::classic::testing
