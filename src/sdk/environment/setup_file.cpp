// The setup-file reader: one pass over the whole file that checks every key
// against the loaded data set and mods and gathers every problem.

#include "sdk/environment/setup_file.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/toml_text.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"
#include "mods/enable.h"
#include "mods/mod_options.h"
#include "net/verifier.h"
#include "sdk/environment/mod_scenarios.h"
#include "sdk/environment/setup_toml.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

namespace vastrel::sdk {
namespace {

using core::escapeControlCharacters;
using setup_toml::lineOf;
using setup_toml::sortedKeys;

// The shift is done on a 64-bit one because a plain int could not hold the result: this is
// 1,099,511,627,776, and the next constant is 1,125,899,906,842,624. Both serve as inclusive upper
// bounds in kBudgetOptions.
constexpr std::int64_t k2To40 = std::int64_t{1} << 40;
constexpr std::int64_t k2To50 = std::int64_t{1} << 50;
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Used for two keys, master_password_hash at the top level and password_hash in an empire. Both
// keys stay in their lists of known keys so that a file using them gets this explanation and not a
// bare "unknown key".
constexpr std::string_view kHashMessage =
    "password hashes are no longer used (Vastrel now salts passwords per game): write the password, or its "
    "verifier for this game (\"vastrel-server password-verifier --game-id=N\") with game_id";
constexpr std::string_view kModsMessage = "'mods' must be a list of mods (paths, or ids of mods in the mods folder)";
constexpr std::string_view kModEntryMessage = "each of 'mods' must be a mod's path or id";
constexpr std::string_view kEmpiresMessage = "empires are written as [[empire]] tables";

// checkKeys refuses a top-level key missing from this list, and read() looks up each key by its
// own literal. A new key therefore has to be added in both places.
constexpr std::array<std::string_view, 11> kTopKeys = {
    "name", "scenario", "mods", "seed", "game_id", "master_password", "master_password_verifier",
    "master_password_hash", "ai", "options", "empire"};

// One row describes a 32-bit option completely: its key, its inclusive bounds and the member to
// write. Both isOptionKey and readOptions walk the table, so adding a row is enough to make an
// option known and read. The key need not match the member: "events" writes event_frequency.
struct IntOption {
    std::string_view key;
    std::int32_t low;
    std::int32_t high;
    std::int32_t game::GameOptions::*field;
};

constexpr std::array<IntOption, 14> kIntOptions = {{
    {"systems", 0, 500, &game::GameOptions::systems},
    {"quadrant_size", 0, 2, &game::GameOptions::quadrant_size},
    {"events", 0, 3, &game::GameOptions::event_frequency},
    {"max_event_severity", 0, 3, &game::GameOptions::max_event_severity},
    {"tech_cost", 0, 2, &game::GameOptions::tech_cost},
    {"start_tech", 0, 2, &game::GameOptions::start_tech_level},
    {"racial_points", 0, 100000, &game::GameOptions::racial_points},
    {"home_planet_value", 0, 2, &game::GameOptions::home_planet_value},
    {"starting_planets", 1, 20, &game::GameOptions::starting_planets},
    {"max_ships", 1, 100000, &game::GameOptions::max_ships_per_player},
    {"max_units", 1, 1000000, &game::GameOptions::max_units_per_player},
    {"ai_difficulty", 0, 2, &game::GameOptions::ai_difficulty},
    {"ai_bonus", 0, 3, &game::GameOptions::ai_bonus},
    {"score_display", 0, 2, &game::GameOptions::score_display},
}};

// The same scheme as IntOption for true-or-false options, which need no bounds.
struct BoolOption {
    std::string_view key;
    bool game::GameOptions::*field;
};

constexpr std::array<BoolOption, 20> kBoolOptions = {{
    {"all_warp_points_connected", &game::GameOptions::all_warp_points_connected},
    {"all_planets_same_size", &game::GameOptions::all_planets_same_size},
    {"no_warp_points", &game::GameOptions::no_warp_points},
    {"warp_points_anywhere", &game::GameOptions::warp_points_anywhere},
    {"all_systems_seen", &game::GameOptions::all_systems_seen},
    {"omnipresent", &game::GameOptions::omnipresent},
    {"finite_resources", &game::GameOptions::finite_resources},
    {"same_system_allowed", &game::GameOptions::same_system_allowed},
    {"evenly_distributed", &game::GameOptions::evenly_distributed},
    {"no_tactical_combat", &game::GameOptions::no_tactical_combat},
    {"complete_tech_tree", &game::GameOptions::complete_tech_tree},
    {"allow_gifts", &game::GameOptions::allow_gifts},
    {"allow_tech_trades", &game::GameOptions::allow_tech_trades},
    {"allow_intel", &game::GameOptions::allow_intel},
    {"allow_surrender", &game::GameOptions::allow_surrender},
    {"no_ruins", &game::GameOptions::no_ruins},
    {"only_breathable", &game::GameOptions::only_breathable},
    {"only_home_type", &game::GameOptions::only_home_type},
    {"team_mode", &game::GameOptions::team_mode},
    {"simultaneous", &game::GameOptions::simultaneous},
}};

// Kept apart from IntOption because these bounds and members are 64-bit: a limit of 2 to the 50th
// does not fit the std::int32_t of the other table.
struct BudgetOption {
    std::string_view key;
    std::int64_t low;
    std::int64_t high;
    std::int64_t game::GameOptions::*field;
};

// Unlike the integer and boolean tables, this one is not searched by isOptionKey. Each key here
// must also stand in kOtherOptionKeys, or readOptions would read its value and still report the
// key as unknown. The four budgets start at 1, while the two limits also accept 0.
constexpr std::array<BudgetOption, 6> kBudgetOptions = {{
    {"ai_planning_budget", 1, k2To50, &game::GameOptions::ai_planning_budget},
    {"ai_call_budget", 1, k2To50, &game::GameOptions::ai_call_budget},
    {"ai_memory_limit", 0, k2To40, &game::GameOptions::ai_memory_limit},
    {"rules_hook_budget", 1, k2To50, &game::GameOptions::rules_hook_budget},
    {"rules_turn_budget", 1, k2To50, &game::GameOptions::rules_turn_budget},
    {"mod_data_limit", 0, k2To40, &game::GameOptions::mod_data_limit},
}};

// Option keys that isOptionKey cannot find in kIntOptions or kBoolOptions: the ones readOptions
// handles by name, plus those of kBudgetOptions.
constexpr std::array<std::string_view, 11> kOtherOptionKeys = {
    "quadrant",        "ai_sees_everything", "ai_planning_budget", "ai_call_budget", "ai_memory_limit",
    "rules_hook_budget", "rules_turn_budget", "mod_data_limit",   "mod",            "starting_resources",
    "victory"};

constexpr std::array<std::string_view, 6> kVictoryKeys = {"score",        "years",       "percent_of_second",
                                                          "tech_percent", "peace_years", "delay_years"};

// The keys of one [[empire]] table. Each is looked up by literal in readEmpire, so a key added
// there must be listed here as well.
constexpr std::array<std::string_view, 15> kEmpireKeys = {
    "password_hash", "name",    "empire_type", "leader",         "leader_title",
    "race",          "tier",    "kind",        "color",          "minister_style",
    "use_race_minister_style", "player", "password", "password_verifier", "ai"};

// The size is a template parameter so that key lists of different lengths share one search. The
// comparison is exact, so "Seed" does not match "seed".
template <std::size_t N>
bool listed(std::array<std::string_view, N> const& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Tells whether readOptions will look at the key. It says nothing about the value, which is
// checked later by the reader for that key.
bool isOptionKey(std::string_view key) {
    if (listed(kOtherOptionKeys, key)) return true;
    for (IntOption const& option : kIntOptions) {
        if (option.key == key) return true;
    }
    for (BoolOption const& option : kBoolOptions) {
        if (option.key == key) return true;
    }
    return false;
}

// Finds a mod among those the given rules already use, by exact id. Null means the game does not
// use it. The 'mods' list of the file being read plays no part here, so the caller has to pass
// rules that were built with those mods.
mods::Package const* enabledPackage(game::Rules const& rules, std::string_view modId) {
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        if (package.manifest.id == modId) return &package;
    }
    return nullptr;
}

// Reads one file and is then spent, since read() moves the record out. The helpers below never
// stop the reading: they note a problem through add() and carry on, so file_ may hold refused
// values along the way. That does no harm because read() gives out file_ only when errors_ is
// empty.
class SetupReader {
public:
    // The defaults go in before anything is read, so an option the file leaves out keeps its
    // default, unless a scenario replaces the whole set first.
    SetupReader(std::string_view path, game::Rules const& rules) : path_{path}, rules_{rules} {
        file_.options = defaultSetupOptions();
    }

