// A classic empire file as an empire setup of the Game Setup screen.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_version.h"
#include "classicfile/empire_file.h"
#include "classicfile/empire_option_positions.h"
#include "classicfile/file_readers.h"
#include "classicfile/interface_options_import.h"
#include "classicfile/strategy_import.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"
#include "game/commands/checks/clean_name.h"
#include "game/galaxy/races.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "net/verifier.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

// Upper bound for imported experience; negative values are raised to 0.
constexpr std::int64_t kMostExperience = 500'000'000;

// Appends the type unless the list names it already.
void addType(std::vector<std::string>& types, std::string_view type) {
    // Compares with sameName rather than byte equality, so a type the file spells differently but
    // sameName accepts is not added a second time.
    bool const named = std::any_of(types.begin(), types.end(), [&](std::string const& t) { return datafile::sameName(t, type); });
    if (!named) types.emplace_back(type);
}

}  // namespace

// Counts of one kind are gathered first and become one note each, instead of a note per
// occurrence.
void addCountedNotes(ConversionNotes& notes, CountedNotes const& counted) {
    for (auto const& [text, count] : counted) addNote(notes, core::format("{} {}", count, text));
}

// Refuses a record with the wrong version, trait count or a blank name before converting anything;
// an unknown culture or a password that cannot be turned into a verifier fails later. Counted
// notes are added only on success, while notes added directly may already be in the caller's list
// when a later step fails.
SetupOfClassic empireFromClassic(game::Rules const& rules, ClassicEmpire const& classic, std::uint64_t gameId, ConversionNotes* out) {
    ConversionNotes ignored;
    ConversionNotes& notes = out != nullptr ? *out : ignored;
    ClassicEmpireRecord const& r = classic.empire;
    if (auto problem = checkClassicVersion(classic.version, "empire file")) return SetupOfClassic::failure(*problem);
    std::size_t const traits = rules.racialTraits.size();
    // Trait flags are matched to the data set purely by position, so a list of another length
    // could switch on the wrong traits.
    if (r.traits.size() != traits) {
        return SetupOfClassic::failure(core::format("the empire file was read for {} racial traits; the data set has {}", r.traits.size(), traits));
    }
    if (trimmedBlanks(r.empire_name).empty()) return SetupOfClassic::failure("the empire file has no empire name");

    CountedNotes counted;
    game::EmpireSetup setup;
    setup.name = r.empire_name;
    setup.empireType = r.empire_type;
    setup.leaderTitle = r.leader_title;
    setup.leaderName = r.leader_name;
    // The neutral flag matters only for a computer-controlled empire; without that control the
    // kind is human even if neutral is set.
    setup.kind = !r.computer_controlled ? game::kEmpireHuman : (r.neutral ? game::kEmpireNeutral : game::kEmpireComputer);

    game::Race race;
    // The preset is looked up by the file's race folder, and when found its own folder and name
    // replace the file's spelling.
    game::RacePreset const* preset = rules.findRacePreset(r.race_folder);
    race.style = preset != nullptr ? preset->folder : r.race_folder;
    race.name = preset != nullptr && !preset->name.empty() ? preset->name : r.empire_name;
    race.biology = r.biology;
    race.society = r.society;
    race.history = r.history;
    race.demeanor = r.demeanor;
    race.design_name_file = r.ship_name_file;
    // Style and name list name a folder and a file: only plain names.
    bool const badStyle = !race.style.empty() && !isPlainComponent(race.style);
    // Tests the name list from the file, before the branch below may replace it with the preset's.
    bool const badNames = !race.design_name_file.empty() && !isPlainComponent(race.design_name_file);
    // One bad name drops both: the style is cleared, and the name list falls back to the preset's
    // or to nothing. Because the style is then empty, setup.preset further down stays empty too.
    if (badStyle || badNames) {
        race.style.clear();
        race.design_name_file = preset != nullptr ? preset->designNameFile : std::string();
        ++counted["race styles that are not folder names (generic art used)"];
    } else if (preset == nullptr) {
        addNote(notes, core::format("The race style {} is not installed; generic art is used.", r.race_folder));
    }
    race.atmosphere = std::string(atmosphereOf(r.atmosphere));
    race.native_surface = std::string(surfaceOf(r.surface));
    // The match is exact, and with duplicate names the last one wins. Without a match the race
    // keeps its default model.
    for (std::size_t h = 0; h < rules.happinessModels.size(); ++h) {
        if (rules.happinessModels[h].name == r.happiness_type) race.happiness_model = static_cast<std::int32_t>(h);
    }
    // Culture counts from 1 in the file and from 0 in the race. With three cultures, 1 to 3 become
    // 0 to 2, 0 keeps the race's default with a counted note, and 4 fails the import, since it
    // points past the list.
    if (r.culture == 0) {
        ++counted["empires without a culture (given the first)"];
    } else if (r.culture <= rules.cultures.size()) {
        race.culture = r.culture - 1;
    } else {
        return SetupOfClassic::failure(core::format(
            "the empire's culture is record {} of Cultures.txt, which has {} records: the file was made with another data set", r.culture,
            rules.cultures.size()));
    }
    for (std::size_t t = 0; t < r.traits.size(); ++t) {
        if (r.traits[t]) race.traits.push_back(static_cast<std::int32_t>(t));
    }
    // Out-of-range values are moved to the nearest limit and reported, not refused: with limits of
    // 50 and 150, a stored 180 becomes 150. The comparison uses the unclamped 64-bit value, so
    // each change gets its note.
    for (std::size_t i = 0; i < kClassicCharacteristics && i < race.characteristics.size(); ++i) {
        auto const characteristic = static_cast<game::Characteristic>(i);
        std::string_view const name = game::characteristicName(characteristic);
        game::CharacteristicRange const range = game::characteristicLimits(rules, characteristic);
        std::int64_t const value = r.characteristics[i];
        std::int32_t const kept = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, range.minimum, range.maximum));
        race.characteristics[i] = kept;
        if (kept != value) {
            addNote(notes, core::format("{} {}% is outside {}..{}%; set to {}%.", name, value, range.minimum, range.maximum, kept));
        }
    }
    // Differing art is only counted; the race folder alone decides the style.
    if (!r.art_folder.empty() && !datafile::sameName(r.art_folder, r.race_folder)) ++counted["empires whose art came from another race"];
    // Must follow the style check above, so that a rejected folder name never reaches the setup.
    setup.preset = race.style;
    setup.race = race;

    // The password is held in clear in the file: it becomes a verifier of
    // this game, and the text is dropped.
    std::string const password = classicPasswordText(r.password);
    if (!password.empty()) {
        // Reached only when there is a password, so an empire without one converts even with game
        // id 0.
        if (gameId == 0) return SetupOfClassic::failure("the game has no id for the empire's password");
        // makeVerifier reports trouble by throwing. It is caught here so that callers get an
        // ordinary failure with its text.
        try {
            setup.password = net::makeVerifier(password, gameId);
        } catch (net::PasswordWorkError const& error) {
            return SetupOfClassic::failure(error.what());
        }
        addNote(notes, std::string("The empire has a password: type it in lower case in Vastrel."));
    }
    setup.email = game::cleanName(r.email);

    // The installed spelling is stored, not the file's. An empty style is passed over without a
    // note.
    if (!r.minister_style.empty()) {
        std::vector<std::string> const installed = game::ai::installedMinisterStyles(rules);
        auto const found = std::find_if(installed.begin(), installed.end(),
                                        [&](std::string const& style) { return datafile::sameName(style, r.minister_style); });
        if (found != installed.end()) {
            setup.ministerStyle = *found;
        } else {
            addNote(notes, core::format("The minister style {} is not installed; the race's own is used.", r.minister_style));
        }
    }
    setup.useRaceMinisterStyle = r.race_minister_style;
    setup.experience = static_cast<std::int32_t>(std::clamp<std::int64_t>(r.experience, 0, kMostExperience));
    // For computer and neutral empires the setup's list stays empty, which classicEmpireFromSetup
    // takes as the data set's strategies.
    if (setup.kind == game::kEmpireHuman) {
        for (ClassicStrategy const& strategy : r.strategies) setup.strategies.push_back(strategyFromClassic(strategy));
    }
    setup.designTypes = r.design_types;
    // Lists from before 1.51 gain the two drone types. An empty list is left alone because the
    // exporter reads empty as "use the data set's list"; adding two entries would replace that
    // whole list with just those two.
    if (!versionAtLeast(classic.version, "1.51") && !setup.designTypes.empty()) {
        addType(setup.designTypes, "Anti-Planet Drone");
        addType(setup.designTypes, "Anti-Ship Drone");
    }
    setup.colonyTypes = r.colony_types;
    setup.repairPriorities = r.repair_priorities;
    if (!r.queue_templates.empty()) {
        counted["construction queue templates not carried (Vastrel keeps its templates on this computer)"] +=
            static_cast<std::int32_t>(r.queue_templates.size());
    }

    using namespace option;
    // The switches start from 0 because the loop below only sets bits and would never clear one
    // left on by default.
    game::EmpireSettings settings;
    settings.ministerSwitches = 0;
    // Stays true only if no minister is off; a single one off clears it, while the individual
    // switches are kept either way.
    bool all = true;
    for (std::size_t k = 0; k < kClassicMinisters; ++k) {
        if (r.ministers[k]) {
            settings.ministerSwitches |= std::uint32_t{1} << k;
        } else {
            all = false;
        }
    }
    settings.ministerAll = all ? 1 : 0;
    settings.ministersForNewVehicles = r.ministers_for_new_vehicles ? 1 : 0;
    settings.aiMinimalChanges = r.no_changes ? 1 : 0;
    auto const& options = r.options.values;
    // Clearing on any empire takes precedence when both options are set; clearing on enemies gives
    // 1, neither gives 0.
    settings.clearOrdersOnEncounter = options[kClearOnAny] != 0 ? game::kClearOrdersOnAnyEmpire : (options[kClearOnEnemy] != 0 ? 1 : 0);
    settings.avoidTaggedMinefields = options[kAvoidTaggedMineFields] != 0 ? 1 : 0;
    settings.avoidRestrictedSystems = options[kAvoidRestrictedSystems] != 0 ? 1 : 0;
    settings.chooseColonyType = options[kChooseColonyType] != 0 ? 1 : 0;
    settings.interfaceSettings = interfaceOptionsFromClassic(r.options);
    setup.settings = settings;

    // Counts from 1 so that the detail note gives the design's position in the file as a reader
    // would count it.
    for (std::size_t p = 1; p <= classic.designs.size(); ++p) {
        ClassicDesign const& design = classic.designs[p - 1];
        // Hull and component numbers count from 1, so 0 is refused. Mount 0 is allowed and means
        // none. One part out of range, or an empty name, rejects the whole design rather than just
        // that part.
        bool const fits = design.hull >= 1 && design.hull <= rules.vehicleSizes.size() && !design.name.empty() &&
                          std::all_of(design.parts.begin(), design.parts.end(), [&](ClassicDesignPart const& part) {
                              return part.component >= 1 && part.component <= rules.components.size() && part.mount <= rules.mounts.size();
                          });
        if (!fits) {
            // Each rejected design gets its own detail line, and the counter below sums them up in
            // one note.
            addDetail(notes, core::format("design {} ({}) names a hull or part this data set lacks; left out", p, design.name));
            ++counted["designs left out (their hull or parts are not in this data set)"];
            continue;
        }
        game::Design out;
        // An imported design belongs to no empire yet, so neither the file's id nor its owner is
        // carried over.
        out.id = -1;
        out.owner = game::EmpireId::none();
        out.name = design.name;
        out.design_type = design.design_type;
        out.template_name = design.template_name;
        out.hull = design.hull - 1;
        // Undoes the exporter's shift: component 5 with mount 0 becomes 4 and -1, where -1 is no
        // mount. The range check above ensures that no component drops below 0.
        for (ClassicDesignPart const& part : design.parts) out.entries.push_back({part.component - 1, part.mount - 1});
        // Strategies 0 and 1 both become index 0, which keeps an unset strategy from turning into
        // -1.
        out.strategy = design.strategy == 0 ? 0 : design.strategy - 1;
        out.created_turn = turnOfDate(design.date_created);
        setup.designs.push_back(std::move(out));
    }
    addCountedNotes(notes, counted);
    return SetupOfClassic::success(std::move(setup));
}

