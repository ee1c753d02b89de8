#pragma once
// The mods' own words in other languages: each mod may bring files
// text/<language>.toml mapping keys (chosen by the client, such as
// "mod.name") to texts. UiTexts gathers them for a list of mods and answers
// a key in the chosen language, then its base language, then English, and
// otherwise with the mod's own words the caller hands in. This header
// needs no TOML library: the client includes it.

#include "core/result.h"
#include "mods/package.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// Key to text, in byte order of the keys.
using TextTable = std::map<std::string, std::string, std::less<>>;

// One translation file's texts, or every message about it (never empty).
using TextsResult = core::Result<TextTable, std::vector<std::string>>;

struct UiTexts {
    // Mod id, then language tag, then key.
    std::map<std::string, std::map<std::string, TextTable, std::less<>>, std::less<>> texts;
    std::string language = "en";  // ASCII lower case
    std::vector<std::string> problems;  // "mod <id>: ...", in the order found

    // Adds the translations of one mod; a later file or package of the same
    // mod and language replaces texts key by key. Classic mods bring none.
    void addMod(Package const& package);
    // The tag in ASCII lower case; "en" for an empty one.
    void setLanguage(std::string_view tag);
    // Every tag some mod has a file for, once each, in byte order.
    [[nodiscard]] std::vector<std::string> languages() const;
    // The mod's text for the key in the language, its base or "en", else
    // the fallback.
    [[nodiscard]] std::string text(std::string_view modId, std::string_view key, std::string_view fallback) const;
};

// Two or three letters a-z, then optionally '-' or '_' and 2 to 8 letters
// a-z or digits. The separator is part of the tag: pt-br is not pt_br.
[[nodiscard]] bool isLanguageTag(std::string_view name) noexcept;

// Reads one translation file; `path` is its path inside the mod, which
// opens every message. Nested tables and dotted keys give the same dotted
// key. Any value that is not a text is reported and refuses the file, and
// so does a text above kMaxManifestBytes: the TOML library takes some
// forty times a text's size in memory. Never throws for what the text holds.
[[nodiscard]] TextsResult readTextsFile(std::string_view text, std::string_view path);

}  // namespace vastrel::mods
