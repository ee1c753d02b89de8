/*
 * Turns the parsed [rules] table into a RulesDecls, collecting every problem as a message instead
 * of stopping at the first. readRulesDecls sends each key to its reader; most go through
 * readTables, which calls a function for each table of the array. The readers fill one
 * declaration, check it and append it to the shared rules, so a repeated name is found by looking
 * at what was appended before. A declaration with a usable name is kept even if other parts of it
 * are wrong, which makes the problem list, not the contents of rules, the sign of success.
 * References to options are checked last, when all options are known.
 */
#include "mods/rules_reader.h"

#include "core/format.h"
#include "mods/names.h"
#include "mods/toml_reading.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

// The line is stored in the declaration because the option check at the end works from the
// declarations and no longer has their nodes.
std::int32_t declLine(toml::node const& node) noexcept { return static_cast<std::int32_t>(lineOf(node)); }

// Asked before the new declaration is appended, so a match means an earlier one has the name, not
// the declaration itself.
template <typename Decl>
bool hasName(std::vector<Decl> const& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](Decl const& decl) { return decl.name == name; });
}

void readEvent(RulesReader& reader, toml::table const& table) {
    EventDecl event;
    event.line = declLine(table);
    bool hasChance = false;
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "name") {
            event.name = reader.readText(value, name);
        } else if (name == "label") {
            event.label = reader.readText(value, name);
        } else if (name == "target") {
            event.target = reader.readText(value, name);
        } else if (name == "option") {
            event.option = reader.readText(value, name);
        } else if (name == "chance") {
            // Set by the key being there, whatever its value, so a chance of the wrong type or
            // range is reported once and not also as missing.
            hasChance = true;
            if (std::optional<std::int64_t> const chance = reader.readWholeNumber(value, name)) {
                // Both ends are allowed. The test runs on the 64-bit number, before the cast:
                // 4294967346 would otherwise narrow to 50 and pass as a percentage.
                if (*chance >= 0 && *chance <= 100) {
                    event.chance = static_cast<std::int32_t>(*chance);
                } else {
                    reader.addProblem(value, "'chance' is a percentage per game turn, 0 to 100");
                }
            }
        } else if (name == "first_turn") {
            if (std::optional<std::int64_t> const turn = reader.readWholeNumber(value, name)) {
                // Tested before narrowing, as for the chance; a refused turn leaves firstTurn at
                // 0.
                if (*turn >= 0 && *turn <= 1000000) {
                    event.firstTurn = static_cast<std::int32_t>(*turn);
                } else {
                    reader.addProblem(value, "'first_turn' is a game turn, from 0");
                }
            }
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [[rules.events]] (name, label, chance, target, "
                                                  "first_turn, option)",
                                                  shownText(name)));
        }
    }
    // Without a valid, new name the event is dropped here, and the checks below, whose messages
    // quote the name, are not run.
    if (!reader.checkDeclName(table, event.name, "events", hasName(reader.rules.events, event.name))) return;
    if (!hasChance) {
        reader.addProblem(
            table, core::format("the event '{}' needs its chance, a percentage per game turn (0 to 100)", event.name));
    }
    // An event without a target key keeps the "none" of its declaration, which is one of the
    // allowed targets.
    if (!isEventTarget(event.target)) {
        reader.addProblem(table, core::format("the event '{}' has target '{}'; the targets are {}", event.name,
                                              shownText(event.target), quotedList(eventTargets)));
    }
    // Done after the name has passed its check, so the fallback label is a valid name.
    if (event.label.empty()) event.label = event.name;
    reader.rules.events.push_back(std::move(event));
}