    // The order of the steps matters. The scenario comes before seed, options and empires so that
    // the file's own values override it. game_id comes before both kinds of verifier, which ask
    // whether it is set. The file-wide 'ai' is handed out last, when the list of empires is final.
    // Problems are therefore listed in the order of these checks, not in the order of lines in the
    // file.
    SetupResult read(toml::table const& root) {
        checkKeys(root, kTopKeys, {});
        if (toml::node const* node = root.get("ai")) {
            // A refused player leaves file_.ai unset, so the loop at the end has nothing to hand
            // out; the problem has already been noted by computerPlayer.
            if (std::optional<game::ComputerPlayer> player = computerPlayer(*node)) file_.ai = std::move(*player);
        }
        if (toml::node const* node = root.get("scenario")) readScenario(*node);
        if (toml::node const* node = root.get("mods")) readMods(*node);
        if (toml::node const* node = root.get("master_password_hash")) add(lineOf(*node), std::string(kHashMessage));
        if (toml::node const* node = root.get("name")) {
            if (std::optional<std::string> name = text(*node, "name")) file_.name = std::move(*name);
        }
        if (toml::node const* node = root.get("seed")) {
            // value_exact converts nothing, so 7 is accepted while 7.0 and "7" are refused. Any
            // 64-bit integer will do, negative ones included, and it replaces a seed taken from
            // the scenario.
            if (std::optional<std::int64_t> const seed = node->value_exact<std::int64_t>()) {
                file_.seed = *seed;
            } else {
                add(lineOf(*node), "'seed' must be an integer");
            }
        }
        if (toml::node const* node = root.get("game_id")) {
            std::optional<std::int64_t> const id = node->value_exact<std::int64_t>();
            if (id && *id >= 1) {
                file_.gameId = *id;
            } else {
                add(lineOf(*node), "'game_id' must be a positive integer");
            }
        }
        if (toml::node const* node = root.get("master_password")) password(*node, "master_password", file_.masterPassword);
        if (toml::node const* node = root.get("master_password_verifier")) {
            verifier(*node, "master_password_verifier", file_.masterPasswordVerifier);
        }
        if (toml::node const* node = root.get("options")) readOptions(*node);
        if (toml::node const* node = root.get("empire")) readEmpires(*node);
        if (file_.ai) {
            for (std::size_t index = 0; index < file_.empires.size(); ++index) {
                // The file-wide player goes to computer empires that name none of their own. A
                // neutral empire does not get it, though readEmpire lets one name a player with
                // its own 'ai'. With a file-wide "m:p", two computer empires and an 'ai' of
                // "builtin" on the second, the first gets m:p and the second stays built in.
                game::EmpireSetup& empire = file_.empires[index].setup;
                if (empire.kind == game::kEmpireComputer && !namesOwnPlayer_[index]) empire.computerPlayer = *file_.ai;
            }
        }
        if (errors_.empty()) return SetupResult::success(std::move(file_));
        std::string joined;
        for (std::string const& error : errors_) {
            // The newline goes between problems and not after the last, so the failure is one text
            // with a line for each problem noted.
            if (!joined.empty()) joined += '\n';
            joined += error;
        }
        return SetupResult::failure(std::move(joined));
    }

private:
    void add(std::int64_t line, std::string message) {
        if (line > 0) {
            errors_.push_back(core::format("{}:{}: {}", path_, line, message));
        } else {
            errors_.push_back(core::format("{}: {}", path_, message));
        }
    }

