// Reading an empire file, in a fixed order so that its warnings come in the
// order a player reads the file: the empire, its race, its settings, then
// its lists, strategies and designs.
#include "client/classic/new_game/empire_file.h"

#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/empire_file_settings.h"
#include "client/classic/new_game/empire_file_values.h"
#include "client/classic/new_game/race_environment.h"
#include "client/classic/new_game/race_points.h"
#include "client/classic/new_game/race_traits.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/toml_text.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"
#include "game/commands/checks/clean_name.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <toml++/toml.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace vastrel::client::classic {
namespace {

using Warnings = std::vector<std::string>;

// Held as 64-bit values because the file's whole numbers are read as such; as upper bounds they
// keep a number within what the 32-bit field can hold.
constexpr std::int64_t kMostInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMostUint32 = std::numeric_limits<std::uint32_t>::max();

constexpr std::string_view kNotAnEmpireFile = "Not a Vastrel empire file, or one from a newer version.";

// The place of the data set's first record of that name; a mount goes by
// its long name.
template <typename Record>
std::optional<std::int32_t> firstNamed(std::vector<Record> const& records, std::string_view name) {
    // The scan runs from the front, so when two records share a name the lower index is taken each
    // time.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if constexpr (std::is_same_v<Record, game::Mount>) {
            if (datafile::sameName(records[i].longName, name)) return static_cast<std::int32_t>(i);
        } else {
            if (datafile::sameName(records[i].name, name)) return static_cast<std::int32_t>(i);
        }
    }
    return std::nullopt;
}

// Assigns only when the key holds a text, so the field keeps whatever the caller put there before.
// readRace relies on this for its fallbacks.
void readText(toml::table const& table, std::string_view key, std::string& field) {
    if (std::optional<std::string> read = fileText(table.get(key))) field = std::move(*read);
}

// A missing key, or one that is no array, gives an empty list. Elements that are no text are
// skipped without a warning, so later ones move up.
std::vector<std::string> readTexts(toml::table const& table, std::string_view key) {
    std::vector<std::string> list;
    if (toml::array const* const array = table.get_as<toml::array>(key)) {
        for (toml::node const& element : *array) {
            if (std::optional<std::string> text = fileText(&element)) list.push_back(std::move(*text));
        }
    }
    return list;
}

// Reads the plain fields of the root table. Name, preset and tier are taken as written here;
// parseEmpireFile checks the name and preset afterwards, and empireFromEdit caps the tier.
void readEmpire(toml::table const& root, game::EmpireSetup& setup, Warnings& warnings) {
    readText(root, "name", setup.name);
    readText(root, "empire_type", setup.empireType);
    readText(root, "leader_title", setup.leaderTitle);
    readText(root, "leader_name", setup.leaderName);
    setup.kind = fileSwitch(root.get("computer")).value_or(false) ? game::kEmpireComputer : game::kEmpireHuman;
    readText(root, "preset", setup.preset);
    setup.presetTier = static_cast<std::uint32_t>(fileWholeNumberIn(root.get("preset_tier"), 0, kMostUint32, 0));
    // Keeps the low 24 bits, so a number of any size or sign gives a colour in range: 0x1FF8040
    // becomes 0xFF8040 and -1 becomes 0xFFFFFF.
    setup.color = static_cast<std::uint32_t>(fileWholeNumber(root.get("color")).value_or(0) & 0xFFFFFF);
    // Older files carried a check of the password; it is never taken, so a
    // file passed around cannot carry a password into a game.
    if (!fileTextOrEmpty(root.get("password_hash")).empty()) {
        warnings.emplace_back("The empire file's password is not used; set it again in Empire Setup.");
    }
    // The address goes through the same cleaning as a name before it is stored.
    setup.email = game::cleanName(fileTextOrEmpty(root.get("email")));
    setup.useRaceMinisterStyle = fileSwitch(root.get("use_race_minister_style")).value_or(false);
    setup.experience = static_cast<std::int32_t>(fileWholeNumberIn(root.get("experience"), 0, game::kMaxRaceExperience, 0));
}