void readOption(RulesReader& reader, toml::table const& table) {
    OptionDecl option;
    option.line = declLine(table);
    std::string type = "int";
    bool hasMin = false;
    bool hasMax = false;
    // The default is kept as a node because its reading depends on the type, and in the table's
    // byte order "default" comes before "type".
    toml::node const* defaultNode = nullptr;
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "name") {
            option.name = reader.readText(value, name);
        } else if (name == "label") {
            option.label = reader.readText(value, name);
        } else if (name == "description") {
            option.description = reader.readText(value, name);
        } else if (name == "type") {
            type = reader.readText(value, name);
        } else if (name == "min") {
            hasMin = true;
            // A value that is no whole number has been reported by then; the 0 just lets reading
            // go on. hasMin stays true, so the missing range is not reported as well.
            option.min = reader.readWholeNumber(value, name).value_or(0);
        } else if (name == "max") {
            hasMax = true;
            option.max = reader.readWholeNumber(value, name).value_or(0);
        } else if (name == "default") {
            defaultNode = &value;
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [[rules.options]] (name, label, description, "
                                                  "type, min, max, default)",
                                                  shownText(name)));
        }
    }
    if (!reader.checkDeclName(table, option.name, "options", hasName(reader.rules.options, option.name))) return;
    // A switch is stored as a number from 0 to 1, whatever min and max the table gave; giving
    // either is a problem of its own.
    if (type == "bool") {
        option.isSwitch = true;
        option.min = 0;
        option.max = 1;
        if (hasMin || hasMax)
            reader.addProblem(table, core::format("the switch '{}' takes no min or max", option.name));
        option.defaultValue = 0;
        if (defaultNode != nullptr) {
            // value_exact does not convert, so default = 1 is refused for a switch and only true
            // or false is taken.
            if (std::optional<bool> const on = defaultNode->value_exact<bool>()) {
                option.defaultValue = *on ? 1 : 0;
            } else {
                reader.addProblem(*defaultNode, "a switch's default is true or false");
            }
        }
    } else {
        // A type that is neither word gets this message but not the ones on a missing range or an
        // outlying default, which would rest on a guess at what was meant.
        if (type != "int") {
            reader.addProblem(table, core::format("the option '{}' has type '{}': an option is \"int\" or \"bool\"",
                                                  option.name, shownText(type)));
        }
        bool const ranged = hasMin && hasMax;
        // Equal ends are allowed and leave the option a single value.
        if (ranged && option.max < option.min) {
            reader.addProblem(
                table, core::format("the option '{}' has min {} above max {}", option.name, option.min, option.max));
        }
        if (!ranged && type == "int") {
            reader.addProblem(table, core::format("the option '{}' needs its range: min and max", option.name));
        }
        // Without a default key the option starts at its minimum: min 5 and max 20 give 5.
        option.defaultValue = option.min;
        if (defaultNode != nullptr) {
            if (std::optional<std::int64_t> const value = defaultNode->value_exact<std::int64_t>()) {
                option.defaultValue = *value;
            } else {
                reader.addProblem(*defaultNode, "an option's default is a whole number");
            }
        }
        // Needs both ends, since a missing one would be compared as 0. With min 5 and max 20, a
        // default of 20 passes and 25 is reported; the option is still appended with its 25.
        if (ranged && type == "int" && (option.defaultValue < option.min || option.defaultValue > option.max)) {
            reader.addProblem(table, core::format("the option '{}' has its default {} outside {} to {}", option.name,
                                                  option.defaultValue, option.min, option.max));
        }
    }
    if (option.label.empty()) option.label = option.name;
    reader.rules.options.push_back(std::move(option));
}

// The option named here is stored unchecked, since the options may not have been read yet;
// readRulesDecls checks it at the end.
void readVictory(RulesReader& reader, toml::table const& table) {
    VictoryDecl victory;
    victory.line = declLine(table);
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "name") {
            victory.name = reader.readText(value, name);
        } else if (name == "label") {
            victory.label = reader.readText(value, name);
        } else if (name == "option") {
            victory.option = reader.readText(value, name);
        } else {
            reader.addProblem(
                value, core::format("unknown key '{}' in [[rules.victory]] (name, label, option)", shownText(name)));
        }
    }
    if (!reader.checkDeclName(table, victory.name, "victory conditions", hasName(reader.rules.victory, victory.name))) {
        return;
    }
    if (victory.label.empty()) victory.label = victory.name;
    reader.rules.victory.push_back(std::move(victory));
}

void readIntelProject(RulesReader& reader, toml::table const& table) {
    IntelProjectDecl project;
    project.line = declLine(table);
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "type") {
            project.type = reader.readText(value, name);
        } else if (name == "description") {
            project.description = reader.readText(value, name);
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [[rules.intel_projects]] (type, description)",
                                                  shownText(name)));
        }
    }
    // These declarations are identified by their type, which is free text with spaces allowed, so
    // checkDeclName with its strict form is not used.
    if (project.type.empty()) {
        reader.addProblem(table,
                          "[[rules.intel_projects]] needs the IntelProjects.txt Type it carries out, such as "
                          "type = \"Mod - Data Theft\"");
        return;
    }
    auto const& projects = reader.rules.intelProjects;
    // Compares the exact text; the first declaration of a type stays and a later one is reported
    // and dropped.
    if (std::any_of(projects.begin(), projects.end(),
                    [&](IntelProjectDecl const& other) { return other.type == project.type; })) {
        reader.addProblem(
            table, core::format("the intelligence project type '{}' is declared twice", shownText(project.type)));
        return;
    }
    reader.rules.intelProjects.push_back(std::move(project));
}

void readModules(RulesReader& reader, toml::node const& node) {
    toml::array const* array = node.as_array();
    if (array == nullptr) {
        reader.addProblem(node, "'modules' should be a list of module names under scripts/, such as [\"crowding\"]");
        return;
    }
    for (toml::node const& element : *array) {
        std::string name = reader.readText(element, "modules");
        // A bad element is reported and left out while the rest are still read, so the modules
        // keep their order in the file.
        if (name.empty() || !isDottedPythonName(name)) {
            reader.addProblem(element, core::format("'{}' should be Python names separated by dots", shownText(name)));
        } else {
            reader.rules.modules.push_back(std::move(name));
        }
    }
}

}  // namespace