    // Reports keys that are not allowed and leaves the values alone. The name is the table's, for
    // the message: with "empire" it ends in " in [empire]", and empty text, as used for the top
    // level, adds nothing.
    template <std::size_t N>
    void checkKeys(toml::table const& table, std::array<std::string_view, N> const& allowed, std::string_view name) {
        for (auto const& [key, node] : sortedKeys(table)) {
            if (listed(allowed, key)) continue;
            std::string const where = name.empty() ? std::string() : core::format(" in [{}]", name);
            // The key is text from the file and may hold control characters, which are escaped
            // before it enters a message. The same is done below wherever a mod id, name or value
            // from the file is quoted.
            add(lineOf(*node), core::format("unknown key '{}'{}", escapeControlCharacters(key), where));
        }
    }

    // Nothing comes back for a value that is not a string, and the problem is already noted, so
    // callers just skip the key. An empty string passes here; callers that cannot use one check
    // for it themselves.
    std::optional<std::string> text(toml::node const& node, std::string_view key) {
        if (std::optional<std::string> value = node.value_exact<std::string>()) return value;
        add(lineOf(node), core::format("'{}' must be a string", key));
        return std::nullopt;
    }

    // Both bounds are inclusive and the type is checked before the range. For 'tier' with bounds 0
    // and 2, the value 2 passes, 3 is reported as out of range, and 2.0 is reported as not an
    // integer. Callers rely on the bounds when they narrow the result to 32 bits.
    std::optional<std::int64_t> wholeNumber(toml::node const& node, std::string_view key, std::int64_t low,
                                            std::int64_t high) {
        std::optional<std::int64_t> const value = node.value_exact<std::int64_t>();
        if (!value) {
            add(lineOf(node), core::format("'{}' must be an integer", key));
            return std::nullopt;
        }
        if (*value < low || *value > high) {
            add(lineOf(node), core::format("'{}' must be between {} and {}", key, low, high));
            return std::nullopt;
        }
        return value;
    }

