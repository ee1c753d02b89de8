/*
 * Holds one shared record of the enabled mods and turns it into display text and id lists. New
 * packages enter through replacePackages, which also advances the change count. The text and id
 * functions only read the record they are given, keep its package order and judge each package by
 * its holds bits.
 */
#include "client/classic/session/session_mods.h"

#include "core/format.h"

#include <cstddef>

namespace vastrel::client::classic {
namespace {

bool changesTheGame(mods::Package const& package) { return (package.holds & mods::kHoldsGameChanges) != 0; }

}  // namespace

void SessionMods::reset() {
    packages.clear();
    modsGiven = false;
    problems.clear();
    modsFolder.clear();
    bundledFolder.clear();
    cacheFolder.clear();
}

void SessionMods::replacePackages(std::vector<mods::Package> enabled) {
    packages = std::move(enabled);
    // Moves on even when the new list equals the old one.
    ++changeCount;
}

SessionMods& sessionMods() {
    static SessionMods record;
    return record;
}

std::string packageDisplayName(mods::Package const& package) {
    return package.manifest.name.empty() ? package.manifest.id : package.manifest.name;
}

std::string sessionModsText(SessionMods const& record) {
    if (record.packages.empty()) return "none";
    std::string text;
    std::size_t changing = 0;
    for (mods::Package const& package : record.packages) {
        if (!text.empty()) text += ", ";
        text += packageDisplayName(package);
        if (changesTheGame(package)) ++changing;
    }
    std::size_t const count = record.packages.size();
    if (changing == 0) {
        text += " (pictures and sounds)";
    } else if (count == 1) {
        text += " (changes the game)";
    } else if (changing == count) {
        text += " (they change the game)";
    } else {
        // With three packages, one changing gives "1 of them changes the game" and two give "2 of
        // them change the game".
        text += core::format(" ({} of them change{} the game)", changing, changing == 1 ? "s" : "");
    }
    return text;
}

std::vector<std::string> rulesAndPlayerModIds(SessionMods const& record) {
    std::vector<std::string> ids;
    for (mods::Package const& package : record.packages) {
        // Either bit is enough, and a package with both is listed once.
        if ((package.holds & (mods::kHoldsAi | mods::kHoldsRules)) != 0) ids.push_back(package.manifest.id);
    }
    return ids;
}

}  // namespace vastrel::client::classic
