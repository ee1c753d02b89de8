// Opening a network game from the Multiplayer screen, and the trust of host
// keys on first use: a joined host's key is remembered when this computer
// trusted none for its address and port; a changed key, or a host asking
// for a password's old form, waits for the key panel's second confirmation.
#include "client/classic/front/front_window.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/pbem_files.h"
#include "client/classic/settings/classic_settings.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/rules/rules.h"
#include "net/host_key.h"
#include "net/known_hosts.h"
#include "net/random.h"
#include "net/secrets.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_autosave.h"
#include "netgame/host/host_session.h"

#include <imgui.h>

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Turns the Multiplayer form into a host or client session and carries a host key question from
// detection to confirmation. hostGame and joinGame check the form, build settings, replace the old
// session, wipe the passwords and start; page becomes 3 on success, and a failure leaves its text
// in error. hostKeyShown and joinRefused record a question in keyShown and keyProblem: 0 is none,
// 1 a changed key, 2 a password in its old form. keyPanel draws while keyProblem is not 0 and
// hands a confirmed key to trustShownKey, which refills the form and runs joinGame again.
constexpr ImVec4 kKeyColour(1.0f, 0.5f, 0.4f, 1.0f);
constexpr char const* kNoRules = "No data set is loaded.";

// What a moved-from text may still hold in its own small buffer.
void wipeLeftover(std::string& text) noexcept { net::wipe(std::span<char>(text.data(), text.capacity())); }

}  // namespace

// Brings the form's race index into the list: with 5 choices, 9 becomes 4 and -1 becomes 0. The
// empty list returns first because std::clamp needs its upper bound, here size minus 1, to be no
// less than 0.
std::size_t MultiplayerScreen::raceIndexClamped() const noexcept {
    if (raceChoices.empty()) return 0;
    return static_cast<std::size_t>(
        std::clamp<std::int32_t>(form.raceIndex, 0, static_cast<std::int32_t>(raceChoices.size()) - 1));
}

// The choice wraps around the list, so callers may count past its end. An empty list, or an entry
// beyond the presets of the given rules, yields an empty preset name instead of an out-of-range
// read.
std::string MultiplayerScreen::racePresetOf(game::Rules const& presets, std::size_t choice) const {
    if (raceChoices.empty()) return {};
    std::size_t const preset = raceChoices[choice % raceChoices.size()];
    return preset < presets.racePresets.size() ? presets.racePresets[preset].folder : std::string();
}