    // Takes a TOML boolean and nothing else: 1 and "true" are both refused. The options of mods
    // are looser and are read by readModOptions without this helper.
    std::optional<bool> flag(toml::node const& node, std::string_view key) {
        if (std::optional<bool> const value = node.value_exact<bool>()) return value;
        add(lineOf(node), core::format("'{}' must be true or false", key));
        return std::nullopt;
    }

    // An empty password would read as none at all, where a verifier of one
    // is refused: the way to have no password is to leave the key out. One
    // of blanks alone is as good as empty, and is no password a player
    // would ever type in on purpose.
    void password(toml::node const& node, std::string_view key, std::string& field) {
        std::optional<std::string> value = text(node, key);
        if (!value) return;
        if (value->find_first_not_of(" \t\r\n") == std::string::npos) {
            add(lineOf(node), core::format("'{}' is empty: leave the key out for no password", key));
        }
        field = std::move(*value);
    }

    // The text is kept even when refused: a file with an error yields no
    // record at all.
    void verifier(toml::node const& node, std::string_view key, std::string& field) {
        std::optional<std::string> value = text(node, key);
        if (!value) return;
        if (value->empty()) {
            add(lineOf(node), core::format("'{}' is not a password verifier (vastrel-server password-verifier): {}",
                                           key, "it is empty"));
        } else if (!net::isValidVerifier(*value)) {
            // verifierProblem supplies the reason and is asked only once the text has failed
            // isValidVerifier. The branches form one chain, so a single verifier yields at most
            // one problem.
            add(lineOf(node), core::format("'{}' is not a password verifier (vastrel-server password-verifier): {}",
                                           key, escapeControlCharacters(net::verifierProblem(*value))));
        } else if (!file_.gameId) {
            // Tests what read() has stored so far, so a refused game_id counts as missing. A file
            // with game_id = 0 and a well-formed verifier gets two problems, one for each key.
            add(lineOf(node), core::format("'{}' needs 'game_id': a verifier belongs to one game", key));
        }
        field = std::move(*value);
    }

    // Serves both the top-level 'ai' and the one in an empire. The text is parsed first; a script
    // player must then belong to a mod the rules use, and that mod's manifest must list the
    // player. Each failed step ends the check, because the next one needs its result.
    std::optional<game::ComputerPlayer> computerPlayer(toml::node const& node) {
        std::optional<std::string> const value = text(node, "ai");
        if (!value) return std::nullopt;
        std::optional<game::ComputerPlayer> player = game::parseComputerPlayer(*value);
        std::string const shown = escapeControlCharacters(*value);
        if (!player) {
            add(lineOf(node), core::format("'ai' must be \"builtin\" or \"<mod id>:<player>\", not '{}'", shown));
            return std::nullopt;
        }
        // Players of another kind than Script come from no mod, so there is no package to look up
        // and they are returned as parsed.
        if (player->kind != game::ComputerPlayerKind::Script) return player;
        std::string const modId = escapeControlCharacters(player->mod);
        mods::Package const* package = enabledPackage(rules_, player->mod);
        if (package == nullptr) {
            add(lineOf(node), core::format("the computer player {} needs the mod {}, which the game does not use "
                                           "(add it to 'mods')",
                                           shown, modId));
            return std::nullopt;
        }
        if (package->manifest.findPlayer(player->player) == nullptr) {
            add(lineOf(node), core::format("the mod {} has no computer player named '{}'", modId,
                                           escapeControlCharacters(player->player)));
            return std::nullopt;
        }
        return player;
    }

