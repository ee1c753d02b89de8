/*
 * Maps a picture's game-relative name to the size it is drawn at, from the name alone and without
 * opening a file. expectedPictureSize normalises the name, then tries the folders in turn; the
 * race folders hand over to racePictureSize, which judges by the file name. The patterns are lower
 * case with forward slashes, so the matching depends on normalizeMediaName giving that form. A
 * name that fits no rule gives none.
 */
#include "media/picture_info.h"

#include "media/media_name.h"

#include <array>
#include <string>

namespace vastrel::client {

namespace {

constexpr PictureSize kIcon{36, 36};
constexpr PictureSize kPortrait{128, 128};

bool isAsciiDigit(std::string_view text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// A race picture by what follows the race's own name in its file name.
std::optional<PictureSize> racePictureSize(std::string_view fileName) {
    std::size_t const dot = fileName.rfind('.');
    std::string_view stem = dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    std::size_t const underscore = stem.find('_');
    // Cuts through the first underscore only: "x_mini_y.bmp" becomes "mini_y" and is an icon,
    // while "x_pop_mini.bmp" becomes "pop_mini", misses the "mini_" test and is found in the table
    // as 20x20. A name without an underscore is compared whole.
    if (underscore != std::string_view::npos) stem.remove_prefix(underscore + 1);
    if (stem.starts_with("mini_")) return kIcon;
    if (stem.starts_with("portrait_")) return kPortrait;
    struct Fixed {
        std::string_view name;
        PictureSize size;
    };
    static constexpr std::array<Fixed, 6> kFixed{{{"main", {100, 20}},
                                                   {"shields", {288, 36}},
                                                   {"pop_mini", {20, 20}},
                                                   {"pop_portrait", {36, 36}},
                                                   {"bigexplosion", {576, 72}},
                                                   {"race_portrait", {128, 128}}}};
    // These must match the whole remainder, unlike the two prefixes above, so "main2" gets no
    // size.
    for (Fixed const& fixed : kFixed) {
        if (stem == fixed.name) return fixed.size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> expectedPictureSize(std::string_view name) {
    std::string const path = normalizeMediaName(name);
    std::string_view const view = path;
    for (std::string_view const folder : {"pictures/races/", "pictures/raceneutral/", "pictures/racegeneric/"}) {
        // The folder ends in a slash, so rfind always finds one. The answer is final even when it
        // is none, and the extension plays no part here.
        if (view.starts_with(folder)) return racePictureSize(view.substr(view.rfind('/') + 1));
    }
    bool const picture = view.ends_with(".bmp") || view.ends_with(".png");
    for (std::string_view const prefix :
         {"pictures/components/comp_", "pictures/facilities/facil_", "pictures/planets/p", "pictures/events/"}) {
        // The extension counts for these four prefixes, but not for the race and system folders.
        if (!picture || !view.starts_with(prefix)) continue;
        // The numbered planet portraits; "planets.bmp", the sheet of their
        // icons, keeps its own width, which says how many stand in a row.
        if (prefix.ends_with("/p") && !isAsciiDigit(view, prefix.size())) continue;
        return kPortrait;
    }
    if (view.starts_with("pictures/systems/1024x768/")) return PictureSize{660, 660};
    if (view.starts_with("pictures/systems/800x600/")) return PictureSize{490, 490};
    constexpr std::string_view kSystems = "pictures/systems/";
    // Takes only files directly in the folder; a further slash means a subfolder, and those other
    // than the two above get no size.
    if (view.starts_with(kSystems) && view.find('/', kSystems.size()) == std::string_view::npos) {
        return view.find("tile") != std::string_view::npos ? PictureSize{72, 72} : kPortrait;
    }
    for (std::string_view const screen :
         {"pictures/game/screens/1024x768/intro.", "pictures/game/screens/800x600/intro."}) {
        // The whole name must match, so an intro picture with any extension but these two gives
        // none.
        if (view == std::string(screen) + "bmp" || view == std::string(screen) + "png") {
            return screen.find("1024") != std::string_view::npos ? PictureSize{1024, 768} : PictureSize{800, 600};
        }
    }
    return std::nullopt;
}

}  // namespace vastrel::client
