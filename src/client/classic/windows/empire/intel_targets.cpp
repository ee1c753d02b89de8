/*
 * Decides what an intelligence project can be aimed at and builds the rows for choosing it. A
 * project's type name is mapped to a target kind, and that kind steers both the picker rows and
 * the label shown for a queued entry. Choosing takes up to two steps: targetChoices with step 0
 * gives rows that fill in the empire, and the chosen row's entry, passed back as pending with step
 * 1, gives rows for the finer target. Rows hold complete copies of the order, so picking one needs
 * no further lookup. In the finer target fields a negative value means any.
 */
#include "client/classic/windows/empire/intel_targets.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/met_empires.h"
#include "client/classic/session/classic_session.h"
#include "game/diplomacy/effect_kinds.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

struct KindOfType {
    std::string_view type;
    IntelTargetKind kind;
};

// Types not listed act on an empire alone.
constexpr std::array kTypedKinds{
    KindOfType{"Intelligence Defense", IntelTargetKind::None},
    KindOfType{"Planet - Conditions Change", IntelTargetKind::Planet},
    KindOfType{"Planet - Value Change", IntelTargetKind::Planet},
    KindOfType{"Planet - Population Change", IntelTargetKind::Planet},
    KindOfType{"Planet - Population Anger Change", IntelTargetKind::Planet},
    KindOfType{"Planet - Population Riot", IntelTargetKind::Planet},
    KindOfType{"Planet - Population Rebel", IntelTargetKind::Planet},
    KindOfType{"Planet - Cargo Damage", IntelTargetKind::Planet},
    KindOfType{"Planet - Facility Damage", IntelTargetKind::Planet},
    KindOfType{"Planet - Info", IntelTargetKind::Planet},
    KindOfType{"Ship - Damage", IntelTargetKind::Ship},
    KindOfType{"Ship - Lose Movement", IntelTargetKind::Ship},
    KindOfType{"Ship - Lose Supply", IntelTargetKind::Ship},
    KindOfType{"Ship - Rebel", IntelTargetKind::Ship},
    KindOfType{"Ship - Experience Change", IntelTargetKind::Ship},
    KindOfType{"Ship - Cargo Damage", IntelTargetKind::Ship},
    KindOfType{"Ship - Orders Change", IntelTargetKind::Ship},
    KindOfType{"Research - Steal", IntelTargetKind::Technology},
    KindOfType{"Politics - Disrupt Trade", IntelTargetKind::ThirdEmpire},
    KindOfType{"Politics - Intercept Messages", IntelTargetKind::ThirdEmpire},
    KindOfType{"Politics - Fake Messages", IntelTargetKind::ThirdEmpire},
    KindOfType{"Politics - Prevent Messages", IntelTargetKind::ThirdEmpire},
    KindOfType{"Politics - Treaty Info", IntelTargetKind::ThirdEmpire},
};

// Folds only A to Z, so the order does not depend on the locale and bytes outside ASCII stay as
// they are.
char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares without building lowered copies. "sol" and "Sol" come out equivalent, neither before
// the other, and "Sol" goes before "Sol II" because it ends first.
bool labelBefore(std::string const& a, std::string const& b) noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowered(x) < lowered(y); });
}

// The sign is tested before the cast, since -1 would turn into index 4294967295.
game::IntelProject const* projectOf(game::Rules const& rules, std::int32_t project) noexcept {
    return project < 0 ? nullptr : rules.intelProject(static_cast<std::uint32_t>(project));
}

}  // namespace

std::string_view targetKindTag(IntelTargetKind kind) noexcept {
    switch (kind) {
    case IntelTargetKind::None: return "none";
    case IntelTargetKind::Empire: return "empire";
    case IntelTargetKind::Planet: return "planet";
    case IntelTargetKind::Ship: return "ship";
    case IntelTargetKind::Technology: return "technology";
    case IntelTargetKind::ThirdEmpire: return "third-empire";
    }
    // Reached only by a value outside the enumerators; with no default case a compiler can warn
    // when a new kind is not handled.
    return "";
}

std::string_view targetKindDescription(IntelTargetKind kind) noexcept {
    switch (kind) {
    case IntelTargetKind::None: return "None (defense)";
    case IntelTargetKind::Empire: return "An empire";
    case IntelTargetKind::Planet: return "A planet of an empire";
    case IntelTargetKind::Ship: return "A ship of an empire";
    case IntelTargetKind::Technology: return "A technology area";
    case IntelTargetKind::ThirdEmpire: return "An empire and a third empire";
    }
    return "";
}

