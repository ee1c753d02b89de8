#pragma once
// The Multiplayer screen: the player hosts a network game on this computer
// or joins one hosted elsewhere, then waits in the lobby. The screen owns the
// host or client session while the player is in the lobby; destroying the
// screen stops hosting or leaves the game.
//
// The two password buffers go only into the session settings: they are
// wiped after each session is made and when the screen goes, and never
// reach the log, the remembered form, a settings file or a start request.
// A host key is remembered on first use; a changed one, or a host asking for
// a password's old form, is trusted only after the key panel's second
// confirmation.

#include "client/classic/front/front_screen.h"
#include "game/model/computer_player.h"
#include "net/bytes.h"
#include "netgame/lan/lan_finder.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {
class HostSession;
struct HostSettings;
class ClientSession;
struct Lobby;
struct LobbySlot;
}  // namespace vastrel::net

namespace vastrel::client::classic {

// What a text field of the screen edits: 255 bytes and the terminator.
inline constexpr std::size_t kFormFieldBytes = 256;
using FormField = std::array<char, kFormFieldBytes>;

inline constexpr std::size_t kMultiplayerLogLines = 200;
// The lobby's chat field: 511 bytes and the terminator.
inline constexpr std::size_t kLobbyChatFieldBytes = 512;
// A log line longer than this is cut: the joined host's texts are not
// trusted to be short.
inline constexpr std::size_t kLogLineBytes = 1024;
inline constexpr std::int32_t kLanProtocol = 10;

// The form values that outlive a screen, for one run of the program; never
// a password, and never written to disk.
struct MultiplayerForm {
    std::int32_t raceIndex = 0;
    std::string playerName = "Player";
    std::string gameName = "Vastrel game";
    std::string hostAddress = "127.0.0.1";
    std::int32_t port = 6720;
    std::int32_t humanPlayers = 2;
    std::int32_t computerPlayers = 2;
    std::int32_t quadrantSize = 1;
    std::int32_t turnTimeLimit = 0;
    std::int32_t turnStyle = 0;  // 0 simultaneous, 1 turn-based
    bool upnp = true;
    game::ComputerPlayer computerPlayer;
    bool computersSeeEverything = false;
    bool randomComputers = false;
    bool randomNeutrals = false;
    std::int32_t randomLevel = 1;  // 0 low, 1 medium, 2 high

    friend bool operator==(MultiplayerForm const&, MultiplayerForm const&) = default;
};

// The process's remembered form.
[[nodiscard]] MultiplayerForm& multiplayerForm() noexcept;

// Where the screen's network work reaches. The defaults are a player's; the
// tests keep everything on this computer.
struct MultiplayerNetwork {
    std::string bindAddress;              // empty: every IPv4 interface
    bool lanDiscovery = true;             // a hosted game answers LAN queries
    std::vector<std::string> lanTargets;  // empty: LanFinder::defaultTargets()
    std::uint16_t discoveryPort = 6716;
};

[[nodiscard]] MultiplayerNetwork& multiplayerNetwork() noexcept;

class MultiplayerScreen final : public FrontScreen {
public:
    explicit MultiplayerScreen(std::string_view request);
    ~MultiplayerScreen() override;
    void draw(MenuContext& menu) override;

    // "Open Lobby" and the request "host": a new game, or the saved game
    // the form names hosted again.
    void hostGame(MenuContext& menu);
    // "Connect", the request "join=" and the key panel's "Yes, and Connect".
    void joinGame(MenuContext& menu);
    // Stops hosting or leaves the joined game, and goes back to page 0.
    void leave();
    // The key steps of the client session's "joined" and "rejected" events.
    void hostKeyShown();
    void joinRefused();
    // The key panel's "Yes, and Connect": trusts the key shown and joins again.
    void trustShownKey(MenuContext& menu);
    void addLog(std::string line);

    void playerFields(MenuContext& menu);
    void raceCombo(MenuContext& menu);
    void keyPanel(MenuContext& menu);
    void lobby(MenuContext& menu);
    // Polls the session and acts on its events; stops at "game started".
    void lobbyEvents(MenuContext& menu);
    // Makes the classic session of this computer's empire once the game
    // exists, the network session moved into its transport; false when
    // nothing started.
    bool startNetworkGame(MenuContext& menu);