void MultiplayerScreen::hostGame(MenuContext& menu) {
    error.clear();
    if (fieldText(playerName).empty()) {
        error = "Enter your name.";
        return;
    }
    if (!menu.rules) {
        error = kNoRules;
        return;
    }
    game::Rules const& shared = *menu.rules;
    // The list of computer player choices is looked up while choicesComputed is unset; later calls
    // reuse the stored answer.
    if (!choicesComputed) {
        choicesComputed = true;
        computerChoicesExist = !computerPlayerChoices(shared).empty();
    }
    MultiplayerNetwork const& network = multiplayerNetwork();
    std::size_t const raceIndex = raceIndexClamped();

    net::HostSettings settings;
    settings.gameName = std::string(fieldText(gameName));
    settings.bindAddress = network.bindAddress;
    // Clamped before the narrowing cast: 70000 becomes 65535, where the cast alone would wrap it
    // to 4464.
    settings.port = static_cast<std::uint16_t>(std::clamp(form.port, 1, 65535));
    settings.playerSlots = form.humanPlayers;
    game::EmpireSetup own;
    own.preset = racePresetOf(shared, raceIndex);
    settings.hostPlayer = net::HostPlayer{std::string(fieldText(playerName)), std::string(fieldText(playerPassword)),
                                          std::move(own)};
    settings.setup.seed = menu.hasSeed ? menu.seed : net::randomU64();
    game::GameOptions& options = settings.setup.options;
    options.systems = 0;
    options.quadrant_size = std::clamp(form.quadrantSize, 0, 2);
    options.simultaneous = form.turnStyle == 0;
    // The form's tick counts only when there are computer player choices; otherwise the option
    // stays off whatever the form holds.
    options.ai_sees_everything = computerChoicesExist && form.computersSeeEverything;
    settings.randomComputers = form.randomComputers;
    settings.randomNeutrals = form.randomNeutrals;
    settings.randomLevel = std::clamp(form.randomLevel, 0, 2);
    settings.joinPassword = std::string(fieldText(joinPassword));
    settings.turnTimeout = form.turnTimeLimit;
    settings.upnp = form.upnp;
    settings.lanDiscovery = network.lanDiscovery;
    settings.discoveryPort = network.discoveryPort;
    settings.explainFailedOrders = classicSettings().explain_failed_orders;

    // A key that cannot be loaded does not stop the hosting: the log says what the players lose,
    // and settings.hostKey is left as it was constructed.
    auto key = net::loadHostKey(net::defaultHostKeyPath());
    if (key.ok()) {
        settings.hostKey = key.value().handshake;
    } else {
        addLog(key.error() + " Players cannot remember this host from one game to the next.");
    }

    // The settings, moved from or not, still hold copies of the secrets in
    // place; so does the form until the session has them.
    auto const wipeSettings = [&] {
        // Reading hostPlayer after the settings were moved from works because a moved-from
        // std::optional stays engaged; its password is then an emptied string whose buffer can
        // still hold characters.
        wipeLeftover(settings.hostPlayer->password);
        wipeLeftover(settings.joinPassword);
        if (settings.hostKey) net::wipe(settings.hostKey->secret);
        wipePasswords();
    };
    // A saved game takes its own path. hostSavedGame still reads the password field and moves from
    // the settings only late, so the wipe has to follow the call, and it covers both its success
    // and its failures.
    if (!fieldText(savedGame).empty()) {
        hostSavedGame(menu, settings);
        wipeSettings();
        return;
    }
    // The path is built from settings.gameName, so this must come before the settings are moved
    // into the session.
    hostSavePath = savedGamesFolder() / core::pathFromUtf8(net::hostSaveFileStem(settings.gameName) + ".gam");
    // Ends the previous session first. The assignment alone would destroy it only after the new
    // one was constructed, leaving two alive for a moment.
    hostSession.reset();
    hostSession = std::make_unique<net::HostSession>(menu.rules, std::move(settings));
    wipeSettings();
    rules = menu.rules;

    // start returns a text on failure and nothing on success. The passwords are already wiped by
    // now, so a retry needs them typed again.
    if (std::optional<std::string> failed = hostSession->start()) {
        error = std::move(*failed);
        hostSession.reset();
        return;
    }
    // Computer players join the started session one by one, and a refused one is only logged.
    // Their races follow the host's in the list: with 5 choices and the host on 3, three computers
    // get 4, 0 and 1.
    for (std::int32_t i = 0; i < form.computerPlayers; ++i) {
        game::EmpireSetup computer;
        computer.kind = game::kEmpireComputer;
        if (computerChoicesExist) computer.computerPlayer = form.computerPlayer;
        computer.preset = racePresetOf(shared, static_cast<std::size_t>(i) + raceIndex + 1);
        auto added = hostSession->addEmpire(std::move(computer));
        if (!added.ok()) addLog("Could not add a computer player: " + added.error());
    }
    page = 3;
}

