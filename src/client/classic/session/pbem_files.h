#pragma once
// Play-by-e-mail files as the client handles them outside the game windows:
// a turn file opened and checked against the data set and mods in use, the
// host key that signed it against the one this computer trusts, the turn
// opened for its empire with the player's password, the orders file written
// at the end of the turn, drafts of unfinished orders, the client's folders
// and the list of turn files in a folder.
//
// The formats, the signatures, the seals and the password work are the
// engine's (pbem and net); this adds the client's order of checks and the
// texts a player reads. Nothing here keeps state between calls, and every
// failure is a text for the caller to show.

#include "client/classic/session/pbem_turn.h"
#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/codec/validation.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "pbem/open_turn.h"
#include "pbem/turn_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct NewerTurnFile {
    std::filesystem::path path;
    std::int32_t turn = 0;
};

// A turn file read and checked, owned by its caller.
struct OpenedTurnFile {
    std::filesystem::path path;  // as given
    net::TurnFile turnFile;      // whole, for the signature and password checks
    game::SavedGameHeader header;
    std::int32_t fileEmpire = -1;  // the empire the file is for; -1 for none
    bool turnBased = false;
    std::string fileEmpireVerifier;  // empty when the empire has no password
    // The sizes of the data set the file was checked against: the opened
    // view is checked against them before anything reads it.
    game::DataSetSizes dataSet;
    game::GameState state;  // empty until opened for its empire
    std::uint64_t digest = 0;  // of `state` once opened
    // A turn file of the same game and empire beside this one, of a later
    // turn: this one is old, and the host has most likely played its turn.
    std::optional<NewerTurnFile> newer;
};

// The text that tells the player the opened file is old; empty when none
// newer lies beside it.
[[nodiscard]] std::string oldTurnFileText(OpenedTurnFile const& opened);

// One line of the empire list a player chooses from.
struct EmpireChoice {
    std::int32_t index = 0;
    std::string empireName;
    std::string playerName;  // empty when the header names no player for it
    bool isFileEmpire = false;

    friend bool operator==(EmpireChoice const&, EmpireChoice const&) = default;
};

// What this computer knows of the key that signed a turn file: the engine's
// record (net::kHostUnknown, kHostTrusted or kHostChanged, with the
// fingerprints the player compares).
using HostKeyTrust = net::HostTrust;

// The player's decisions for opening a turn.
struct TurnOpenOptions {
    std::filesystem::path knownHostsPath;  // empty: knownHostsPath()
    bool trustNewKey = false;              // another key signs this game's files now, and the player trusts it
    bool revealOldPassword = false;        // this turn's orders file shows the host the old password's form once
};

// The file at the path, read once (at most core::kLargeFileLimit) and
// checked in this order: a host's saved game, the turn file's own decoding,
// the mods, the data set, the file's empire. A refusal is also a warning of
// the program's log.
[[nodiscard]] core::Result<OpenedTurnFile, std::string> openTurnFile(game::Rules const& rules,
                                                                    std::filesystem::path const& path);

// The file's empire in a turn-based game, else -1.
[[nodiscard]] std::int32_t turnEmpire(OpenedTurnFile const& opened) noexcept;

// One choice per empire name of the header, in order.
[[nodiscard]] std::vector<EmpireChoice> empireChoices(OpenedTurnFile const& opened);

// The empire's verifier is of the form of games made by release 0.6.
[[nodiscard]] bool hasLegacyPassword(OpenedTurnFile const& opened) noexcept;

// "known_hosts.txt" in the user folder.
[[nodiscard]] std::filesystem::path knownHostsPath();

// How the file's signing key stands with the trusted keys of the path given,
// or of knownHostsPath() when it is empty. Reads only.
[[nodiscard]] HostKeyTrust hostKeyTrust(OpenedTurnFile const& opened, std::filesystem::path const& knownHosts);

// Opens the file for the chosen empire with the typed password (and the new
// one, when a password of release 0.6 moves): signature, host key, password
// and view, then the state is checked against the data set and the digest
// the host recorded and kept in `opened` (also when a later check refuses the
// turn); then the game, the empire and whose turn it is. Both typed texts are
// wiped before this returns, whatever the outcome. An empty orders folder
// means the turn file's own folder. The program's log gets the turn opened,
// or the refusal with its reason.
[[nodiscard]] core::Result<PbemTurn, std::string> openTurnForEmpire(OpenedTurnFile& opened, std::int32_t empire,
                                                                   std::string& password,
                                                                   std::filesystem::path const& ordersFolder,
                                                                   std::string& newPassword,
                                                                   TurnOpenOptions const& options);

// Writes the turn's orders file into its orders folder, made first; the path
// written (which the program's log names), or why not.
[[nodiscard]] core::Result<std::filesystem::path, std::string> writePbemOrders(
    PbemTurn const& turn, std::vector<game::cmd::Command> const& commands);

// The draft of the turn's orders so far, written whole into the folder under
// the orders file's name; the path written, or why not.
[[nodiscard]] core::Result<std::filesystem::path, std::string> saveDraft(
    PbemTurn const& turn, std::vector<game::cmd::Command> const& commands, std::filesystem::path const& draftsFolder);

// The draft's commands when the folder holds a draft of exactly this turn;
// nothing, silently, for a missing, damaged or foreign one.
[[nodiscard]] std::optional<std::vector<game::cmd::Command>> loadDraft(PbemTurn const& turn,
                                                                      std::filesystem::path const& draftsFolder);

// Removes the turn's draft from the folder; nothing there and errors alike
// are let be.
void deleteDraft(PbemTurn const& turn, std::filesystem::path const& draftsFolder);

// "pbem" in the user folder and "drafts" inside it, made with their parents
// on every call; a failure to make them shows when a file is written there.
[[nodiscard]] std::filesystem::path pbemFolder();
[[nodiscard]] std::filesystem::path draftsFolder();

// The folder's own ".turn" files (in any case of the extension, following
// links), newest first and by path among equal times; empty for a folder
// that cannot be read.
[[nodiscard]] std::vector<std::filesystem::path> listTurnFiles(std::filesystem::path const& folder);

}  // namespace vastrel::client::classic
