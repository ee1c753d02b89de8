#pragma once
// Reading the [rules] table of mod.toml into RulesDecls. Every problem is
// one "file:line: message" text appended to the manifest reader's list, and
// reading never stops early, so one reading reports everything.

#include "mods/rules_decls.h"

#include <toml++/toml.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// The context of one reading.
struct RulesReader {
    std::string_view label;  // the file, as every problem begins
    std::vector<std::string>& problems;
    RulesDecls& rules;

    void addProblem(toml::node const& node, std::string_view message);
    // "label:line: message", or "label: message" for line 0.
    void addProblemAtLine(std::int32_t line, std::string_view message);
    [[nodiscard]] std::string readText(toml::node const& node, std::string_view key);
    [[nodiscard]] std::optional<std::int64_t> readWholeNumber(toml::node const& node, std::string_view key);
    // Whether a declaration may be stored; `what` is the list's plural word
    // ("events", ...), `repeated` whether an accepted entry has the name.
    [[nodiscard]] bool checkDeclName(toml::node const& table, std::string_view name, std::string_view what,
                                     bool repeated);
    // An array of tables: each table element goes to `readOne`; anything else
    // is one "write them as {section} tables" problem, at the value or at the element.
    void readTables(toml::node const& node, std::string_view section,
                    std::function<void(toml::table const&)> const& readOne);
    // A declaration's option must name a switch of this mod.
    void checkOptionRef(std::string_view option, std::int32_t line, std::string_view what, std::string_view ownerName);
};

// Reads the value of the root key "rules" (of any kind) into `rules`.
void readRulesDecls(toml::node const& node, std::string_view label, RulesDecls& rules,
                    std::vector<std::string>& problems);

// Reads the value of [rules] orders into the reader's orders.
void readOrderDecls(RulesReader& reader, toml::node const& node, std::string_view section);

}  // namespace vastrel::mods
