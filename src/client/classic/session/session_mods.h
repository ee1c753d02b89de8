#pragma once
// The process-wide record of the client's mods: what is enabled, whether the
// command line chose it, what went wrong with the settings' mods at start-up
// and where mods are looked for. The classic mode fills it each time it loads
// the data set; the front screens, the Mods windows and the setup screens
// read it. Its change count moves on whenever the packages are replaced, so
// a screen that keeps something made of the mods knows when to make it anew.
// Main thread only, without a lock.

#include "mods/package.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {

struct SessionMods {
    std::vector<mods::Package> packages;  // enabled, in load order
    bool modsGiven = false;               // the command line chose them, not the settings
    // The lines of the error when the settings' mods could not be loaded and
    // the client started without them.
    std::vector<std::string> problems;
    std::filesystem::path modsFolder;     // where ids are looked up
    std::filesystem::path bundledFolder;  // empty: the program's own mods are left out
    std::filesystem::path cacheFolder;    // where .zip mods are unpacked
    std::uint64_t changeCount = 0;

    // Everything but the count back to empty: a count that went back would
    // let a screen take an old choice for a new one.
    void reset();
    // The packages of a new load, with the count moved on.
    void replacePackages(std::vector<mods::Package> enabled);
};

// Made on first use, freed at exit.
[[nodiscard]] SessionMods& sessionMods();

// The manifest's name, or the id when it has none.
[[nodiscard]] std::string packageDisplayName(mods::Package const& package);

// What the front screens show after "Mods: ": "none", or the names in load
// order with how many of them change the game.
[[nodiscard]] std::string sessionModsText(SessionMods const& record);

// The ids of the enabled mods that bring computer players or rules, in load
// order: what an export for the classic game has to name.
[[nodiscard]] std::vector<std::string> rulesAndPlayerModIds(SessionMods const& record);

}  // namespace vastrel::client::classic
