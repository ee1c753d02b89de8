/*
 * Builds the rows of the mod list from a selection, matches mod ids inside problem texts, and
 * compares a saved game's recorded mods with those in force. The rows hold pointers into the
 * selection's catalog, so they must not outlive it. The saved game check only gathers what would
 * change and enables nothing in the current session's rules.
 */
#include "client/classic/session/mod_lists.h"

#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "mods/catalog.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The characters a mod id is made of.
bool idCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// The line feed sorts below the space and every printable character, so "Fleet" comes before
// "Fleet Extra"; the id then orders packages that share a display name.
std::string sortKey(mods::Package const& package) {
    std::string key = packageDisplayName(package);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    key += '\n';
    key += package.manifest.id;
    return key;
}

}  // namespace

bool containsWord(std::string_view text, std::string_view word) {
    if (word.empty()) return false;
    // The search goes on after a failed match: for "mod-a" in "mod-ab needs mod-a." the hit at 0
    // fails on the b, and the one at 13 passes because its full stop ends the text.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        bool const startsClear = at == 0 || !idCharacter(text[at - 1]);
        std::size_t const end = at + word.size();
        // An id at the end of a sentence keeps its full stop.
        bool const endsClear = end == text.size() || !idCharacter(text[end]) ||
                               (text[end] == '.' && (end + 1 == text.size() || text[end + 1] == ' '));
        if (startsClear && endsClear) return true;
    }
    return false;
}

std::vector<ModRow> modRows(mods::Selection const& selection) {
    std::vector<ModRow> rows;
    mods::Catalog const& catalog = selection.catalog();
    std::int32_t position = 0;
    for (std::string const& id : selection.chosen()) {
        rows.push_back(ModRow{id, mods::findPackage(catalog, id), true, ++position});
    }
    // A missing mod still counts as enabled but takes no position, so the numbers of the chosen
    // rows stay unbroken.
    for (std::string const& id : selection.missing()) rows.push_back(ModRow{id, nullptr, true, 0});
    std::vector<std::pair<std::string, mods::Package const*>> others;
    for (mods::Package const& package : catalog.packages) {
        if (!selection.isSelected(package.manifest.id)) others.emplace_back(sortKey(package), &package);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](auto const& left, auto const& right) { return left.first < right.first; });
    for (auto const& [key, package] : others) rows.push_back(ModRow{package->manifest.id, package, false, 0});
    return rows;
}

std::optional<SavedGameModNeeds> savedGameMods(std::filesystem::path const& path, game::Rules const& rules,
                                               SessionMods const& record) {
    core::Result<game::SavedGameHeader, std::string> header = game::readSavedGameHeader(path);
    if (!header) return std::nullopt;
    // The rules that were loaded are the measure of the mods in use, not the session record, which
    // only supplies folders below.
    std::vector<std::string> differences = rules.modDifferences(header.value().mods, "the game");
    if (differences.empty()) return std::nullopt;
    SavedGameModNeeds needs;
    needs.differences = std::move(differences);
    needs.recordedMods = header.value().mods;
    mods::EnabledMods const found = mods::enableGameMods(
        needs.recordedMods, mods::ModFolders{record.modsFolder, record.bundledFolder}, record.cacheFolder);
    if (found) {
        for (mods::Package const& package : found.value()) needs.ids.push_back(package.manifest.id);
    } else {
        needs.problems = found.error();
    }
    return needs;
}

}  // namespace vastrel::client::classic
