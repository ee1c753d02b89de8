#pragma once
// The reading state of one ui/*.toml file and the field readers every entry
// of it goes through. A field reader never stops the reading: it adds what
// is wrong to the file's error list and hands back a usable value (an empty
// text, or false), so that one pass reports every error of a file. Only
// readUiDeclarationFile and its tests use this header; it brings in toml++.

#include "mods/rules_decls.h"
#include "mods/ui_declarations.h"

#include <toml++/toml.h>

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::mods {

// An owner is the node whose line a message about a missing key uses; with
// none, the table's own line.
class UiFileReader {
public:
    // Sets, not lists: a file of a megabyte holds tens of thousands of
    // entries, each of which looks its name up.
    using Names = std::set<std::string, std::less<>>;

    // `path` and `errors` must outlive the reader.
    UiFileReader(std::string_view path, std::string_view modId, RulesDecls const* rules,
                 std::vector<std::string>& errors);

    // Appends "path:line: message", or "path: message" for line 0.
    void error(std::uint32_t line, std::string_view message);

    // Reports each key of the table not in `allowed`, in byte order of the
    // keys; the message lists `allowed` in the order given.
    void checkKeys(toml::table const& table, std::string_view label, std::span<std::string_view const> allowed);

    // The text under `key` (which may be empty), or "" after reporting a
    // value of another kind, or a missing one when it is `required`.
    [[nodiscard]] std::string readText(toml::table const& table, std::string_view key, bool required,
                                       toml::node const* owner);

    // The entry's required name, or "" when it is refused: not a
    // declaration name, or already in `names` (one of the three lists
    // below; `kind` names it in the message). A name written as "" is
    // refused without a message.
    [[nodiscard]] std::string readName(toml::table const& table, toml::node const* owner, std::string_view kind,
                                       Names& names);

    // The suggested key under "key" as written, or "" when there is none or
    // it is not written as the Controls page writes keys.
    [[nodiscard]] std::string readKeyText(toml::table const& table);

    // True when exactly one of field, mod_data, ability and value is given;
    // fills `out`. Its other problems (mod, value name, format) are reported
    // without changing the answer.
    bool readValue(toml::table const& table, toml::node const* owner, ValueDecl& out);

    // True when the order reference under `key` ("overcharge" or
    // "example.shields:overcharge") may be used; fills `mod` and `order`.
    // The mod's own orders are looked up in `rules` when there are rules;
    // another mod's are taken on trust here.
    bool readOrderReference(toml::table const& table, toml::node const* owner, std::string_view key,
                            std::string& mod, std::string& order);

    // Reads the parsed root table of the file into `out` (ui_entries.cpp).
    void read(toml::table const& root, UiFileDeclarations& out);

    std::string_view path;
    std::string modId;
    RulesDecls const* rules;
    std::vector<std::string>& errors;
    Names panelNames;  // taken by [[panel]] and [[button]] entries
    Names columnNames;
    Names pageNames;
    std::set<std::pair<std::string, std::string>> styledOrders;  // (mod, order) of the [[order]] entries

private:
    std::string shownPath_;  // the path as the messages show it
};

}  // namespace vastrel::mods