void readMinisterStyle(game::Rules const& rules, toml::table const& root, game::EmpireSetup& setup, Warnings& warnings) {
    std::string const style = fileTextOrEmpty(root.get("minister_style"));
    // No style named is no problem: the setup keeps its empty style and the installed ones are not
    // listed.
    if (style.empty()) return;
    std::vector<std::string> const installed = game::ai::installedMinisterStyles(rules);
    auto const found =
        std::find_if(installed.begin(), installed.end(), [&](std::string const& name) { return datafile::sameName(name, style); });
    if (found != installed.end()) {
        // Stores the installed spelling rather than the file's, which may differ under the name
        // rule.
        setup.ministerStyle = *found;
    } else {
        warnings.push_back(core::format("The minister style {} is not installed; the race's own is used.", style));
    }
}

// Goes by the keys the file has, so a characteristic it leaves out keeps the default race's value.
void readCharacteristics(game::Rules const& rules, toml::table const& table, game::Race& race, Warnings& warnings) {
    for (auto const& [key, value] : table) {
        std::optional<game::Characteristic> const which = game::parseCharacteristic(key.str());
        if (!which) {
            warnings.push_back(core::format("Unknown characteristic {} ignored.", key.str()));
            continue;
        }
        // A value that is no whole number counts as average and is then held to the same range as
        // the others.
        std::int64_t const read = fileWholeNumber(&value).value_or(game::kAverageCharacteristic);
        game::CharacteristicRange const range = characteristicLimits(rules, *which);
        // The clamp runs on the 64-bit value before it is narrowed, so a huge number ends at the
        // limit instead of wrapping. With limits 50 to 150, a 200 is kept as 150 and the warning
        // shows both.
        std::int64_t const kept = std::clamp<std::int64_t>(read, range.minimum, range.maximum);
        if (kept != read) {
            warnings.push_back(
                core::format("{} {}% is outside {}..{}%; set to {}%.", key.str(), read, range.minimum, range.maximum, kept));
        }
        race.characteristics[static_cast<std::size_t>(*which)] = static_cast<std::int32_t>(kept);
    }
}

// A trait may need one listed after it, so the list is offered again while
// it lets a trait in; whatever is still left out is named with the reason
// the checks give for it at the end.
void readTraits(game::Rules const& rules, toml::array const& names, game::Race& race, Warnings& warnings) {
    // Holds the file's order, repeats included; the loops below skip a trait the race already has.
    std::vector<std::int32_t> candidates;
    for (toml::node const& element : names) {
        std::string const name = fileTextOrEmpty(&element);
        if (std::optional<std::int32_t> const trait = firstNamed(rules.racialTraits, name)) {
            candidates.push_back(*trait);
        } else {
            warnings.push_back(core::format("Trait {} is not in this data set; dropped.", name));
        }
    }
    // If A needs B and the file lists A, B, the first pass refuses A and adds B, the second adds
    // A, and the third adds nothing and ends the loop. Each further pass needs a trait newly
    // added, so the loop must end.
    for (bool added = true; added;) {
        added = false;
        for (std::int32_t const trait : candidates) {
            // checkTraitAddition returns a reason when the trait may not be added, so a value here
            // means refused. No warning is given yet, since a later pass may still let the trait
            // in.
            if (hasTrait(race, trait) || checkTraitAddition(rules, race, trait)) continue;
            race.traits.push_back(trait);
            added = true;
        }
    }
    // Remembers which dropped traits have been reported, so one listed twice gets a single
    // warning.
    std::vector<std::int32_t> named;
    for (std::int32_t const trait : candidates) {
        if (hasTrait(race, trait) || std::find(named.begin(), named.end(), trait) != named.end()) continue;
        named.push_back(trait);
        // Asked again on the finished race: a reason from an earlier pass could name an obstacle
        // that has since gone.
        std::string const reason = checkTraitAddition(rules, race, trait).value_or(std::string());
        warnings.push_back(core::format("Trait {} dropped: {}.", rules.racialTraits[static_cast<std::size_t>(trait)].name, reason));
    }
}

