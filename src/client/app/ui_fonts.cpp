/*
 * Loads the interface fonts into the atlas of the current Dear ImGui context, which must therefore
 * exist before either function is called. Each face is tried as a file and then as built-in data,
 * and a face that gives neither comes back null. The set loader then fills the gaps from its other
 * faces, so that body, medium and button all end up usable.
 */
#include "client/app/ui_fonts.h"

#include "client/app/builtin_assets.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace vastrel::client::classic {
namespace {

constexpr float kUiFontPixels = 16.0f;

}  // namespace

ImFont* loadUiFont(std::filesystem::path const& assetsFolder, std::string_view fileName, BuiltinFiles builtins) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::filesystem::path const path = assetsFolder / "fonts" / core::pathFromUtf8(fileName);
    std::error_code error;
    std::filesystem::file_status const status = std::filesystem::status(path, error);
    // Only tells whether something is there; a directory or a damaged file passes too and is left
    // for the font loader to reject.
    if (!error && status.type() != std::filesystem::file_type::not_found) {
        std::string const text = core::pathToUtf8(path);
        ImFontConfig config;
        config.Flags |= ImFontFlags_NoLoadError;  // unreadable: the built-in copy is tried next
        if (ImFont* font = atlas.AddFontFromFileTTF(text.c_str(), kUiFontPixels, &config)) return font;
        // A file there that is no font: the copy the program carries still is.
    }
    std::string const builtinName = "assets/fonts/" + std::string(fileName);
    std::string_view const builtin = builtins(builtinName);
    if (!builtin.empty()) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;  // the table lives as long as the program
        // Data from memory brings no file name for Dear ImGui to label the font with, so it is set
        // here; snprintf cuts a name too long for the buffer.
        std::snprintf(config.Name, sizeof(config.Name), "%s", std::string(fileName).c_str());
        // The parameter is not const, hence the cast; with atlas ownership off, the atlas does not
        // free the data.
        if (ImFont* font = atlas.AddFontFromMemoryTTF(const_cast<char*>(builtin.data()),
                                                      static_cast<int>(builtin.size()), kUiFontPixels, &config)) {
            return font;
        }
    }
    core::logWarn("Font not found: {}", core::pathToUtf8(path));
    return nullptr;
}

FontSet loadUiFonts(std::filesystem::path const& assetsFolder, BuiltinFiles builtins) {
    FontSet fonts;
    fonts.body = loadUiFont(assetsFolder, "NotoSans-Regular.ttf", builtins);
    fonts.medium = loadUiFont(assetsFolder, "NotoSans-Medium.ttf", builtins);
    fonts.button = loadUiFont(assetsFolder, "NotoSans-Bold.ttf", builtins);
    // The order matters, as each fallback relies on the one before: with all three files missing,
    // medium takes the default font from body, and button takes it from medium.
    if (fonts.body == nullptr) fonts.body = ImGui::GetIO().Fonts->AddFontDefault();
    if (fonts.medium == nullptr) fonts.medium = fonts.body;
    if (fonts.button == nullptr) fonts.button = fonts.medium;
    // Copied after the fallbacks, so these never pick up a null from a failed load.
    fonts.extraA = fonts.body;
    fonts.extraB = fonts.button;
    ImGui::GetIO().FontDefault = fonts.body;
    return fonts;
}

}  // namespace vastrel::client::classic
