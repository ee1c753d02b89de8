// "design_figures": the figures of a design the perspective knows, or of a
// trial design of a hull and components for its empire. "abilities": the
// abilities of one vehicle, planet, system, design, component, facility or
// hull, each as written and all of them combined by name.
#include "game/abilities/ability.h"
#include "game/model/design.h"
#include "game/model/vehicle.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/object_in_view.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/value_forms.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

// An entry as a script writes it: indexes as unsigned numbers, so that a
// number past the signed range is refused as "no such component" rather
// than read as another one.
struct TrialEntry {
    std::uint32_t component = 0;
    // -1 stands for no mount, the same value a design's own entries use.
    std::int32_t mount = -1;
};

// Reads one element of the "entries" list. Only the shape is judged here; whether the rules have
// such a component or mount is left to checkEntries.
struct TrialEntryForm {
    bool decode(Value const& value, DecodeContext& context, TrialEntry& entry) const {
        if (!value.isMap()) return context.fail("expected a map");
        MapReader reader(value.map(), context);
        if (!reader.field("component", entry.component, WholeForm{})) return false;
        if (!reader.field("mount", entry.mount, WholeForm{})) return false;
        return reader.finish();
    }
};

using WholeIndex = std::optional<std::uint32_t>;
// Keeps an index that was not named apart from index 0, which is a valid one.
constexpr OptionalForm<WholeForm> kOptionalIndex{};

// The path tells the script which argument is at fault; an empty path blames the argument as a
// whole.
CodecError at(std::string path, std::string message) { return CodecError{std::move(path), std::move(message)}; }

// The problem of the first entry that names no component or mount, under
// its label.
std::optional<CodecError> checkEntries(game::Rules const& rules, std::span<TrialEntry const> entries,
                                       bool labelledAsEntries) {
    // The label follows the list the caller wrote: a bad third item is reported at "components[2]"
    // or at "entries[2].component". Only the first problem is returned.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string const label = fmt::format("{}[{}]", labelledAsEntries ? "entries" : "components", i);
        if (entries[i].component >= rules.components.size())
            return at(labelledAsEntries ? label + ".component" : label, "no such component");
        std::int32_t const mount = entries[i].mount;
        // With five mounts, -1 to 4 pass while -2 and 5 are refused. The test for 0 or more keeps
        // -1 out of the unsigned comparison, where it would look like a huge index.
        if (mount < -1 || (mount >= 0 && static_cast<std::size_t>(mount) >= rules.mounts.size()))
            return at(label + ".mount", "no such mount");
    }
    return std::nullopt;
}

// Parsed abilities as {"entries", "values"}.
Value abilitiesValue(game::Rules const& rules, std::span<game::ParsedAbility const> abilities) {
    // The list keeps the abilities in the order given, duplicates included; the combined values
    // are worked out from the same span.
    Value::List entries;
    entries.reserve(abilities.size());
    for (game::ParsedAbility const& ability : abilities) {
        MapWriter entry(3);
        entry.add("name", abilityName(ability));
        entry.add("value1", ability.value1);
        entry.add("value2", ability.value2);
        entries.push_back(std::move(entry).finish());
    }
    MapWriter result(2);
    result.addValue("entries", Value(std::move(entries)));
    result.addValue("values", aggregateAbilities(rules, abilities));
    return std::move(result).finish();
}

// A vehicle of the design as it would leave the yard: one unit, nowhere,
// every component working.
game::Vehicle newVehicleOf(game::GameState const& state, std::uint32_t design) {
    // Indexes without a check, so the caller must have established that the design exists.
    game::Design const& made = state.designs[design];
    game::Vehicle vehicle;
    vehicle.owner = made.owner;
    vehicle.design = static_cast<std::int32_t>(design);
    vehicle.count = 1;
    vehicle.location = game::Location{game::SystemId::none(), game::Sector{6, 6}};
    // One damage slot per design entry, so the list is as long as the design it belongs to.
    vehicle.component_damage.assign(made.entries.size(), 0);
    return vehicle;
}

}  // namespace