    // Fills file_ with the scenario's seed, options and empires as a starting point for the rest
    // of the file. Nothing is copied until the mod is found and the scenario has loaded. Its
    // problems are all reported at the line of the 'scenario' key, since that is the place in this
    // file that brought them in.
    void readScenario(toml::node const& node) {
        std::int64_t const line = lineOf(node);
        // A value that is not a string becomes empty text. It then has no colon and gets the same
        // message as a badly written name.
        std::string const value = node.value_exact<std::string>().value_or(std::string());
        std::string const shown = escapeControlCharacters(value);
        std::size_t const colon = value.find(':');
        // Something must stand on both sides of the first colon, so ":duel" and "mymod:" are
        // refused. Later colons belong to the name: "a:b:c" means the mod "a" and the name "b:c".
        if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
            add(line, "'scenario' must be \"<mod id>:<name>\", the name of a file in the mod's scenarios/ folder");
            return;
        }
        std::string const modId = value.substr(0, colon);
        std::string const name = value.substr(colon + 1);
        mods::Package const* package = enabledPackage(rules_, modId);
        if (package == nullptr) {
            add(line, core::format("the scenario {} needs the mod {}, which the game does not use (add it to 'mods')",
                                   shown, escapeControlCharacters(modId)));
            return;
        }
        ScenarioResult scenario = loadModScenario(*package, name);
        if (!scenario) {
            for (std::string const& problem : scenario.error()) add(line, problem);
            return;
        }
        game::GameSetup const& setup = scenario.value().setup;
        file_.seed = static_cast<std::int64_t>(setup.seed);
        // This replaces the whole set, including what defaultSetupOptions had turned on. It has to
        // come before the loop below, which writes into the mod_options of the new set and would
        // otherwise have its work overwritten.
        file_.options = setup.options;
        // The span covers just the scenario's own mod, so its options are checked against what
        // that mod declares. Each name gets the mod's id in front: the option "speed" of the mod
        // "m" is set as "m:speed".
        std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(std::span(package, 1));
        for (auto const& [option, optionValue] : scenario.value().options) {
            std::string const error = mods::setOptionValue(file_.options.mod_options, declared,
                                                           core::format("{}:{}", modId, option), optionValue);
            if (!error.empty()) add(line, core::format("the scenario {}: {}", shown, error));
        }
        for (game::EmpireSetup const& empire : setup.empires) {
            // The scenario supplies the setup alone. The other members start empty, so an empire
            // taken from it has no player name, password or verifier.
            file_.empires.push_back(SetupEmpire{empire, {}, {}, {}});
            // A scenario's empire counts as naming its own player unless it has the built-in one.
            // A file-wide 'ai' thus replaces the built-in player of the scenario's computer
            // empires and leaves their script players as they are.
            namesOwnPlayer_.push_back(empire.computerPlayer.kind != game::ComputerPlayerKind::BuiltIn);
        }
        file_.scenarioMod = modId;
        file_.scenarioName = name;
    }

    // Gathers the entries in file order, repeats included, and does not look the mods up. A bad
    // entry is reported at its own line and skipped, so the ones after it are still checked.
    void readMods(toml::node const& node) {
        toml::array const* array = node.as_array();
        if (array == nullptr) {
            add(lineOf(node), std::string(kModsMessage));
            return;
        }
        for (toml::node const& element : *array) {
            std::optional<std::string> entry = element.value_exact<std::string>();
            if (!entry || entry->empty()) {
                add(lineOf(element), std::string(kModEntryMessage));
                continue;
            }
            file_.mods.push_back(std::move(*entry));
        }
    }

