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

inline void expectDialog(std::filesystem::path const& picture, std::string const& stored) {
    constexpr int kLeft = 104;
    constexpr int kTop = 116;
    constexpr int kWidth = 593;
    constexpr int kHeight = 368;
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    gfx::Capture part{kWidth, kHeight, {}};
    for (int y = kTop; y < kTop + kHeight; ++y) {
        auto const row = whole->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole->width + kLeft) * 4;
        part.pixels.insert(part.pixels.end(), row, row + kWidth * 4);
    }
    gfx::test::expectStoredPicture(part, picture.stem().string() + "-dialog.png", stored);
}

}  // namespace vastrel::client::classic::testing
