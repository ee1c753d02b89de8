/*
 * Turns the text of a mod.toml into a Manifest or into a list of everything wrong with it.
 * loadManifest reads the bytes and passes them to readManifest, which checks the size, parses the
 * TOML and gives the tree to a ManifestReader. The reader walks the top-level tables and fills one
 * Manifest and one problem list side by side. It carries on after a fault so that the mod's author
 * sees the faults together, and the choice between success and failure is made once, at the end of
 * read().
 */
#include "mods/manifest.h"

#include "core/files.h"
#include "core/format.h"
#include "mods/names.h"
#include "mods/rules_reader.h"
#include "mods/toml_reading.h"

#include <toml++/toml.h>

#include <algorithm>

namespace vastrel::mods {

namespace {

// Holds the state of one reading. read() moves the manifest or the problems out, so an instance
// serves for a single call; readManifest makes a fresh one each time.
class ManifestReader {
public:
    explicit ManifestReader(std::string_view path) : path_(path) {}

    ManifestResult read(toml::table const& root) {
        // toml++ keeps a table's keys sorted, so the tables arrive by name and not in file order:
        // [ai] is read before [mod], wherever they stand. No read method may therefore count on
        // the mod's id being known.
        for (auto const& [key, value] : root) {
            std::string_view const name = key.str();
            if (name == "ai") {
                readAi(value);
            } else if (name == "load") {
                readLoad(value);
            } else if (name == "mod") {
                readMod(value);
            } else if (name == "requires") {
                readRequires(value);
            } else if (name == "rules") {
                readRulesDecls(value, path_, manifest_.rules, problems_);
            } else {
                // An unknown table is an error and not skipped, so a misspelt heading such as
                // [require] refuses the manifest instead of quietly dropping what it holds.
                error(value, core::format("unknown table '{}' (mod.toml has [mod], [requires], [load], "
                                          "[[ai.players]] and [rules])",
                                          shownText(name)));
            }
        }
        // Covers a missing table only. A `mod` key that is not a table is present here, and
        // readMod has reported it already.
        if (!root.contains("mod")) problems_.push_back(core::format("{}: no [mod] table", path_));
        // The half-filled manifest is dropped if anything was reported. The read methods rely on
        // this when they store values that have failed a check.
        if (!problems_.empty()) return ManifestResult::failure(std::move(problems_));
        return ManifestResult::success(std::move(manifest_));
    }

private:
    void error(toml::node const& node, std::string_view message) { addError(problems_, path_, node, message); }
    std::string text(toml::node const& node, std::string_view key) { return readText(problems_, path_, node, key); }

    void readAi(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            error(node, "[ai] should be a table, such as [[ai.players]]");
            return;
        }
        constexpr std::string_view kPlayersMessage = "computer players are written as [[ai.players]] tables";
        for (auto const& [key, value] : *table) {
            if (key.str() != "players") {
                error(value, core::format("unknown key '{}' in [ai] (players)", shownText(key.str())));
                continue;
            }
            // Double brackets make an array in TOML. A single [ai.players] makes a plain table, so
            // as_array gives null and the message shows the right form.
            toml::array const* players = value.as_array();
            if (players == nullptr) {
                error(value, kPlayersMessage);
                continue;
            }
            for (toml::node const& element : *players) {
                if (toml::table const* player = element.as_table()) {
                    readPlayer(*player);
                } else {
                    error(element, kPlayersMessage);
                }
            }
        }
    }

