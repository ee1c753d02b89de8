/*
 * Reads translation files into flat tables and answers lookups from them. addMod picks a package's
 * language files by path, readTextsFile checks the size, parses and flattens each one, and what
 * reads without a message is merged into texts under mod id and tag. A bad file becomes entries in
 * problems, and the remaining files are still read. setLanguage changes just the tag that text()
 * starts from, so nothing has to be loaded again when the language changes.
 */
#include "mods/ui_texts.h"

#include "core/format.h"
#include "mods/manifest.h"
#include "mods/names.h"
#include "mods/toml_reading.h"
#include "mods/ui_texts_toml.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vastrel::mods {

namespace {

constexpr std::string_view kTextFolder = "text/";
constexpr std::string_view kTomlEnding = ".toml";

// No key the client asks for is near this long (names are at most 64
// bytes). Without a bound a file of a megabyte could make every one of its
// many short entries carry a copy of one long table header, and so ask
// for gigabytes.
constexpr std::size_t kMaxTextKeyBytes = 256;

bool isLowerLetter(char c) noexcept { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Carries on after an entry it can't use, so one pass gathers the messages for the whole file. The
// prefix grows by one key at each level: "label" inside [order.survey] becomes
// "order.survey.label".
void walkTexts(toml::table const& table, std::string_view prefix, TextTable& map,
               std::vector<std::string>& messages, std::string_view shownPath) {
    for (auto const& [key, node] : table) {
        std::string full = prefix.empty() ? std::string(key.str()) : core::format("{}.{}", prefix, key.str());
        // Tested before descending into a table: an overlong header costs one message and its
        // whole subtree is skipped, so no prefix handed down exceeds the bound.
        if (full.size() > kMaxTextKeyBytes) {
            addError(messages, shownPath, node,
                     core::format("a key may hold at most {} bytes; this one holds {}", kMaxTextKeyBytes,
                                  full.size()));
            continue;
        }
        if (toml::table const* inner = node.as_table()) {
            walkTexts(*inner, full, map, messages, shownPath);
            continue;
        }
        // readText reports a wrong kind of value by adding a message, so an unchanged count means
        // the text can be stored. Two spellings can meet in one key: a table a holding b and a
        // quoted "a.b" both give a.b. The quoted one is walked later, as "a" sorts before "a.b",
        // and replaces the first.
        std::size_t const before = messages.size();
        std::string text = readText(messages, shownPath, node, shownText(full));
        if (messages.size() == before) map.insert_or_assign(std::move(full), std::move(text));
    }
}

}  // namespace

void flattenTexts(toml::table const& table, std::string_view prefix, TextTable& map,
                  std::vector<std::string>& messages, std::string_view path) {
    // The path is made showable once here, and the recursion passes that result on unchanged.
    walkTexts(table, prefix, map, messages, shownText(path));
}

TextsResult readTextsFile(std::string_view text, std::string_view path) {
    using Messages = std::vector<std::string>;
    // The size is tested before parsing, because the parse is what takes the memory.
    if (text.size() > kMaxManifestBytes) {
        return TextsResult::failure(Messages{core::format("{}: a translation file may hold at most {} bytes; this one "
                                                          "holds {}",
                                                          shownText(path), kMaxManifestBytes, text.size())});
    }
    auto parsed = parseToml(text, path);
    if (!parsed) return TextsResult::failure(Messages{parsed.error()});
    TextTable map;
    Messages messages;
    flattenTexts(parsed.value(), {}, map, messages, path);
    // One message refuses the whole file, including the texts that read well, so a failure holds
    // at least one message and a success none.
    if (!messages.empty()) return TextsResult::failure(std::move(messages));
    return TextsResult::success(std::move(map));
}

bool isLanguageTag(std::string_view name) noexcept {
    std::size_t const separator = name.find_first_of("-_");
    std::string_view const language = name.substr(0, separator);
    // Capitals fail here, so addMod lowers the name first. Without a separator the language part
    // is the whole name.
    if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), isLowerLetter)) {
        return false;
    }
    if (separator == std::string_view::npos) return true;
    // The region runs to the end of the name, so "pt-br" passes, while "pt-" has too short a
    // region and "pt-br-x" has a second separator that is neither letter nor digit.
    std::string_view const region = name.substr(separator + 1);
    return region.size() >= 2 && region.size() <= 8 &&
           std::all_of(region.begin(), region.end(), [](char c) { return isLowerLetter(c) || isDigit(c); });
}

void UiTexts::addMod(Package const& package) {
    if (package.classic) return;
    std::string const& modId = package.manifest.id;
    for (PackageFile const& file : package.files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with(kTextFolder)) continue;
        std::string_view const rest = path.substr(kTextFolder.size());
        // Files in deeper folders, and below those without the .toml ending, are passed over
        // without a problem.
        if (rest.find('/') != std::string_view::npos) continue;
        // Lowering makes "text/PT-BR.toml" the tag "pt-br". The folder itself was matched as
        // written, so "Text/" is not read.
        std::string tag = asciiLowered(rest);
        if (!tag.ends_with(kTomlEnding)) continue;
        tag.resize(tag.size() - kTomlEnding.size());
        if (!isLanguageTag(tag)) {
            problems.push_back(core::format(
                "mod {}: {}: the file's name should be a language: \"en.toml\", \"fr.toml\", \"pt-br.toml\"", modId,
                shownText(path)));
            continue;
        }
        auto const text = readPackageText(file, kMaxManifestBytes, "a translation file");
        if (!text) {
            problems.push_back(core::format("mod {}: {}", modId, text.error()));
            continue;
        }
        TextsResult read = readTextsFile(text.value(), path);
        if (!read) {
            for (std::string const& message : read.error()) problems.push_back(core::format("mod {}: {}", modId, message));
            continue;
        }
        // The table is created even when the file holds no texts, so languages() lists the tag. It
        // comes after the checks above so that a refused file adds no language.
        TextTable& stored = texts[modId][tag];
        for (auto& [key, translated] : read.value()) stored.insert_or_assign(key, std::move(translated));
    }
}

// The tag is not checked against isLanguageTag. One that no mod has a file for finds nothing in
// text(), which then goes on to the base language and English.
void UiTexts::setLanguage(std::string_view tag) { language = tag.empty() ? std::string("en") : asciiLowered(tag); }

std::vector<std::string> UiTexts::languages() const {
    std::set<std::string, std::less<>> found;
    for (auto const& [modId, tags] : texts) {
        for (auto const& [tag, table] : tags) found.insert(tag);
    }
    return {found.begin(), found.end()};
}

std::string UiTexts::text(std::string_view modId, std::string_view key, std::string_view fallback) const {
    auto const mod = texts.find(modId);
    if (mod == texts.end()) return std::string(fallback);
    std::string_view const chosen = language;
    std::string_view const base = chosen.substr(0, chosen.find_first_of("-_"));
    // The search is made for each key by itself, so a partly translated mod mixes languages. With
    // "pt-br" chosen it tries "pt-br", "pt" and "en"; with "fr" the first two are the same and the
    // second look changes nothing. A text that is present but empty is returned, not passed over.
    for (std::string_view const tag : {chosen, base, std::string_view("en")}) {
        auto const tagged = mod->second.find(tag);
        if (tagged == mod->second.end()) continue;
        auto const found = tagged->second.find(key);
        if (found != tagged->second.end()) return found->second;
    }
    return std::string(fallback);
}

}  // namespace vastrel::mods
