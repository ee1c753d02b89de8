#pragma once
// Window tests that hold a captured frame against a stored picture: the
// capture is written as a PNG in the test's working folder (to look at when
// it differs), read back, and compared with the PNG stored under
// tests/data. Software drivers differ a little at antialiased edges, so a
// few pixels may be a little off. A frame Dear ImGui drew has its texts
// held as well, against the ".texts" file beside the stored picture
// (stored_texts.h): a changed word fails even within the tolerance.

#include "client/gfx/device.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx::test {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, top row first
};

std::optional<PngPicture> readPng(std::string const& path);

// Writes `capture` to `written` (relative to the working folder) and checks
// it against `stored` (relative to tests/data): at most 1 in 100 pixels off
// by more than 8 in a channel, none by more than 64; the texts of the
// current Dear ImGui context's last rendered frame, when it has one, are
// written beside `written` and held against those beside `stored`.
void expectStoredPicture(Capture const& capture, std::string const& written, std::string const& stored);

// The same check of a PNG a run wrote (a program's screenshot) against
// `stored` (relative to tests/data), the PNG first copied into the working
// folder under the stored picture's file name, to look at when it differs.
void expectStoredPng(std::filesystem::path const& drawn, std::string const& stored);

// The same check of one picture against another of the same size; `compare`
// names the two in a failure.
void expectSimilarPictures(PngPicture const& drawn, PngPicture const& expected, std::string const& compare);

}  // namespace vastrel::gfx::test
