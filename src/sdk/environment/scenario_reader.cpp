// The reader of a scenario file, key by key; one pass reports every mistake.

#include "sdk/environment/scenario_reader.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/toml_text.h"
#include "game/model/computer_player.h"
#include "game/model/empire.h"
#include "learn/condition_reader.h"
#include "learn/file_problems.h"
#include "mods/manifest_writer.h"
#include "mods/names.h"
#include "sdk/environment/scenario.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace vastrel::sdk {
namespace {

using core::escapeControlCharacters;

// The view points into the key, so it lasts no longer than the parsed table.
std::string_view keyOf(toml::key const& key) { return key.str(); }

// Walks the parsed table and fills one scenario. A wrong value is added to the problems and its
// field keeps its default, then reading goes on, so one pass can report mistakes from several
// places. An instance serves one file: read() moves both the scenario and the problems out of it.
class ScenarioFileReader {
public:
    ScenarioFileReader(std::string_view label, std::string_view modId, std::string_view name) : reader_{label, {}} {
        scenario_.modId = std::string(modId);
        scenario_.name = std::string(name);
    }

    ScenarioReading read(toml::table const& root) {
        // toml++ keeps the keys of a table sorted, so this loop follows key order and not file
        // order: "objective" is reached before "setup". Nothing in the loop may rely on another
        // key having been read.
        for (auto const& [key, value] : root) {
            std::string_view const name = keyOf(key);
            if (name == "title") {
                scenario_.title = reader_.readText(value, name);
            } else if (name == "summary") {
                scenario_.summary = reader_.readText(value, name);
            } else if (name == "setup") {
                readSetup(value);
            } else if (name == "options") {
                readOptions(value);
            } else if (name == "objective") {
                readObjectives(value);
            } else {
                reader_.addProblem(learn::lineOf(value),
                                   core::format("unknown key '{}' (a scenario has title, summary, [setup], [options] "
                                                "and [[objective]])",
                                                escapeControlCharacters(name)));
            }
        }
        // This covers a missing title, an empty one and one that was not text, for which readText
        // reported a problem and returned an empty string.
        if (scenario_.title.empty()) scenario_.title = scenario_.name;
        // Last, whatever the order of the keys: the empires are all known now.
        std::size_t const empires = scenario_.setup.empires.size();
        for (ScenarioObjective const& objective : scenario_.objectives) {
            // Positions count from 0: with two empires, 0 and 1 pass and 2 is reported. The cast
            // to unsigned is sound because readObjective lets no negative number into the field.
            if (!objective.empire || static_cast<std::size_t>(*objective.empire) < empires) continue;
            reader_.problems.push_back(core::format("{}:{}: the objective '{}' names empire {}; the scenario has {}",
                                                    reader_.label, objective.line,
                                                    escapeControlCharacters(objective.name), *objective.empire,
                                                    empires));
        }
        return ScenarioReading{std::move(scenario_), std::move(reader_.problems)};
    }

private:
    template <typename Field>
    void wholeNumber(toml::node const& value, std::string_view key, std::int64_t low, std::int64_t high, Field& field) {
        // A refused number leaves the field as it was. The cast keeps the value only while the
        // range from `low` to `high` fits the field's type, so a wider range needs a look at that
        // type. The field may also be an optional, as an objective's `empire` and `byTurn` are; it
        // then stays unset on a refusal.
        if (std::optional<std::int64_t> const number = reader_.readWholeNumber(value, key, low, high)) {
            field = static_cast<Field>(*number);
        }
    }

    // A refused value keeps the option's default instead of turning it to false.
    void flag(toml::node const& value, std::string_view key, bool& field) {
        if (std::optional<bool> const read = reader_.readBool(value, key)) field = *read;
    }

