// The host's side of a player's first messages: the greeting that starts
// the handshake and the login that takes a slot, or the refusal that turns
// the connection away with a code and a text. No Argon2id work runs here:
// the host only compares verifiers, signatures and hashes, so a login costs
// a few hash and curve operations, and no password, verifier, proof or key
// reaches an event or a close reason.

#include "core/format.h"
#include "game/codec/data_set_identity.h"
#include "mods/mod_comparison.h"
#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/host_session.h"
#include "netgame/host/password_messages.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/greeting_head.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"

#include <algorithm>

namespace vastrel::net {

namespace {

// Bounds for the refusal text: six differences are spelled out, each cut by cleanText to the limit
// below, and the rest are only counted. With nine differences the text ends in "; and 3 more."
constexpr std::size_t kMostModDifferences = 6;
constexpr std::size_t kModDifferenceBytes = 150;

// Wipes the ephemeral secret however the greeting's handling ends.
struct EphemeralKey {
    BoxKey key = BoxKey::generate();
    // Points at the session's hook without owning it, so the hook must outlive this object. A null
    // pointer or an empty function means that nothing is called.
    std::function<void(Bytes32 const&)> const* afterWipe;

    explicit EphemeralKey(std::function<void(Bytes32 const&)> const* hook) : afterWipe(hook) {}
    // A copy would put the secret in a second place with a lifetime of its own, so copying is
    // ruled out.
    EphemeralKey(EphemeralKey const&) = delete;
    EphemeralKey& operator=(EphemeralKey const&) = delete;
    ~EphemeralKey() {
        // The wipe comes before the hook, which therefore sees the bytes as the wipe left them.
        // Swapping the two lines would hand out the live secret.
        wipe(key.secret);
        if (afterWipe != nullptr && *afterWipe) (*afterWipe)(key.secret);
    }
};

std::string modsRefusal(std::vector<std::string> const& differences) {
    std::string text = "Your mods differ from the host's: ";
    std::size_t const shown = std::min(differences.size(), kMostModDifferences);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += "; ";
        text += cleanText(differences[i], kModDifferenceBytes);
    }
    if (differences.size() > kMostModDifferences) {
        text += core::format("; and {} more", differences.size() - kMostModDifferences);
    }
    return text + ".";
}

std::uint8_t code(RefusalCode refusal) { return static_cast<std::uint8_t>(refusal); }

}  // namespace

// The text goes to three places: the client, the event and the close reason. Callers must
// therefore put nothing secret in it, and must pass client strings through cleanText or check them
// first. The record is sent before closePeer, while there is still a connection to carry it.
void HostSession::refuse(Peer& peer, RefusalCode refusalCode, std::string const& text) {
    // Before the handshake the connection has no keys and this goes in the clear.
    sendRecord(peer.connection, Refusal{code(refusalCode), text});
    addEvent(NetEventKind::Info, core::format("Refused {}: {}", peer.address, text));
    // The event above has already told of this connection, and the mark is set first so that it is
    // in place when closePeer runs.
    peer.reported = true;
    closePeer(peer, text, false);
}

