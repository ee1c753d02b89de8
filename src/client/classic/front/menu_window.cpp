/*
 * Opens a Dear ImGui window over the whole display in the constructor, draws the fixed parts of a
 * setup screen into it and closes it in the destructor. Positions are given in units of an 800x600
 * menu and pass through toScreen, which adds the menu's origin before scaling. The style and font
 * pushed by the constructor stay in force for the caller's content, so whatever the caller pushes
 * must be popped before the object goes. The decoration is worked out afresh on each draw by plain
 * arithmetic on the menu seed, so an unchanged seed and unchanged rules keep the same pictures.
 */
#include "client/classic/front/menu_window.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"
#include "datafile/names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kOuterFrame = IM_COL32(100, 126, 199, 255);
constexpr ImU32 kInnerFrame = IM_COL32(79, 101, 162, 255);
// An odd multiplier, so different seeds give different products modulo 2^64.
constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;

constexpr ImGuiWindowFlags kMenuFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;

float uiScaleOf(MenuContext const& context) { return context.scale / context.pixelsPerPoint; }

}  // namespace

MenuWindow::MenuWindow(MenuContext& menu, char const* windowName, std::string_view title, MenuDecoration decoration)
    : context(menu) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // A layout of 1025x768 puts the menu at (112, 84), the floor dropping the half unit.
    origin = ImVec2(std::floor((layout.width - 800) / 2), std::floor((layout.height - 600) / 2));
    context.drawStarmapBackground();
    float const s = uiScaleOf(context);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImFont* const body = context.fonts != nullptr ? context.fonts->body : nullptr;
    // A null font keeps the current one and changes only the size.
    ImGui::PushFont(body, 13 * s);
    open = ImGui::Begin(windowName, nullptr, kMenuFlags);
    // Unlike a popup, a window needs its End even when Begin returns false, and the destructor
    // supplies it. Callers must look at `open` before they draw.
    if (!open) return;

    ImFont* const button = context.fonts != nullptr && context.fonts->button != nullptr ? context.fonts->button
                                                                                        : ImGui::GetFont();
    // A string_view need not end in a zero, which the c_str() form of AddText relies on.
    std::string const text(title);
    ImGui::GetWindowDrawList()->AddText(button, 17 * s, toScreen(ImVec2(1, 1)), IM_COL32(255, 255, 255, 255),
                                        text.c_str());
    outlineAlong(ImVec2(216, 0), ImVec2(800, 550), kOuterFrame);
    outlineAlong(ImVec2(218, 2), ImVec2(798, 548), kInnerFrame);
    // Each patch is 8 units square and sits one unit inside the inner outline: 218 + 1 = 219 and
    // 798 - 1 = 797.
    rowgridPatch(ImVec2(219, 3), ImVec2(227, 11));
    rowgridPatch(ImVec2(789, 3), ImVec2(797, 11));
    rowgridPatch(ImVec2(219, 539), ImVec2(227, 547));
    rowgridPatch(ImVec2(789, 539), ImVec2(797, 547));
    drawDecoration(decoration);
}

MenuWindow::~MenuWindow() {
    // The font and styles were pushed before Begin, so they are popped after End, in reverse
    // order. The 3 must match the number of PushStyleVar calls in the constructor.
    ImGui::End();
    ImGui::PopFont();
    ImGui::PopStyleVar(3);
}

ImVec2 MenuWindow::toScreen(ImVec2 point) const noexcept {
    return ImVec2(((point.x + origin.x) * context.scale + context.originX) / context.pixelsPerPoint,
                  ((point.y + origin.y) * context.scale + context.originY) / context.pixelsPerPoint);
}

void MenuWindow::outlineAlong(ImVec2 a, ImVec2 b, ImU32 colour) const {
    // A whole number of pixels and at least one: scale 2.5 gives 2 pixels, scale 0.8 gives 1. The
    // path is then moved in by half of that, because a stroke lies on both sides of its path.
    float const w = std::max(std::floor(context.scale), 1.0f) / context.pixelsPerPoint;
    ImVec2 const min = toScreen(a);
    ImVec2 const max = toScreen(b);
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x + w / 2, min.y + w / 2), ImVec2(max.x - w / 2, max.y - w / 2),
                                        colour, 0, 0, w);
}

