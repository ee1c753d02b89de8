/*
 * Looks up what the reports show about vehicles, objects and orders in the game state and the
 * rules, and draws the tab row. Both vehicle pictures share one lookup, whose null hull means
 * there is nothing to draw. The order text names its targets through the same object and place
 * naming that the reports can call directly. A failed lookup gives an empty picture, a shorter
 * text or a placeholder, not an error. No tab is remembered here: the current one is passed in and
 * the chosen one returned.
 */
#include "client/classic/reports/report_kit.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// Values of an order's kind for which orderText() adds a target; the other kinds show their name
// alone.
constexpr std::uint8_t kMoveTo = 0;
constexpr std::uint8_t kWarpThrough = 1;
constexpr std::uint8_t kAttack = 2;
constexpr std::uint8_t kColonize = 6;
constexpr std::uint8_t kMoveToWaypoint = 17;

// Null for an index outside the design list, so the result must be tested before use. The pointer
// refers into the state's own list.
[[nodiscard]] game::Design const* designOf(game::GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// A warp point's name depends on who looks at it; with a negative viewer it falls back to the
// object's own name.
[[nodiscard]] std::string nameOf(game::GameState const& state, game::Object const& object, game::EmpireId viewer) {
    if (object.kind == game::kObjectWarpPoint && viewer.value >= 0) return state.warpPointName(viewer, object.id);
    return object.name;
}

// The owner's ship set and the design's hull, for the vehicle's pictures.
struct PictureSource {
    // Both views and the hull pointer borrow from the session's state and rules, so use a
    // PictureSource at once and don't store it.
    std::string_view set;
    game::Hull const* hull = nullptr;
    std::string_view picture;
};

[[nodiscard]] PictureSource pictureSource(UiContext const& ui, game::Vehicle const& vehicle) {
    PictureSource source;
    // A hull that isn't null therefore also proves that session and textures are there, which is
    // why the callers use ui.textures without a test of their own.
    if (ui.session == nullptr || ui.textures == nullptr) return source;
    game::GameState const& state = ui.session->state;
    game::Design const* const design = designOf(state, vehicle.design);
    if (design == nullptr || design->hull < 0 ||
        static_cast<std::size_t>(design->hull) >= ui.session->rules->vehicleSizes.size())
        return source;
    // An unknown owner leaves the set empty but doesn't stop the lookup, as the hull comes from
    // the design.
    if (game::Empire const* const owner = state.findEmpire(vehicle.owner)) source.set = owner->race.style;
    source.hull = &ui.session->rules->vehicleSizes[static_cast<std::size_t>(design->hull)];
    source.picture = design->picture;
    return source;
}

}  // namespace

// Ownership is tested first, so the viewer's own vehicles count as seen without being in its list.
bool viewerSeesVehicle(game::GameState const& state, game::EmpireId viewer, game::Vehicle const& vehicle) noexcept {
    if (vehicle.owner == viewer) return true;
    game::Empire const* const empire = viewer.value < 0 ? nullptr : state.findEmpire(viewer);
    if (empire == nullptr) return false;
    return empire->knowledge.hasVehicleInView(vehicle.id);
}

bool viewerSeesVehicle(UiContext const& ui, game::Vehicle const& vehicle) noexcept {
    return ui.session != nullptr && viewerSeesVehicle(ui.session->state, ui.session->empire, vehicle);
}

Picture vehiclePicture(UiContext const& ui, game::Vehicle const& vehicle) {
    PictureSource const source = pictureSource(ui, vehicle);
    if (source.hull == nullptr) return {};
    return ui.textures->vehicleMini(source.set, *source.hull, source.picture, true, 0);
}

Picture vehiclePortrait(UiContext const& ui, game::Vehicle const& vehicle) {
    PictureSource const source = pictureSource(ui, vehicle);
    if (source.hull == nullptr) return {};
    return ui.textures->designPortrait(source.set, *source.hull, source.picture);
}

// The sector type is an index into the rules' table, and that entry's picture number selects the
// icon; an index outside the table gives an empty picture.
Picture objectPicture(UiContext const& ui, game::Object const& object) {
    if (ui.session == nullptr || ui.textures == nullptr || object.sector_type < 0) return {};
    auto const& types = ui.session->rules->sectTypes;
    auto const type = static_cast<std::size_t>(object.sector_type);
    if (type >= types.size()) return {};
    return ui.textures->planetIcon(types[type].pictureNumber, true);
}