    // Stores the keys first and checks them afterwards, so a missing key and an empty one get the
    // same message. Name, module and class are checked independently: an empty [[ai.players]]
    // table yields three problems.
    void readPlayer(toml::table const& table) {
        PlayerDecl player;
        player.line = lineOf(table);
        for (auto const& [key, value] : table) {
            std::string_view const name = key.str();
            if (name == "name") {
                player.name = text(value, name);
            } else if (name == "module") {
                player.module = text(value, name);
            } else if (name == "class") {
                player.className = text(value, name);
            } else if (name == "description") {
                player.description = text(value, name);
            } else if (name == "classic_state") {
                // value_exact does no conversion, so classic_state = 1 or "true" is refused. A key
                // left out keeps the default, true.
                if (std::optional<bool> const keep = value.value_exact<bool>()) {
                    player.classicState = *keep;
                } else {
                    error(value, "'classic_state' should be true or false");
                }
            } else {
                error(value, core::format("unknown key '{}' in [[ai.players]] (name, module, class, description, "
                                          "classic_state)",
                                          shownText(name)));
            }
        }
        if (player.name.empty()) {
            error(table, "[[ai.players]] needs a name, such as name = \"Admiral\"");
        } else if (manifest_.findPlayer(player.name) != nullptr) {
            error(table, core::format("two computer players are named '{}'", shownText(player.name)));
        } else if (player.name.find(':') != std::string::npos) {
            error(table, core::format("the player name '{}' may not hold ':'", shownText(player.name)));
        }
        if (player.module.empty()) {
            error(table,
                  "[[ai.players]] needs the module under ai/ that holds the player, such as module = \"admiral\"");
        } else if (!isDottedPythonName(player.module)) {
            error(table, core::format("module '{}' should be Python names separated by dots, such as \"admiral\"",
                                      shownText(player.module)));
        }
        if (player.className.empty()) {
            error(table, "[[ai.players]] needs the player's class, such as class = \"Admiral\"");
        } else if (!isPythonName(player.className)) {
            error(table, core::format("class '{}' is not a Python name", shownText(player.className)));
        }
        // Pushed even when a check failed, so that a later table with the same name is still
        // recognised as a duplicate.
        manifest_.players.push_back(std::move(player));
    }

    void readLoad(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            error(node, "[load] should be a table");
            return;
        }
        for (auto const& [key, value] : *table) {
            if (key.str() != "after") {
                error(value, core::format("unknown key '{}' in [load] (after)", shownText(key.str())));
                continue;
            }
            toml::array const* after = value.as_array();
            if (after == nullptr) {
                error(value, "'after' should be a list of mod ids");
                continue;
            }
            for (toml::node const& element : *after) {
                std::string id = text(element, "after");
                // An empty text is not added and gets no further message here, which avoids
                // calling '' a bad mod id.
                if (id.empty()) continue;
                if (!isModId(id)) {
                    error(element, core::format("'{}' is not a mod id", shownText(id)));
                } else {
                    manifest_.after.push_back(std::move(id));
                }
            }
        }
    }

