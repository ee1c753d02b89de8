#pragma once
// What a mod's [rules] table declares: the Python modules of its rules, its
// game options, orders, random events, intelligence project types and
// victory conditions. Read from mod.toml by rules_reader.h; a declaration
// list reaches a game only from a file without problems.

#include "script/value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

struct OptionDecl {
    std::string name;
    std::string label;  // the name when none is given
    std::string description;
    bool isSwitch = false;  // type = "bool"; otherwise "int"
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t defaultValue = 0;
    std::int32_t line = 0;  // where its table begins in mod.toml

    friend bool operator==(OptionDecl const&, OptionDecl const&) = default;
};

struct EventDecl {
    std::string name;
    std::string label;
    std::int32_t chance = 0;  // percent per game turn
    std::string target = "none";
    std::int32_t firstTurn = 0;
    std::string option;  // a switch that must be on; empty for none
    std::int32_t line = 0;

    friend bool operator==(EventDecl const&, EventDecl const&) = default;
};

struct IntelProjectDecl {
    std::string type;  // the IntelProjects.txt Type the mod carries out
    std::string description;
    std::int32_t line = 0;

    friend bool operator==(IntelProjectDecl const&, IntelProjectDecl const&) = default;
};

struct VictoryDecl {
    std::string name;
    std::string label;
    std::string option;
    std::int32_t line = 0;

    friend bool operator==(VictoryDecl const&, VictoryDecl const&) = default;
};

struct OrderArgDecl {
    std::string name;
    std::string type;  // one of argumentTypes
    std::optional<std::int64_t> min;
    std::optional<std::int64_t> max;
    script::Value defaultValue;  // null without a default; things never have one
    bool hasDefault = false;
    std::int32_t line = 0;

    friend bool operator==(OrderArgDecl const&, OrderArgDecl const&) = default;
};

struct OrderDecl {
    std::string name;
    std::string label;
    std::string description;
    std::string appliesTo = "self";  // one of orderTargets
    std::vector<OrderArgDecl> args;
    std::int32_t line = 0;

    friend bool operator==(OrderDecl const&, OrderDecl const&) = default;
};

struct RulesDecls {
    bool playersSeeModData = false;
    std::vector<std::string> modules;  // dotted names under scripts/, in file order
    std::vector<OptionDecl> options;
    std::vector<OrderDecl> orders;
    std::vector<EventDecl> events;
    std::vector<IntelProjectDecl> intelProjects;
    std::vector<VictoryDecl> victory;

    // The first declaration of that name (byte for byte), or null.
    [[nodiscard]] OptionDecl const* findOption(std::string_view name) const noexcept;
    [[nodiscard]] EventDecl const* findEvent(std::string_view name) const noexcept;
    [[nodiscard]] VictoryDecl const* findVictory(std::string_view name) const noexcept;
    [[nodiscard]] OrderDecl const* findOrder(std::string_view name) const noexcept;

    // The mod declares no rules at all.
    [[nodiscard]] bool isEmpty() const noexcept;

    friend bool operator==(RulesDecls const&, RulesDecls const&) = default;
};

// The tables of names the declarations choose from, in the order the
// messages list them.
inline constexpr std::array<std::string_view, 5> eventTargets{"none", "empire", "colony", "vehicle", "system"};
inline constexpr std::array<std::string_view, 5> orderTargets{"self", "vehicle", "fleet", "colony", "empire"};
inline constexpr std::array<std::string_view, 10> argumentTypes{"int",    "bool",   "text",    "empire", "system",
                                                                "object", "colony", "vehicle", "fleet",  "design"};

[[nodiscard]] bool isArgumentType(std::string_view text) noexcept;
[[nodiscard]] bool isOrderTarget(std::string_view text) noexcept;
[[nodiscard]] bool isEventTarget(std::string_view text) noexcept;

// Each name between double quotes, joined by ", ".
[[nodiscard]] std::string quotedList(std::span<std::string_view const> names);

}  // namespace vastrel::mods