// The checks return before the form or an existing session is touched, so a missing name, address
// or data set costs the player only the message. Past them, the passwords are wiped whether or not
// the connection succeeds.
void MultiplayerScreen::joinGame(MenuContext& menu) {
    error.clear();
    if (fieldText(playerName).empty() || fieldText(hostAddress).empty()) {
        error = "Enter your name and the host's address.";
        return;
    }
    if (!menu.rules) {
        error = kNoRules;
        return;
    }
    net::JoinSettings settings;
    settings.hostAddress = std::string(fieldText(hostAddress));
    settings.port = static_cast<std::uint16_t>(std::clamp(form.port, 1, 65535));
    settings.playerName = std::string(fieldText(playerName));
    settings.password = std::string(fieldText(playerPassword));
    settings.joinPassword = std::string(fieldText(joinPassword));
    settings.dataSetIdentity = game::dataSetIdentity(*menu.rules);
    settings.dataSet = menu.rules->dataSetSizes();
    settings.mods = menu.rules->mods;
    // The trusted key is looked up under the same address text and clamped port that the session
    // receives, because hostKeyShown and trustShownKey use those two values again to find or
    // replace the entry.
    if (std::optional<net::Bytes32> const trusted =
            net::knownHostKey(knownHostsPath(), settings.hostAddress, settings.port)) {
        settings.trustedKey = *trusted;
        settings.hasTrustedKey = true;
    }
    // The permission to show the old password form is spent by this one attempt: std::exchange
    // reads it and clears it, so the next join withholds the form unless trustShownKey grants it
    // anew.
    settings.showOldPassword = std::exchange(showOldPasswordOnce, false);
    // Drops any key question of the previous attempt, so its panel cannot appear over the new
    // session.
    keyProblem = 0;
    keyConfirmation = false;

    clientSession.reset();
    clientSession = std::make_unique<net::ClientSession>(std::move(settings));
    // The strings were moved into the session, so their size no longer tells what short text
    // remains in place; wipeLeftover therefore clears the whole capacity.
    wipeLeftover(settings.password);
    wipeLeftover(settings.joinPassword);
    wipePasswords();
    rules = menu.rules;

    if (std::optional<std::string> failed = clientSession->connect()) {
        error = std::move(*failed);
        clientSession.reset();
        return;
    }
    empireSent = false;
    page = 3;
}

// Compares the key the host showed with the stored one. An equal key is logged, an unknown host's
// key is stored at once, and a different key leaves the store untouched and opens the panel with
// keyProblem 1. The fingerprint is kept in hostFingerprint in all three cases.
void MultiplayerScreen::hostKeyShown() {
    if (!clientSession || !clientSession->hostKeyKnown()) return;
    net::Bytes32 const& shown = clientSession->hostKey();
    std::string const fingerprint = net::keyFingerprint(shown);
    net::JoinSettings const& joined = clientSession->settings();
    std::optional<net::Bytes32> const trusted = net::knownHostKey(knownHostsPath(), joined.hostAddress, joined.port);
    if (trusted && net::sameKey(*trusted, shown)) {
        addLog(core::format("The host's key is the one this computer knows: {}", fingerprint));
    } else if (!trusted) {
        // Failing to store the key is logged but does not end the join; the host will then count
        // as unknown again next time.
        auto const saved = net::trustHost(knownHostsPath(), joined.hostAddress, joined.port, shown);
        if (saved.ok()) {
            addLog(core::format("First connection to this host: its key {} is now remembered. Check it against the "
                                "one the host sees.",
                                fingerprint));
        } else {
            addLog("Could not remember the host's key: " + saved.error());
        }
    } else {
        // Another key is trusted for this host: only the key panel's second
        // confirmation replaces it.
        keyShown = shown;
        keyConfirmation = false;
        keyProblem = 1;
    }
    hostFingerprint = fingerprint;
}

// Picks the panel's question after a refusal. A key mismatch is tested first, so the old password
// is not asked about while the host's identity is in doubt. A refusal for another reason leaves
// keyProblem unchanged.
void MultiplayerScreen::joinRefused() {
    if (!clientSession || !clientSession->hostKeyKnown()) return;
    keyShown = clientSession->hostKey();
    keyConfirmation = false;
    if (clientSession->hostKeyMismatch()) {
        keyProblem = 1;
    } else if (clientSession->hostWantsOldPassword() || clientSession->oldPasswordWithheld()) {
        keyProblem = 2;
    }
}

