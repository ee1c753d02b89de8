/*
 * Turns TOML nodes into Condition trees, reporting what it refuses to a problem list and returning
 * no value on failure. readCondition takes a table, checks its qualifiers first, then hands each
 * remaining key to readConditionKey, which calls readCondition again for the tables inside not,
 * all and any. A table with several keys becomes an All over them. parseConditionText wraps a bare
 * line of text as a TOML document so that it goes through the same path.
 */
#include "learn/condition_reader.h"

#include "core/format.h"
#include "core/toml_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::learn {
namespace {

// The refusal message in qualify spells these names out again, so a change here needs the same
// change there.
constexpr std::array<std::string_view, 6> kQualifiedCommands{"SetOrders",    "OrderTagged", "QueueAdd",
                                                             "CreateDesign", "JoinFleet",   "CreateFleet"};
constexpr std::array<std::string_view, 4> kQualifiedSelections{"ship", "base", "unit", "fleet"};
// Keys that modify another key of their table. readCondition leaves them out of the list it reads
// as conditions; otherwise they would be refused as unknown keys.
constexpr std::array<std::string_view, 3> kQualifierKeys{"design_type", "message_type", "message_treaty"};

template <typename List>
bool contains(List const& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::uint32_t lineNumber(toml::node const& node) { return node.source().begin.line; }

// The qualifiers of one table, held until its keys are read. An empty string means the qualifier
// was not given.
struct Qualifiers {
    std::string designType;
    std::string messageType;
    std::string messageTreaty;
};

// The caller has checked that the key is present, so the node is used without a null test.
std::optional<std::string> readDesignType(FileProblems& problems, toml::table const& table) {
    toml::node const* value = table.get("design_type");
    auto const* text = value->as_string();
    if (text == nullptr || !isConditionDesignType(text->get())) {
        problems.add(value, "'design_type' takes a design type, such as \"Attack Ship\" or \"Colony\" (the AI design types)");
        return std::nullopt;
    }
    // Looks only at keys directly in this table. An order inside a nested not does not count; the
    // qualifier has to stand in that inner table.
    if (!table.contains("selected") && !table.contains("order") && !table.contains("command") &&
        !table.contains("fleet_ships")) {
        problems.add(value,
                     "'design_type' qualifies a 'selected', 'order', 'command' or 'fleet_ships' key in the same table, "
                     "such as { order = \"explore\", design_type = \"Attack Ship\" }");
        return std::nullopt;
    }
    // Returns the name as written, with its case and blanks, although the match ignored them.
    return text->get();
}

// Serves both message keys, which differ in vocabulary and wording but both need a SendMessage
// command beside them. As with design_type, the key must be present.
std::optional<std::string> readMessageQualifier(FileProblems& problems, toml::table const& table, std::string_view key) {
    toml::node const* value = table.get(key);
    bool const isType = key == "message_type";
    std::vector<std::string_view> const allowed = isType ? messageTypeIds() : draftTreatyIds();
    auto const* text = value->as_string();
    if (text == nullptr || !contains(allowed, text->get())) {
        problems.add(value, core::format("'{}' takes {}", key,
                                         isType ? "a message type as an id, such as \"propose-treaty\" or \"gift\""
                                                : "a treaty kind, such as \"non-aggression\""));
        return std::nullopt;
    }
    // Checked here, before any key is read, so qualify can copy the message fields onto a command
    // without testing its name.
    toml::node const* command = table.get("command");
    auto const* commandText = command != nullptr ? command->as_string() : nullptr;
    if (commandText == nullptr || commandText->get() != "SendMessage") {
        problems.add(value, core::format("'{}' qualifies a command = \"SendMessage\" in the same table", key));
        return std::nullopt;
    }
    return text->get();
}

// Gives a key's condition the qualifiers of its table; false when they do
// not fit it.
bool qualify(FileProblems& problems, toml::table const& table, Qualifiers const& qualifiers, Condition& condition) {
    // Not, All and Any pass through unchanged, since their inner tables read their own qualifiers.
    if (condition.kind != ConditionKind::Key) return true;
    if (!qualifiers.designType.empty()) {
        // SendMessage is not among the qualified commands, so a table cannot give one command both
        // a design type and a message type.
        if (condition.key == ConditionKey::Command && !designTypeQualifiesCommand(condition.text)) {
            problems.add(&table, core::format("'design_type' cannot qualify the command '{}' (it can: SetOrders, "
                                              "OrderTagged, QueueAdd, CreateDesign, JoinFleet, CreateFleet)",
                                              condition.text));
            return false;
        }
        if (condition.key == ConditionKey::Selected && !contains(kQualifiedSelections, condition.text)) {
            problems.add(&table, core::format("'design_type' qualifies a selected vehicle: 'ship', 'base', 'unit' or "
                                              "'fleet', not '{}'",
                                              condition.text));
            return false;
        }
        // Other keys of the table are left alone rather than refused: in { order = "explore",
        // colonies = 2, design_type = "Attack Ship" } only the order gets the design type.
        if (condition.key == ConditionKey::Selected || condition.key == ConditionKey::Command ||
            condition.key == ConditionKey::Order || condition.key == ConditionKey::FleetShips) {
            condition.designType = qualifiers.designType;
        }
    }
    if (condition.key == ConditionKey::Command) {
        condition.messageType = qualifiers.messageType;
        condition.messageTreaty = qualifiers.messageTreaty;
    }
    return true;
}

// Fills value or text according to the key's kind. On false the condition may be partly filled,
// and the caller drops it.
bool readValue(FileProblems& problems, ConditionKeyInfo const& info, toml::node const& value, Condition& condition) {
    switch (info.valueKind) {
    case ConditionValueKind::Number: {
        // A TOML float is not an integer node, so 5.0 is refused as well as "5".
        auto const* integer = value.as_integer();
        if (integer == nullptr || integer->get() < 0) {
            problems.add(&value, core::format("'{}' takes a whole number of at least 0", info.name));
            return false;
        }
        // Numbers mean "at least", so colonies = 0 would hold from the start and say nothing; "no
        // colonies" is written not = { colonies = 1 }.
        if (integer->get() == 0 && info.key != ConditionKey::Turn) {
            problems.add(&value, core::format("'{0} = 0' always holds (numbers mean \"at least\"); for none, write "
                                              "not = {{ {0} = 1 }}",
                                              info.name));
            return false;
        }
        condition.value = integer->get();
        return true;
    }
    case ConditionValueKind::Flag: {
        auto const* flag = value.as_boolean();
        if (flag == nullptr) {
            problems.add(&value, core::format("'{}' takes true or false", info.name));
            return false;
        }
        // Flags share the integer field with numbers: true is stored as 1 and false as 0.
        condition.value = flag->get() ? 1 : 0;
        return true;
    }
    case ConditionValueKind::Text: break;
    }
    auto const* text = value.as_string();
    if (text == nullptr) {
        problems.add(&value, core::format("'{}' takes a string", info.name));
        return false;
    }
    condition.text = text->get();
    if (!isConditionKeyText(info.key, condition.text)) {
        problems.add(&value, core::format("unknown {} '{}'", conditionValueNoun(info.key), condition.text));
        return false;
    }
    return true;
}

// Overwrites the line through the whole tree, since nested conditions carry lines of their own.
void setLines(Condition& condition, std::uint32_t line) {
    condition.line = line;
    for (Condition& child : condition.children) setLines(child, line);
}

}  // namespace

bool designTypeQualifiesCommand(std::string_view command) noexcept { return contains(kQualifiedCommands, command); }

// Reads one key with its value. Qualifiers are not applied here; readCondition does that
// afterwards, as they belong to the surrounding table.
std::optional<Condition> readConditionKey(FileProblems& problems, std::string_view name, toml::node const& value) {
    Condition condition;
    condition.line = lineNumber(value);
    if (name == "not") {
        condition.kind = ConditionKind::Not;
        std::optional<Condition> child = readCondition(problems, value);
        if (!child) return std::nullopt;
        condition.children.push_back(std::move(*child));
        return condition;
    }
    if (name == "all" || name == "any") {
        condition.kind = name == "all" ? ConditionKind::All : ConditionKind::Any;
        toml::array const* array = value.as_array();
        // An empty list is refused, so an All or Any read from a list has at least one child.
        if (array == nullptr || array->empty()) {
            problems.add(&value, core::format("'{}' takes a list of conditions, such as [{{ turn = 5 }}, {{ colonies = 2 }}]",
                                              name));
            return std::nullopt;
        }
        // Reading goes on after a bad element, so one pass reports the problems of the whole list;
        // the condition is given up only at the end.
        bool failed = false;
        for (toml::node const& element : *array) {
            std::optional<Condition> child = readCondition(problems, element);
            if (child) {
                condition.children.push_back(std::move(*child));
            } else {
                failed = true;
            }
        }
        if (failed) return std::nullopt;
        return condition;
    }
    ConditionKeyInfo const* info = findConditionKey(name);
    if (info == nullptr) {
        problems.add(&value, core::format("unknown condition key '{}'", name));
        return std::nullopt;
    }
    condition.kind = ConditionKind::Key;
    condition.key = info->key;
    if (!readValue(problems, *info, value, condition)) return std::nullopt;
    return condition;
}

std::optional<Condition> readCondition(FileProblems& problems, toml::node const& node) {
    toml::table const* table = node.as_table();
    if (table == nullptr) {
        problems.add(&node, "a condition is a table, such as { colonies = 5 }");
        return std::nullopt;
    }
    if (table->empty()) {
        problems.add(&node, "an empty condition");
        return std::nullopt;
    }
    // Qualifiers are read before the other keys because their checks depend on the whole table. A
    // bad one ends the reading at once, so problems in the other keys are not reported in that
    // pass.
    Qualifiers qualifiers;
    if (table->contains("design_type")) {
        std::optional<std::string> designType = readDesignType(problems, *table);
        if (!designType) return std::nullopt;
        qualifiers.designType = std::move(*designType);
    }
    for (std::string_view const key : {std::string_view("message_type"), std::string_view("message_treaty")}) {
        if (!table->contains(key)) continue;
        std::optional<std::string> text = readMessageQualifier(problems, *table, key);
        if (!text) return std::nullopt;
        (key == "message_type" ? qualifiers.messageType : qualifiers.messageTreaty) = std::move(*text);
    }

    std::vector<std::pair<std::string_view, toml::node const*>> keys;
    for (auto const& [key, value] : *table) {
        if (!contains(kQualifierKeys, key.str())) keys.emplace_back(key.str(), &value);
    }
    // A single key gives its condition directly, without an All around it: { colonies = 5 } is one
    // Key condition, while { colonies = 5, turn = 10 } is an All with two children. The list
    // cannot be empty here, because the table is not empty and a qualifier standing alone has
    // already been refused.
    if (keys.size() == 1) {
        std::optional<Condition> condition = readConditionKey(problems, keys.front().first, *keys.front().second);
        if (!condition || !qualify(problems, *table, qualifiers, *condition)) return std::nullopt;
        return condition;
    }
    Condition all;
    all.kind = ConditionKind::All;
    all.line = lineNumber(*table);
    bool failed = false;
    // toml++ keeps table keys sorted, so the children follow the order of the key names, not the
    // order in which they were written.
    for (auto const& [name, value] : keys) {
        std::optional<Condition> condition = readConditionKey(problems, name, *value);
        if (!condition || !qualify(problems, *table, qualifiers, *condition)) {
            failed = true;
            continue;
        }
        all.children.push_back(std::move(*condition));
    }
    if (failed) return std::nullopt;
    return all;
}

// An absent optional key gives no value and adds no problem, so the empty result alone does not
// tell absence from a refused condition; the problem list does.
std::optional<Condition> readConditionValue(FileProblems& problems, toml::table const& table, std::string_view key,
                                            std::string_view where, bool required) {
    toml::node const* value = table.get(key);
    if (value == nullptr) {
        if (required) problems.add(&table, core::format("{} needs '{}'", where, key));
        return std::nullopt;
    }
    return readCondition(problems, *value);
}

std::optional<Condition> parseConditionText(std::string_view text, std::string_view file, std::int32_t line,
                                            std::vector<Problem>& problems) {
    // Text opening with a brace is a value and becomes "condition = { turn = 5 }". Anything else
    // is taken as key lines and goes under a [condition] header. Both forms leave the result under
    // the same key.
    std::size_t const first = text.find_first_not_of(" \t");
    bool const inlineTable = first != std::string_view::npos && text[first] == '{';
    std::string wrapped = inlineTable ? "condition = " : "[condition]\n";
    wrapped += text;

    auto const fail = [&](std::string message) {
        problems.push_back(Problem{std::string(file), line, std::move(message)});
        return std::nullopt;
    };
    // Runs ahead of the parser, so its message is the one reported when both would object.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(wrapped)) {
        return fail(std::string(problem->message));
    }
    toml::table document;
    try {
        document = toml::parse(wrapped, file);
    } catch (toml::parse_error const& error) {
        return fail(std::string(error.description()));
    }
    toml::node const* value = document.get("condition");
    if (value == nullptr) return std::nullopt;

    // Problems are gathered apart first, because their lines count within the wrapped text; each
    // gets the caller's line before it is passed on.
    std::vector<Problem> found;
    FileProblems collector{file, found};
    std::optional<Condition> condition = readCondition(collector, *value);
    for (Problem& problem : found) {
        problem.line = line;
        problems.push_back(std::move(problem));
    }
    // Any recorded problem discards the result, even if a condition was built.
    if (!condition || collector.count != 0) return std::nullopt;
    // The caller's line is signed and the stored one is not, so zero or a negative line becomes 0
    // instead of wrapping to a huge number.
    setLines(*condition, line > 0 ? static_cast<std::uint32_t>(line) : 0);
    return condition;
}

}  // namespace vastrel::learn