// A home planet type or atmosphere the data set offers no race is replaced by
// the race's default, as an unknown trait is dropped: a planet that exists
// nowhere would be the homeworld, shown and played as if it did. The
// default itself is every race's until chosen, so it is always taken.
void keepKnownEnvironment(std::vector<std::string> const& offered, std::string_view what, std::string& field,
                          std::string_view fallback, Warnings& warnings) {
    auto const known = std::find_if(offered.begin(), offered.end(),
                                    [&](std::string const& name) { return datafile::sameName(name, field); });
    // A known value keeps the file's spelling; sameRace compares surface and atmosphere under the
    // name rule, so a preset is still recognised.
    if (known != offered.end() || datafile::sameName(field, fallback)) return;
    // The warning must be built before the next line overwrites the field, since it quotes the
    // value being replaced.
    warnings.push_back(core::format("The {} {} is not in this data set; {} is used.", what, field, fallback));
    field = std::string(fallback);
}

// Builds the race from defaults, the empire's name and preset, and then the file. It needs a setup
// already filled by readEmpire, and leaves it to the caller to compare the result with the
// preset's tiers.
game::Race readRace(game::Rules const& rules, toml::table const& table, game::EmpireSetup const& setup, Warnings& warnings) {
    game::Race race;
    // Set before the reads, so a race table without a name or style takes the empire's name and
    // its preset.
    race.name = setup.name;
    race.style = setup.preset;
    readText(table, "name", race.name);
    readText(table, "style", race.style);
    readText(table, "native_surface", race.native_surface);
    readText(table, "atmosphere", race.atmosphere);
    readText(table, "demeanor", race.demeanor);
    readText(table, "design_name_file", race.design_name_file);
    readText(table, "biology", race.biology);
    readText(table, "society", race.society);
    readText(table, "history", race.history);

    // Only what the file says is checked: a race it leaves as the default
    // is the default in every data set.
    game::Race const defaults;
    // A key present with a value of the wrong type leaves the default in the field, which
    // keepKnownEnvironment accepts without a warning.
    if (table.contains("native_surface")) {
        keepKnownEnvironment(planetTypeChoices(rules), "home planet type", race.native_surface,
                             defaults.native_surface, warnings);
    }
    if (table.contains("atmosphere"))
        keepKnownEnvironment(atmosphereChoices(rules), "atmosphere", race.atmosphere, defaults.atmosphere, warnings);
    // The preset's own style was warned about with the preset.
    if (!race.style.empty() && !datafile::sameName(race.style, setup.preset) &&
        rules.findRacePreset(race.style) == nullptr) {
        // The message ends in "generic art is used" without a preset and in the preset's name with
        // "'s is used" with one, matching the style set on the next line.
        warnings.push_back(core::format("The race picture style {} is not installed; {} used.", race.style,
                                        setup.preset.empty() ? std::string("generic art is") : setup.preset + "'s is"));
        race.style = setup.preset;
    }

    std::string const culture = fileTextOrEmpty(table.get("culture"));
    // An unknown culture is warned about and a missing one is not; in both cases race.culture
    // keeps the value a default race has.
    if (std::optional<std::int32_t> const found = firstNamed(rules.cultures, culture)) {
        race.culture = *found;
    } else if (!culture.empty()) {
        std::string const first = rules.cultures.empty() ? std::string("none") : rules.cultures.front().name;
        warnings.push_back(core::format("Culture {} is not in this data set; using {}.", culture, first));
    }
    std::string const happiness = fileTextOrEmpty(table.get("happiness"));
    if (std::optional<std::int32_t> const found = firstNamed(rules.happinessModels, happiness)) {
        race.happiness_model = *found;
    } else if (!happiness.empty()) {
        // As with the culture, the race keeps its default happiness type.
        warnings.push_back(core::format("Happiness type {} is not in this data set.", happiness));
    }
    if (toml::table const* const characteristics = table.get_as<toml::table>("characteristics")) {
        readCharacteristics(rules, *characteristics, race, warnings);
    }
    // Traits come last because their check is given the race: by now its culture, happiness type
    // and characteristics are in place.
    if (toml::array const* const traits = table.get_as<toml::array>("traits")) readTraits(rules, *traits, race, warnings);
    return race;
}