// A known design and a trial one are first brought to the same form, a hull index and a list of
// entries, and then share the checks and the measuring. If a design is named, its own hull and
// entries are used and those in the argument are not.
QueryResult designFiguresQuery(Perspective const& perspective, script::Value const& argument) {
    std::uint32_t design = kNoId;
    WholeIndex hull;
    std::optional<std::vector<TrialEntry>> entries;
    std::optional<std::vector<std::uint32_t>> components;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("design", design, kDesignId) && reader.field("hull", hull, kOptionalIndex) &&
                   reader.field("entries", entries, optionalOf(ListForm<TrialEntryForm>{})) &&
                   reader.field("components", components, optionalOf(ListForm<WholeForm>{}));
        }))
        return QueryResult::failure(*refused);

    game::Rules const& rules = perspective.rules();
    game::GameState const& state = perspective.state();
    game::Empire const* const empire = perspective.ownEmpire();
    game::Design trial;
    // A perspective without an empire of its own measures a trial design that has no owner.
    trial.owner = empire != nullptr ? empire->id : game::EmpireId::none();
    std::vector<TrialEntry> measured;
    std::uint32_t hullIndex = 0;
    bool const named = design != kNoId;
    if (!named) {
        // The hull is required even when components are given, while a hull alone is accepted and
        // measured with no entries.
        if (!hull) return QueryResult::failure(at("hull", "missing: name a design, or a hull and its components"));
        hullIndex = *hull;
        // "entries" wins if both lists are given. "components" is the short form without mounts:
        // [4, 4] becomes two entries of component 4, each with mount -1.
        if (entries) {
            measured = *entries;
        } else if (components) {
            for (std::uint32_t const component : *components) measured.push_back(TrialEntry{component, -1});
        }
    } else {
        // Comes before the design list is indexed, and gives an unknown design and a nonexistent
        // one the same answer.
        if (!perspective.knowsDesign(design)) return QueryResult::failure(at("design", "no such design known"));
        game::Design const& known = state.designs[design];
        trial.owner = known.owner;
        // A negative hull becomes a number near 4294967295 here, so the range check below refuses
        // it.
        hullIndex = static_cast<std::uint32_t>(known.hull);
        for (game::DesignEntry const& entry : known.entries)
            measured.push_back(TrialEntry{static_cast<std::uint32_t>(entry.component), entry.mount});
    }
    // Has to precede the signed cast below, which would make an index such as 3000000000 negative.
    if (hullIndex >= rules.vehicleSizes.size()) return QueryResult::failure(at("hull", "no such hull"));
    // After this, every component and mount passed on to the measuring is one the rules have.
    if (auto problem = checkEntries(rules, measured, entries.has_value())) return QueryResult::failure(*problem);

    trial.hull = static_cast<std::int32_t>(hullIndex);
    trial.entries.reserve(measured.size());
    for (TrialEntry const& entry : measured)
        trial.entries.push_back(game::DesignEntry{static_cast<std::int32_t>(entry.component), entry.mount});
    // A named design is measured in the abstract: its owner's research is
    // not the asker's to read.
    game::DesignStats const stats = game::designStats(rules, named ? nullptr : empire, trial.hull, trial.entries);
    // The design itself goes to the encoder only if its owner exists in this state and the
    // perspective acts for that owner; otherwise the encoder gets null in its place.
    bool const passOn = state.findEmpire(trial.owner) != nullptr && actsFor(perspective, trial.owner);
    return QueryResult::success(
        encodeDesignFigures(rules, state, stats, hullIndex, trial.entries, passOn ? &trial : nullptr));
}

