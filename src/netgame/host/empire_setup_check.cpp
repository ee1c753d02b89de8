/*
 * Cleans an empire set-up, then decides whether a game can take it. checkEmpireSetup runs the
 * whole sequence: texts are cleaned and long lists cut first, then sizes, file names, preset,
 * minister style and race cost are checked. Each check returns the refusal's text, and an empty
 * string means accepted. The first problem found ends the sequence.
 */
#include "netgame/host/empire_setup_check.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"
#include "game/commands/checks/clean_name.h"
#include "game/queries/design_stats.h"
#include "game/codec/byte_writer.h"
#include "netgame/events/peer_text.h"
#include "netgame/protocol/empire_setup_wire.h"
#include "netgame/protocol/message_type.h"

#include <algorithm>

namespace vastrel::net {

namespace {

constexpr std::size_t kTextLimit = 64;
constexpr std::size_t kListLimit = 250;
// A race's descriptions are a few sentences, not names.
constexpr std::size_t kDescriptionLimit = 1000;
constexpr std::size_t kMostTraits = 64;
constexpr std::size_t kMostDesignEntries = 64;
constexpr std::size_t kMostStrategySettings = 64;

void cleanList(std::vector<std::string>& list) {
    // Cut before the loop, so entries past the limit are never cleaned: of 300 entries the first
    // 250 stay.
    if (list.size() > kListLimit) list.resize(kListLimit);
    for (std::string& entry : list) entry = cleanText(entry, kTextLimit);
}

void cleanRace(game::Race& race) {
    for (std::string* text : {&race.name, &race.style, &race.native_surface, &race.atmosphere, &race.demeanor,
                              &race.design_name_file}) {
        *text = cleanText(*text, kTextLimit);
    }
    for (std::string* text : {&race.biology, &race.society, &race.history}) *text = cleanText(*text, kDescriptionLimit);
    if (race.traits.size() > kMostTraits) race.traits.resize(kMostTraits);
}

void cleanDesign(game::Design& design) {
    for (std::string* text : {&design.name, &design.design_type, &design.template_name, &design.picture}) {
        *text = cleanText(*text, kTextLimit);
    }
    if (design.entries.size() > kMostDesignEntries) design.entries.resize(kMostDesignEntries);
}

void cleanStrategy(game::Strategy& strategy) {
    strategy.name = cleanText(strategy.name, kTextLimit);
    if (strategy.settings.size() > kMostStrategySettings) strategy.settings.resize(kMostStrategySettings);
    for (game::StrategySetting& setting : strategy.settings) {
        setting.name = cleanText(setting.name, kTextLimit);
        setting.value = cleanText(setting.value, kTextLimit);
    }
}

// Art folders and name files are opened by name on every player's machine:
// only a base name that stays inside its folder is taken, by the rule the
// game holds design pictures to.
bool isPlainName(std::string_view name) {
    // The picture check returns a value only when it objects to the name, so no value means the
    // name is plain.
    return !game::checkDesignPictureName(name).has_value();
}

// Writes the whole set-up into a scratch buffer to count its bytes, so the size is that of the
// encoded form, not of the objects in memory.
std::size_t encodedSize(game::EmpireSetup const& setup) {
    std::vector<std::uint8_t> bytes;
    game::ByteWriter out(bytes, kMessageFormat);
    writeEmpireSetup(out, setup);
    return bytes.size();
}

}  // namespace

// Returns an empty string when the style is empty or installed. A match is rewritten in the
// installed spelling, so later code can compare it exactly.
std::string checkMinisterStyle(game::Rules const& rules, std::string& style) {
    if (style.empty()) return {};
    for (std::string const& installed : game::ai::installedMinisterStyles(rules)) {
        if (datafile::sameName(installed, style)) {
            style = installed;
            return {};
        }
    }
    return core::format("Unknown minister style '{}'.", style);
}

// Shortens without refusing. The number of designs and strategies is left alone here, because
// checkSetupBounds refuses too many instead of dropping some.
void cleanEmpireSetup(game::EmpireSetup& setup) {
    for (std::string* text :
         {&setup.name, &setup.empireType, &setup.leaderTitle, &setup.leaderName, &setup.preset, &setup.ministerStyle}) {
        *text = cleanText(*text, kTextLimit);
    }
    // The email goes through the game's own name rule, which drops control bytes and trims instead
    // of putting blanks in their place.
    setup.email = game::cleanName(setup.email);
    cleanList(setup.designTypes);
    cleanList(setup.colonyTypes);
    cleanList(setup.repairPriorities);
    // Tiers above 2 become 2: a tier of 7 is taken as 2.
    setup.presetTier = std::min<std::uint32_t>(setup.presetTier, 2);
    if (setup.race) cleanRace(*setup.race);
    for (game::Design& design : setup.designs) cleanDesign(design);
    for (game::Strategy& strategy : setup.strategies) cleanStrategy(strategy);
}

// Expects a cleaned set-up, since its refusals quote names from it as they stand.
std::string checkSetupBounds(game::EmpireSetup const& setup) {
    if (setup.designs.size() > kMostSetupDesigns || setup.strategies.size() > kMostSetupStrategies) {
        return core::format("An empire may bring at most {} designs and {} strategies.", kMostSetupDesigns,
                            kMostSetupStrategies);
    }
    if (setup.race) {
        if (!isPlainName(setup.race->style)) {
            return core::format("The race's picture style '{}' is not a plain name.", setup.race->style);
        }
        if (!isPlainName(setup.race->design_name_file)) {
            return core::format("The race's design name file '{}' is not a plain name.", setup.race->design_name_file);
        }
    }
    for (game::Design const& design : setup.designs) {
        if (!isPlainName(design.picture)) {
            return core::format("The picture '{}' of design '{}' is not a plain name.", design.picture, design.name);
        }
    }
    // Measured last, after the counts have passed, so a set-up with too many designs is refused
    // without being encoded.
    if (std::size_t const size = encodedSize(setup); size > kMostSetupBytes) {
        return core::format("The empire set-up is too large ({} bytes; at most {}).", size, kMostSetupBytes);
    }
    return {};
}

// Changes the set-up in place, and the changes stay even when it is refused.
std::string checkEmpireSetup(game::Rules const& rules, game::GameOptions const& options, game::EmpireSetup& setup) {
    cleanEmpireSetup(setup);
    // Whatever the sender wrote, the password is dropped and the empire is a human one. This comes
    // before the size check, so the password adds nothing to the measured size.
    setup.password.clear();
    setup.kind = game::kEmpireHuman;
    if (std::string problem = checkSetupBounds(setup); !problem.empty()) return problem;
    // An empty preset passes; only a name that the rules do not know is refused.
    if (!setup.preset.empty() && rules.findRacePreset(setup.preset) == nullptr) {
        return core::format("Unknown race '{}'.", setup.preset);
    }
    if (std::string problem = checkMinisterStyle(rules, setup.ministerStyle); !problem.empty()) return problem;
    if (setup.race) {
        std::int32_t const price = rules.racialPoints(*setup.race);
        // A price equal to the allowance passes: with 2000 points allowed, 2000 is accepted and
        // 2001 refused.
        if (price > options.racial_points) {
            return core::format("The custom race costs {} racial points; this game allows {}.", price,
                                options.racial_points);
        }
    }
    return {};
}

}  // namespace vastrel::net