// Settings are taken as pairs of texts without a check against the data set, so no warning comes
// from here.
game::Strategy readStrategy(toml::table const& table) {
    game::Strategy strategy;
    readText(table, "name", strategy.name);
    if (toml::array const* const settings = table.get_as<toml::array>("settings")) {
        for (toml::node const& element : *settings) {
            toml::array const* const pair = element.as_array();
            // The null test must come first, as the size is read through the pointer. An entry
            // that is no pair is skipped; a pair with a part that is no text keeps that part as an
            // empty text.
            if (pair == nullptr || pair->size() != 2) continue;
            strategy.settings.push_back({fileTextOrEmpty(pair->get(0)), fileTextOrEmpty(pair->get(1))});
        }
    }
    return strategy;
}

// The design, or what it names that the data set lacks.
std::variant<std::string, game::Design> readDesign(game::Rules const& rules, toml::table const& table) {
    game::Design design;
    // A design in a setup belongs to no empire of a game yet.
    design.owner = game::EmpireId::none();
    readText(table, "name", design.name);
    readText(table, "type", design.design_type);
    design.strategy = static_cast<std::int32_t>(fileWholeNumberIn(table.get("strategy"), 0, kMostInt32, 0));
    design.created_turn = static_cast<std::int32_t>(fileWholeNumberIn(table.get("created"), 0, kMostInt32, 0));
    std::string const hull = fileTextOrEmpty(table.get("hull"));
    std::optional<std::int32_t> const hullIndex = firstNamed(rules.vehicleSizes, hull);
    // The text returned is a fragment that readDesigns puts at the end of its warning.
    if (!hullIndex) return core::format("the hull {}", hull);
    design.hull = *hullIndex;
    toml::array const* const components = table.get_as<toml::array>("components");
    toml::array const* const mounts = table.get_as<toml::array>("mounts");
    // Without a components array the loop does not run and the design is a bare hull.
    for (std::size_t i = 0; components != nullptr && i < components->size(); ++i) {
        std::string const component = fileTextOrEmpty(components->get(i));
        std::optional<std::int32_t> const componentIndex = firstNamed(rules.components, component);
        // One unknown component or mount gives up the whole design, so a design that is kept has
        // each part the file lists.
        if (!componentIndex) return core::format("the component {}", component);
        game::DesignEntry entry{*componentIndex, -1};
        // Mounts are matched to components by position, an empty text meaning none. Past the end
        // of the mounts list toml++ gives null, which reads as empty: three components with two
        // mounts leave the third at -1.
        std::string const mount = mounts != nullptr ? fileTextOrEmpty(mounts->get(i)) : std::string();
        if (!mount.empty()) {
            std::optional<std::int32_t> const mountIndex = firstNamed(rules.mounts, mount);
            if (!mountIndex) return core::format("the mount {}", mount);
            entry.mount = *mountIndex;
        }
        design.entries.push_back(entry);
    }
    return design;
}

// Keeps the designs that can be built from this data set's records, in file order. Entries that
// are no table or have no name are passed over silently; one naming an unknown record gets a
// warning.
void readDesigns(game::Rules const& rules, toml::array const& designs, game::EmpireSetup& setup, Warnings& warnings) {
    for (toml::node const& element : designs) {
        toml::table const* const table = element.as_table();
        if (table == nullptr) continue;
        // A design needs its name: nothing else in a game tells two apart.
        std::string const name = fileTextOrEmpty(table->get("name"));
        if (name.empty()) continue;
        std::variant<std::string, game::Design> read = readDesign(rules, *table);
        // get_if gives null when the variant holds a design, which makes the std::get below
        // certain to succeed.
        if (std::string const* missing = std::get_if<std::string>(&read)) {
            warnings.push_back(core::format("Design {} left out: this data set has no {}.", name, *missing));
        } else {
            setup.designs.push_back(std::move(std::get<game::Design>(read)));
        }
    }
}

