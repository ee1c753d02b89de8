/*
 * Builds the classic font set in layers: the program's fonts are copied first, then replaced by
 * those of the installation's fonts that load. A null from the loader means that the earlier
 * choice stands, so one absent font does not affect the others, except that `small` follows
 * `body`.
 */
#include "client/classic/kit/classic_fonts.h"

#include "client/app/bitmap_fonts.h"
#include "client/app/ui_fonts.h"
#include "client/classic/kit/painter.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "media/media_index.h"
#include "media/raster_font.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

ImFont* loadClassicFont(MediaFiles const& media, std::string_view fileName) {
    std::optional<std::filesystem::path> const path = media.find("Fonts/" + std::string(fileName));
    if (!path) {
        core::logWarn("Font Fonts/{} is not in the install; using Vastrel's own", fileName);
        return nullptr;
    }
    std::string error;
    std::vector<RasterFont> faces = loadFontFile(*path, &error);
    if (faces.empty()) {
        core::logWarn("Font {}: {}", core::pathToUtf8(*path), error.empty() ? "it holds no font" : error);
        return nullptr;
    }
    return addBitmapFont(*ImGui::GetIO().Fonts, std::move(faces.front()));
}

ClassicFonts loadClassicFonts(FontSet const& defaults, MediaFiles const& media) {
    // Filled by position, so this list has to keep the order of the struct's fields.
    ClassicFonts fonts{defaults.body,   defaults.medium,         defaults.button, defaults.small,
                       defaults.tiny,   defaults.classicPresent, defaults.extraA, defaults.extraB};
    // Done before `body` and `button` are replaced, so these two fall back to the program's fonts
    // and not to the installation's.
    if (fonts.extraA == nullptr) fonts.extraA = defaults.body;
    if (fonts.extraB == nullptr) fonts.extraB = defaults.button;

    ImFont* const medium = loadClassicFont(media, "FutMed.fon");
    ImFont* const small = loadClassicFont(media, "FutSml.fon");
    ImFont* const button = loadClassicFont(media, "FCSTXBTN.FON");
    if (medium != nullptr) {
        fonts.body = medium;
        fonts.medium = medium;
        fonts.classicPresent = true;
    }
    // Has to come after the medium font is settled: without its own file, `small` takes the new
    // `body`, not the program's small font.
    fonts.small = small != nullptr ? small : fonts.body;
    if (button != nullptr) fonts.button = button;
    fonts.tiny = addBitmapFont(*ImGui::GetIO().Fonts, fallbackFont());
    return fonts;
}

void pushClassicFont(Painter const& painter, ImFont* font, float size) {
    // For example, size 12 at interface scale 2 and text scale 1.25 is pushed as 30.
    ImGui::PushFont(font, size * painter.uiScale() * painter.textScale);
}

}  // namespace vastrel::client::classic