    std::string startRequest;
    std::int32_t page = 0;  // 0 choose, 1 host form, 2 join form, 3 lobby
    std::vector<std::size_t> raceChoices;
    MultiplayerForm form;
    FormField playerName{};
    FormField playerPassword{};
    FormField gameName{};
    FormField hostAddress{};
    FormField joinPassword{};
    // A saved game's name in the saves folder, or its path; empty hosts a
    // new game.
    FormField savedGame{};
    // Where the hosted game saves itself once it runs.
    std::filesystem::path hostSavePath;
    bool limitsPanelOpen = false;
    bool limitsPanelOpenNow = false;
    bool modOptionsPanelOpen = false;
    bool modOptionsPanelOpenNow = false;
    bool computerChoicesExist = false;
    bool choicesComputed = false;
    std::array<char, kLobbyChatFieldBytes> chatText{};
    bool chatFocus = false;
    std::optional<std::string> localAddressShown;  // found once, on the first frame hosting
    std::string error;
    bool empireSent = false;
    bool readyOnJoin = false;
    std::string hostFingerprint;
    std::int32_t keyProblem = 0;  // 0 none, 1 the host's key changed, 2 the old password form asked for
    net::Bytes32 keyShown{};
    bool keyConfirmation = false;
    bool showOldPasswordOnce = false;
    std::deque<std::string> log;
    std::shared_ptr<game::Rules const> rules;
    std::unique_ptr<net::HostSession> hostSession;
    std::unique_ptr<net::ClientSession> clientSession;
    net::LanFinder lanFinder;
    // What UPnP was before the request "host" switched it off for this
    // screen; the remembered form gets it back.
    std::optional<bool> upnpBeforeRequest;

private:
    void takeStartRequest(MenuContext& menu);
    void choosePage(MenuContext& menu);
    void hostForm(MenuContext& menu);
    void joinForm(MenuContext& menu);
    void lanTable(MenuContext& menu);
    void portField(float width);
    // The saved game hosted again: its players join its empires with their
    // names and passwords, and the host plays the empire of its own name.
    // The settings are moved into the session once the checks pass; the
    // caller wipes what they leave.
    void hostSavedGame(MenuContext& menu, net::HostSettings& settings);
    void keepForm();
    // The lobby's parts (lobby_page.cpp, lobby_slots.cpp); those that return
    // a flag return true when the page was left this frame.
    void hostHeader();
    void clientHeader(MenuContext& menu);
    void gameInformation(MenuContext& menu);
    [[nodiscard]] bool otherMods(MenuContext& menu);
    void slotsTable(MenuContext& menu);
    [[nodiscard]] bool playerChoices(MenuContext& menu);
    void chatPane(MenuContext& menu);
    void sendChatLine();
    // The own slot of the lobby shown: the host's, or the joined player's.
    [[nodiscard]] net::LobbySlot const* ownSlot() const;
    [[nodiscard]] net::Lobby const* shownLobby() const;
    // Whether computer players other than the built-in one are in the game.
    [[nodiscard]] bool computerPlayersNamed(game::Rules const& rules) const;
    void wipePasswords() noexcept;
    // Fills the race choices once, from the rules' presets that are not
    // neutral.
    void listRaceChoices(game::Rules const& rules);
    // The race index within the choices; 0 without choices.
    [[nodiscard]] std::size_t raceIndexClamped() const noexcept;
    // The first name of the preset of choice `choice`, wrapped around the
    // choices; empty without choices.
    [[nodiscard]] std::string racePresetOf(game::Rules const& rules, std::size_t choice) const;
};

[[nodiscard]] std::unique_ptr<FrontScreen> makeMultiplayerScreen(std::string_view request);

// The Mods screen's way back: the join form with the remembered address.
[[nodiscard]] FrontScreenFactory multiplayerWayBack();

// The computer player chooser of the host form and the lobby's slots: true
// when the choice changed. A negative width takes the room left.
bool computerPlayerCombo(game::Rules const& rules, char const* label, std::string const& preview,
                         game::ComputerPlayer& choice, float width);

}  // namespace vastrel::client::classic