// Names are drawn in every list and label of a game, and sent with the
// empire to every player; one longer than a name may be is no empire's.
std::optional<std::string> overlongName(game::EmpireSetup const& setup, toml::table const* race) {
    // The race name is read here on its own because this check runs before readRace. Without a
    // race table it stays empty and passes.
    std::string raceName;
    if (race != nullptr) readText(*race, "name", raceName);
    std::pair<std::string_view, std::string const*> const names[] = {{"empire name", &setup.name},
                                                                    {"empire type", &setup.empireType},
                                                                    {"leader title", &setup.leaderTitle},
                                                                    {"leader name", &setup.leaderName},
                                                                    {"race name", &raceName}};
    for (auto const& [what, name] : names) {
        // Counts bytes, not characters: a letter such as é takes two in UTF-8. The message gives
        // the length and leaves out the name itself.
        if (name->size() > game::kCleanNameMaxBytes) {
            return core::format("The empire file's {} is {} bytes long; a name holds at most {}.", what, name->size(),
                                game::kCleanNameMaxBytes);
        }
    }
    return std::nullopt;
}

// Shared by the text check and the TOML parser, so both kinds of refusal read the same and name a
// line.
std::string parseProblem(std::size_t line, std::string_view description) {
    return core::format("Not a valid empire file (line {}): {}", line, description);
}

}  // namespace

// Each return of a plain text is a refusal, and the warnings met so far go with the local result.
// The order of steps is also the order of the warnings, so moving a step moves its messages.
std::variant<std::string, LoadedEmpire> parseEmpireFile(game::Rules const& rules, std::string_view text) {
    // Looks at the raw text before the parser is given it.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        return parseProblem(problem->line, problem->message);
    }
    // Declared outside the try block so that the parsed table is still there for the reading
    // below.
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (toml::parse_error const& failure) {
        // The library's description may quote the text it stopped at.
        return parseProblem(failure.source().begin.line, core::escapeControlCharacters(failure.description()));
    }
    // Decided before any other key is read, so a file of an unknown layout is not half understood.
    // With the current format 4, the numbers 1 to 4 pass, while 0, 5 and a missing number are
    // refused.
    std::optional<std::int64_t> const format = fileWholeNumber(root.get("format"));
    if (!format || *format < 1 || *format > kEmpireFileFormat) return std::string(kNotAnEmpireFile);

    LoadedEmpire loaded;
    Warnings& warnings = loaded.warnings;
    // The empire is read into an edit pair first, because its race has to be compared with the
    // preset's tiers before the setup is final.
    EmpireEdit edit;
    readEmpire(root, edit.setup, warnings);
    // Must follow readEmpire, which fills the name, and come before readRace, which takes it as
    // the fallback for the race's name.
    if (edit.setup.name.empty()) return std::string("The empire file has no empire name.");
    if (std::optional<std::string> problem = overlongName(edit.setup, root.get_as<toml::table>("race")))
        return std::move(*problem);
    readMinisterStyle(rules, root, edit.setup, warnings);
    // The unknown preset name stays in the setup. empireFromEdit then finds no preset and keeps
    // the race as the empire's own.
    if (!edit.setup.preset.empty() && rules.findRacePreset(edit.setup.preset) == nullptr) {
        warnings.push_back(core::format("The race style {} is not installed; generic art is used.", edit.setup.preset));
    }
    toml::table const* const race = root.get_as<toml::table>("race");
    if (race == nullptr) return std::string("The empire file has no [race] table.");
    edit.race = readRace(rules, *race, edit.setup, warnings);

    game::EmpireSetup& setup = loaded.setup;
    // Replaces the whole setup, so it has to come before the settings, lists, strategies and
    // designs, which are written straight into it; anything stored there earlier would be lost.
    setup = empireFromEdit(rules, edit);
    // Without a settings table the setup keeps its default settings.
    if (toml::table const* const settings = root.get_as<toml::table>("settings")) {
        setup.settings = readEmpireSettings(*settings, warnings);
    }
    setup.designTypes = readTexts(root, "design_types");
    setup.colonyTypes = readTexts(root, "colony_types");
    setup.repairPriorities = readTexts(root, "repair_priorities");
    if (toml::array const* const strategies = root.get_as<toml::array>("strategy")) {
        for (toml::node const& element : *strategies) {
            if (toml::table const* const table = element.as_table()) setup.strategies.push_back(readStrategy(*table));
        }
    }
    // Designs come last, so their warnings close the list.
    if (toml::array const* const designs = root.get_as<toml::array>("design")) readDesigns(rules, *designs, setup, warnings);
    return loaded;
}

}  // namespace vastrel::client::classic