    // Reads the game's setup key by key into the scenario's own setup. Each range is checked here,
    // so a number outside it is reported with its line and does not reach the options. A key that
    // is left out keeps the default of GameSetup.
    void readSetup(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            reader_.addProblem(learn::lineOf(node), "[setup] should be a table");
            return;
        }
        game::GameSetup& setup = scenario_.setup;
        game::GameOptions& options = setup.options;
        for (auto const& [key, value] : *table) {
            std::string_view const name = keyOf(key);
            if (name == "seed") {
                // The upper end is the largest integer TOML can hold, so in effect only negative
                // seeds are refused.
                wholeNumber(value, name, 0, std::numeric_limits<std::int64_t>::max(), setup.seed);
            } else if (name == "systems") {
                wholeNumber(value, name, 2, 1000, options.systems);
            } else if (name == "quadrant_size") {
                wholeNumber(value, name, 0, 2, options.quadrant_size);
            } else if (name == "event_frequency") {
                wholeNumber(value, name, 0, 3, options.event_frequency);
            } else if (name == "max_event_severity") {
                wholeNumber(value, name, 0, 3, options.max_event_severity);
            } else if (name == "tech_cost") {
                wholeNumber(value, name, 0, 2, options.tech_cost);
            } else if (name == "start_tech_level") {
                wholeNumber(value, name, 0, 2, options.start_tech_level);
            } else if (name == "starting_planets") {
                wholeNumber(value, name, 1, 10, options.starting_planets);
            } else if (name == "racial_points") {
                wholeNumber(value, name, 0, 100000, options.racial_points);
            } else if (name == "ai_difficulty") {
                wholeNumber(value, name, 0, 4, options.ai_difficulty);
            } else if (name == "no_ruins") {
                flag(value, name, options.no_ruins);
            } else if (name == "finite_resources") {
                flag(value, name, options.finite_resources);
            } else if (name == "all_systems_seen") {
                flag(value, name, options.all_systems_seen);
            } else if (name == "allow_intel") {
                flag(value, name, options.allow_intel);
            } else if (name == "turn_style") {
                // A value that is not text comes back empty and matches neither style, so it gets
                // two problems: that it should be text, and which two words are allowed.
                std::string const style = reader_.readText(value, name);
                if (style == "turn_based") {
                    options.simultaneous = false;
                } else if (style == "simultaneous") {
                    options.simultaneous = true;
                } else {
                    reader_.addProblem(learn::lineOf(value), "'turn_style' is \"simultaneous\" or \"turn_based\"");
                }
            } else if (name == "empire") {
                readEmpires(value);
            } else {
                reader_.addProblem(learn::lineOf(value),
                                   core::format("unknown key '{}' in [setup] (seed, turn_style, systems, quadrant_size, "
                                                "event_frequency, max_event_severity, tech_cost, start_tech_level, "
                                                "starting_planets, racial_points, ai_difficulty, no_ruins, "
                                                "finite_resources, all_systems_seen, allow_intel, empire)",
                                                escapeControlCharacters(name)));
            }
        }
        // The count is of tables that were read, so this is also reached when `empire` was present
        // but held none. `empire = 3` gives the problem from readEmpires and then this one.
        if (setup.empires.empty()) {
            reader_.problems.push_back(
                core::format("{}: [setup] needs its empires: [[setup.empire]] tables", reader_.label));
        }
    }