// The greeting is read in two steps. The head alone gives the magic and the protocol number, so a
// client with another protocol learns which versions are involved even if the rest of its greeting
// would not decode here. On success the peer holds session keys and the handshake hash that
// handleJoin builds its proofs on.
void HostSession::handleGreeting(Peer& peer, Message const& message) {
    GreetingHead head;
    if (!readGreetingHead(message.payload, head) || head.magic != kGreetingMagic) {
        closePeer(peer, "not a Vastrel client", false);
        return;
    }
    if (head.protocol != kNetworkProtocol) {
        refuse(peer, RefusalCode::Version,
               core::format("The host runs {} (network protocol {}); you have {} (protocol {}). Both need the same "
                            "version.",
                            versionText(), kNetworkProtocol, cleanText(head.version, 40), head.protocol));
        return;
    }
    Greeting greeting;
    std::string error;
    // The size test guards the copy below: clientKey has room for 32 bytes, and a longer key would
    // be written past its end.
    if (!decodeMessage(message.payload, greeting, error) || greeting.handshakeKey.size() != 32) {
        closePeer(peer, "protocol error: a broken greeting", false);
        return;
    }
    Bytes32 clientKey{};
    std::copy(greeting.handshakeKey.begin(), greeting.handshakeKey.end(), clientKey.begin());
    // Each return from here on, the failed handshake included, runs the destructor and so wipes
    // the secret.
    EphemeralKey const ephemeral(&ephemeralWipedForTest_);
    HostGreeting reply;
    reply.version = std::string(versionText());
    reply.ephemeralKey = ephemeral.key.publicKey;
    reply.hostKey = handshakeKey_.publicKey;
    reply.password = hasJoinPassword_;
    reply.gameId = activeGameId_;
    std::vector<std::uint8_t> replyPayload;
    // Encoded once, because the handshake and the client must get the same bytes: this buffer goes
    // into hostHandshake and is then sent unchanged.
    encodeMessage(reply, replyPayload);
    Handshake handshake =
        hostHandshake(ephemeral.key, handshakeKey_, clientKey, joinKey_, message.payload, replyPayload);
    if (!handshake) {
        closePeer(peer, handshake.error(), false);
        return;
    }
    SessionKeys& keys = handshake.value();
    // Sent in the clear and before setKeys: the client cannot derive the session keys until it has
    // the ephemeral key in this reply.
    peer.connection.sendPlain(messageNumber(MessageType::HostGreeting), replyPayload);
    peer.connection.setKeys(keys.sendKey, keys.receiveKey);
    peer.handshakeHash = keys.sessionId;
    peer.handshakeDone = true;
    // keys refers into handshake, so the connection's keys and the handshake hash have to be taken
    // out before this wipe.
    wipeSessionKeys(keys);
}

bool HostSession::mayTakeWithoutPassword(Slot const& slot, Peer const& peer, std::uint64_t sessionToken) noexcept {
    // A slot without a password is anyone's who gives its name, so it is not
    // taken from a player who is still there, unless that is the same program
    // coming back.
    Peer const* const holder = peerOfSlot(slot);
    // The slot counts as held only by another peer that is not already closing.
    bool const held = holder != nullptr && holder != &peer && !holder->closing;
    // With nobody holding the slot, any token will do, even 0. Against a live holder only the
    // slot's own nonzero token passes: if clientKey is 7, a login with 7 gets in and one with 8
    // does not.
    return !held || (sessionToken != 0 && sessionToken == slot.clientKey);
}