    // The loop stores what is written, and the checks after it look at the finished fields. That
    // way a key that is absent is noticed too, which the loop alone could not do.
    void readMod(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            error(node, "[mod] should be a table");
            return;
        }
        for (auto const& [key, value] : *table) {
            std::string_view const name = key.str();
            if (name == "id") {
                manifest_.id = text(value, name);
            } else if (name == "name") {
                manifest_.name = text(value, name);
            } else if (name == "description") {
                manifest_.description = text(value, name);
            } else if (name == "api") {
                std::optional<std::int64_t> const api = value.value_exact<std::int64_t>();
                // The range is tested on the 64-bit value, so the cast below cannot cut anything
                // off. A refused value, such as 1000 or the text "1", leaves api at 0, which the
                // checks below take as not given.
                if (api && *api >= 1 && *api <= 999) {
                    manifest_.api = static_cast<std::int32_t>(*api);
                } else {
                    error(value, "'api' should be the SDK interface version, a whole number such as 1");
                }
            } else if (name == "authors") {
                toml::array const* authors = value.as_array();
                if (authors == nullptr) {
                    error(value, "'authors' should be a list of names, such as [\"Ada\"]");
                    continue;
                }
                for (toml::node const& element : *authors) manifest_.authors.push_back(text(element, "authors"));
            } else if (name == "version") {
                std::string const written = text(value, name);
                if (std::optional<Version> version = parseVersion(written)) {
                    manifest_.version = std::move(*version);
                } else if (!written.empty()) {
                    error(value, core::format("version '{}' should be numbers separated by dots, such as \"1.2.0\"",
                                              shownText(written)));
                }
            } else {
                error(value, core::format("unknown key '{}' in [mod] (id, name, version, api, authors, description)",
                                          shownText(name)));
            }
        }
        if (manifest_.id.empty()) {
            error(*table, "[mod] needs an id, such as id = \"example.my-mod\"");
        } else if (!isModId(manifest_.id)) {
            error(*table, core::format("id '{}' may hold only lowercase letters, digits, '.', '-' and '_' (at most 64)",
                                       shownText(manifest_.id)));
        }
        if (manifest_.name.empty()) error(*table, "[mod] needs a name");
        // A version without parts is one that was absent or could not be parsed.
        if (manifest_.version.parts.empty()) error(*table, "[mod] needs a version, such as version = \"1.0.0\"");
        if (manifest_.api == 0) {
            error(*table, "[mod] needs the SDK interface version it was written for, such as api = 1");
        } else if (manifest_.api > kSdkInterface) {
            error(*table,
                  core::format("the mod needs SDK interface {}; this Vastrel offers {}: it needs a newer Vastrel",
                               manifest_.api, kSdkInterface));
        }
    }

    // The mod id is the key and the range is the value. An id with a dot must be quoted in the
    // file: TOML reads a bare example.my-mod as the key example holding a table, so the value met
    // here would not be a string.
    void readRequires(toml::node const& node) {
        toml::table const* table = node.as_table();
        if (table == nullptr) {
            error(node, "[requires] should be a table of mod ids and version ranges");
            return;
        }
        for (auto const& [key, value] : *table) {
            std::string_view const id = key.str();
            // No `continue` here, so the range of a badly named entry is checked as well and one
            // line can give two problems.
            if (!isModId(id)) error(value, core::format("'{}' is not a mod id", shownText(id)));
            std::string const written = text(value, id);
            if (written.empty()) continue;
            auto range = parseVersionRange(written);
            if (!range) {
                error(value, shownText(range.error()));
                continue;
            }
            // A key occurs once in a TOML table, so no mod id can be listed twice.
            manifest_.requirements.push_back(Requirement{std::string(id), std::move(range).value(), lineOf(value)});
        }
    }

    // A view, not a copy: the caller's path has to outlive the reader.
    std::string_view path_;
    Manifest manifest_;
    // One entry is enough to make read() return failure, so only faults that should refuse the mod
    // belong here.
    std::vector<std::string> problems_;
};

ManifestResult oneProblem(std::string message) {
    return ManifestResult::failure(std::vector<std::string>{std::move(message)});
}

}  // namespace

// The pointer leads into `players` and goes stale once that vector grows or the manifest is moved
// or destroyed.
PlayerDecl const* Manifest::findPlayer(std::string_view name) const noexcept {
    auto const found =
        std::find_if(players.begin(), players.end(), [&](PlayerDecl const& p) { return p.name == name; });
    return found == players.end() ? nullptr : &*found;
}

ManifestResult readManifest(std::string_view text, std::string_view path) {
    // Tested before parsing, so the parser is not given an oversized text. The limit itself is
    // allowed: 1048576 bytes pass, 1048577 do not.
    if (text.size() > kMaxManifestBytes) {
        return oneProblem(core::format("{}: mod.toml may hold at most {} bytes; this one holds {}", path,
                                       kMaxManifestBytes, text.size()));
    }
    auto parsed = parseToml(text, path);
    // Without a parsed tree there is nothing more to check, so a syntax error is reported alone.
    if (!parsed) return oneProblem(parsed.error());
    return ManifestReader(path).read(parsed.value());
}

// `file` is what gets opened, while `path` is the name shown in the problems found in the text.
ManifestResult loadManifest(std::filesystem::path const& file, std::string_view path) {
    auto const bytes = core::readFileBytes(file, kMaxManifestBytes);
    if (!bytes) return oneProblem(bytes.error());
    std::vector<std::uint8_t> const& content = bytes.value();
    // The view points into `bytes`, which stays alive until readManifest has returned.
    return readManifest(std::string_view(reinterpret_cast<char const*>(content.data()), content.size()), path);
}

}  // namespace vastrel::mods