    // Appends one empire for each table of the array, in file order, which is what an objective's
    // `empire` number refers to. An element that is no table is reported and takes up no position.
    void readEmpires(toml::node const& node) {
        constexpr std::string_view kNotTables = "the empires are [[setup.empire]] tables";
        toml::array const* array = node.as_array();
        if (array == nullptr) {
            reader_.addProblem(learn::lineOf(node), kNotTables);
            return;
        }
        for (toml::node const& element : *array) {
            toml::table const* table = element.as_table();
            if (table == nullptr) {
                reader_.addProblem(learn::lineOf(element), kNotTables);
                continue;
            }
            game::EmpireSetup empire;
            // Stays 0 when the empire has no `preset` key, which is how Scenario marks one
            // without.
            std::int32_t presetLine = 0;
            for (auto const& [key, value] : *table) {
                std::string_view const name = keyOf(key);
                if (name == "name") {
                    empire.name = reader_.readText(value, name);
                } else if (name == "preset") {
                    empire.preset = reader_.readText(value, name);
                    // The line is kept because the reader does not check that the preset exists; a
                    // later check against the data set can then point at the right place.
                    presetLine = learn::lineOf(value);
                } else if (name == "kind") {
                    std::string const kind = reader_.readText(value, name);
                    if (kind == "human") {
                        empire.kind = game::kEmpireHuman;
                    } else if (kind == "computer") {
                        empire.kind = game::kEmpireComputer;
                    } else if (kind == "neutral") {
                        empire.kind = game::kEmpireNeutral;
                    } else {
                        reader_.addProblem(learn::lineOf(value), "'kind' is \"human\", \"computer\" or \"neutral\"");
                    }
                } else if (name == "controller") {
                    std::string const text = reader_.readText(value, name);
                    // The parser decides which forms are valid. On a refusal the empire keeps its
                    // default computer player and the problem lists the accepted forms.
                    if (std::optional<game::ComputerPlayer> player = game::parseComputerPlayer(text)) {
                        empire.computerPlayer = std::move(*player);
                    } else {
                        reader_.addProblem(learn::lineOf(value),
                                           "'controller' is \"builtin\", \"<mod id>:<player>\" or \"external:<slot>\"");
                    }
                } else {
                    reader_.addProblem(learn::lineOf(value),
                                       core::format("unknown key '{}' in [[setup.empire]] (name, kind, preset, "
                                                    "controller)",
                                                    escapeControlCharacters(name)));
                }
            }
            // Both lists grow together, even for an empire with bad values, so that entry i of
            // `presetLines` belongs to empire i. Skipping one of the two would shift every later
            // line.
            scenario_.setup.empires.push_back(std::move(empire));
            scenario_.presetLines.push_back(presetLine);
        }
    }

