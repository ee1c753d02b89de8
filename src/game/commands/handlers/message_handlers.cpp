// SendMessage and AnswerMessage: diplomatic messages between empires. A
// human player's messages get the checks of the diplomacy window; those of
// computer players and the Politics minister skip them. What a message does
// happens when it is delivered, not here.

#include "core/format.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/diplomacy/message_checks.h"
#include "game/diplomacy/message_types.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace vastrel::game::detail {
namespace {

// Turns a command into a Message appended to state.messages. Both handlers finish their checks
// before they change anything, then take an id from the shared counter. Sending copies the
// command's message and overwrites the fields the game decides; answering builds a reply from the
// stored message and marks that one as answered. The sent-this-turn mark on the sender's Relation
// links the two, since a human player's message or answer is refused once it is set.
constexpr std::int32_t kNeutralTone = 1;
constexpr std::int32_t kLargestTone = 2;
constexpr std::string_view kOneMessagePerTurn = "Only one message per empire per turn";

// Relations are indexed by the other empire's number. Gives null for no empire or a number past
// the end, so callers must test the result.
Relation* relationToward(Empire& empire, EmpireId other) noexcept {
    auto const index = static_cast<std::size_t>(other.value);
    return other.isSome() && index < empire.relations.size() ? &empire.relations[index] : nullptr;
}

template <typename Tag>
bool isNoneOrBelow(Id<Tag> id, std::size_t count) noexcept {
    // The cast turns negative numbers into very large ones, so a single comparison covers both
    // ends of the range.
    return id.isNone() || static_cast<std::uint32_t>(id.value) < count;
}

bool isNoneOrBelow(std::int32_t index, std::size_t count) noexcept {
    // Only -1 means none. With a count of 10, 0 to 9 pass, while -2 becomes 4294967294 and fails.
    return index == -1 || static_cast<std::uint32_t>(index) < count;
}

bool isThirdEmpireRequest(std::uint8_t type) noexcept {
    // Relies on the request types being numbered in a row; a type placed between these two would
    // count as a third-empire request as well.
    return type >= kMessageRequestStopHostilities && type <= kMessageRequestAttackEmpire;
}

bool isTreatyProposal(std::uint8_t type) noexcept {
    return type == kMessageProposeTreaty || type == kMessageCounterTreaty;
}

// A request about a third empire names one the sender has met, other than
// the two that talk.
bool isMetThirdEmpire(GameState const& state, Empire& sender, EmpireId recipient, EmpireId third) {
    Empire const* const other = state.findEmpire(third);
    if (other == nullptr || third == recipient || third == sender.id || !other->isAlive()) return false;
    // Contact is read from the sender's side alone; whether the third empire has met the recipient
    // plays no part.
    Relation const* const toward = relationToward(sender, third);
    return toward != nullptr && toward->contact != 0;
}

// Delivery and the message windows look these up in the data set and the
// galaxy, and a saved game holding one that names nothing cannot be loaded
// again, so they are checked whoever sends the message.
std::optional<std::string> checkItem(Rules const& rules, GameState const& state, PackageItem const& item) {
    // Delivery moves the amounts from one treasury to the other; a negative
    // one would take from the receiver what the sender calls a gift.
    if (item.amount.minerals < 0 || item.amount.organics < 0 || item.amount.radioactives < 0)
        return "The package holds a negative amount";
    if (!isNoneOrBelow(item.tech, rules.techAreas.size())) return "The package names an unknown technology";
    // Vehicles are found by id rather than by position in a list, so -1 has to be let through
    // separately.
    if (item.vehicle != -1 && state.findVehicle(VehicleId{item.vehicle}) == nullptr)
        return "The package names an unknown vehicle";
    // Planets are positions in the list of all galaxy objects, hence that count and not one of
    // planets.
    if (!isNoneOrBelow(item.planet, state.galaxy.objects.size())) return "The package names an unknown planet";
    if (!isNoneOrBelow(item.system, state.galaxy.systems.size())) return "The package names an unknown system";
    if (!isNoneOrBelow(EmpireId{item.empire}, state.empires.size())) return "The package names an unknown empire";
    if (item.treaty >= kTreatyCount) return "The package names an unknown treaty";
    return std::nullopt;
}

std::optional<std::string> checkMessageFields(Rules const& rules, GameState const& state, Message const& message) {
    // Kept in the saved game until it is answered, and shown to its reader.
    if (message.text.size() > cmd::kMaxMessageTextBytes) return "Message text too long";
    // Limiting both packages here also bounds the work of the item loop below.
    if (message.offer.size() > cmd::kMaxPackageItems || message.request.size() > cmd::kMaxPackageItems)
        return core::format("At most {} items in a package", cmd::kMaxPackageItems);
    if (message.type >= kMessageTypeCount) return "Unknown message type";
    // The tone is tested at both ends, so 0, 1 and 2 are accepted.
    if (message.tone < 0 || message.tone > kLargestTone) return "Unknown tone";
    if (message.treaty >= kTreatyCount) return "Unknown treaty";
    if (!isNoneOrBelow(message.third_empire, state.empires.size())) return "The message names an unknown empire";
    if (!isNoneOrBelow(message.system, state.galaxy.systems.size())) return "The message names an unknown system";
    if (!isNoneOrBelow(message.planet, state.galaxy.objects.size())) return "The message names an unknown planet";
    // Both packages get the same checks, and the first bad item in either ends the search.
    for (auto const* items : {&message.offer, &message.request}) {
        for (PackageItem const& item : *items) {
            if (auto problem = checkItem(rules, state, item)) return problem;
        }
    }
    return std::nullopt;
}

// With gifts off, giving is still how a demand for a gift or tribute is met.
bool answersDemandForGift(GameState const& state, EmpireId sender, Message const& message) {
    // The demand must have gone the opposite way. If empire 2 demands a gift from empire 3 in
    // message 14, a gift from 3 to 2 in reply to 14 qualifies; the same gift sent to empire 4 does
    // not.
    auto const demand = std::find_if(state.messages.begin(), state.messages.end(),
                                     [&](Message const& m) { return m.id == message.in_reply_to; });
    return message.in_reply_to != -1 && demand != state.messages.end() && demand->from_empire == message.to_empire &&
           demand->to_empire == sender &&
           (demand->type == kMessageDemandGift || demand->type == kMessageDemandTribute);
}

bool isGiftOrTribute(std::uint8_t type) noexcept { return type == kMessageGift || type == kMessageTribute; }

// Message ids come from a counter that only grows; past the last id no
// message can be told apart from another.
bool counterExhausted(GameState const& state) noexcept {
    // The largest number itself is never handed out, because the increment after it would
    // overflow. The last usable id is 2147483646.
    return state.next_message_id < 0 || state.next_message_id == std::numeric_limits<std::int32_t>::max();
}

// Returns the current number and then steps the counter, so counterExhausted must have been asked
// first.
std::int32_t takeMessageId(GameState& state) noexcept { return state.next_message_id++; }

// A counter-proposal is answered with the same types as a first proposal, and tribute with those
// of a gift. Any type not listed gets the demand answers.
std::uint8_t replyType(std::uint8_t answered, bool accept) noexcept {
    switch (answered) {
        case kMessageProposeTreaty:
        case kMessageCounterTreaty: return accept ? kMessageAcceptTreaty : kMessageRefuseTreaty;
        case kMessageProposeTrade:
        case kMessageCounterTrade: return accept ? kMessageAcceptTrade : kMessageRefuseTrade;
        case kMessageGift:
        case kMessageTribute: return accept ? kMessageAcceptGift : kMessageRefuseGift;
        default: return accept ? kMessageAcceptDemand : kMessageRefuseDemand;
    }
}

// The reply repeats the terms of the message it answers. Offer and request are not swapped, so in
// the reply they still read from the side of the empire that proposed them.
Message replyTo(GameState const& state, EmpireId empire, Message const& answered, cmd::AnswerMessage const& command) {
    Message reply;
    reply.from_empire = empire;
    reply.to_empire = answered.from_empire;
    reply.sent_turn = state.turn;
    reply.type = replyType(answered.type, command.accept);
    reply.tone = kNeutralTone;
    reply.text = command.text;
    reply.treaty = answered.treaty;
    // The third empire is carried over only for treaty proposals; replies to other types name
    // none.
    reply.third_empire = isTreatyProposal(answered.type) ? answered.third_empire : EmpireId::none();
    reply.system = -1;
    reply.planet = -1;
    reply.offer = answered.offer;
    reply.request = answered.request;
    reply.in_reply_to = answered.id;
    return reply;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::SendMessage const& command) {
    Message const& message = command.message;
    EmpireId const recipient = message.to_empire;
    Empire* const sender = state.findEmpire(empire);
    // An empire cannot write to itself, and an unknown sender gets the same refusal as an unknown
    // recipient.
    if (sender == nullptr || state.findEmpire(recipient) == nullptr || recipient == empire) {
        return CommandResult::refused("Invalid recipient");
    }
    Relation* const toward = relationToward(*sender, recipient);
    if (toward == nullptr || toward->contact == 0) {
        return CommandResult::refused("No contact with that empire");
    }
    if (sender->isHuman() && !command.minister) {
        if (toward->message_sent_this_turn != 0) {
            return CommandResult::refused(std::string{kOneMessagePerTurn});
        }
        if (isThirdEmpireRequest(message.type) && !isMetThirdEmpire(state, *sender, recipient, message.third_empire)) {
            return CommandResult::refused("Choose an empire we have met, other than the recipient");
        }
        // This check reports success as an empty string, unlike the optional results of the
        // others.
        std::string problem = checkDiplomaticMessage(state, empire, message);
        if (!problem.empty()) {
            return CommandResult::refused(std::move(problem));
        }
    }
    if (auto problem = checkMessageFields(rules, state, message)) {
        return CommandResult::refused(std::move(*problem));
    }
    // Asked after the field checks and of every sender, so computer players and ministers cannot
    // give gifts either when they are off, except to meet a demand.
    if (!state.options.allow_gifts && isGiftOrTribute(message.type) && !answersDemandForGift(state, empire, message)) {
        return CommandResult::refused("Gifts are disabled in this game");
    }
    if (counterExhausted(state)) {
        return CommandResult::refused("No more messages can be sent in this game");
    }

    Message sent = message;
    // Whatever the command held in these fields is replaced, so a sender cannot choose the id,
    // pose as another empire or mark the message as already delivered.
    sent.id = takeMessageId(state);
    sent.from_empire = empire;
    sent.sent_turn = state.turn;
    sent.delivered = 0;
    sent.answered = 0;
    sent.dated = 0;
    // Set for every sender, though only a human player's own messages are held back by it. A
    // minister's message therefore uses up the player's one message to that empire this turn.
    toward->message_sent_this_turn = 1;
    state.messages.push_back(std::move(sent));
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::AnswerMessage const& command) {
    // Ids are never negative, so a number beyond them names no message.
    auto const found =
        command.message > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
            ? state.messages.end()
            : std::find_if(state.messages.begin(), state.messages.end(), [&](Message const& m) {
                  return m.id == static_cast<std::int32_t>(command.message);
              });
    // A message that is still undelivered, or meant for another empire, is refused in the same
    // words as one that does not exist. The end test must come first, as the others dereference
    // the result.
    if (found == state.messages.end() || found->to_empire != empire || found->delivered == 0) {
        return CommandResult::refused("No such message");
    }
    Empire* const answerer = state.findEmpire(empire);
    if (answerer == nullptr) {
        return CommandResult::refused("No such message");
    }
    Message const& answered = *found;
    bool const asHuman = answerer->isHuman() && !command.minister;
    // This may be null. An answer is still allowed then, so each use below tests it.
    Relation* const toward = relationToward(*answerer, answered.from_empire);
    if (asHuman) {
        // Compares addresses, not contents: the message being answered must be the very element
        // that findMessage picks.
        if (findMessage(state, empire, answered.from_empire, state.turn) != &answered) {
            return CommandResult::refused("Only the newest recent message from that empire can be answered");
        }
        if (toward != nullptr && toward->message_sent_this_turn != 0) {
            return CommandResult::refused(std::string{kOneMessagePerTurn});
        }
        // A subject empire may still refuse a treaty; only accepting is barred.
        if (command.accept && isTreatyProposal(answered.type) && state.isSubject(empire)) {
            return CommandResult::refused("Subjugated races cannot accept treaties");
        }
    }
    if (command.text.size() > cmd::kMaxMessageTextBytes) return CommandResult::refused("Message text too long");
    if (counterExhausted(state)) {
        return CommandResult::refused("No more messages can be sent in this game");
    }

    Message reply = replyTo(state, empire, answered, command);
    reply.id = takeMessageId(state);
    found->answered = 1;
    // Narrower than in SendMessage: an answer from a minister or a computer player leaves the mark
    // alone.
    if (asHuman && toward != nullptr) {
        toward->message_sent_this_turn = 1;
    }
    // Appending may move the answered message, so it is not touched after.
    state.messages.push_back(std::move(reply));
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