std::string objectName(game::GameState const& state, std::int32_t object, game::EmpireId viewer) {
    game::Object const* const found = object < 0 ? nullptr : state.findObject(game::ObjectId{object});
    return found == nullptr ? std::string() : nameOf(state, *found, viewer);
}

std::string locationName(game::GameState const& state, game::Location const& location, game::EmpireId viewer) {
    game::System const* const system = location.system.value < 0 ? nullptr : state.findSystem(location.system);
    if (system == nullptr) return "-";
    for (game::ObjectId const id : system->objects) {
        game::Object const* const object = state.findObject(id);
        // The order of the system's object list decides which name wins when several objects share
        // the sector. A sector holding just a star falls through to the system's name with
        // coordinates, as do ids that no longer resolve.
        if (object == nullptr || object->kind == game::kObjectStar || !(object->sector == location.sector)) continue;
        return nameOf(state, *object, viewer);
    }
    return core::format("{} ({}, {})", system->name, location.sector.x, location.sector.y);
}

std::string orderText(game::GameState const& state, game::Order const& order, game::EmpireId viewer) {
    std::string text(game::orderKindName(order.kind));
    switch (order.kind) {
    case kMoveTo:
        return core::format("{} {}", text, locationName(state, order.location, viewer));
    case kWarpThrough:
    case kColonize:
        // Tested here because objectName() gives an empty string for an unknown object, which
        // would leave a trailing space after the kind's name.
        if (order.object >= 0 && state.findObject(game::ObjectId{order.object}) != nullptr)
            return core::format("{} {}", text, objectName(state, order.object, viewer));
        return text;
    case kAttack:
        if (game::Vehicle const* const target = state.findVehicle(game::VehicleId{order.vehicle}))
            return core::format("{} {}", text, target->name);
        return text;
    case kMoveToWaypoint:
        // The stored number counts from 0 and the shown one from 1, so 0 reads as 1. Widening
        // before the addition keeps the largest 32-bit value from overflowing.
        return core::format("{} {}", text, static_cast<std::int64_t>(order.amount) + 1);
    default:
        return text;
    }
}

std::string designListSummary(game::GameState const& state, game::Vehicle const& vehicle, std::int32_t limit) {
    auto designName = [&](std::int32_t design) {
        game::Design const* const found = designOf(state, design);
        return found == nullptr ? std::string() : found->name;
    };
    if (vehicle.stacks.empty()) {
        std::string name = designName(vehicle.design);
        return vehicle.count >= 2 ? core::format("{} x{}", name, vehicle.count) : name;
    }
    std::size_t const stacks = vehicle.stacks.size();
    // A negative limit becomes 0 before the cast, which would otherwise make it huge and list
    // every stack. With 5 stacks and a limit of 2, two are listed and " and 3 more designs"
    // follows.
    std::size_t const listed = std::min(stacks, static_cast<std::size_t>(std::max(limit, 0)));
    std::string text;
    for (std::size_t i = 0; i < listed; ++i) {
        game::UnitStack const& stack = vehicle.stacks[i];
        text += core::format("{}{} x{}", i == 0 ? "" : ", ", designName(stack.design), stack.count);
    }
    if (stacks > listed) text += core::format(" and {} more designs", stacks - listed);
    return text;
}

ReportTab reportTabs(UiContext& ui, ReportTab current, bool planet, bool cargo, bool* changed) {
    struct Button {
        ReportTab tab;
        char const* name;
    };
    std::array<Button, 4> buttons{{
        {ReportTab::Detail, "Detail"},
        planet ? Button{ReportTab::Facil, "Facil"} : Button{ReportTab::Comps, "Comps"},
        {ReportTab::Cargo, "Cargo"},
        {ReportTab::Ability, "Ability"},
    }};
    ReportTab chosen = current;
    bool first = true;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Skipping leaves the index alone, so Ability keeps ID 3 with or without the Cargo tab.
        if (buttons[i].tab == ReportTab::Cargo && !cargo) continue;
        if (!first) ImGui::SameLine(0, 0);
        first = false;
        ImGui::PushID(static_cast<int>(i));
        // The highlight follows `current`, not `chosen`, so a newly pressed tab is drawn as
        // selected once the caller passes it back in, on a later frame.
        bool const pressed =
            ui.reportTab(static_cast<std::int32_t>(buttons[i].tab), buttons[i].name, buttons[i].tab == current);
        ImGui::PopID();
        if (!pressed) continue;
        chosen = buttons[i].tab;
        // Set to true on a press and never cleared here, so the caller has to start it at false.
        if (changed != nullptr) *changed = true;
    }
    return chosen;
}

}  // namespace vastrel::client::classic