    // Takes the values as they stand. Whether the mod declares such an option and accepts the
    // value is not known here; newScenarioGame finds out when it sets them.
    void readOptions(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            reader_.addProblem(learn::lineOf(node), "[options] should be a table of the mod's options");
            return;
        }
        // The sorted keys of the table give the byte order by name that Scenario states for its
        // options, so no sort is needed.
        for (auto const& [key, value] : *table) {
            // TOML keeps booleans and integers apart, so each needs its own test. `fast = true` is
            // stored as ("fast", 1) and `size = 3` as ("size", 3), while 1.5 or "3" is reported.
            if (toml::value<bool> const* on = value.as_boolean()) {
                scenario_.options.emplace_back(std::string(keyOf(key)), on->get() ? 1 : 0);
            } else if (toml::value<std::int64_t> const* number = value.as_integer()) {
                scenario_.options.emplace_back(std::string(keyOf(key)), number->get());
            } else {
                reader_.addProblem(learn::lineOf(value), "an option's value is a whole number, true or false");
            }
        }
    }

    void readObjectives(toml::node const& node) {
        constexpr std::string_view kNotTables = "objectives are [[objective]] tables";
        toml::array const* array = node.as_array();
        if (array == nullptr) {
            reader_.addProblem(learn::lineOf(node), kNotTables);
            return;
        }
        // An element that is no table is reported and passed over, and the objectives after it are
        // still read.
        for (toml::node const& element : *array) {
            toml::table const* table = element.as_table();
            if (table == nullptr) {
                reader_.addProblem(learn::lineOf(element), kNotTables);
                continue;
            }
            readObjective(*table);
        }
    }

    // Reads one objective and then checks what can be judged only once its keys are all seen: the
    // name, its uniqueness and the presence of a condition. The objective is added to the scenario
    // even when it has problems.
    void readObjective(toml::table const& table) {
        ScenarioObjective objective;
        // Problems about a missing key have no value to point at, so they use the line of the
        // table.
        objective.line = learn::lineOf(table);
        bool conditionSeen = false;
        for (auto const& [key, value] : table) {
            std::string_view const name = keyOf(key);
            if (name == "name") {
                objective.name = reader_.readText(value, name);
            } else if (name == "text") {
                objective.text = reader_.readText(value, name);
            } else if (name == "empire") {
                // "every" writes out the default: an unset `empire`. Any other text falls through
                // to wholeNumber and is reported as not being a number.
                if (value.is_string() && value.as_string()->get() == "every") {
                    objective.empire.reset();
                } else {
                    // Only a first bound. Whether the setup has that many empires is checked at
                    // the end of read(), because [setup] has not been read at this point.
                    wholeNumber(value, name, 0, 255, objective.empire);
                }
            } else if (name == "victory") {
                // Kept as an optional, so `victory = false` remains distinct from a file that does
                // not mention victory.
                if (std::optional<bool> const victory = reader_.readBool(value, name)) objective.victory = *victory;
            } else if (name == "by_turn") {
                wholeNumber(value, name, 0, 1000000, objective.byTurn);
            } else if (name == "action") {
                objective.action = reader_.readText(value, name);
                // An empty action stands for none and passes. This checks the form of the name
                // only, not whether a mod registers it.
                if (!objective.action.empty() && !mods::isDeclName(objective.action)) {
                    reader_.addProblem(learn::lineOf(value),
                                       core::format("the action '{}' is not a name a mod registers",
                                                    escapeControlCharacters(objective.action)));
                }
            } else if (name == "when") {
                readCondition(value, objective.when);
                // Set even when the condition was refused, so that a faulty `when` is not reported
                // as a missing one as well.
                conditionSeen = true;
            } else {
                reader_.addProblem(learn::lineOf(value),
                                   core::format("unknown key '{}' in [[objective]] (name, text, empire, when, victory, "
                                                "action, by_turn)",
                                                escapeControlCharacters(name)));
            }
        }
        // This branch comes first so that two objectives without a name are each told they need
        // one, and not that they share one.
        if (objective.name.empty() || !mods::isDeclName(objective.name)) {
            // The objective is not in the list yet, so it cannot match itself. Of three objectives
            // with one name, the second and the third are reported.
            reader_.addProblem(objective.line, "an objective needs a name: lowercase letters, digits and '_'");
        } else if (std::any_of(scenario_.objectives.begin(), scenario_.objectives.end(),
                               [&](ScenarioObjective const& earlier) { return earlier.name == objective.name; })) {
            // The name is printed unescaped because it has passed isDeclName in the branch above.
            reader_.addProblem(objective.line, core::format("two objectives are named '{}'", objective.name));
        }
        if (!conditionSeen) {
            reader_.addProblem(objective.line,
                               core::format("the objective '{}' needs its condition: when = {{ ... }}",
                                            escapeControlCharacters(objective.name)));
        }
        // Kept in spite of problems, so that later objectives are compared with its name and
        // read() can check its empire.
        scenario_.objectives.push_back(std::move(objective));
    }

    // The value is written back on one line and read as a condition text, so
    // that a scenario's conditions are the very ones lessons and scripts write.
    void readCondition(toml::node const& value, learn::Condition& when) {
        // Anything but a table or a condition's text would be read back as
        // a table header and refused in the TOML library's words, which
        // name neither the key nor what it wants.
        if (!value.is_table() && !value.is_string()) {
            reader_.addProblem(learn::lineOf(value), "'when' is a condition, a table such as when = { colonies = 5 }");
            return;
        }
        // `when = { colonies = 5 }` becomes the text "{ colonies = 5 }", rebuilt from the parsed
        // value. A condition given as a string is written with its quotes.
        std::string const text = inlineToml(value);
        std::vector<learn::Problem> problems;
        std::optional<learn::Condition> condition =
            learn::parseConditionText(text, reader_.label, learn::lineOf(value), problems);
        // The label and line went into parseConditionText, so its problems are added as they are;
        // addProblem would put the label in front a second time.
        for (learn::Problem const& problem : problems) reader_.problems.push_back(problem.text());
        // Without a result `when` keeps its default condition, and the file is refused through the
        // problems.
        if (condition) when = std::move(*condition);
    }

    ScenarioReader reader_;
    Scenario scenario_;
};

}  // namespace

void ScenarioReader::addProblem(std::int32_t line, std::string_view message) {
    if (line != 0) {
        problems.push_back(core::format("{}:{}: {}", label, line, message));
    } else {
        problems.push_back(core::format("{}: {}", label, message));
    }
}

