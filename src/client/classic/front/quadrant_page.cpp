// The Quadrant page of the Game Setup screen: its rules and its drawing.
#include "client/classic/front/quadrant_page.h"

#include "client/classic/front/menu_window.h"
#include "client/classic/front/saved_map_popups.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/homeworld_placement.h"
#include "game/model/game_options.h"
#include "game/newgame/galaxy_seed.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Draws the quadrant page of game setup and keeps its preview in step with the form. Clicks write
// to the form, and upkeepPreview compares the form's generator inputs with the key of the last
// preview and regenerates when they differ, or copies in a loaded map instead. The drawing and the
// statistics then read that one preview from the page state, whichever way it came about.
// upkeepPreview has to run before the preview is drawn, since previewShown only tests what is
// already stored. Rules that need no window stand apart from the drawing code.
constexpr std::uint32_t kHeadingRgb = 0x7D9FFF;
constexpr std::uint32_t kFrameRgb = 0x647EC7;
constexpr std::uint32_t kNoteRgb = 0xA0A0A0;
constexpr std::uint32_t kRefusalRgb = 0xFF7060;
constexpr std::uint32_t kMapRgb = 0x80FF90;
constexpr std::uint32_t kPlainSystemRgb = 0xD2D2D2;
constexpr std::uint32_t kOddSystemRgb = 0xAA78E6;
constexpr std::uint32_t kStartRgb = 0x78FF8C;
constexpr std::uint32_t kHoverRgb = 0xFFE678;
// A value below this limit can still take one more digit: at most 10^17 - 1 becomes 10^18 - 1,
// well inside 64 bits, so the seed never wraps around.
constexpr std::uint64_t kSeedDigitLimit = 100'000'000'000'000'000ULL;  // 10^17
constexpr char const* kBackToGenerated =
    "Back to a generated quadrant; the loaded map and its starting points are gone.";

// The map frame's inner area in menu units.
constexpr float kFrameLeft = 484;
constexpr float kFrameTop = 32;
constexpr float kFrameWidth = 275;
constexpr float kFrameHeight = 193;

// A star colour as the data files spell it, with the 0xRRGGBB value its dot is drawn in.
struct StarColour {
    char const* name;
    std::uint32_t rgb;
};
constexpr std::array<StarColour, 5> kStarColours{{
    {"Yellow", 0xFFE478},
    {"Orange", 0xFFA550},
    {"Red", 0xFF5F4B},
    {"Blue", 0x7DA5FF},
    {"White", 0xEBEEFF},
}};

// Window points per menu unit: a scale of 3 with 2 pixels per point gives 1.5. Lengths handed
// straight to ImGui need this factor, while the methods of MenuWindow take menu units.
float uiScaleOf(MenuWindow const& window) { return window.context.scale / window.context.pixelsPerPoint; }

// An object's id is its index in galaxy.objects. A negative id or one past the end gives null, so
// callers test the result instead of the id.
game::Object const* objectOf(game::Galaxy const& galaxy, game::ObjectId id) {
    auto const index = static_cast<std::size_t>(id.value);
    return id.value >= 0 && index < galaxy.objects.size() ? &galaxy.objects[index] : nullptr;
}

// Gives a loaded map the shape of a generated galaxy, its notes standing in as warnings, so that
// drawing, statistics and saving need no separate case for maps.
game::GeneratedGalaxy previewOfMap(game::GalaxyMap const& map, std::vector<std::string> const& notes) {
    game::GeneratedGalaxy shown;
    shown.galaxy = map.galaxy;
    shown.warnings = notes;
    return shown;
}

std::size_t countOfKind(game::Galaxy const& galaxy, game::System const& system, std::uint8_t kind) {
    // Ids that resolve to no object are left out of the count.
    return static_cast<std::size_t>(std::count_if(system.objects.begin(), system.objects.end(), [&](game::ObjectId id) {
        game::Object const* const object = objectOf(galaxy, id);
        return object != nullptr && object->kind == kind;
    }));
}

