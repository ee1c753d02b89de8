/*
 * Turns single fields of a TOML table into checked values and collects what is wrong with them in
 * the error list the caller owns. The entry readers call checkKeys first and then one reader for
 * each field; nearly all of these fetch their text through readText, which tells an absent key
 * from one of the wrong type. The reader carries state from entry to entry: name sets filled by
 * readName reveal duplicates, and the mod's id and rules let readOrderReference resolve the mod's
 * own orders. Reported errors do not stop the reading; an empty text or false tells the caller to
 * leave something out.
 */
#include "mods/ui_file_reader.h"

#include "core/format.h"
#include "mods/names.h"
#include "mods/toml_reading.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::mods {

namespace {

// Each holds its '+', so removing the prefix removes the joint with it.
constexpr std::array<std::string_view, 3> kModifiers{"Ctrl+", "Shift+", "Alt+"};
constexpr std::size_t kMaxKeyNameBytes = 24;

// The form the Controls page writes keys in: modifiers, then one key name.
// Only the form: whether the name is a real key is settled where the
// suggestion is bound. Besides '+', a name never holds '-': "Ctrl-S" is a
// chord written with the wrong joint, not a key.
bool isKeyText(std::string_view text) noexcept {
    // Goes round until a pass removes nothing, because modifiers may come in another order than
    // the list's: "Shift+Ctrl+S" loses "Shift+" in the first pass, "Ctrl+" in the second.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view const modifier : kModifiers) {
            // Strictly longer, so a modifier alone is not stripped to nothing: "Ctrl+" stays whole
            // and fails below on its '+'.
            if (text.size() > modifier.size() && text.starts_with(modifier)) {
                text.remove_prefix(modifier.size());
                stripped = true;
            }
        }
    }
    // The plus key itself, as in "Ctrl++", has to be let through before the general test refuses
    // '+'.
    if (text == "+") return true;
    if (text.empty() || text.size() > kMaxKeyNameBytes) return false;
    // The range from '!' to '~' leaves out the space, control characters and every byte of a
    // non-ASCII character, whether char is signed or not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '!' && c <= '~' && c != '+' && c != '-'; });
}

constexpr std::array<std::pair<std::string_view, ValueSource>, 4> kValueSources{{
    {"field", ValueSource::Field},
    {"mod_data", ValueSource::ModData},
    {"ability", ValueSource::Ability},
    {"value", ValueSource::Value},
}};

}  // namespace

// `path` is kept as a view and `errors` as a reference, while the mod id is copied. The shown form
// of the path is made once here, since every message begins with it.
UiFileReader::UiFileReader(std::string_view path, std::string_view modId, RulesDecls const* rules,
                           std::vector<std::string>& errors)
    : path(path), modId(modId), rules(rules), errors(errors), shownPath_(shownText(path)) {}

void UiFileReader::error(std::uint32_t line, std::string_view message) { addError(errors, shownPath_, line, message); }

void UiFileReader::checkKeys(toml::table const& table, std::string_view label,
                             std::span<std::string_view const> allowed) {
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
        error(lineOf(value),
              core::format("unknown key '{}' in {} ({})", shownText(name), label, fmt::join(allowed, ", ")));
    }
}

std::string UiFileReader::readText(toml::table const& table, std::string_view key, bool required,
                                   toml::node const* owner) {
    // Qualified, because the member of the same name hides the free function that checks the
    // value's type.
    if (toml::node const* value = table.get(key)) return mods::readText(errors, shownPath_, *value, key);
    if (required) error(lineOf(owner != nullptr ? *owner : table), core::format("'{}' is missing", key));
    return {};
}

std::string UiFileReader::readName(toml::table const& table, toml::node const* owner, std::string_view kind,
                                   Names& names) {
    std::string name = readText(table, "name", true, owner);
    if (name.empty()) return {};
    std::uint32_t const line = lineOf(table, "name");
    if (!isDeclName(name)) {
        error(line, core::format("the name '{}' may hold only lowercase letters, digits and '_', starting with a "
                                 "letter (at most 64)",
                                 shownText(name)));
        return {};
    }
    // The name is taken as soon as it is valid, even if the rest of its entry is refused later, so
    // a second use is still reported.
    if (!names.insert(name).second) {
        error(line, core::format("the mod has another {} named '{}'", kind, name));
        return {};
    }
    return name;
}

