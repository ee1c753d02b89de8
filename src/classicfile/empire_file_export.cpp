// An empire setup as a classic empire file.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_text.h"
#include "classicfile/empire_file.h"
#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"
#include "classicfile/save_exporter.h"

#include "core/files.h"
#include "core/format.h"
#include "game/galaxy/races.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <system_error>

namespace vastrel::classicfile {

namespace {

// The two list limits are checked once the lists are built. Their failure texts repeat 250 and 255
// as plain text, so a changed limit needs a changed message too.
constexpr std::size_t kMostDesignTypes = 250;
constexpr std::size_t kMostColonyTypes = 255;
constexpr std::uint8_t kMostPlayers = 20;

}  // namespace

// Fills a default record field by field, gathering repeated losses in counted and adding them to
// the notes just before success. A failure therefore returns without the counted notes, though a
// note added directly, such as the password one, may already be in the caller's list.
EmpireOfSetup classicEmpireFromSetup(game::Rules const& rules, game::EmpireSetup const& setup, ConversionNotes* out,
                                     EmpireExportOptions const& options) {
    // With no list from the caller, notes go to this local one and are dropped, so the code below
    // needs no null checks.
    ConversionNotes ignored;
    ConversionNotes& notes = out != nullptr ? *out : ignored;
    CountedNotes counted;
    // Shared by the text lambda and exportStrategy, and turned into a single note at the end.
    std::uint64_t unshown = 0;
    auto const text = [&](std::string_view utf8) { return classicText(utf8, &unshown); };

    game::RacePreset const* preset = setup.preset.empty() ? nullptr : rules.findRacePreset(setup.preset);
    game::Race const race = game::raceOfSetup(rules, setup);
    ClassicEmpire file;
    file.key_header = makeKeyHeader(options.seed);
    file.version = kNewestClassicVersion;
    file.racial_trait_count = rules.racialTraits.size();
    ClassicEmpireRecord& r = file.empire;

    // The setup's own text wins, then the preset's, then an empty one. Callers still guard the
    // preset pointer themselves, because the second argument is evaluated before this lambda can
    // test it.
    auto const orPreset = [&](std::string const& own, std::string const& fromPreset) {
        return !own.empty() ? own : preset != nullptr ? fromPreset : std::string();
    };
    // The empire name has one fallback more than the other texts: the race's name, used when
    // neither setup nor preset gives one.
    std::string name = setup.name;
    if (name.empty()) name = preset != nullptr && !preset->empireName.empty() ? preset->empireName : race.name;
    r.empire_name = text(name);
    r.empire_type = text(orPreset(setup.empireType, preset != nullptr ? preset->empireType : std::string()));
    r.leader_title = text(orPreset(setup.leaderTitle, preset != nullptr ? preset->emperorTitle : std::string()));
    r.leader_name = text(orPreset(setup.leaderName, preset != nullptr ? preset->emperorName : std::string()));
    // Tests the converted text, after all three sources have been tried.
    if (r.empire_name.empty()) return EmpireOfSetup::failure("the empire has no name");

    // 0 becomes 1 and anything above 20 becomes 20, so 25 is written as 20. Designs take their
    // owner from this value.
    r.player_number = options.playerNumber == 0 ? 1 : std::min(options.playerNumber, kMostPlayers);
    r.race_minister_style = setup.useRaceMinisterStyle;
    r.race_folder = text(race.style);
    r.art_folder = r.race_folder;
    r.ship_name_file = text(race.design_name_file);
    std::optional<std::uint8_t> const atmosphere = atmosphereCode(race.atmosphere);
    if (!atmosphere) ++counted["races breathing an atmosphere the original lacks (written as Oxygen)"];
    r.atmosphere = atmosphere.value_or(kClassicOxygen);
    r.surface = surfaceCode(race.native_surface);
    r.biology = text(race.biology);
    r.society = text(race.society);
    r.history = text(race.history);
    r.demeanor = text(race.demeanor);
    // The record names the model by text, not by index. An index outside the data set's list
    // leaves that text empty.
    if (race.happiness_model >= 0 && static_cast<std::size_t>(race.happiness_model) < rules.happinessModels.size()) {
        r.happiness_type = text(rules.happinessModels[static_cast<std::size_t>(race.happiness_model)].name);
    }
    r.experience = setup.experience;
    // Both percentages come from the data set's settings, with 25 and 10 when those are absent,
    // and not from the setup.
    r.maintenance_percent = clampToField<std::uint8_t>(rules.settings.integer("Empire Starting Percent Maint Cost", 25));
    r.reproduction_percent = clampToField<std::uint8_t>(rules.settings.integer("Empire Starting Percent Reproduction", 10));
    // The setup holds a verifier, never the password: nothing to write.
    if (!setup.password.empty()) {
        addNote(notes, std::string("The password is not written: Vastrel keeps only a check of it. Set it again in the original."));
    }
    r.email = text(setup.email);
    // One level per tech area, all 0, which techLevelTotal adds up to 0.
    r.tech_levels.assign(rules.techAreas.size(), 0);
    r.anger.fill(50);
    r.turns_since_war.fill(999);
    // empireFromClassic reads this word as counting from 1, with 0 for no culture.
    r.culture = wordOfIndex(race.culture);
    // Trait indexes become one flag per data-set trait: traits 0 and 2 of four give true, false,
    // true, false. The length must match the data set's trait count, or empireFromClassic refuses
    // the record.
    r.traits.assign(rules.racialTraits.size(), false);
    for (std::int32_t const trait : race.traits) {
        if (trait >= 0 && static_cast<std::size_t>(trait) < r.traits.size()) r.traits[static_cast<std::size_t>(trait)] = true;
    }
    for (std::size_t k = 0; k < kClassicCharacteristics && k < race.characteristics.size(); ++k) r.characteristics[k] = race.characteristics[k];
    // Picks a whole list, never a mixture: a single entry of the setup's own replaces the data
    // set's entire list.
    auto const listOf = [&](std::vector<std::string> const& own, std::vector<std::string> const& dataSet) {
        std::vector<std::string> list;
        for (std::string const& entry : own.empty() ? dataSet : own) list.push_back(text(entry));
        return list;
    };
    r.design_types = listOf(setup.designTypes, rules.designTypes);
    r.colony_types = listOf(setup.colonyTypes, rules.colonyTypes);
    r.repair_priorities = listOf(setup.repairPriorities, rules.repairPriorities);
    // Exactly 250 design types still pass; 251 fail.
    if (r.design_types.size() > kMostDesignTypes) {
        return EmpireOfSetup::failure(core::format("the empire has {} design types; the original holds at most 250", r.design_types.size()));
    }
    if (r.colony_types.size() > kMostColonyTypes) {
        return EmpireOfSetup::failure(core::format("the empire has {} colony types; the original holds at most 255", r.colony_types.size()));
    }
    game::EmpireSettings const settings = setup.settings.value_or(game::EmpireSettings{});
    r.options = interfaceOptionsToClassic(settings.interfaceSettings, settings.clearOrdersOnEncounter, settings.avoidTaggedMinefields,
                                          settings.avoidRestrictedSystems, settings.chooseColonyType);
    r.minister_style = text(setup.ministerStyle);
    // ministerAll turns every minister on whatever the switches say. Otherwise bit k stands for
    // minister k, so switches of 5 turn on ministers 0 and 2.
    for (std::size_t k = 0; k < kClassicMinisters; ++k) r.ministers[k] = settings.ministerAll != 0 || ((settings.ministerSwitches >> k) & 1U) != 0;
    r.ministers_for_new_vehicles = settings.ministersForNewVehicles != 0;
    r.no_changes = settings.aiMinimalChanges != 0;
    std::vector<game::Strategy> const& strategies = setup.strategies.empty() ? rules.strategies : setup.strategies;
    for (std::size_t s = 0; s < strategies.size(); ++s) r.strategies.push_back(exportStrategy(strategies[s], static_cast<std::int64_t>(s), &unshown));

    if (options.withDesigns) {
        for (game::Design const& design : setup.designs) {
            ClassicDesign classic;
            classic.owner = r.player_number;
            classic.hull = wordOfIndex(design.hull);
            classic.design_type = text(design.design_type);
            classic.template_name = text(design.template_name);
            classic.name = text(design.name);
            // A negative creation turn has no date to convert and is written as the largest 32-bit
            // value.
            classic.date_created = design.created_turn < 0 ? std::numeric_limits<std::int32_t>::max() : dateOfTurn(design.created_turn);
            designFigures(rules, design, classic);
            for (game::DesignEntry const& entry : design.entries) {
                // Mounts move up by one to leave 0 for none: -1 gives 0, 0 gives 1, 254 gives 255.
                // Capping at 254 before the addition keeps a larger index from wrapping round to
                // 0.
                std::uint8_t const mount = entry.mount < 0 ? 0 : static_cast<std::uint8_t>(std::min<std::int32_t>(entry.mount, 254) + 1);
                classic.parts.push_back({wordOfIndex(entry.component), mount});
            }
            classic.strategy = wordOfIndex(design.strategy);
            classic.built_count = design.built;
            classic.lost = design.lost;
            classic.scrapped = design.scrapped;
            classic.tonnage_destroyed = clampToField<std::int32_t>(design.enemy_tonnage_destroyed);
            file.designs.push_back(std::move(classic));
        }
        // 65535 is the largest number a 16-bit field can hold.
        if (file.designs.size() >= 65536) return EmpireOfSetup::failure("the empire has more designs than the original holds");
    }
    if (unshown != 0) counted["characters the original's text lacks (written as '?')"] += clampToField<std::int32_t>(static_cast<std::int64_t>(unshown));
    addCountedNotes(notes, counted);
    return EmpireOfSetup::success(std::move(file));
}

// Converts, serialises, then writes. The folder is made only after the first two steps succeed, so
// an empire that cannot be converted leaves the disk untouched.
EmpireWrite exportEmpireFile(game::Rules const& rules, game::EmpireSetup const& setup, std::filesystem::path const& target,
                             ConversionNotes* notes, EmpireExportOptions const& options) {
    EmpireOfSetup file = classicEmpireFromSetup(rules, setup, notes, options);
    if (!file.ok()) return EmpireWrite::failure(file.error());
    // Hands the record over to the writer, so file must not be read after this line.
    ClassicBytes const bytes = writeEmpire(std::move(file).value());
    if (!bytes.ok()) return EmpireWrite::failure(bytes.error());
    if (target.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows in the write below
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    return core::writeFileAtomically(target, bytes.value());
}

}  // namespace vastrel::classicfile