void hoverTooltip(game::Rules const& rules, game::Galaxy const& galaxy, game::System const& system) {
    ImGui::BeginTooltip();
    // The name goes through "%s" because it is data: a percent sign in it would otherwise be read
    // as a format.
    ImGui::TextColored(ImVec4(1.0f, 1.0f, 166 / 255.0f, 1.0f), "%s", system.name.c_str());
    // A type outside the rules' table simply leaves this line out of the tooltip.
    if (system.type >= 0 && static_cast<std::size_t>(system.type) < rules.systemTypes.size()) {
        ImGui::TextUnformatted(rules.systemTypes[static_cast<std::size_t>(system.type)].name.c_str());
    }
    ImGui::TextColored(ImVec4(158 / 255.0f, 168 / 255.0f, 194 / 255.0f, 1.0f), "%d planets, %zu warp points",
                       static_cast<int>(countOfKind(galaxy, system, game::kObjectPlanet)),
                       countOfKind(galaxy, system, game::kObjectWarpPoint));
    // The same test as in startingSystemCount, so the tooltip and the statistics agree.
    if (game::empiresMayStartIn(rules, system)) {
        ImGui::TextColored(ImVec4(115 / 255.0f, 242 / 255.0f, 128 / 255.0f, 1.0f), "Empires can start here");
    }
    ImGui::EndTooltip();
}

// Links are drawn first, then the dots, then the rings, because a later shape in an ImGui draw
// list covers an earlier one. The caller has checked that the preview exists.
void drawQuadrant(MenuWindow const& window, game::Rules const& rules, NewGameForm const& form,
                  game::Galaxy const& galaxy) {
    float const s = uiScaleOf(window);
    QuadrantPlacement const place = quadrantPlacement(galaxy.width, galaxy.height);
    // Turns galaxy squares into menu units with the placement, then into window positions. The
    // dots, the links and the hover search share it, so the mouse finds a system where it is
    // drawn.
    auto const at = [&](game::System const& system) {
        return window.toScreen(ImVec2(place.x0 + place.k * static_cast<float>(system.x),
                                      place.y0 + place.k * static_cast<float>(system.y)));
    };
    auto const systemAt = [&](game::SystemId id) -> game::System const* {
        auto const index = static_cast<std::size_t>(id.value);
        return id.value >= 0 && index < galaxy.systems.size() ? &galaxy.systems[index] : nullptr;
    };
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImU32 const linkColour = IM_COL32(70, 110, 220, 170);
    for (game::Object const& point : galaxy.objects) {
        if (point.kind != game::kObjectWarpPoint || point.destination.value < 0) continue;
        // With warp points 12 and 40 leading to each other, the line is drawn at 12 and skipped at
        // 40. A point that leads to itself is skipped too.
        if (point.id.value >= point.destination.value) continue;  // each link once
        game::Object const* const far = objectOf(galaxy, point.destination);
        game::System const* const from = systemAt(point.system);
        game::System const* const to = far != nullptr ? systemAt(far->system) : nullptr;
        if (from != nullptr && to != nullptr) list->AddLine(at(*from), at(*to), linkColour, s);
    }
    float const radius = 1.6f * s;
    for (game::System const& system : galaxy.systems) {
        SystemMark const mark = systemMark(galaxy, system);
        if (mark.ring) {
            list->AddCircle(at(system), radius, menuColour(mark.rgb), 0, 1.0f);
        } else {
            list->AddCircleFilled(at(system), radius, menuColour(mark.rgb));
        }
    }
    std::optional<std::size_t> hovered;
    // The reach is 5 menu units, more than three times the dot's radius of 1.6, so a small dot is
    // easy to hit. IsWindowHovered keeps the tooltip away while another window or popup covers the
    // map.
    if (ImGui::IsWindowHovered()) hovered = nearestSystem(galaxy, ImGui::GetMousePos(), 5 * s, at);
    if (form.map) {
        for (game::StartingPoint const& start : form.map->starts) {
            if (game::System const* const system = systemAt(start.location.system)) {
                list->AddCircle(at(*system), radius + 2 * s, menuColour(kStartRgb));
            }
        }
    }
    if (hovered) {
        game::System const& system = galaxy.systems[*hovered];
        // One unit wider than the ring of a starting point, so both stay visible on the same
        // system.
        list->AddCircle(at(system), radius + 3 * s, menuColour(kHoverRgb));
        hoverTooltip(rules, galaxy, system);
    }
}