    // Changes file_.options in place, so an option the table leaves out keeps the scenario's value
    // or the default. Unknown keys are reported first; the reading below goes by the known keys
    // and never meets them.
    void readOptions(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            add(lineOf(node), "[options] must be a table");
            return;
        }
        game::GameOptions& options = file_.options;
        for (auto const& [key, value] : sortedKeys(*table)) {
            if (!isOptionKey(key)) add(lineOf(*value), core::format("unknown option '{}'", escapeControlCharacters(key)));
        }
        if (toml::node const* value = table->get("quadrant")) {
            if (std::optional<std::string> quadrant = text(*value, "quadrant")) {
                // The name must equal that of a quadrant type in the rules character for
                // character.
                bool const known = std::any_of(rules_.quadrantTypes.begin(), rules_.quadrantTypes.end(),
                                               [&](game::QuadrantType const& type) { return type.name == *quadrant; });
                if (!known) {
                    add(lineOf(*value), core::format("the data set has no quadrant type '{}'",
                                                     escapeControlCharacters(*quadrant)));
                }
                options.quadrant_type = std::move(*quadrant);
            }
        }
        for (IntOption const& option : kIntOptions) {
            toml::node const* value = table->get(option.key);
            if (value == nullptr) continue;
            if (std::optional<std::int64_t> const number = wholeNumber(*value, option.key, option.low, option.high)) {
                // The cast loses nothing, because wholeNumber has held the number to bounds that
                // are themselves 32-bit.
                options.*option.field = static_cast<std::int32_t>(*number);
            }
        }
        for (BoolOption const& option : kBoolOptions) {
            toml::node const* value = table->get(option.key);
            if (value == nullptr) continue;
            if (std::optional<bool> const read = flag(*value, option.key)) options.*option.field = *read;
        }
        if (toml::node const* value = table->get("ai_sees_everything")) {
            if (std::optional<bool> const read = flag(*value, "ai_sees_everything")) options.ai_sees_everything = *read;
        }
        for (BudgetOption const& option : kBudgetOptions) {
            toml::node const* value = table->get(option.key);
            if (value == nullptr) continue;
            if (std::optional<std::int64_t> const number = wholeNumber(*value, option.key, option.low, option.high)) {
                options.*option.field = *number;
            }
        }
        if (toml::node const* value = table->get("mod")) readModOptions(*value);
        if (toml::node const* value = table->get("starting_resources")) readStartingResources(*value);
        if (toml::node const* value = table->get("victory")) readVictory(*value);
    }

