#pragma once
// What the main window keeps while the player gives a mod's order: the
// orders the selection offers, the order being asked for with its answers
// so far, and the open entry of a number or a text.

#include "mods/order_arguments.h"
#include "mods/rules_decls.h"
#include "script/value.h"
#include "sdk/rules/mod_orders.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// What an order is given to: "self", "vehicle", "fleet", "colony" (the id
// is its planet's object id) or "empire" (another empire's id); -1 for
// "self".
struct ModOrderTarget {
    std::string kind = "self";
    std::int64_t id = -1;

    // The engine's name for the same thing.
    [[nodiscard]] sdk::ThingRef thing() const { return sdk::ThingRef{kind, id}; }

    friend bool operator==(ModOrderTarget const&, ModOrderTarget const&) = default;
};

struct ModOrderChoice {
    std::string modId;
    mods::OrderDecl order;
    ModOrderTarget target;
    std::string label;  // in the player's language

    friend bool operator==(ModOrderChoice const&, ModOrderChoice const&) = default;
};

struct PendingModOrder {
    ModOrderChoice choice;
    std::vector<mods::ArgumentStep> steps;
    std::size_t next = 0;
    // Argument name to answer, in the order answered.
    ::vastrel::script::Value answers{::vastrel::script::Value::Map{}};
};

struct ModArgumentEntry {
    std::string title;   // the order's label
    std::string prompt;  // the argument's label, a number's range after it
    bool number = true;  // a whole number, else a text
    std::int64_t value = 0;
    std::string text;
    bool focus = true;  // until the entry has been drawn once
};

}  // namespace vastrel::client::classic