void drawStatistics(MenuWindow const& window, game::Rules const& rules, NewGameForm const& form,
                    QuadrantPageState const& state) {
    // The top of the next block; the lambda below holds it by reference and moves it down by the
    // wrapped height plus the gap, so a long note pushes the later ones down rather than
    // overlapping them.
    float y = 270;
    // Each block recorded under its text, for scripts and lessons to read.
    auto const block = [&](std::string const& text, std::uint32_t rgb, float gap) {
        float const height = window.wrappedText(ImVec2(548, y), text, 235, rgb);
        script::recordItem(text, window.toScreen(ImVec2(548, y)), window.toScreen(ImVec2(548 + 235, y + height)));
        y += height + gap;
    };
    // An exact count is in force from 1 upwards; 0 leaves the number to the quadrant size.
    if (form.options.systems >= 1) {
        block(core::format("Exactly {} systems (set on the command line).", form.options.systems), kNoteRgb, 4);
    }
    if (form.map) {
        block(core::format("Map: {} ({} starting points)", form.map->name, form.map->starts.size()), kMapRgb, 4);
    }
    // The lines above depend on the form alone and appear even without a preview; those below need
    // a galaxy.
    if (!previewShown(form, state) || !state.preview) return;
    game::Galaxy const& galaxy = state.preview->galaxy;
    block(core::format("{} systems, {} warp links, {} where empires can start", galaxy.systems.size(),
                       warpLinkCount(galaxy), startingSystemCount(rules, galaxy)),
          kNoteRgb, 4);
    for (std::string const& note : state.preview->warnings) block(note, kRefusalRgb, 2);
}

}  // namespace

PreviewKey previewKeyOf(NewGameForm const& form) {
    game::GameOptions const& options = form.options;
    // The values are matched to PreviewKey by position, and two swapped flags would still compile,
    // so the order here must follow the struct. An option that starts to affect generation has to
    // be added in both places, or changing it would leave the old preview standing.
    return PreviewKey{form.seed,
                      options.quadrant_type,
                      options.systems,
                      options.quadrant_size,
                      options.all_warp_points_connected,
                      options.no_warp_points,
                      options.warp_points_anywhere,
                      options.no_ruins,
                      options.finite_resources};
}

game::SystemCountRange systemsForSize(game::Rules const& rules, std::int32_t quadrantSize) {
    // A size of -1 counts as 0 and a size of 7 as 2.
    return rules.systemCountRange(std::clamp(quadrantSize, 0, 2));
}

core::Result<game::GeneratedGalaxy, std::string> generatePreview(game::Rules const& rules, std::uint64_t seed,
                                                                 game::GameOptions const& options) {
    // Both random states are built anew from the seed on each call, so an earlier preview has no
    // influence on the next one. The galaxy's state is derived from the master state, in that
    // order.
    game::Random master = game::newGameRandom(seed);
    game::Random random = game::galaxyRandom(master);
    return game::generateGalaxy(rules, game::galaxySettings(options), random);
}

// Changes the form alone; the preview follows at the next upkeepPreview.
void setSetupMap(NewGameForm& form, game::GalaxyMap map) { form.map = std::move(map); }

void clearSetupMap(NewGameForm& form) { form.map.reset(); }