// Goes from the type text to an effect id and back to that id's name, then scans kTypedKinds for
// it. Both an unknown type and a known one without a row give Empire.
IntelTargetKind intelTargetKind(game::IntelProject const& project) {
    std::optional<game::EffectKind> const effect = game::eventEffectId(project.type);
    if (!effect) return IntelTargetKind::Empire;
    // The data set's spelling of the type, so the table reads it the same way.
    std::string_view const name = game::eventEffectName(*effect);
    for (KindOfType const& row : kTypedKinds) {
        if (row.type == name) return row.kind;
    }
    return IntelTargetKind::Empire;
}

std::vector<std::uint32_t> availableIntelProjects(game::Rules const& rules, game::Empire const& empire) {
    std::vector<std::uint32_t> projects;
    for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
        if (rules.meetsRequirements(empire, rules.intelProjects[i].requirements)) {
            // The position in rules.intelProjects is the project number that orders carry, so it
            // is kept instead of a pointer.
            projects.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return projects;
}

void sortTargetRows(std::vector<TargetRow>& rows) {
    // Stable, so two ships with one name keep the order in which they were gathered and do not
    // swap between frames.
    std::stable_sort(rows.begin(), rows.end(),
                     [](TargetRow const& a, TargetRow const& b) { return labelBefore(a.label, b.label); });
}

TargetChoices targetChoices(game::Rules const& rules, game::GameState const& state, std::int32_t viewer,
                            game::IntelProjectOrder const& pending, int step) {
    // This is also the answer when the project or the viewer is unknown: no rows, and done set, so
    // no second list is announced.
    TargetChoices choices{"Select Empire", {}, true};
    game::IntelProject const* project = projectOf(rules, pending.project);
    game::Empire const* viewing = state.findEmpire(game::EmpireId{viewer});
    if (project == nullptr || viewing == nullptr) return choices;
    IntelTargetKind const kind = intelTargetKind(*project);
    std::vector<game::EmpireId> const contacts = empiresInContact(state, game::EmpireId{viewer});

    // One row per empire in contact, each a copy of pending in which set has written that empire's
    // id; the caller picks the field, so the same code serves the target and the third empire.
    auto empireRows = [&](auto set, game::EmpireId skipped) {
        std::vector<TargetRow> rows;
        for (game::EmpireId const id : contacts) {
            game::Empire const* empire = state.findEmpire(id);
            if (empire == nullptr || id == skipped) continue;
            game::IntelProjectOrder entry = pending;
            set(entry, id.value);
            rows.push_back({empire->name, entry});
        }
        sortTargetRows(rows);
        return rows;
    };
    // Sorts the real targets first and puts the any row in front afterwards, so it leads whatever
    // its label. With rows Vega and altair the list reads any, altair, Vega.
    auto withAny = [&](std::string title, std::string any, auto clear, std::vector<TargetRow> rows) {
        choices.title = std::move(title);
        game::IntelProjectOrder entry = pending;
        clear(entry);
        sortTargetRows(rows);
        choices.rows.push_back({std::move(any), entry});
        choices.rows.insert(choices.rows.end(), rows.begin(), rows.end());
    };

    if (step == 0) {
        choices.rows = empireRows([](game::IntelProjectOrder& e, std::int32_t v) { e.target_empire = v; },
                                  game::EmpireId{});
        // Defense and empire projects need nothing after the empire; the other kinds need step 1.
        choices.done = kind == IntelTargetKind::Empire || kind == IntelTargetKind::None;
        return choices;
    }
    game::EmpireId const target{pending.target_empire};
    std::vector<TargetRow> rows;
    switch (kind) {
    case IntelTargetKind::Planet:
        for (std::optional<game::Colony> const& colony : state.colonies) {
            if (!colony || colony->owner != target) continue;
            game::Object const* object = state.findObject(colony->planet);
            // A planet is listed only if the viewer has explored its system and also detects the
            // planet, so the list does not reveal colonies the viewer has not found.
            if (object == nullptr || !viewing->knowledge.hasExplored(object->system)) continue;
            if (!rules.detectsPlanet(state, game::EmpireId{viewer}, colony->planet)) continue;
            game::IntelProjectOrder entry = pending;
            entry.target_planet = colony->planet.value;
            rows.push_back({object->name, entry});
        }
        withAny("Select Planet", "Any Planet", [](game::IntelProjectOrder& e) { e.target_planet = -1; },
                std::move(rows));
        break;
    case IntelTargetKind::Ship:
        for (std::int32_t const id : viewing->knowledge.seen_vehicles) {
            // The viewer's knowledge holds ids, not vehicles, so an id may no longer lead to one;
            // the owner is checked against the present state.
            game::Vehicle const* vehicle = state.findVehicle(game::VehicleId{id});
            if (vehicle == nullptr || vehicle->owner != target) continue;
            game::IntelProjectOrder entry = pending;
            entry.target_vehicle = id;
            rows.push_back({vehicle->name, entry});
        }
        withAny("Select Ship", "Any Ship", [](game::IntelProjectOrder& e) { e.target_vehicle = -1; },
                std::move(rows));
        break;
    case IntelTargetKind::Technology:
        // The areas come from what the viewer can research, not the target empire.
        for (std::uint32_t const area : rules.researchableAreas(state, *viewing)) {
            game::TechArea const* tech = rules.techArea(area);
            if (tech == nullptr) continue;
            game::IntelProjectOrder entry = pending;
            entry.target_tech = static_cast<std::int32_t>(area);
            rows.push_back({tech->name, entry});
        }
        withAny("Select Technology", "Any Technology", [](game::IntelProjectOrder& e) { e.target_tech = -1; },
                std::move(rows));
        break;
    case IntelTargetKind::ThirdEmpire:
        // The target empire is skipped, so it cannot also be the third one. These rows arrive
        // sorted and the stable sort in withAny leaves them alone.
        withAny("Select Empire", "Any Empire", [](game::IntelProjectOrder& e) { e.third_empire = -1; },
                empireRows([](game::IntelProjectOrder& e, std::int32_t v) { e.third_empire = v; }, target));
        break;
    // No second list exists for these kinds, so a step 1 call gives the default title, no rows and
    // done set.
    case IntelTargetKind::None:
    case IntelTargetKind::Empire:
        break;
    }
    return choices;
}

// Reads only the field that belongs to the project's kind. Negative gives the any text, an id that
// no longer resolves gives an unknown text, and an unknown project or a kind without a second
// target gives an empty string.
std::string targetLabel(game::Rules const& rules, game::GameState const& state,
                        game::IntelProjectOrder const& entry) {
    game::IntelProject const* project = projectOf(rules, entry.project);
    if (project == nullptr) return {};
    switch (intelTargetKind(*project)) {
    case IntelTargetKind::Planet: {
        if (entry.target_planet < 0) return "Any Planet";
        game::Object const* object = state.findObject(game::ObjectId{entry.target_planet});
        return object != nullptr ? object->name : "Unknown Planet";
    }
    case IntelTargetKind::Ship: {
        if (entry.target_vehicle < 0) return "Any Ship";
        game::Vehicle const* vehicle = state.findVehicle(game::VehicleId{entry.target_vehicle});
        return vehicle != nullptr ? vehicle->name : "Unknown Ship";
    }
    case IntelTargetKind::Technology: {
        if (entry.target_tech < 0) return "Any Technology";
        game::TechArea const* tech = rules.techArea(static_cast<std::uint32_t>(entry.target_tech));
        return tech != nullptr ? tech->name : "Unknown Technology";
    }
    case IntelTargetKind::ThirdEmpire: {
        if (entry.third_empire < 0) return "Any Empire";
        game::Empire const* empire = state.findEmpire(game::EmpireId{entry.third_empire});
        return empire != nullptr ? empire->name : "Unknown Empire";
    }
    case IntelTargetKind::None:
    case IntelTargetKind::Empire:
        break;
    }
    return {};
}

std::string intelProjectLabel(game::Rules const& rules, game::GameState const& state,
                              game::IntelProjectOrder const& entry) {
    game::IntelProject const* project = projectOf(rules, entry.project);
    std::string label = project != nullptr ? project->name : std::string();
    // A negative empire, or one the state does not hold, adds nothing, so the label is then the
    // project name alone; an unknown project leaves that part empty.
    if (entry.target_empire >= 0) {
        if (game::Empire const* empire = state.findEmpire(game::EmpireId{entry.target_empire})) {
            label += " vs ";
            label += empire->name;
        }
    }
    return label;
}

std::string intelProjectLabel(UiContext const& ui, game::IntelProjectOrder const& entry) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return {};
    return intelProjectLabel(*ui.session->rules, ui.session->state, entry);
}

}  // namespace vastrel::client::classic