// Reads seven possible subjects, insists on exactly one, and answers from the branch for it. Each
// branch checks its subject before looking anything up, and all of them end in `answer`, so the
// result has the same form for every subject.
QueryResult abilitiesQuery(Perspective const& perspective, script::Value const& argument) {
    game::VehicleId vehicle = game::VehicleId::none();
    std::uint32_t planet = kNoId;
    std::uint32_t system = kNoId;
    std::uint32_t design = kNoId;
    WholeIndex component;
    WholeIndex facility;
    WholeIndex hull;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("vehicle", vehicle, kVehicleId) && reader.field("planet", planet, kObjectId) &&
                   reader.field("system", system, kSystemId) && reader.field("design", design, kDesignId) &&
                   reader.field("component", component, kOptionalIndex) &&
                   reader.field("facility", facility, kOptionalIndex) && reader.field("hull", hull, kOptionalIndex);
        }))
        return QueryResult::failure(*refused);

    // Each test adds 0 or 1: a vehicle together with a hull gives 2 and an empty argument gives 0,
    // and both are refused. The branches below rely on this, as their order would otherwise decide
    // which subject wins.
    int const named = int{vehicle.isSome()} + int{planet != kNoId} + int{system != kNoId} + int{design != kNoId} +
                      int{component.has_value()} + int{facility.has_value()} + int{hull.has_value()};
    if (named != 1)
        return QueryResult::failure(
            at("", "name exactly one of vehicle, planet, system, design, component, facility or hull"));

    game::Rules const& rules = perspective.rules();
    game::GameState const& state = perspective.state();
    // The span is read within the call, so a list returned as a temporary can be passed straight
    // in: it lives until the full expression ends.
    auto answer = [&](std::span<game::ParsedAbility const> abilities) {
        return QueryResult::success(abilitiesValue(rules, abilities));
    };
    if (vehicle.isSome()) {
        // Anything in view may be asked about, whoever owns it.
        game::Vehicle const* const found = state.findVehicle(vehicle);
        if (found == nullptr) return QueryResult::failure(at("vehicle", "no such vehicle in view"));
        return answer(rules.vehicleAbilities(state, *found));
    }
    if (planet != kNoId) {
        game::Object const* const object = objectInView(perspective, planet);
        if (object == nullptr) return QueryResult::failure(at("planet", "no such object in view"));
        // A colonized planet is answered through the rules from its colony; without a colony, only
        // the abilities written on the object itself are parsed.
        if (game::Colony const* colony = state.findColony(game::ObjectId{static_cast<std::int32_t>(planet)}))
            return answer(rules.planetAbilities(state, *colony));
        return answer(game::parseAbilities(object->abilities));
    }
    if (system != kNoId) {
        game::SystemId const id{static_cast<std::int32_t>(system)};
        // The range test comes first, so hasExplored is not asked about an id past the list, and
        // the indexing below stays within it.
        if (system >= state.galaxy.systems.size() || !perspective.hasExplored(id))
            return QueryResult::failure(at("system", "no such system explored"));
        return answer(game::parseAbilities(state.galaxy.systems[system].abilities));
    }
    if (design != kNoId) {
        if (!perspective.knowsDesign(design)) return QueryResult::failure(at("design", "no such design known"));
        // The rules work out abilities for a vehicle, not for a design, so a temporary one is
        // built that never enters the game state.
        return answer(rules.vehicleAbilities(state, newVehicleOf(state, design)));
    }
    if (component) {
        // Components, facilities and hulls are checked only against the rules' lists; what the
        // perspective knows plays no part.
        if (*component >= rules.components.size()) return QueryResult::failure(at("component", "no such component"));
        return answer(rules.abilitiesOfComponent(*component));
    }
    if (facility) {
        if (*facility >= rules.facilities.size()) return QueryResult::failure(at("facility", "no such facility"));
        return answer(rules.abilitiesOfFacility(*facility));
    }
    // `hull` can be read without a test: exactly one subject was named, and the other six have
    // returned by now.
    if (*hull >= rules.vehicleSizes.size()) return QueryResult::failure(at("hull", "no such hull"));
    return answer(rules.abilitiesOfVehicleSize(*hull));
}

}  // namespace vastrel::sdk