// The remainder runs from 0 to 999,999,999 and the added 1 keeps the seed off 0: a draw of
// 2,500,000,000 gives 500,000,001. Each seed is derived from the one before, so repeated presses
// from the same start walk the same chain.
std::uint64_t nextQuadrantSeed(std::uint64_t seed) noexcept { return game::firstGameDraw(seed) % 1'000'000'000ULL + 1; }

std::uint64_t seedFromText(std::string_view text) noexcept {
    std::uint64_t value = 0;
    for (char const c : text) {
        if (c < '0' || c > '9') continue;
        // Further digits are dropped, not refused: of twenty nines the first eighteen are kept.
        // Leading zeros use up no room, since the value stays 0.
        if (value >= kSeedDigitLimit) continue;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value == 0 ? 1 : value;
}

// The loaded map takes precedence over generation, and previewIsMap records which of the two the
// stored preview holds. Called every frame, it must stay cheap when nothing has changed, which the
// flag and the key see to.
bool upkeepPreview(game::Rules const& rules, NewGameForm const& form, QuadrantPageState& state) {
    if (form.map) {
        // The copy is made once. While the flag is set the stored copy is kept, so code that puts
        // another map in the form must clear the flag to have it copied.
        if (!state.previewIsMap) {
            state.preview = previewOfMap(*form.map, state.mapNotes);
            state.previewError.clear();
            state.previewIsMap = true;
            // Without a key the first frame after the map is dropped always generates, even if the
            // seed and options are the same as before the map was loaded.
            state.previewKey.reset();
        }
        return false;
    }
    // The map has been dropped. Its copy may remain in the preview for now, but previewShown hides
    // it unless a quadrant has been asked for, and in that case it is replaced below.
    if (state.previewIsMap) {
        state.previewIsMap = false;
        state.previewKey.reset();
    }
    if (!state.mapGenerated) return false;
    PreviewKey key = previewKeyOf(form);
    if (state.previewKey && *state.previewKey == key) return false;
    // Stored before the outcome is known, so a refused set of inputs is not tried again each
    // frame; the refusal stays on show until an input changes.
    state.previewKey = std::move(key);
    ++state.generations;
    auto generated = generatePreview(rules, form.seed, form.options);
    if (generated.ok()) {
        state.preview = std::move(generated).value();
        state.previewError.clear();
    } else {
        // The previous galaxy goes as well, so the page shows the refusal and not a quadrant that
        // no longer matches the options.
        state.preview.reset();
        state.previewError = generated.error();
    }
    return true;
}

bool previewShown(NewGameForm const& form, QuadrantPageState const& state) noexcept {
    return state.preview.has_value() && (state.mapGenerated || form.map.has_value());
}

std::optional<SetupNotice> generateMapNow(NewGameForm& form, QuadrantPageState& state) {
    // Nothing is generated here. The new seed changes the key, and the next upkeepPreview does the
    // work.
    form.seed = nextQuadrantSeed(form.seed);
    state.mapGenerated = true;
    // A notice is given only when a loaded map is lost by the press.
    if (!form.map) return std::nullopt;
    clearSetupMap(form);
    return SetupNotice{kBackToGenerated, false};
}

QuadrantPlacement quadrantPlacement(std::int32_t width, std::int32_t height) noexcept {
    // Squares are numbered from 0, so a width of 54 spans 53 steps. Raising the side to at least 2
    // keeps the divisor at 1 or more.
    auto const w = static_cast<float>(std::max(width, 2) - 1);
    auto const h = static_cast<float>(std::max(height, 2) - 1);
    // The smaller ratio fits both directions, and 265 by 183 leaves a margin of 5 on each side of
    // the frame. For 54 by 37 squares k is min(265/53, 183/36) = 5, x0 is 489 and y0 is 38.5.
    float const k = std::min(265 / w, 183 / h);
    return QuadrantPlacement{k, kFrameLeft + (kFrameWidth - k * w) / 2, kFrameTop + (kFrameHeight - k * h) / 2};
}

// The first star among the system's objects decides; the physical type matters only when there is
// no star or that star has no colour.
SystemMark systemMark(game::Galaxy const& galaxy, game::System const& system) {
    for (game::ObjectId const id : system.objects) {
        game::Object const* const star = objectOf(galaxy, id);
        if (star == nullptr || star->kind != game::kObjectStar) continue;
        if (star->star_color.empty()) break;
        for (StarColour const& colour : kStarColours) {
            if (datafile::sameName(star->star_color, colour.name)) return SystemMark{colour.rgb, false};
        }
        // A colour missing from the table still counts as a coloured star: it gets the plain dot,
        // never the ring.
        return SystemMark{kPlainSystemRgb, false};
    }
    // The model leaves an ordinary system's physical type empty.
    bool const normal = system.physical_type.empty() || datafile::sameName(system.physical_type, "Normal");
    return normal ? SystemMark{kPlainSystemRgb, false} : SystemMark{kOddSystemRgb, true};
}

std::int32_t warpLinkCount(game::Galaxy const& galaxy) noexcept {
    std::int32_t ends = 0;
    for (game::Object const& object : galaxy.objects) {
        if (object.kind == game::kObjectWarpPoint && object.destination.value >= 0) ++ends;
    }
    // Each link is counted from both of its ends, so ten connected warp points make five links.
    // Points without a destination were not counted.
    return ends / 2;
}

std::int32_t startingSystemCount(game::Rules const& rules, game::Galaxy const& galaxy) noexcept {
    return static_cast<std::int32_t>(std::count_if(galaxy.systems.begin(), galaxy.systems.end(),
                                                   [&](game::System const& s) { return game::empiresMayStartIn(rules, s); }));
}

std::optional<SetupNotice> drawQuadrantPage(MenuWindow const& window, game::Rules const& rules, NewGameForm& form,
                                            QuadrantPageState& state) {
    static constexpr std::array<char const*, 3> kSizes{"Small", "Medium", "Large"};
    std::optional<SetupNotice> notice;
    game::GameOptions& options = form.options;

    window.text(ImVec2(231, 21), "Quadrant Type", kHeadingRgb);
    std::vector<std::string> types;
    types.reserve(rules.quadrantTypes.size());
    // If no name matches the option, the first row is highlighted, but the option keeps its value
    // until the list reports a choice.
    int typeRow = 0;
    for (std::size_t i = 0; i < rules.quadrantTypes.size(); ++i) {
        types.push_back(rules.quadrantTypes[i].name);
        if (datafile::sameName(types.back(), options.quadrant_type)) typeRow = static_cast<int>(i);
    }
    // The range test also covers rules without quadrant types, where row 0 does not exist.
    if (window.rowList("##qtypes", ImVec2(232, 32), ImVec2(451, 171), typeRow, types, true, true) && typeRow >= 0 &&
        static_cast<std::size_t>(typeRow) < types.size()) {
        options.quadrant_type = types[static_cast<std::size_t>(typeRow)];
    }

    window.text(ImVec2(484, 21), "Quadrant Map", kHeadingRgb);
    // Runs after the type list and before the map is drawn, so a new type shows in the same frame.
    // The size, the options, the seed and the buttons come further down and take effect in the
    // next one.
    upkeepPreview(rules, form, state);
    window.outline(ImVec2(kFrameLeft, kFrameTop), ImVec2(kFrameLeft + kFrameWidth, kFrameTop + kFrameHeight), kFrameRgb);
    if (previewShown(form, state) && !state.preview->galaxy.systems.empty()) {
        drawQuadrant(window, rules, form, state.preview->galaxy);
    } else if (!state.previewError.empty()) {
        window.wrappedText(ImVec2(490, 40), state.previewError, 263, kRefusalRgb);
    }

    window.text(ImVec2(231, 193), "Quadrant Size", kHeadingRgb);
    // A copy held to the three rows; an option outside 0 to 2 is not overwritten by merely showing
    // the page.
    int size = std::clamp(options.quadrant_size, 0, 2);
    if (window.rowList("##qsize", ImVec2(232, 204), ImVec2(451, 263), size, kSizes)) {
        options.quadrant_size = size;
        options.systems = 0;  // an exact count from the command line no longer applies
    }

    window.text(ImVec2(231, 285), "General Options", kHeadingRgb);
    // Without warp points the two settings about them have no meaning, so their rows depend on
    // this flag.
    bool const warps = !options.no_warp_points;
    std::array<CheckItem, 7> const general{{
        {"All Warp Points connected", &options.all_warp_points_connected, warps},
        {"No Warp Points", &options.no_warp_points, true},
        {"Warp Points located anywhere in system", &options.warp_points_anywhere, warps},
        {"All systems seen by all players", &options.all_systems_seen, true},
        {"Omnipresent view of all systems", &options.omnipresent, true},
        {"Finite resources", &options.finite_resources, true},
        {"All player planets the same size", &options.all_planets_same_size, true},
    }};
    window.checkList("##general", ImVec2(232, 296), ImVec2(531, 455), general);

    if (window.button(ImVec2(234, 506), ImVec2(414, 531), "Generate Map Now", true)) {
        notice = generateMapNow(form, state);
    }
    if (window.button(ImVec2(419, 506), ImVec2(599, 531), "Load Map", true)) openLoadMap(rules, state);
    if (window.button(ImVec2(604, 506), ImVec2(784, 531), "Save Map", previewShown(form, state))) {
        openSaveMap(form, state);
    }
    // Drawn after the buttons; a notice from a popup replaces one set by Generate Map Now in the
    // same frame.
    if (std::optional<SetupNotice> popup = drawMapPopups(window, rules, form, state)) notice = std::move(popup);

    window.text(ImVec2(548, 245), "Seed", kHeadingRgb);
    // Rebuilt from the form each frame, so the box follows a seed changed by the button above. An
    // emptied box reads back as 1.
    std::string seedText = std::to_string(form.seed);
    if (window.textBox("##seed", ImVec2(590, 240), ImVec2(700, 259), seedText, ImGuiInputTextFlags_CharsDecimal)) {
        form.seed = seedFromText(seedText);
    }
    drawStatistics(window, rules, form, state);
    return notice;
}

}  // namespace vastrel::client::classic
