// Writing an empire file. toml++ keeps each table's keys in byte order and
// prints plain values before sub-tables and arrays of tables, so the text
// does not depend on the order the keys are inserted in here.
#include "client/classic/new_game/empire_file.h"

#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/empire_file_settings.h"
#include "game/rules/rules.h"

#include <toml++/toml.h>

#include <sstream>
#include <type_traits>

namespace vastrel::client::classic {
namespace {

// The default flags but for literal and multi-line strings: in those forms
// the library writes a text holding ''' and a text that is one line end in
// ways that read back wrongly or not at all. Every text is a basic string.
constexpr toml::format_flags kFileFormat =
    toml::toml_formatter::default_flags & ~(toml::format_flags::allow_literal_strings | toml::format_flags::allow_multi_line_strings);

// The name of the record at the index (a mount's long name); empty outside
// the list.
template <typename Record>
std::string nameAt(std::vector<Record> const& records, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return {};
    Record const& record = records[static_cast<std::size_t>(index)];
    if constexpr (std::is_same_v<Record, game::Mount>) {
        return record.longName;
    } else {
        return record.name;
    }
}

template <typename Record>
bool inside(std::vector<Record> const& records, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < records.size();
}

toml::array texts(std::vector<std::string> const& list) {
    toml::array array;
    for (std::string const& text : list) array.push_back(text);
    return array;
}

toml::table raceTable(game::Rules const& rules, game::Race const& race) {
    toml::table table;
    table.insert("name", race.name);
    table.insert("style", race.style);
    table.insert("native_surface", race.native_surface);
    table.insert("atmosphere", race.atmosphere);
    table.insert("culture", nameAt(rules.cultures, race.culture));
    table.insert("happiness", nameAt(rules.happinessModels, race.happiness_model));
    table.insert("demeanor", race.demeanor);
    table.insert("design_name_file", race.design_name_file);
    table.insert("biology", race.biology);
    table.insert("society", race.society);
    table.insert("history", race.history);
    toml::array traits;
    for (std::int32_t const trait : race.traits) {
        if (inside(rules.racialTraits, trait)) traits.push_back(nameAt(rules.racialTraits, trait));
    }
    table.insert("traits", std::move(traits));
    toml::table characteristics;
    for (int i = 0; i < game::kCharacteristicCount; ++i) {
        auto const which = static_cast<game::Characteristic>(i);
        characteristics.insert(game::characteristicName(which), std::int64_t{race.characteristic(which)});
    }
    table.insert("characteristics", std::move(characteristics));
    return table;
}

toml::table strategyTable(game::Strategy const& strategy) {
    toml::table table;
    table.insert("name", strategy.name);
    toml::array settings;
    for (game::StrategySetting const& setting : strategy.settings) {
        toml::array pair;
        pair.push_back(setting.name);
        pair.push_back(setting.value);
        settings.push_back(std::move(pair));
    }
    table.insert("settings", std::move(settings));
    return table;
}

toml::table designTable(game::Rules const& rules, game::Design const& design) {
    toml::table table;
    table.insert("name", design.name);
    table.insert("type", design.design_type);
    table.insert("hull", nameAt(rules.vehicleSizes, design.hull));
    table.insert("strategy", std::int64_t{design.strategy});
    table.insert("created", std::int64_t{design.created_turn});
    toml::array components;
    toml::array mounts;
    bool anyMount = false;
    for (game::DesignEntry const& entry : design.entries) {
        if (!inside(rules.components, entry.component)) continue;
        components.push_back(nameAt(rules.components, entry.component));
        bool const mounted = inside(rules.mounts, entry.mount);
        anyMount = anyMount || mounted;
        mounts.push_back(mounted ? nameAt(rules.mounts, entry.mount) : std::string());
    }
    table.insert("components", std::move(components));
    if (anyMount) table.insert("mounts", std::move(mounts));
    return table;
}

}  // namespace

std::string empireFileText(game::Rules const& rules, game::EmpireSetup const& setup) {
    toml::table root;
    root.insert("format", kEmpireFileFormat);
    root.insert("name", setup.name);
    root.insert("empire_type", setup.empireType);
    root.insert("leader_title", setup.leaderTitle);
    root.insert("leader_name", setup.leaderName);
    root.insert("computer", setup.kind != game::kEmpireHuman);
    root.insert("preset", setup.preset);
    root.insert("preset_tier", std::int64_t{setup.presetTier});
    root.insert("color", std::int64_t{setup.color});
    // A file is made to be passed around; a check of the password, even a
    // slow one, would let whoever holds the file guess at it.
    root.insert("password_hash", std::string());
    root.insert("email", setup.email);
    root.insert("minister_style", setup.ministerStyle);
    root.insert("use_race_minister_style", setup.useRaceMinisterStyle);
    root.insert("experience", std::int64_t{setup.experience});
    root.insert("race", raceTable(rules, raceOfEmpire(rules, setup)));
    if (!setup.designTypes.empty()) root.insert("design_types", texts(setup.designTypes));
    if (!setup.colonyTypes.empty()) root.insert("colony_types", texts(setup.colonyTypes));
    if (!setup.repairPriorities.empty()) root.insert("repair_priorities", texts(setup.repairPriorities));
    if (setup.settings) root.insert("settings", empireSettingsTable(*setup.settings));
    if (!setup.strategies.empty()) {
        toml::array strategies;
        for (game::Strategy const& strategy : setup.strategies) strategies.push_back(strategyTable(strategy));
        root.insert("strategy", std::move(strategies));
    }
    toml::array designs;
    for (game::Design const& design : setup.designs) {
        if (inside(rules.vehicleSizes, design.hull)) designs.push_back(designTable(rules, design));
    }
    if (!designs.empty()) root.insert("design", std::move(designs));

    std::ostringstream text;
    text << kEmpireFileHeader << '\n' << toml::toml_formatter(root, kFileFormat) << '\n';
    return std::move(text).str();
}

}  // namespace vastrel::client::classic
