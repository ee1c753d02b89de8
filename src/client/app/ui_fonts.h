#pragma once
// The interface's own fonts, Noto Sans in three weights at 16 pixels: from
// the assets folder when its files are there, else from the copies the
// program carries. They are the defaults of the classic font set.

#include "client/app/builtin_assets.h"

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

// Where the copies the program carries are looked up: findBuiltinAsset,
// or in tests a program that carries none.
using BuiltinFiles = std::string_view (*)(std::string_view path) noexcept;

// Into the current context's atlas. A missing regular font gives Dear
// ImGui's built-in one, a missing medium the regular, a missing bold the
// medium; body becomes Dear ImGui's default font.
[[nodiscard]] FontSet loadUiFonts(std::filesystem::path const& assetsFolder,
                                  BuiltinFiles builtins = findBuiltinAsset);

// "fonts/NAME" in the assets folder when something is there, else the
// built-in "assets/fonts/NAME"; none, with the warning "Font not found: {}",
// when neither gives a font.
[[nodiscard]] ImFont* loadUiFont(std::filesystem::path const& assetsFolder, std::string_view fileName,
                                 BuiltinFiles builtins = findBuiltinAsset);

}  // namespace vastrel::client::classic