void HostSession::handleJoin(Peer& peer, Message const& message) {
    Login login;
    // The old form of a password stands in for it: gone on every way out.
    struct WipedOnExit {
        // A reference to the string inside login. The guard is declared after login and so is
        // destroyed before it, while the string still exists.
        std::string& text;
        ~WipedOnExit() { wipe(std::span<char>(text.data(), text.size())); }
    } const oldForm{login.oldPassword};
    std::string error;
    if (!decodeMessage(message.payload, login, error)) {
        closePeer(peer, "protocol error: " + error, false);
        return;
    }
    // Without rules_ the host counts as having no mods. Mods are compared before the data set, so
    // a player whose mods differ reads which ones, not just that two identities do not match.
    std::vector<mods::ModRef> const hostMods = rules_ ? rules_->mods : std::vector<mods::ModRef>{};
    std::vector<std::string> const differences = mods::compareGameMods(hostMods, login.mods, "the host");
    if (!differences.empty()) return refuse(peer, RefusalCode::Mods, modsRefusal(differences));
    if (!game::sameDataSet(settings_.dataSetIdentity, login.dataSet)) {
        return refuse(peer, RefusalCode::DataSet,
                      core::format("The host plays with data set {}; yours is {}. Both need the same game data and "
                                   "mods.",
                                   settings_.dataSetIdentity, cleanText(login.dataSet, 200)));
    }
    std::string const& name = login.playerName;
    if (!isValidPlayerName(name)) return refuse(peer, RefusalCode::Name, "Choose a player name of 1 to 32 characters.");
    auto const kicked = [&](std::string_view who) {
        return std::any_of(kickedNames_.begin(), kickedNames_.end(),
                           [&](std::string const& gone) { return samePlayerName(gone, who); });
    };
    if (kicked(name)) return refuse(peer, RefusalCode::Removed, "The host removed you from this game.");

    // A master proof that fails does not refuse the login: admin stays false and the player goes
    // on as an ordinary one. With no master verifier set, no login becomes admin.
    bool const admin =
        login.master && !activeMasterVerifier_.empty() &&
        checkPasswordSignature(activeMasterVerifier_, loginProof(peer.handshakeHash, labels::kMasterRole, name),
                               login.masterProof);
    // Built on this connection's handshake hash and on the name as the client sent it, which may
    // be an empire's name. The client has to sign for that same name, not for the one kept in the
    // slot.
    Bytes32 const proof = loginProof(peer.handshakeHash, labels::kPlayerRole, name);
    auto const signedBy = [&](std::string_view verifier) {
        return checkPasswordSignature(verifier, proof, login.playerProof);
    };

    // In the lobby a name that is already seated leads back to its slot, and an unknown name gets
    // a free one. Each path in this block returns, so the code after it deals with the other
    // phases only.
    if (phase_ == HostPhase::Lobby) {
        auto const taken = std::find_if(slots_.begin(), slots_.end(), [&](Slot const& slot) {
            return !slot.computer && !slot.playerName.empty() && samePlayerName(slot.playerName, name);
        });
        if (taken != slots_.end()) {
            if (taken->hostOwn) return refuse(peer, RefusalCode::Name, "That name belongs to the host.");
            // The signature is required either way. This only decides whether the slot may change
            // hands: with a verifier the signature settles it, even against a live connection;
            // without one, mayTakeWithoutPassword has to agree.
            bool const open = !taken->verifier.empty() || mayTakeWithoutPassword(*taken, peer, login.sessionToken);
            if (open && signedBy(taken->verifier)) return accept(peer, *taken, login, admin, false);
            std::optional<std::string> const work = passwordWorkMismatch(taken->verifier, login.verifier, name);
            return refuse(peer, RefusalCode::Password,
                          work ? *work : std::string("That player name is taken (wrong password)."));
        }
        // A new player must sign with the very verifier it brings, or the slot would keep one that
        // its owner could not log in with again. This comes before the search for a slot, so an
        // unusable password is named even when the game is full.
        if (!isValidVerifier(login.verifier) || !signedBy(login.verifier)) {
            std::string const why =
                isValidVerifier(login.verifier) ? "its signature does not match" : verifierProblem(login.verifier);
            return refuse(peer, RefusalCode::Password,
                          core::format("Your client sent a password the host cannot use: {}.", why));
        }
        auto const free = std::find_if(slots_.begin(), slots_.end(),
                                       [](Slot const& slot) { return !slot.computer && slot.playerName.empty(); });
        if (free == slots_.end()) return refuse(peer, RefusalCode::GameFull, "The game is full.");
        free->playerName = name;
        // Reset so that nothing set by an earlier holder of the slot carries over to the new
        // player.
        free->ready = false;
        free->empire = game::EmpireSetup{};
        free->verifier = login.verifier;
        return accept(peer, *free, login, admin, true);
    }

    std::size_t index = 0;
    for (; index < slots_.size(); ++index) {
        Slot const& slot = slots_[index];
        if (slot.computer) continue;
        // A player may give the empire's name instead of its own. Slots and empires share one
        // index, and the bounds test covers slots beyond the last empire. If Ann sits in slot 2
        // and leads the Terrans, both names stop the loop at 2.
        bool const byEmpire =
            game_ && index < game_->empires.size() && samePlayerName(game_->empires[index].name, name);
        if (samePlayerName(slot.playerName, name) || byEmpire) break;
    }
    if (index == slots_.size()) {
        return refuse(peer, RefusalCode::NoEmpire,
                      core::format("This game is under way and has no empire for player {}.", name));
    }
    Slot& slot = slots_[index];
    // A removed player may not come back under its empire's name either.
    if (kicked(slot.playerName)) return refuse(peer, RefusalCode::Removed, "The host removed you from this game.");
    if (slot.hostOwn) return refuse(peer, RefusalCode::Name, "That empire belongs to the host.");
    bool const inGame = game_ && index < game_->empires.size();
    // A reference, not a copy, so the migration below writes straight into it. In a running game
    // the empire's password_check decides, not the slot's verifier.
    std::string& stored = inGame ? game_->empires[index].password_check : slot.verifier;

    // Moving an old password can take two logins: one without the old form is answered with
    // ShowOldPassword, and a later one that carries it is checked against the stored hash. Each
    // path in this block returns.
    if (isLegacyPasswordHash(stored)) {
        if (!settings_.passwordMigration) {
            return refuse(peer, RefusalCode::Password,
                          core::format("{}'s password is still in the form of Vastrel 0.6, and this host does not "
                                       "move such passwords itself. Ask the host to reset your password (Reset "
                                       "Passwords), then log in with the new one.",
                                       name));
        }
        if (login.oldPassword.empty()) {
            return refuse(peer, RefusalCode::ShowOldPassword,
                          core::format("This game was saved by Vastrel 0.6, and {}'s password is still in that "
                                       "version's form. To move it to the new one, your game must show the host the "
                                       "old form once.",
                                       name));
        }
        // The old form must match, and the new verifier must be valid and signed, before anything
        // is replaced. With the first test alone, the player could end up with a verifier it
        // cannot sign for.
        if (!legacyVerifierMatches(stored, login.oldPassword) || login.verifier.empty() ||
            !isValidVerifier(login.verifier) || !signedBy(login.verifier)) {
            return refuse(peer, RefusalCode::Password, "Your client sent a password the host cannot use.");
        }
        // The empire's field and the slot's verifier are kept equal. Without an empire at this
        // index, stored already is the slot's verifier and the second assignment changes nothing.
        stored = login.verifier;
        slot.verifier = login.verifier;
        addEvent(NetEventKind::Info,
                 core::format("Password migration: {} ({}) showed the form of Vastrel 0.6 of their password once; the "
                              "password is kept in the current form from now on.",
                              name, inGame ? game_->empires[index].name : std::string("lobby")));
        return accept(peer, slot, login, admin, false);
    }
    // An "fnv1a64:" check from a converted game proves nothing a client can
    // sign: the player needs a reset, not an endless wrong password.
    if (isOldPasswordCheck(stored)) {
        return refuse(peer, RefusalCode::Password,
                      core::format("{}'s password is kept in an old form the host cannot check. Ask the host to "
                                   "reset your password (Reset Passwords), then log in with the new one.",
                                   name));
    }
    bool const open = !stored.empty() || mayTakeWithoutPassword(slot, peer, login.sessionToken);
    if (open && signedBy(stored)) return accept(peer, slot, login, admin, false);
    std::optional<std::string> const work = passwordWorkMismatch(stored, login.verifier, name);
    refuse(peer, RefusalCode::Password, work ? *work : core::format("Wrong password for {}.", name));
}