// Stores keyShown, the key whose fingerprint the panel displayed, and connects again. If it cannot
// be stored, the function stops with the error and makes no new attempt.
void MultiplayerScreen::trustShownKey(MenuContext& menu) {
    if (!clientSession) return;
    net::JoinSettings const& joined = clientSession->settings();
    auto const saved = net::trustHost(knownHostsPath(), joined.hostAddress, joined.port, keyShown);
    if (!saved.ok()) {
        error = saved.error();
        return;
    }
    // Granted only for the old password question; confirming a changed key does not also release
    // the old form.
    if (keyProblem == 2) showOldPasswordOnce = true;
    // The refused session still holds what the player typed for it; the new
    // one is made of the same texts, and the buffers are wiped again.
    setFieldText(hostAddress, joined.hostAddress);
    form.port = joined.port;
    setFieldText(playerName, joined.playerName);
    setFieldText(playerPassword, joined.password);
    setFieldText(joinPassword, joined.joinPassword);
    // joinGame replaces clientSession, where joined comes from, so the form must be filled
    // completely before this call and joined not read after it.
    joinGame(menu);
}

// Asks in two steps, drawn anew each frame: the first button only sets keyConfirmation, and the
// next frame offers the button that acts. One click therefore never trusts a key or shows the old
// password form.
void MultiplayerScreen::keyPanel(MenuContext& menu) {
    if (keyProblem == 0 || !clientSession) return;
    float const u = menu.painter().uiScale();
    std::string const shown = net::keyFingerprint(keyShown);
    net::JoinSettings const& joined = clientSession->settings();
    ImGui::PushTextWrapPos(0);
    if (keyProblem == 1) {
        // The stored key is looked up again for the text; "(none)" stands in if no entry is found
        // any more.
        std::optional<net::Bytes32> const trusted = net::knownHostKey(knownHostsPath(), joined.hostAddress, joined.port);
        frontLine(core::format("This computer trusts the key {} for this host, but it now shows {}.",
                               trusted ? net::keyFingerprint(*trusted) : std::string("(none)"), shown),
                  kKeyColour);
        frontLine("Trust the new key only if the host says it made one (a new computer, or a deleted key file), and "
                  "the fingerprint the host sees is the new one. Otherwise someone may be in between.");
    } else {
        frontLine("This game was saved by Vastrel 0.6, and your password is still in that version's form.", kKeyColour);
        frontLine(core::format("To move it to the new form, your game must show the host the old form once. Do it "
                               "only with a host you trust: compare its key {} with the one the host sees (its lobby "
                               "or log). Anyone who recorded your games of Vastrel 0.6 knows the old form: if that "
                               "worries you, ask the host to reset your password instead.",
                               shown));
    }
    if (!keyConfirmation) {
        if (ImGui::Button(keyProblem == 1 ? "Trust the New Key..." : "The Key Matches: Continue...",
                          ImVec2(300 * u, 30 * u))) {
            keyConfirmation = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel##key", ImVec2(120 * u, 30 * u))) keyProblem = 0;
    } else {
        frontLine(keyProblem == 1
                      ? core::format("Really trust {} for {}:{}?", shown, joined.hostAddress, joined.port)
                      : core::format("Really show your old password's form to the host with the key {}, once?", shown),
                  kKeyColour);
        // Cancel sits in the else branch, so nothing below uses joined once trustShownKey may have
        // replaced the session.
        if (ImGui::Button("Yes, and Connect", ImVec2(200 * u, 30 * u))) {
            trustShownKey(menu);
        } else {
            ImGui::SameLine();
            if (ImGui::Button("Cancel##confirm", ImVec2(120 * u, 30 * u))) {
                keyProblem = 0;
                keyConfirmation = false;
            }
        }
    }
    ImGui::PopTextWrapPos();
}

}  // namespace vastrel::client::classic
