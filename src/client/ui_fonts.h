#pragma once
// The interface's own fonts, Noto Sans in three weights at 16 pixels: from
// the assets folder when its files are there, else from the copies the
// program carries. They are the defaults of the classic font set.

#include <imgui.h>

#include <filesystem>
#include <string_view>

namespace vastrel::client::classic {

// The program's font set, in the shape of the classic one: the classic
// faces (small, tiny) stay empty and classicPresent false.
struct FontSet {
    ImFont* body = nullptr;    // Noto Sans Regular
    ImFont* medium = nullptr;  // Noto Sans Medium
    ImFont* button = nullptr;  // Noto Sans Bold
    ImFont* small = nullptr;
    ImFont* tiny = nullptr;
    bool classicPresent = false;
    ImFont* extraA = nullptr;  // = body
    ImFont* extraB = nullptr;  // = button
};

// Into the current context's atlas. A missing regular font gives Dear
// ImGui's built-in one, a missing medium the regular, a missing bold the
// medium; body becomes Dear ImGui's default font.
[[nodiscard]] FontSet loadUiFonts(std::filesystem::path const& assetsFolder);

// "fonts/NAME" in the assets folder when something is there, else the
// built-in "assets/fonts/NAME"; none, with the warning "Font not found: {}",
// when neither gives a font.
[[nodiscard]] ImFont* loadUiFont(std::filesystem::path const& assetsFolder, std::string_view fileName);

}  // namespace vastrel::client::classic