// Nothing is converted: a number or a date is reported. The empty string returned then looks the
// same to the caller as an empty text in the file.
std::string ScenarioReader::readText(toml::node const& node, std::string_view key) {
    if (toml::value<std::string> const* text = node.as_string()) return text->get();
    addProblem(learn::lineOf(node), core::format("'{}' should be text", key));
    return {};
}

std::optional<std::int64_t> ScenarioReader::readWholeNumber(toml::node const& node, std::string_view key,
                                                            std::int64_t low, std::int64_t high) {
    // Only a TOML integer matches, so 5.0 is refused although it is whole. A wrong type and a
    // number out of range share the message below, and both ends of the range are allowed.
    if (toml::value<std::int64_t> const* number = node.as_integer()) {
        if (number->get() >= low && number->get() <= high) return number->get();
    }
    addProblem(learn::lineOf(node), core::format("'{}' should be a whole number from {} to {}", key, low, high));
    return std::nullopt;
}

std::optional<bool> ScenarioReader::readBool(toml::node const& node, std::string_view key) {
    // The integers 0 and 1 are not taken for booleans.
    if (toml::value<bool> const* flag = node.as_boolean()) return flag->get();
    addProblem(learn::lineOf(node), core::format("'{}' should be true or false", key));
    return std::nullopt;
}