void MenuWindow::rowgridPatch(ImVec2 a, ImVec2 b) const {
    rowgridFill(context, ImGui::GetWindowDrawList(), toScreen(a), toScreen(b));
}

void MenuWindow::pictureCentred(Picture const& picture, ImVec2 c) const {
    if (picture.empty()) return;
    // Half the side of the square. A 200x100 picture gives min(200, 128) / 2 = 64; a 40x40 one
    // gives 20 and is not enlarged.
    float const n = std::min(std::max(picture.width, picture.height), 128.0f) / 2;
    ImGui::GetWindowDrawList()->AddImage(textureRef(picture), toScreen(ImVec2(c.x - n, c.y - n)),
                                         toScreen(ImVec2(c.x + n, c.y + n)), ImVec2(picture.left, picture.top),
                                         ImVec2(picture.right, picture.bottom));
}

void MenuWindow::drawDecoration(MenuDecoration decoration) const {
    if (decoration == MenuDecoration::None || !context.rules || context.textures == nullptr) return;
    game::Rules const& rules = *context.rules;
    TextureCache& textures = *context.textures;
    // Draws nothing when no record has the name. The salt shifts the pick, so the planets of the
    // two screens can differ under one seed.
    auto const stellar = [&](std::string_view name, std::uint64_t salt, ImVec2 at) {
        if (std::optional<std::int32_t> const index = pickStellarPicture(rules.sectTypes, context, name, salt)) {
            pictureCentred(textures.planetPicture(*index), at);
        }
    };
    if (decoration == MenuDecoration::StarPlanet) {
        stellar("Star", 1, ImVec2(63, 341));
        stellar("Planet", 2, ImVec2(133, 451));
        return;
    }
    stellar("Planet", 3, ImVec2(63, 341));
    std::vector<game::Hull const*> ships;
    for (game::Hull const& hull : rules.vehicleSizes) {
        if (hull.vehicleType == game::VehicleType::Ship) ships.push_back(&hull);
    }
    // Both counts are divisors in the two picks below, so neither may be zero.
    if (ships.empty() || rules.racePresets.empty()) return;
    game::RacePreset const& preset = rules.racePresets[decorationPreset(context.seed, rules.racePresets.size())];
    game::Hull const& hull = *ships[decorationHull(context.seed, ships.size())];
    pictureCentred(textures.hullPortrait(preset.folder, hull), ImVec2(133, 451));
}

// A number found in two records counts twice and is picked more often. With four pictures and salt
// 1, seed 0 picks index 1 and seed 1 picks index 2. The unsigned arithmetic may wrap, which is
// well defined.
std::optional<std::int32_t> pickStellarPicture(std::span<game::SectType const> records, MenuContext const& context,
                                               std::string_view name, std::uint64_t salt) {
    std::vector<std::int32_t> pictures;
    for (game::SectType const& record : records) {
        if (datafile::sameName(record.physicalType, name)) pictures.push_back(record.pictureNumber);
    }
    if (pictures.empty()) return std::nullopt;
    std::uint64_t const at = (salt + context.seed * kGoldenRatio) % pictures.size();
    return pictures[at];
}

// `presets` must not be zero. Seed 12 with 10 presets gives 17 % 10 = 7.
std::size_t decorationPreset(std::uint64_t seed, std::size_t presets) noexcept {
    return static_cast<std::size_t>((seed + 5) % presets);
}

// `shipHulls` must not be zero. Dividing by 3 makes three seeds in a row share a hull while the
// preset moves on: seeds 12, 13 and 14 with 4 hulls all give (4 + 7) % 4 = 3.
std::size_t decorationHull(std::uint64_t seed, std::size_t shipHulls) noexcept {
    return static_cast<std::size_t>((seed / 3 + 7) % shipHulls);
}

}  // namespace vastrel::client::classic