    // The table has two levels, mod id and then option name, which are joined with a colon to form
    // the name setOptionValue takes: speed = 3 under [options.mod."m"] sets "m:speed" to 3. The
    // values go into the same mod_options a scenario may already have filled.
    void readModOptions(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            add(lineOf(node), "[options.mod] must hold a table per mod: [options.mod.\"<mod id>\"]");
            return;
        }
        // Here the declared options come from the rules as a whole, not from one package as in
        // readScenario, because the file may set options of several mods.
        std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(rules_);
        for (auto const& [modId, entry] : sortedKeys(*table)) {
            std::string const shownMod = escapeControlCharacters(modId);
            toml::table const* options = entry->as_table();
            if (options == nullptr) {
                add(lineOf(*entry), core::format("[options.mod.\"{}\"] must be a table of the mod's options", shownMod));
                continue;
            }
            for (auto const& [name, value] : sortedKeys(*options)) {
                std::optional<std::int64_t> number = value->value_exact<std::int64_t>();
                // Mod options are held as integers, so true becomes 1 and false becomes 0. A float
                // or a string leaves the number unset and is reported.
                if (std::optional<bool> const read = value->value_exact<bool>()) number = *read ? 1 : 0;
                if (!number) {
                    add(lineOf(*value), core::format("the option {}:{} must be a whole number, true or false", shownMod,
                                                     escapeControlCharacters(name)));
                    continue;
                }
                std::string const error = mods::setOptionValue(file_.options.mod_options, declared,
                                                               core::format("{}:{}", modId, name), *number);
                if (!error.empty()) add(lineOf(*value), escapeControlCharacters(error));
            }
        }
    }

    void readStartingResources(toml::node const& node) {
        toml::array const* array = node.as_array();
        std::array<std::int64_t, 3> amounts{};
        // A null array or a wrong length must be ruled out first, because the loop indexes the
        // array. The loop also tests this flag, so it ends at the first element that is not an
        // integer. Negative amounts are raised to 0 without a problem: [5000, -20, 300] is stored
        // as 5000, 0 and 300.
        bool good = array != nullptr && array->size() == amounts.size();
        for (std::size_t index = 0; good && index < amounts.size(); ++index) {
            std::optional<std::int64_t> const amount = (*array)[index].value_exact<std::int64_t>();
            good = amount.has_value();
            if (good) amounts[index] = std::max<std::int64_t>(*amount, 0);
        }
        if (!good) {
            add(lineOf(node), "'starting_resources' must be three integers (minerals, organics, radioactives)");
            return;
        }
        file_.options.starting_resources = game::Resources{amounts[0], amounts[1], amounts[2]};
    }

    // A valid key both turns its condition on and sets its value. A key left out changes nothing,
    // so a condition the scenario turned on stays on: no value written here turns one off.
    void readVictory(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            add(lineOf(node), "[options.victory] must be a table");
            return;
        }
        checkKeys(*table, kVictoryKeys, "options.victory");
        game::VictoryConditions& victory = file_.options.victory;
        // Runs apply only for a key that is present and within its bounds, so a flag is never
        // raised without its value being set with it.
        auto condition = [&](std::string_view key, std::int64_t low, std::int64_t high, auto apply) {
            toml::node const* value = table->get(key);
            if (value == nullptr) return;
            if (std::optional<std::int64_t> const number = wholeNumber(*value, key, low, high)) apply(*number);
        };
        // A year is ten turns, so 25 years become 250. The highest value the callers allow, 10000
        // years, gives 100000 turns, which fits 32 bits.
        auto turns = [](std::int64_t years) { return static_cast<std::int32_t>(years * 10); };
        // The upper bound is the largest 64-bit value, so in effect just the lower one is tested.
        condition("score", 1, kInt64Max, [&](std::int64_t value) {
            victory.score = true;
            victory.score_value = value;
        });
        condition("years", 1, 10000, [&](std::int64_t value) {
            victory.years = true;
            victory.years_turns = turns(value);
        });
        condition("percent_of_second", 101, 100000, [&](std::int64_t value) {
            victory.percent_of_second = true;
            victory.percent_of_second_value = static_cast<std::int32_t>(value);
        });
        condition("tech_percent", 1, 100, [&](std::int64_t value) {
            victory.tech_percent = true;
            victory.tech_percent_value = static_cast<std::int32_t>(value);
        });
        condition("peace_years", 1, 10000, [&](std::int64_t value) {
            victory.peace = true;
            victory.peace_turns = turns(value);
        });
        // Zero is accepted here, unlike for the other conditions: it raises the delay flag with 0
        // turns.
        condition("delay_years", 0, 10000, [&](std::int64_t value) {
            victory.delay = true;
            victory.delay_turns = turns(value);
        });
    }

    void readEmpires(toml::node const& node) {
        toml::array const* array = node.as_array();
        if (array == nullptr) {
            add(lineOf(node), std::string(kEmpiresMessage));
            return;
        }
        // The file's empires replace the scenario's as a whole and are not merged with them, so
        // even an empty list removes them. Both lists are cleared together because read() uses one
        // index for the two.
        file_.empires.clear();
        namesOwnPlayer_.clear();
        for (toml::node const& element : *array) {
            toml::table const* table = element.as_table();
            if (table == nullptr) {
                add(lineOf(element), std::string(kEmpiresMessage));
                continue;
            }
            readEmpire(*table);
        }
    }

    // Builds one empire from the defaults of its type, so a key left out, or one whose value is
    // refused, keeps its default. The empire is added to the list even when it has problems, which
    // lets the empires after it be checked in the same pass.
    void readEmpire(toml::table const& table) {
        checkKeys(table, kEmpireKeys, "empire");
        if (toml::node const* value = table.get("password_hash")) add(lineOf(*value), std::string(kHashMessage));
        SetupEmpire empire;
        game::EmpireSetup& setup = empire.setup;
        // For text that is kept as written, with no check against the data set. A missing key
        // leaves the field untouched.
        auto textInto = [&](std::string_view key, std::string& field) {
            toml::node const* value = table.get(key);
            if (value == nullptr) return;
            if (std::optional<std::string> read = text(*value, key)) field = std::move(*read);
        };
        textInto("name", setup.name);
        textInto("empire_type", setup.empireType);
        textInto("leader", setup.leaderName);
        textInto("leader_title", setup.leaderTitle);
        if (toml::node const* value = table.get("race")) {
            if (std::optional<std::string> race = text(*value, "race")) {
                if (rules_.findRacePreset(*race) == nullptr) {
                    add(lineOf(*value), core::format("the data set has no race '{}'", escapeControlCharacters(*race)));
                }
                setup.preset = std::move(*race);
            }
        }
        if (toml::node const* value = table.get("tier")) {
            if (std::optional<std::int64_t> const tier = wholeNumber(*value, "tier", 0, 2)) {
                setup.presetTier = static_cast<std::uint32_t>(*tier);
            }
        }
        if (toml::node const* value = table.get("kind")) {
            if (std::optional<std::string> const kind = text(*value, "kind")) {
                if (*kind == "human") {
                    setup.kind = game::kEmpireHuman;
                } else if (*kind == "computer") {
                    setup.kind = game::kEmpireComputer;
                } else if (*kind == "neutral") {
                    setup.kind = game::kEmpireNeutral;
                } else {
                    add(lineOf(*value), "'kind' must be \"human\", \"computer\" or \"neutral\"");
                }
            }
        }
        if (toml::node const* value = table.get("color")) {
            // The largest value is 16777215, so a color fits in 24 bits. TOML also allows
            // hexadecimal, so 0xFF8000 and 16744448 are the same color.
            if (std::optional<std::int64_t> const color = wholeNumber(*value, "color", 0, 0xFFFFFF)) {
                setup.color = static_cast<std::uint32_t>(*color);
            }
        }
        if (toml::node const* value = table.get("minister_style")) {
            if (std::optional<std::string> const style = text(*value, "minister_style")) {
                std::vector<std::string> const& styles = ministerStyles();
                auto const found = std::find_if(styles.begin(), styles.end(), [&](std::string const& installed) {
                    // Styles are matched by datafile::sameName and not by plain equality. What is
                    // stored is the installed spelling, not the file's.
                    return datafile::sameName(installed, *style);
                });
                if (found == styles.end()) {
                    add(lineOf(*value),
                        core::format("the data set has no minister style '{}'", escapeControlCharacters(*style)));
                } else {
                    setup.ministerStyle = *found;
                }
            }
        }
        if (toml::node const* value = table.get("use_race_minister_style")) {
            if (std::optional<bool> const read = flag(*value, "use_race_minister_style")) {
                setup.useRaceMinisterStyle = *read;
            }
        }
        textInto("player", empire.player);
        if (toml::node const* value = table.get("password")) password(*value, "password", empire.password);
        if (toml::node const* value = table.get("password_verifier")) {
            verifier(*value, "password_verifier", empire.passwordVerifier);
        }
        toml::node const* ai = table.get("ai");
        if (ai != nullptr) {
            // Depends on 'kind' having been read above. When the file gives no kind, or a refused
            // one, the default kind of the setup decides.
            if (setup.kind == game::kEmpireHuman) {
                add(lineOf(*ai), "'ai' is for computer and neutral empires");
            } else if (std::optional<game::ComputerPlayer> player = computerPlayer(*ai)) {
                setup.computerPlayer = std::move(*player);
            }
        }
        file_.empires.push_back(std::move(empire));
        // Records that the key is there, whatever its value. An explicit "builtin" therefore
        // counts as a choice, and the file-wide 'ai' does not override it. This must be pushed
        // together with the empire to keep the two lists in step.
        namesOwnPlayer_.push_back(ai != nullptr);
    }

    // The list is fetched at the first 'minister_style' and kept for later empires; a file without
    // that key never asks for it. The reference stays good as long as the reader lives, since the
    // list is not set again.
    std::vector<std::string> const& ministerStyles() {
        if (!ministerStyles_) ministerStyles_ = game::ai::installedMinisterStyles(rules_);
        return *ministerStyles_;
    }

    // The path and the rules are borrowed, not copied, so both must outlive the reader.
    std::string_view path_;
    game::Rules const& rules_;
    SetupFile file_;
    // Problems in the order they were found. Any entry makes read() fail, so adding one is all a
    // check needs to do to refuse the file.
    std::vector<std::string> errors_;
    std::vector<bool> namesOwnPlayer_;  // by entry of file_.empires
    // An unset value means the styles have not been asked for yet. That differs from an empty
    // list, which is a valid answer and is not fetched again.
    std::optional<std::vector<std::string>> ministerStyles_;
};

}  // namespace

// The options a reading starts from: those of game::GameOptions with simultaneous turned on. A
// file can still set simultaneous = false under [options].
game::GameOptions defaultSetupOptions() {
    game::GameOptions options;
    options.simultaneous = true;
    return options;
}

// Text that does not parse as TOML fails here with the parser's error, before any key is checked,
// so that error is never mixed with problems of content. Otherwise a fresh reader is made for each
// call, and no state carries over from one file to the next.
SetupResult parseSetupFile(std::string_view text, std::string_view path, game::Rules const& rules) {
    setup_toml::Parsed parsed = setup_toml::parse(text, path);
    if (!parsed) return SetupResult::failure(parsed.error());
    return SetupReader(path, rules).read(parsed.value());
}

// A file that cannot be read fails with that error alone. The UTF-8 path is a temporary that the
// reader sees through a view; it lasts until the whole return expression is done, which covers the
// reading.
SetupResult loadSetupFile(std::filesystem::path const& path, game::Rules const& rules) {
    core::Result<std::string, std::string> text = setup_toml::readText(path);
    if (!text) return SetupResult::failure(text.error());
    return parseSetupFile(text.value(), core::pathToUtf8(path), rules);
}

}  // namespace vastrel::sdk