namespace {

// The characters TOML allows in a key without quotes. The ranges are spelled out so that the
// locale has no say.
bool isBareKeyCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void appendKey(std::string& out, std::string_view key) {
    // all_of is true for an empty range, so the empty key needs its own test: TOML accepts it only
    // in quotes. "by_turn" is written as it is, "by turn" in quotes.
    if (!key.empty() && std::all_of(key.begin(), key.end(), isBareKeyCharacter)) {
        out += key;
    } else {
        out += mods::quoteToml(key);
    }
}

// The shortest digits that read back as the same double, always as a float:
// a point or an exponent is added where the digits alone are an integer.
void appendFloat(std::string& out, double value) {
    // Only a NaN differs from itself. NaN and the infinities are handled before the digits because
    // the last step would add ".0" to them, and "inf.0" is not TOML.
    if (value != value) {
        out += "nan";
        return;
    }
    if (value == std::numeric_limits<double>::infinity() || value == -std::numeric_limits<double>::infinity()) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char digits[64];
    // The shortest form of a double has at most 24 characters, so the buffer cannot run out and
    // the error code is not looked at. to_chars writes no terminating zero, so the returned end
    // pointer gives the length.
    char const* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string_view const text(digits, static_cast<std::size_t>(end - digits));
    out += text;
    // 5.0 comes out of to_chars as "5", which would be read back as an integer, so it becomes
    // "5.0". "0.25" and "1e+22" already read as floats.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void appendDate(std::string& out, toml::date const& date) {
    // TOML wants four digits for the year and two for month and day, hence the zeros in front.
    core::formatTo(out, "{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

void appendTime(std::string& out, toml::time const& time) {
    core::formatTo(out, "{:02}:{:02}:{:02}", time.hour, time.minute, time.second);
    // The nine digits with leading zeros keep the scale: 5000000 nanoseconds are ".005000000",
    // whereas ".5000000" would be half a second.
    if (time.nanosecond != 0) core::formatTo(out, ".{:09}", time.nanosecond);
}

// Writes a value by its type and calls itself for the contents of tables and arrays, so a nested
// value ends up inside the one text. The output is appended, which lets the levels share a single
// string.
void appendInline(std::string& out, toml::node const& node) {
    switch (node.type()) {
        case toml::node_type::table: {
            // "{ a = 1, b = 2 }", or "{}" for none.
            std::string_view separator = "{ ";
            for (auto const& [key, value] : *node.as_table()) {
                // The opening brace is the separator of the first entry, so an empty table has
                // written nothing when the loop ends and gets its whole "{}" below. { a = 1, b = 2
                // } is built as "{ a = 1", ", b = 2" and " }".
                out += separator;
                separator = ", ";
                appendKey(out, key.str());
                out += " = ";
                appendInline(out, value);
            }
            out += node.as_table()->empty() ? "{}" : " }";
            return;
        }
        case toml::node_type::array: {
            // The same scheme as for tables: the bracket opens with the first element, and an
            // empty array is written whole after the loop.
            std::string_view separator = "[ ";
            for (toml::node const& element : *node.as_array()) {
                out += separator;
                separator = ", ";
                appendInline(out, element);
            }
            out += node.as_array()->empty() ? "[]" : " ]";
            return;
        }
        case toml::node_type::string:
            out += mods::quoteToml(node.as_string()->get());
            return;
        case toml::node_type::integer:
            core::formatTo(out, "{}", node.as_integer()->get());
            return;
        case toml::node_type::floating_point:
            appendFloat(out, node.as_floating_point()->get());
            return;
        case toml::node_type::boolean:
            out += node.as_boolean()->get() ? "true" : "false";
            return;
        case toml::node_type::date:
            appendDate(out, node.as_date()->get());
            return;
        case toml::node_type::time:
            appendTime(out, node.as_time()->get());
            return;
        case toml::node_type::date_time: {
            toml::date_time const& moment = node.as_date_time()->get();
            appendDate(out, moment.date);
            out += 'T';
            appendTime(out, moment.time);
            // A date-time without an offset is a local one in TOML, so nothing is added; writing
            // 'Z' would change its meaning to UTC.
            if (moment.offset) {
                std::int32_t const minutes = moment.offset->minutes;
                if (minutes == 0) {
                    out += 'Z';
                } else {
                    // The sign is taken off before the division, since the remainder of a negative
                    // number is negative too. An offset of -90 gives 90, then 1 hour and 30
                    // minutes: "-01:30".
                    std::int32_t const size = minutes < 0 ? -minutes : minutes;
                    core::formatTo(out, "{}{:02}:{:02}", minutes < 0 ? '-' : '+', size / 60, size % 60);
                }
            }
            return;
        }
        // A node without a type adds nothing to the text.
        case toml::node_type::none:
            return;
    }
}

}  // namespace

// Gives the value alone, without the key it stood under. Spacing, comments and number notation of
// the file are gone, because the text is made from the parsed node.
std::string inlineToml(toml::node const& node) {
    std::string text;
    appendInline(text, node);
    return text;
}

// Works in three stages: a check of the raw text, the TOML parse, and the walk over the keys. A
// failure in either of the first two ends the reading with one problem, as there is no table to
// walk; from the third on, problems are collected.
ScenarioReading readScenarioAsFarAsItGoes(std::string_view text, std::string_view label, std::string_view modId,
                                          std::string_view name) {
    // Keeps the mod id and the name in the result, so that a caller can tell which scenario failed
    // even when nothing of the file could be read.
    auto const empty = [&](std::string problem) {
        ScenarioReading reading;
        reading.scenario.modId = std::string(modId);
        reading.scenario.name = std::string(name);
        reading.problems.push_back(std::move(problem));
        return reading;
    };
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        return empty(core::format("{}:{}: {}", label, problem->line, problem->message));
    }
    toml::table root;
    try {
        // toml::parse reports bad syntax by throwing. The exception is turned into a problem of
        // the same "label:line: message" form as the others, so callers deal with one kind of
        // failure.
        root = toml::parse(text, label);
    } catch (toml::parse_error const& error) {
        return empty(core::format("{}:{}: {}", label, error.source().begin.line, error.description()));
    }
    // The reader is a temporary used for this one call, and `root` outlives it, as the views of
    // the keys require.
    return ScenarioFileReader(label, modId, name).read(root);
}

ScenarioResult readScenario(std::string_view text, std::string_view label, std::string_view modId,
                            std::string_view name) {
    ScenarioReading reading = readScenarioAsFarAsItGoes(text, label, modId, name);
    // One problem is enough to drop the whole scenario, so a success holds a file read without
    // any, and the list of a failure has at least one entry.
    if (!reading.problems.empty()) return ScenarioResult::failure(std::move(reading.problems));
    return ScenarioResult::success(std::move(reading.scenario));
}

}  // namespace vastrel::sdk