// Hands over the tables in file order, which decides which of two equal names counts as the
// repeated one. A single [rules.events] table is no array and gets the message for the whole node;
// an element that is no table gets it alone, and its neighbours are still read.
void RulesReader::readTables(toml::node const& node, std::string_view section,
                             std::function<void(toml::table const&)> const& readOne) {
    std::string const message = core::format("write them as {} tables", section);
    toml::array const* array = node.as_array();
    if (array == nullptr) {
        addProblem(node, message);
        return;
    }
    for (toml::node const& element : *array) {
        if (toml::table const* table = element.as_table()) {
            readOne(*table);
        } else {
            addProblem(element, message);
        }
    }
}

void RulesReader::addProblem(toml::node const& node, std::string_view message) {
    addError(problems, label, node, message);
}

void RulesReader::addProblemAtLine(std::int32_t line, std::string_view message) {
    problems.push_back(line > 0 ? core::format("{}:{}: {}", label, line, message)
                                : core::format("{}: {}", label, message));
}

std::string RulesReader::readText(toml::node const& node, std::string_view key) {
    return mods::readText(problems, label, node, key);
}

std::optional<std::int64_t> RulesReader::readWholeNumber(toml::node const& node, std::string_view key) {
    // No conversion takes place, so 3.0 and "3" are both refused. An empty result means the
    // problem is already reported, and callers need not add one.
    if (std::optional<std::int64_t> const number = node.value_exact<std::int64_t>()) return number;
    addProblem(node, core::format("'{}' should be a whole number", key));
    return std::nullopt;
}

// Gives at most one message, in the order missing, malformed, repeated. False tells the caller to
// drop the declaration. A name that passed may be put into later messages as it is, without
// shownText.
bool RulesReader::checkDeclName(toml::node const& table, std::string_view name, std::string_view what, bool repeated) {
    if (name.empty()) {
        addProblem(table, core::format("{} needs a name", what));
        return false;
    }
    if (!isDeclName(name)) {
        addProblem(table, core::format("the name '{}' may hold only lowercase letters, digits and '_', starting "
                                       "with a letter (at most 64)",
                                       shownText(name)));
        return false;
    }
    if (repeated) {
        addProblem(table, core::format("two of the mod's {} are named '{}'", what, name));
        return false;
    }
    return true;
}

void RulesReader::checkOptionRef(std::string_view option, std::int32_t line, std::string_view what,
                                 std::string_view ownerName) {
    // Empty means that no option was named, which is allowed.
    if (option.empty()) return;
    OptionDecl const* found = rules.findOption(option);
    if (found == nullptr) {
        addProblemAtLine(line, core::format("the {} '{}' names the option '{}', which the mod does not declare", what,
                                            ownerName, shownText(option)));
    } else if (!found->isSwitch) {
        addProblemAtLine(line, core::format("the {} '{}' names the option '{}', which is not a switch (type = "
                                            "\"bool\")",
                                            what, ownerName, option));
    }
}

void readRulesDecls(toml::node const& node, std::string_view label, RulesDecls& rules,
                    std::vector<std::string>& problems) {
    // Works on the caller's own rules and problems, appending to what they hold; neither is
    // cleared first.
    RulesReader reader{label, problems, rules};
    toml::table const* table = node.as_table();
    if (table == nullptr) {
        reader.addProblem(node, "[rules] should be a table");
        return;
    }
    // toml++ holds a table's keys in ascending byte order, which is the
    // order of the problems.
    for (auto const& [key, value] : *table) {
        std::string_view const name = key.str();
        // In byte order "events" precedes "options", so an event's option cannot be looked up
        // while the event itself is being read.
        if (name == "events") {
            reader.readTables(value, "[[rules.events]]", [&](toml::table const& t) { readEvent(reader, t); });
        } else if (name == "options") {
            reader.readTables(value, "[[rules.options]]", [&](toml::table const& t) { readOption(reader, t); });
        } else if (name == "victory") {
            reader.readTables(value, "[[rules.victory]]", [&](toml::table const& t) { readVictory(reader, t); });
        } else if (name == "intel_projects") {
            reader.readTables(value, "[[rules.intel_projects]]",
                          [&](toml::table const& t) { readIntelProject(reader, t); });
        } else if (name == "orders") {
            // Gets the whole node rather than one table at a time, so it does not pass through
            // readTables here.
            readOrderDecls(reader, value, "[[rules.orders]]");
        } else if (name == "modules") {
            readModules(reader, value);
        } else if (name == "players_see_mod_data") {
            // A value that is not a true boolean is reported and leaves the setting as it was.
            if (std::optional<bool> const see = value.value_exact<bool>()) {
                rules.playersSeeModData = *see;
            } else {
                reader.addProblem(value, "'players_see_mod_data' should be true or false");
            }
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [rules] (players_see_mod_data, modules, "
                                                  "options, orders, events, intel_projects, victory)",
                                                  shownText(name)));
        }
    }
    // After every key, so an event may name an option declared anywhere.
    for (EventDecl const& event : rules.events) reader.checkOptionRef(event.option, event.line, "event", event.name);
    // Victory conditions follow all the events here, so their option problems come after those of
    // the events, and both come after the problems found while reading the keys.
    for (VictoryDecl const& victory : rules.victory) {
        reader.checkOptionRef(victory.option, victory.line, "victory condition", victory.name);
    }
}

}  // namespace vastrel::mods