std::string UiFileReader::readKeyText(toml::table const& table) {
    std::string key = readText(table, "key", false, nullptr);
    if (key.empty() || isKeyText(key)) return key;
    error(lineOf(table, "key"), core::format("'{}' is not a key: write it as the Settings' Controls page does "
                                             "(\"Ctrl+Shift+O\", \"F5\")",
                                             shownText(key)));
    return {};
}

bool UiFileReader::readValue(toml::table const& table, toml::node const* owner, ValueDecl& out) {
    int count = 0;
    // Does not stop at the first key found: all four are counted, so that two in one table can be
    // refused. `out` then holds the last one, which is why it is of use only when the answer is
    // true.
    for (auto const& [key, source] : kValueSources) {
        toml::node const* node = table.get(key);
        if (node == nullptr) continue;
        out.source = source;
        out.name = readText(table, key, false, owner);
        ++count;
        if (out.name.empty()) error(lineOf(*node), core::format("'{}' should name something", key));
    }
    std::uint32_t const ownerLine = lineOf(owner != nullptr ? *owner : table);
    if (count == 0) {
        error(ownerLine, "a value needs one of field, mod_data, ability or value");
        return false;
    }
    if (count > 1) {
        error(ownerLine, "a value takes only one of field, mod_data, ability or value");
        return false;
    }
    out.mod = readText(table, "mod", false, owner);
    if (out.mod.empty()) {
        // Without 'mod' the value belongs to the reading mod, whichever source it has.
        out.mod = modId;
    } else {
        std::uint32_t const line = lineOf(table, "mod");
        if (out.source != ValueSource::ModData) error(line, "'mod' goes with mod_data only (whose data it is)");
        if (!isModId(out.mod)) error(line, core::format("'{}' is not a mod id", shownText(out.mod)));
    }
    if (out.source == ValueSource::Value && !isDeclName(out.name)) {
        error(lineOf(table, "value"),
              core::format("the value '{}' should be named with lowercase letters, digits and '_'",
                           shownText(out.name)));
    }
    out.format = readText(table, "format", false, owner);
    // Looks for one "{}" anywhere: "{} kT" passes, "kT" alone is refused.
    if (!out.format.empty() && out.format.find("{}") == std::string::npos) {
        error(lineOf(table, "format"), "'format' should hold {} where the value goes (\"{} kT\")");
    }
    return true;
}

bool UiFileReader::readOrderReference(toml::table const& table, toml::node const* owner, std::string_view key,
                                      std::string& mod, std::string& order) {
    std::string const text = readText(table, key, true, owner);
    if (text.empty()) return false;
    std::uint32_t const line = lineOf(table, key);
    // Splits at the first colon: in "example.shields:overcharge" it is at 15, so the mod is the
    // first 15 characters and the order starts at 16. A second colon would land in the order's
    // name and be refused there.
    if (std::size_t const colon = text.find(':'); colon != std::string::npos) {
        mod = text.substr(0, colon);
        order = text.substr(colon + 1);
        if (!isModId(mod) || !isDeclName(order)) {
            error(line, core::format("'{}' should be an order of the mod (\"overcharge\") or of another "
                                     "(\"example.shields:overcharge\")",
                                     shownText(text)));
            return false;
        }
    } else {
        mod = modId;
        order = text;
    }
    // Compares the resolved id, so an order written with the mod's own id in front is looked up
    // like a bare one.
    if (mod == modId && rules != nullptr && rules->findOrder(order) == nullptr) {
        error(line, core::format("the mod declares no order '{}' ([[rules.orders]] in mod.toml)", shownText(order)));
        return false;
    }
    return true;
}

}  // namespace vastrel::mods
