/*
 * Reads the order declarations of a mod's rules into reader.rules.orders, collecting problems as
 * it goes instead of stopping at the first. readOrderDecls passes each table to readOrder, which
 * reads the order's own keys and then has readArgument add its arguments. A bad or repeated name,
 * or an unknown argument type, drops that entry; other problems are reported while the entry is
 * kept. Because problems do not stop the reading, an order in the list may still have had some
 * reported against it.
 */
#include "core/format.h"
#include "mods/rules_reader.h"
#include "mods/toml_reading.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

// Expects arg.type, min and max to be filled in already. hasDefault is set before the value is
// looked at, so it stays true when the default is refused and defaultValue is left null.
void readDefault(RulesReader& reader, toml::node const& node, OrderArgDecl& arg) {
    arg.hasDefault = true;
    if (arg.type == "int") {
        // value_exact does not convert between TOML types, so 3.0 or "3" is a problem here and not
        // read as 3.
        if (std::optional<std::int64_t> const value = node.value_exact<std::int64_t>()) {
            arg.defaultValue = *value;
            // The value is stored all the same; each bound is tested only if given.
            if ((arg.min && *value < *arg.min) || (arg.max && *value > *arg.max)) {
                reader.addProblem(node, core::format("the default {} of '{}' is outside its range", *value, arg.name));
            }
        } else {
            reader.addProblem(node, "this argument's default is a whole number");
        }
    } else if (arg.type == "bool") {
        if (std::optional<bool> const value = node.value_exact<bool>()) {
            arg.defaultValue = *value;
        } else {
            reader.addProblem(node, "this argument's default is true or false");
        }
    } else if (arg.type == "text") {
        if (std::optional<std::string> value = node.value_exact<std::string>()) {
            arg.defaultValue = std::move(*value);
        } else {
            reader.addProblem(node, "this argument's default is text");
        }
    } else {
        // readArgument has already refused unknown types, so what arrives here is a type that
        // names a thing.
        reader.addProblem(
            node, core::format("an argument naming a {} has no default (it may be null when not given)", arg.type));
    }
}

void readArgument(RulesReader& reader, toml::table const& table, OrderDecl& order) {
    OrderArgDecl arg;
    arg.line = static_cast<std::int32_t>(lineOf(table));
    // Only remembered in the loop. Read at once, a default met before the type would find arg.type
    // still empty and end in readDefault's last branch.
    toml::node const* defaultNode = nullptr;
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "name") {
            arg.name = reader.readText(value, name);
        } else if (name == "type") {
            arg.type = reader.readText(value, name);
        } else if (name == "min") {
            arg.min = reader.readWholeNumber(value, name);
        } else if (name == "max") {
            arg.max = reader.readWholeNumber(value, name);
        } else if (name == "default") {
            defaultNode = &value;
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [[rules.orders.args]] (name, type, min, max, "
                                                  "default)",
                                                  shownText(name)));
        }
    }
    // Only accepted arguments are in order.args, so one dropped for its type does not make a later
    // argument of the same name a repeat.
    bool const repeated = std::any_of(order.args.begin(), order.args.end(),
                                      [&](OrderArgDecl const& other) { return other.name == arg.name; });
    if (!reader.checkDeclName(table, arg.name, core::format("order {}'s arguments", order.name), repeated)) return;
    // Tested before the range and the default, as both depend on the type being a known one.
    if (!isArgumentType(arg.type)) {
        reader.addProblem(table, core::format("the argument '{}' has type '{}'; the types are {}", arg.name,
                                              shownText(arg.type), quotedList(argumentTypes)));
        return;
    }
    if ((arg.min || arg.max) && arg.type != "int") {
        reader.addProblem(
            table, core::format("only whole-number arguments take min and max ('{}' is {})", arg.name, arg.type));
    }
    // Reading goes on, so a whole-number default then brings a second problem: with min 5 and max
    // 3, no number lies inside the range.
    if (arg.min && arg.max && *arg.max < *arg.min) {
        reader.addProblem(table,
                          core::format("the argument '{}' has min {} above max {}", arg.name, *arg.min, *arg.max));
    }
    if (defaultNode != nullptr) readDefault(reader, *defaultNode, arg);
    order.args.push_back(std::move(arg));
}

void readOrder(RulesReader& reader, toml::table const& table) {
    OrderDecl order;
    order.line = static_cast<std::int32_t>(lineOf(table));
    // Kept until the loop ends, because the messages about arguments quote the order's name and a
    // failed name skips them altogether.
    toml::node const* args = nullptr;
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (name == "name") {
            order.name = reader.readText(value, name);
        } else if (name == "label") {
            order.label = reader.readText(value, name);
        } else if (name == "description") {
            order.description = reader.readText(value, name);
        } else if (name == "applies_to") {
            order.appliesTo = reader.readText(value, name);
        } else if (name == "args") {
            args = &value;
        } else {
            reader.addProblem(value, core::format("unknown key '{}' in [[rules.orders]] (name, label, description, "
                                                  "applies_to, args)",
                                                  shownText(name)));
        }
    }
    // An order whose name fails is left out with its arguments unread.
    if (!reader.checkDeclName(table, order.name, "orders", reader.rules.findOrder(order.name) != nullptr)) return;
    // Reported without returning, so the arguments are still read and their problems show up in
    // the same pass.
    if (!isOrderTarget(order.appliesTo)) {
        reader.addProblem(table, core::format("the order '{}' applies to '{}'; an order applies to {}", order.name,
                                              shownText(order.appliesTo), quotedList(orderTargets)));
    }
    if (args != nullptr) {
        reader.readTables(*args, "[[rules.orders.args]]",
                          [&](toml::table const& argTable) { readArgument(reader, argTable, order); });
    }
    // Applies to a label that is absent and to one given as empty text.
    if (order.label.empty()) order.label = order.name;
    // Comes last, since order is moved from here and its arguments must be in it by then. From now
    // on findOrder sees the name, so a later order with the same one counts as repeated.
    reader.rules.orders.push_back(std::move(order));
}

}  // namespace

void readOrderDecls(RulesReader& reader, toml::node const& node, std::string_view section) {
    reader.readTables(node, section, [&](toml::table const& table) { readOrder(reader, table); });
}

}  // namespace vastrel::mods
