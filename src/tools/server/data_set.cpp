/*
 * Prepares what a hosting command needs before its game: the rules, read from the installed data
 * set with mods applied, and the host key. Failures come back as values with a text for the
 * operator, and the mods and keys chosen are logged. The two key functions differ in what they
 * accept: loadServerHostKey serves commands that start a game, while loadGameHostKey serves a game
 * that already exists and turns down a default key that is missing or does not fit it.
 */
#include "tools/server/data_set.h"

#include "core/executable.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "mods/catalog.h"
#include "mods/package.h"
#include "net/hex.h"
#include "ruleset/classic_install.h"
#include "sdk/environment/data_set_loading.h"
#include "tools/server/console.h"

#include <fmt/format.h>

namespace vastrel::server {
RulesResult loadServerDataSet(Options const& options, std::vector<std::string> requested,
                              std::span<mods::ModRef const> savedGameMods) {
    std::string const dataText = optionText(options, "data", "");
    std::optional<std::filesystem::path> const install = ruleset::findClassicInstall(core::pathFromUtf8(dataText));
    if (!install) {
        // An empty text means the search had no folder to go by, so the message asks for --data
        // instead of naming a place.
        return RulesResult::failure(
            dataText.empty() ? std::string("No installed data set found; pass --data=<the game's Data directory>.")
                             : fmt::format("No data set at {}.", dataText));
    }
    std::filesystem::path const user = core::userFolder();
    // The --mod list replaces the requested mods as a whole; the two are not merged.
    if (auto const mod = options.lists.find("mod"); mod != options.lists.end()) requested = mod->second;

    mods::ModFolders folders;
    folders.modsFolder = hasOption(options, "mods-dir") ? core::pathFromUtf8(optionText(options, "mods-dir", ""))
                                                        : mods::modsFolder(user);
    if (!hasOption(options, "no-bundled-mods"))
        folders.bundledFolder = mods::bundledModsFolder(core::executablePath());
    std::filesystem::path const cache = mods::modCacheFolder(user);

    // Named mods win over the saved game's own.
    std::span<mods::ModRef const> const gameMods = requested.empty() ? savedGameMods : std::span<mods::ModRef const>{};
    // gameMods has to be settled before this call, because `requested` is moved away in it and its
    // emptiness decides whether the saved game's mods count.
    sdk::EnabledPackages const enabled = sdk::enableProgramMods(std::move(requested), gameMods, folders, cache);
    if (!enabled) return RulesResult::failure(enabled.error());
    // A reference into `enabled`, which therefore has to live until the rules are loaded.
    std::vector<mods::Package> const& packages = enabled.value();
    for (mods::Package const& package : packages) {
        consoleLog(fmt::format("Mod {} ({}) from {}", mods::idAndVersion(package), mods::contentsText(package),
                               core::pathToUtf8(package.folder)));
    }

    // The search answers the folder of the data-set files; the game's other
    // files sit beside it.
    std::filesystem::path const root = install->parent_path();
    // Both folders are passed on: for a data set found in /games/x/Data, root is /games/x. A
    // failure lists the loader's problems under a heading that names root.
    sdk::LoadedRules loaded = sdk::loadRulesThroughMods(root, *install, packages, sdk::ModWarnings::Refuse);
    if (!loaded) {
        return RulesResult::failure(sdk::problemListText(
            fmt::format("Could not load the data set at {}", core::pathToUtf8(root)), loaded.error()));
    }
    // The rules become shared and const here, so their holders can read the same set but not
    // change it through this pointer.
    return RulesResult::success(std::shared_ptr<game::Rules const>(std::move(loaded).value()));
}

HostKeyResult loadServerHostKey(Options const& options, bool forPlayByEmail) {
    std::filesystem::path const path = hasOption(options, "host-key")
                                           ? core::pathFromUtf8(optionText(options, "host-key", ""))
                                           : net::defaultHostKeyPath();
    core::Result<net::HostKey, std::string> loaded = net::loadHostKey(path);
    if (!loaded) return HostKeyResult::failure(loaded.error());
    // Refers into `loaded`, so the logging has to come before the move in the return.
    net::HostKey const& key = loaded.value();
    std::string const shown = core::pathToUtf8(path);
    // One key file holds separate key pairs for the two uses. The fingerprint shown must be of the
    // pair players will meet: the signing key for play by e-mail, the handshake key otherwise,
    // where the full public key is printed as well.
    if (forPlayByEmail) {
        consoleLog(fmt::format("Play-by-e-mail host key {} ({}): players see it when they open their turn files",
                               net::keyFingerprint(key.pbemSigning.publicKey), shown));
    } else {
        consoleLog(fmt::format("Host key {} ({}); public key {}", net::keyFingerprint(key.handshake.publicKey), shown,
                               net::toHex(key.handshake.publicKey)));
    }
    return HostKeyResult::success(std::move(loaded).value());
}

// The order of checks decides what the caller learns. `refused` is true only for the default key,
// when it is missing or has another fingerprint than the game records; a missing --host-key file
// or a file that cannot be read gives false.
GameHostKeyResult loadGameHostKey(Options const& options, std::string const& gameShown,
                                  std::string const& recordedFingerprint) {
    bool const given = hasOption(options, "host-key");
    std::filesystem::path const path =
        given ? core::pathFromUtf8(optionText(options, "host-key", "")) : net::defaultHostKeyPath();
    std::string const shown = core::pathToUtf8(path);
    // Stays empty when the game records no fingerprint, so it can go into the message below
    // without a case of its own.
    std::string const made = recordedFingerprint.empty()
                                 ? std::string()
                                 : fmt::format(" (the game was made with the host key {})", recordedFingerprint);
    // With an error code the check does not throw for file system errors; it answers false, so a
    // path that cannot be examined is reported as a missing key.
    std::error_code error;
    if (given && !std::filesystem::exists(path, error)) {
        return GameHostKeyResult::failure(
            {fmt::format("{}: there is no host key there, and this command makes none (pbem new makes one with "
                         "its game)",
                         shown),
             false});
    }
    if (!given && !std::filesystem::exists(path, error)) {
        return GameHostKeyResult::failure(
            {fmt::format("{}: there is no host key at {}{}, and this command makes none: give the key the game "
                         "was made with (--host-key=FILE); nothing was written",
                         gameShown, shown, made),
             true});
    }
    core::Result<net::HostKey, std::string> read = net::readHostKeyFile(path);
    if (!read) return GameHostKeyResult::failure({read.error(), false});
    std::string const fingerprint = net::keyFingerprint(read.value().pbemSigning.publicKey);
    // A key named with --host-key is taken without this comparison, and so is any key when the
    // game records no fingerprint. Otherwise a game made with key A stops here if the default file
    // holds key B, before the key can sign turn files that the players' games would refuse.
    if (!given && !recordedFingerprint.empty() && fingerprint != recordedFingerprint) {
        return GameHostKeyResult::failure(
            {fmt::format("{} was made with the host key {}, and the key at {} is {}: every player's game would "
                         "refuse turn files signed with it. Give the key the game was made with "
                         "(--host-key=FILE); nothing was written",
                         gameShown, recordedFingerprint, shown, fingerprint),
             true});
    }
    // Logged only after all checks, so the console never announces a key that was turned down.
    consoleLog(fmt::format("Play-by-e-mail host key {} ({}): players see it when they open their turn files",
                           fingerprint, shown));
    return GameHostKeyResult::success(std::move(read).value());
}

}  // namespace vastrel::server
