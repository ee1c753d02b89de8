// What every player holds of the hosted game: its view, numbered and
// remembered per peer, the turn status every screen shows, and the check of
// a player's report on its copy against what the host last sent it.

#include "core/format.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace vastrel::net {

namespace {

// Where a state container keeps the hash of its payload.
constexpr std::size_t kPayloadHashOffset = 24;

// Reads the eight bytes from offset 24 lowest byte first, whatever the byte order of the machine:
// 01 02 and six zeros give 513. A text of fewer than 32 bytes has no room for the hash and gives 0
// instead of reading past its end.
std::uint64_t payloadHash(std::vector<std::uint8_t> const& bytes) {
    if (bytes.size() < kPayloadHashOffset + 8) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value |= std::uint64_t{bytes[kPayloadHashOffset + i]} << (8 * i);
    return value;
}

std::string joined(std::vector<std::string> const& names) {
    std::string text;
    for (std::string const& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

// Slots and empires are paired by position, so the result is an index into both lists, not an
// empire id. The search stops at the shorter list: with four slots and three empires the fourth
// slot gives -1, as does any slot before there is a game.
std::int32_t HostSession::empireOfSlot(std::int32_t slotId) const noexcept {
    if (!game_) return -1;
    std::size_t const count = std::min(slots_.size(), game_->empires.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (slots_[i].id == slotId) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Picks the peer's view, puts a fresh serial on it and remembers both on the peer, so that
// checkDesyncReport can later compare a report with exactly the bytes that were sent.
void HostSession::sendState(Peer& peer, bool started, bool again, TurnPackage const* package) {
    if (!game_) return;
    if (views_.empty()) {
        // Views are made with every change of the game; a game that arrived
        // without them gets them now.
        auto made = encodeViews();
        // A failure leaves views_ empty and the peer's remembered state as it was, so the next
        // call tries the encoding again.
        if (!made.ok()) {
            addEvent(NetEventKind::Error, made.error());
            return;
        }
        views_ = std::move(made).value();
    }
    std::int32_t const empire = empireOfSlot(peer.slotId);
    State head;
    head.turn = static_cast<std::uint32_t>(game_->turn);
    head.empire = empire;
    head.newGame = started;
    head.serial = nextStateSerial_++;
    // checkDesyncReport drops serial 0, so a counter that wraps has to step over it.
    if (nextStateSerial_ == 0) nextStateSerial_ = 1;  // 0 is never a serial
    head.hostGameAgain = again;
    // The replay goes only to the peer whose empire the package was made for; for anyone else the
    // head goes out without it.
    if (package != nullptr && empire != -1 && package->empire.value == empire) head.replay = package->replay;
    // The views follow the order of the empires, with the view for viewer -1 at the end. With
    // three empires there are four views: empire 2 passes the test as 4 > 3 and takes views_[2],
    // while a peer without an empire takes the last one. The same fallback serves an index the
    // list does not cover.
    SharedBytes const& bytes = empire != -1 && views_.size() > static_cast<std::size_t>(empire) + 1
                                   ? views_[static_cast<std::size_t>(empire)]
                                   : views_.back();
    // Only the newest state is kept per peer. The shared pointer keeps its bytes alive after
    // views_ is replaced.
    peer.lastStateSerial = head.serial;
    peer.lastState = bytes;
    Payload payload;
    encodeStateMessage(head, *bytes, payload);
    peer.connection.send(messageNumber(MessageType::State), payload);
}

void HostSession::checkDesyncReport(Peer& peer, std::uint32_t serial, std::uint64_t digest,
                                    std::span<std::uint64_t const> sections) {
    // A report counts only for the state sent last; one that was still on its way when a newer
    // state went out is dropped here.
    if (serial == 0 || serial != peer.lastStateSerial || !peer.lastState) return;
    // The container's own hash is the digest of the state it holds, so the
    // costly decoding waits for a difference.
    if (digest == payloadHash(*peer.lastState)) return;
    // The names stay empty when the remembered bytes do not decode or no section differs, and the
    // texts below then use the general wording.
    std::vector<std::string> names;
    auto const decoded = game::decodeGameState(*peer.lastState);
    if (decoded.ok()) names = game::differingSections(sections, game::sectionDigests(decoded.value()));
    std::string const namesText = names.empty() ? std::string("a part the host cannot name") : joined(names);
    std::int32_t const turn = game_ ? game_->turn : 0;
    addEvent(NetEventKind::Desync,
             core::format("Turn {}: {}'s copy of the game differs from the host's ({}); the host sends it again.", turn,
                          peer.playerName, namesText),
             peer.playerName, peer.slotId, empireOfSlot(peer.slotId), turn);
    DesyncReport report;
    report.turn = static_cast<std::uint32_t>(turn);
    // The names are moved away here, so namesText has to be built before this.
    report.sections = std::move(names);
    report.text = core::format("Turn {}: your copy of the game differed from the host's ({}). The host sent its game "
                               "again.",
                               turn, namesText);
    sendRecord(peer.connection, report);
    // The resend takes the current view under a new serial, not the remembered bytes. A second
    // report on the old serial then ends at the first test, so one difference is not answered
    // twice.
    sendState(peer, false, true);
}

// Rebuilds turnStatus_ from the game, the slots, the orders and the deadline; without a game the
// last status stays.
void HostSession::refreshTurnStatus() {
    if (!game_) return;
    game::GameState const& game = *game_;
    turnStatus_.turn = static_cast<std::uint32_t>(game.turn);
    if (!turnDeadline_) {
        turnStatus_.secondsLeft = -1;
    } else {
        // The cast drops fractions, so 1.9 seconds left show as 1 and 0.9 as 0. A deadline already
        // past is held at 0, because -1 stands for no deadline.
        auto const left = std::chrono::duration_cast<std::chrono::seconds>(*turnDeadline_ - clockNow(clock_));
        turnStatus_.secondsLeft = static_cast<std::int32_t>(std::max<std::int64_t>(0, left.count()));
    }
    turnStatus_.turnBased = !game.options.simultaneous;
    std::int32_t const whose = currentEmpire();
    turnStatus_.whoseTurn = turnStatus_.turnBased ? whose : -1;
    turnStatus_.empires.clear();
    for (std::size_t i = 0; i < game.empires.size(); ++i) {
        game::Empire const& empire = game.empires[i];
        TurnStatusEntry entry;
        entry.empire = static_cast<std::uint32_t>(empire.id.value);
        entry.empireName = empire.name;
        entry.human = empire.kind == game::kEmpireHuman;
        entry.alive = empire.isAlive();
        // An empire without a slot keeps the entry's defaults for player, presence and computer
        // play.
        if (i < slots_.size()) {
            Slot const& slot = slots_[i];
            if (entry.human) entry.player = slot.playerName;
            entry.present = slot.hostOwn || slot.peerId != 0;
            entry.computerPlays = slot.computerPlays;
        }
        // whoseTurn is compared with the position in the list, while entry.empire carries the
        // empire's id.
        bool const itsTurn = turnStatus_.turnBased && static_cast<std::int32_t>(i) == turnStatus_.whoseTurn;
        entry.itsTurn = itsTurn;
        // In a turn-based game everyone but the empire whose turn it is counts as done. In a
        // simultaneous one an empire is done once its orders are in, and one beyond the end of
        // orders_ is not.
        entry.done = turnStatus_.turnBased ? !itsTurn : i < orders_.size() && orders_[i].received;
        turnStatus_.empires.push_back(std::move(entry));
    }
}

void HostSession::sendTurnStatus() {
    if (!game_) return;
    refreshTurnStatus();
    Payload payload;
    encodeMessage(turnStatus_, payload);
    broadcast(MessageType::TurnStatus, payload);
    addEvent(NetEventKind::TurnStatus, {}, {}, -1, -1, static_cast<std::int32_t>(turnStatus_.turn));
}

// Collects the views in a local list and stops at the first failure, so the caller gets the whole
// set or an error, never a part. Without a game it succeeds with an empty list.
core::Result<std::vector<SharedBytes>, std::string> HostSession::encodeViews() const {
    using Views = core::Result<std::vector<SharedBytes>, std::string>;
    std::vector<SharedBytes> views;
    if (!game_) return Views::success(std::move(views));
    views.reserve(game_->empires.size() + 1);
    // Appends one viewer's encoded view and returns nothing, or returns the error's text and
    // appends nothing.
    auto add = [&](std::int32_t viewer) -> std::optional<std::string> {
        try {
            auto encoded = game::encodeGameState(engine_.empireView(*rules_, *game_, viewer));
            if (!encoded.ok()) return encoded.error();
            views.push_back(std::make_shared<std::vector<std::uint8_t> const>(std::move(encoded).value()));
        } catch (std::exception const& error) {
            // Like a failing turn: reported by the step that asked, never
            // out of the pump.
            return std::string(error.what());
        }
        return std::nullopt;
    };
    for (game::Empire const& empire : game_->empires) {
        if (std::optional<std::string> failure = add(empire.id.value)) return Views::failure(std::move(*failure));
    }
    // This view has to come last, since sendState takes views_.back() for peers without an empire.
    // It also means that a game without empires still has one view.
    if (std::optional<std::string> failure = add(-1)) return Views::failure(std::move(*failure));
    return Views::success(std::move(views));
}

}  // namespace vastrel::net