// Reads, parses and converts, stopping at the first failure. Read and parse errors are passed on
// as they come, while conversion errors get the file name put in front here, because
// empireFromClassic does not know it.
EmpireImport importEmpireFile(game::Rules const& rules, std::filesystem::path const& path, std::uint64_t gameId, ConversionNotes* notes) {
    std::string const fileName = core::pathToUtf8(path.filename());
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes.ok()) return EmpireImport::failure(bytes.error());
    // The parser is given the data set's trait count, and empireFromClassic then insists on a flag
    // list of that length.
    auto read = readEmpireOfDataSet(bytes.value(), rules.racialTraits.size(), fileName);
    if (!read.ok()) return EmpireImport::failure(read.error());
    auto setup = empireFromClassic(rules, read.value(), gameId, notes);
    if (!setup.ok()) return EmpireImport::failure(core::format("{}: {}", fileName, setup.error()));
    // Both results are moved out, so read and setup must not be used below. The password can be
    // cleared only now, as the conversion needed it to make the verifier.
    ImportedEmpire imported{std::move(read).value(), std::move(setup).value()};
    // The caller keeps the record: the password in clear goes no further.
    imported.classic.empire.password.clear();
    return EmpireImport::success(std::move(imported));
}

}  // namespace vastrel::classicfile