// Callers must have checked the password and filled in the slot's name, since nothing is checked
// again here.
void HostSession::accept(Peer& peer, Slot& slot, Login const& login, bool admin, bool newPlayer) {
    // The remembered request and answers belong to one session token. A program coming back with
    // the same token keeps them; with another token they are cleared, so they are not applied to a
    // different session.
    if (slot.clientKey != login.sessionToken) {
        slot.clientKey = login.sessionToken;
        slot.lastRequest = 0;
        slot.answers.clear();
    }
    // The old connection is looked up and closed before slot.peerId and slot.connected are set, so
    // that both end up describing the new one.
    if (Peer* const other = peerOfSlot(slot); other != nullptr && other != &peer) {
        closePeer(*other, "logged in again from another connection", true);
    }
    peer.joined = true;
    peer.admin = admin;
    peer.slotId = slot.id;
    // Taken from the slot, so a player who logged in under the empire's name still appears under
    // its own.
    peer.playerName = slot.playerName;
    slot.peerId = peer.id;
    slot.connected = true;
    peer.connection.setMaxMessageBytes(settings_.maxMessageBytes);
    // Welcome goes out before the lobby and game updates below, so the client knows its slot id by
    // the time they arrive.
    sendRecord(peer.connection, Welcome{kNetworkProtocol, std::string(versionText()), settings_.gameName, activeGameId_,
                                        slot.id, admin, settings_.dataSetIdentity});
    addEvent(newPlayer ? NetEventKind::PlayerJoined : NetEventKind::PlayerReconnected,
             admin ? core::format("from {}, admin", peer.address) : "from " + peer.address, peer.playerName, slot.id);
    noticeToOthers(peer, peer.playerName + (newPlayer ? " joined the game." : " is back."));
    lobbyChanged();
    if (game_) {
        sendState(peer, false, false);
        sendTurnStatus();
    }
}

}  // namespace vastrel::net
