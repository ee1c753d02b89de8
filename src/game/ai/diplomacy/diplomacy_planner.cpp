// The diplomacy planner's run over the empires in contact, the questions
// every decision shares, the speech texts and the messages it sends.

#include "game/ai/diplomacy/diplomacy_planner.h"

#include "core/format.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/situation/mega_evil_empire.h"
#include "game/ai/diplomacy/speech.h"
#include "game/diplomacy/message_checks.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vastrel::game::ai {
namespace {

// Visits each living empire we have contact with and settles on a hostile step, an answer to its
// message or an initiative of our own. planDiplomacy checks the context first, since the planner
// reads its data without further tests. The small questions in the middle read the game state and
// the race's politics for the other decisions. Outgoing words pass through pickSpeech, and a
// message without a fitting text is not submitted. Changes to the game go through submitCommand,
// whose result tells the callers whether the step took place.
bool atLeast(std::uint8_t treaty, Treaty level) noexcept { return treaty >= static_cast<std::uint8_t>(level); }

// An index outside the list scores 0, which also covers a negative id once it is converted to an
// unsigned index.
std::int64_t scoreOf(std::vector<std::int64_t> const& scores, std::size_t index) noexcept {
    return index < scores.size() ? scores[index] : 0;
}

}  // namespace

// The mega evil empire and our score are worked out once here, so every decision of the run
// measures against the same values. The caller must have made sure that the data and the rules are
// present, as both are read at once.
DiplomacyPlanner::DiplomacyPlanner(AiContext& context)
    : context_(context),
      politics_(context.aiData->politics),
      megaEvilEmpire_(ai::megaEvilEmpire(*context.rules, context.empireScores(), context.state, context.empire)),
      ourScore_(scoreOf(context.empireScores(), static_cast<std::size_t>(context.empire.value))) {}

void DiplomacyPlanner::run() {
    GameState const& state = context_.state;
    bool const simultaneous = state.options.simultaneous;
    // The answered window is the turn before the plan turn in a simultaneous
    // game; in a turn-based one it reaches back to our last turn in the order.
    // The state lists messages in id order, so the last that fits is the
    // newest.
    auto const searchTurn = static_cast<std::int32_t>(simultaneous ? planTurn() - 1 : planTurn());
    int const searchRule = simultaneous ? 2 : 0;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireId const other{static_cast<std::int32_t>(i)};
        // The position in the list serves as the empire's id. Ourselves, dead empires and those
        // without contact are passed over.
        if (other == context_.empire || !state.empires[i].isAlive() || relationTo(other).contact == 0) continue;
        // A yes here only opens the way: takeInitiative asks both questions again with fresh rolls
        // and may settle on something milder. The pending message is looked for only when this
        // test fails, so a hostile mood can leave it unanswered.
        if (d100() <= 49 && (shouldDeclareWar(other) || shouldBreakTreaty(other))) {
            if (takeInitiative(other)) continue;
        } else if (Message const* const pending =
                       findMessage(state, context_.empire, other, searchTurn, searchRule)) {
            if (answerMessage(*pending)) continue;
        }
        if (simultaneous) {
            // When planning turn 10, a delivered message dated 9 or later holds back our own
            // initiative, so we do not talk past an empire that has just written to us.
            bool const recent = std::any_of(state.messages.begin(), state.messages.end(), [&](Message const& m) {
                return m.from_empire == other && m.to_empire == context_.empire && m.delivered != 0 &&
                       std::int64_t{m.dated} > planTurn() - 2;
            });
            if (recent) continue;
        }
        // Last step for this empire, so the result makes no difference.
        static_cast<void>(takeInitiative(other));
    }
}

// Relies on the check in planDiplomacy that our empire exists.
Empire const& DiplomacyPlanner::us() const { return *context_.self(); }

// An empire without a record gets a shared default relation, so callers need no null test. The
// static lifetime keeps the returned reference valid.
Relation const& DiplomacyPlanner::relationTo(EmpireId other) const {
    static Relation const kNone{};
    std::vector<Relation> const& relations = us().relations;
    auto const index = static_cast<std::size_t>(static_cast<std::uint32_t>(other.value));
    return index < relations.size() ? relations[index] : kNone;
}

// Non Aggression is the dividing line between friend and enemy, both for the wording of responses
// and for the race's message rules.
bool DiplomacyPlanner::isFriend(EmpireId other) const { return atLeast(treatyWith(other), Treaty::NonAggression); }

std::string_view DiplomacyPlanner::sideWord(EmpireId other) const { return isFriend(other) ? "Friend" : "Enemy"; }

bool DiplomacyPlanner::teamMode() const noexcept { return context_.state.options.team_mode; }

// An id that is not found counts as not human.
bool DiplomacyPlanner::isHuman(EmpireId empire) const {
    Empire const* const found = context_.state.findEmpire(empire);
    return found != nullptr && found->isHuman();
}

// There are just two teams, humans and computer players; two empires of the same kind are on the
// same one.
bool DiplomacyPlanner::onOurTeam(EmpireId other) const { return isHuman(other) == us().isHuman(); }

std::int64_t DiplomacyPlanner::relativeScore(EmpireId other) const {
    return context_.relativeScore(ourScore_, other);
}

// Counts our wars with living empires that score more than a quarter of our own. With a score of
// 1003 the quarter is rounded down to 250, so 250 is not counted and 251 is. An empire being
// judged is included if we are already at war with it.
std::int64_t DiplomacyPlanner::strongWars() const {
    std::int64_t count = 0;
    std::int64_t const quarter = ourScore_ / 4;
    for (Empire const& other : context_.state.empires) {
        if (other.id == context_.empire || !other.isAlive()) continue;
        if (treatyWith(other.id) != static_cast<std::uint8_t>(Treaty::War)) continue;
        if (scoreOf(context_.empireScores(), static_cast<std::size_t>(other.id.value)) > quarter) ++count;
    }
    return count;
}

// Our own records decide, as our computer player knows them; the overlord's
// records are not asked.
bool DiplomacyPlanner::isSubject() const {
    for (Empire const& other : context_.state.empires) {
        if (other.id == context_.empire || !other.isAlive()) continue;
        Relation const& toward = relationTo(other.id);
        // The treaty alone is not enough, since both sides of a subjugation hold it; the
        // `dominant` mark tells them apart, and zero makes us the subject.
        if (toward.treaty == static_cast<std::uint8_t>(Treaty::Subjugation) && toward.dominant == 0) return true;
    }
    return false;
}

// A type beyond the race's table gets default rules instead of a read past the end.
MessageRules const& DiplomacyPlanner::messageRules(std::uint8_t type) const {
    static MessageRules const kNever{};
    return type < politics_.messages.size() ? politics_.messages[type] : kNever;
}

bool DiplomacyPlanner::willSendTo(std::uint8_t type, EmpireId other) const {
    MessageRules const& rules = messageRules(type);
    return isFriend(other) ? rules.willSendToFriend : rules.willSendToEnemy;
}

bool DiplomacyPlanner::willAcceptFrom(std::uint8_t type, EmpireId other) const {
    MessageRules const& rules = messageRules(type);
    return isFriend(other) ? rules.willAcceptFromFriend : rules.willAcceptFromEnemy;
}

// The weaker the relative score, the harsher the tone. With limits of 50 and 150, a score of 50 is
// met with demands, 51 to 149 neutrally and 150 with pleading.
std::int32_t DiplomacyPlanner::toneToward(EmpireId other) const {
    std::int64_t const relative = relativeScore(other);
    if (relative <= politics_.toneScorePercent[0]) return kDemandingTone;
    if (relative < politics_.toneScorePercent[1]) return kNeutralTone;
    return kPleadingTone;
}

// For a friend and the name Accept this gives "Response Friend Accept", which must match a key in
// the race's speech data to yield a text.
std::string DiplomacyPlanner::responseKey(EmpireId other, std::string_view name) const {
    return core::format("Response {} {}", sideWord(other), name);
}

// The id -1 finds nothing, even if a message carries it. The pointer leads into the state's own
// list and must not be kept past a change to that list.
Message const* DiplomacyPlanner::findMessageById(std::int32_t id) const {
    std::vector<Message> const& messages = context_.state.messages;
    auto const found =
        std::find_if(messages.begin(), messages.end(), [id](Message const& message) { return message.id == id; });
    return id != -1 && found != messages.end() ? &*found : nullptr;
}

// False means that there was no speech for the key or that the command was refused; in the first
// case nothing is submitted.
bool DiplomacyPlanner::sendMessage(EmpireId to, std::uint8_t type, std::string_view key, std::uint8_t treaty,
                                   EmpireId third, std::int32_t system, std::vector<MessageItem> offer,
                                   std::vector<MessageItem> request, std::int32_t tone, std::optional<Message> reply) {
    // A prepared reply keeps the fields not set below, such as the message it answers. Recipient,
    // type, treaty, items, tone and text are overwritten.
    Message message = reply ? std::move(*reply) : Message{};
    message.to_empire = to;
    message.type = type;
    message.treaty = treaty;
    message.third_empire = third;
    message.system = system;
    message.offer = std::move(offer);
    message.request = std::move(request);
    // kWorkOutTone is only a marker and is replaced here, so it does not reach the message.
    message.tone = tone == kWorkOutTone ? toneToward(to) : tone;
    std::optional<std::string> text = pickSpeech(context_, key, to, third, treaty, system, -1);
    if (!text) return false;
    message.text = std::move(*text);
    cmd::SendMessage command;
    command.message = std::move(message);
    // Our own planner's message: the turn limit of a human's messages does
    // not bind a minister, and admitCommand keeps the mark only for us.
    command.minister = true;
    return context_.submitCommand(std::move(command));
}

// The speech key is built from the type's name, so each message type needs a "Send" entry in the
// race's speech data or it stays unsent.
bool DiplomacyPlanner::sendStandardMessage(EmpireId to, std::uint8_t type, std::uint8_t treaty, EmpireId third,
                                           std::int32_t system, std::vector<MessageItem> offer,
                                           std::vector<MessageItem> request, std::optional<Message> reply) {
    return sendMessage(to, type, core::format("Send {}", messageTypeName(type)), treaty, third, system,
                       std::move(offer), std::move(request), kWorkOutTone, std::move(reply));
}

// For messages without a treaty or items; the tone is fixed as neutral instead of following the
// relative score.
bool DiplomacyPlanner::sendRequest(EmpireId to, std::uint8_t type, EmpireId third, std::int32_t system) {
    return sendMessage(to, type, core::format("Send {}", messageTypeName(type)),
                       static_cast<std::uint8_t>(Treaty::None), third, system, {}, {}, kNeutralTone, std::nullopt);
}

// Settles a received message as accepted or refused. The speech is filled from that message's own
// third empire, treaty, system and planet, so the text speaks of the same things. Without a text
// the message stays unsettled and the result is false.
bool DiplomacyPlanner::answer(Message const& received, bool accept, std::string_view key) {
    std::optional<std::string> text = pickSpeech(context_, key, received.from_empire, received.third_empire,
                                                 received.treaty, received.system, received.planet);
    if (!text) return false;
    cmd::AnswerMessage command;
    command.message = static_cast<std::uint32_t>(received.id);
    command.accept = accept;
    command.text = std::move(*text);
    command.minister = true;
    return context_.submitCommand(std::move(command));
}

// Responds in words only: a general message linked to the received one goes out, and no acceptance
// or refusal is submitted.
bool DiplomacyPlanner::replyWithText(Message const& received, std::string_view key) {
    std::optional<std::string> text = pickSpeech(context_, key, received.from_empire, received.third_empire,
                                                 received.treaty, received.system, received.planet);
    if (!text) return false;
    Message reply;
    reply.to_empire = received.from_empire;
    reply.type = kMessageGeneral;
    reply.tone = kNeutralTone;
    reply.in_reply_to = received.id;
    reply.text = std::move(*text);
    cmd::SendMessage command;
    command.message = std::move(reply);
    command.minister = true;
    return context_.submitCommand(std::move(command));
}

// Turns a general item into a particular one of ours by a random draw. `field` points into the
// local copy, so the caller's item stays as it was, and each kind has only to name its field and
// list its candidates.
std::optional<MessageItem> DiplomacyPlanner::concreteItem(MessageItem item, EmpireId receiver) {
    GameState const& state = context_.state;
    Empire const& own = us();
    Empire const* const other = state.findEmpire(receiver);
    std::vector<std::int32_t> candidates;
    std::int32_t* field = nullptr;
    switch (item.kind) {
        case kItemTechnology: {
            field = &item.tech;
            for (std::size_t area = 0; area < context_.rules->techAreas.size(); ++area) {
                // Only areas where we are ahead can be offered; equal levels are left out. For a
                // receiver that is not found, its level counts as 0.
                std::int32_t const theirs = other != nullptr ? other->research.level(area) : 0;
                if (own.research.level(area) > theirs) candidates.push_back(static_cast<std::int32_t>(area));
            }
            break;
        }
        case kItemPlanet:
            field = &item.planet;
            for (std::optional<Colony> const& colony : state.colonies) {
                // Homeworlds are kept out of every trade.
                if (colony && colony->owner == context_.empire && colony->homeworld == 0)
                    candidates.push_back(colony->planet.value);
            }
            break;
        case kItemVehicle:
            field = &item.vehicle;
            for (Vehicle const& vehicle : state.vehicles) {
                if (vehicle.owner == context_.empire) candidates.push_back(vehicle.id.value);
            }
            break;
        case kItemCommChannel:
            field = &item.empire;
            for (Empire const& empire : state.empires) {
                // A channel is only of use to a third party, so we and the receiver are excluded,
                // and we must be in contact with the empire ourselves.
                if (empire.id != context_.empire && empire.id != receiver && empire.isAlive() &&
                    state.inContact(context_.empire, empire.id))
                    candidates.push_back(empire.id.value);
            }
            break;
        case kItemStarChart:
        case kItemSystem:
            field = &item.system;
            for (std::size_t system = 0; system < state.galaxy.systems.size(); ++system) {
                auto const id = static_cast<std::int32_t>(system);
                // We can pass on only what we have explored.
                if (own.knowledge.hasExplored(SystemId{id})) candidates.push_back(id);
            }
            break;
        // These leave at once, as they set no `field` for the draw below to write through.
        default: return item;  // resources, treaties and unknown kinds
    }
    // Nothing of this kind to give. The test also keeps the draw from being made over zero
    // candidates.
    if (candidates.empty()) return std::nullopt;
    *field = candidates[static_cast<std::size_t>(context_.uniformBelow(candidates.size()))];
    return item;
}

// `offer` is what the other empire gives us and `request` what it wants from us. Both value and
// treaties must suit us, and the sums saturate so that huge item values cannot wrap round.
bool DiplomacyPlanner::tradeAcceptable(std::span<MessageItem const> request, std::span<MessageItem const> offer,
                                       EmpireId other, std::int64_t percent) {
    std::int64_t received = 0;
    for (MessageItem const& item : offer) {
        // Valued as passing from them to us; the request below is valued in the opposite
        // direction.
        received = saturatingAdd(received, context_.itemValue(item, other, context_.empire));
    }
    std::int64_t given = 0;
    for (MessageItem const& item : request) {
        given = saturatingAdd(given, context_.itemValue(item, context_.empire, other));
    }
    // With 200 given and a percent of 110 we need 220 in return: 220 passes and 219 is refused.
    if (received < percentOf(given, percent)) return false;
    // A treaty binds both sides whichever list it stands in, so one we would not accept spoils the
    // deal at any price.
    auto const treatyRefused = [&](MessageItem const& item) {
        return item.kind == kItemTreaty && !acceptsTreaty(other, item.treaty);
    };
    return std::none_of(request.begin(), request.end(), treatyRefused) &&
           std::none_of(offer.begin(), offer.end(), treatyRefused);
}

// These checks are what the planner's constructor and us() depend on; without the race's data, the
// rules or a living empire there is no diplomacy this turn.
void planDiplomacy(AiContext& context) {
    if (context.aiData == nullptr || context.rules == nullptr) return;
    Empire const* const own = context.self();
    if (own == nullptr || !own->isAlive()) return;
    DiplomacyPlanner planner(context);
    planner.run();
}

// An empty result covers missing data, an unknown key and a key without texts, and the senders
// take it as a reason to stay silent.
std::optional<std::string> pickSpeech(AiContext& context, std::string_view key, EmpireId target, EmpireId other,
                                      std::uint8_t treaty, std::int32_t system, std::int32_t planet) {
    if (context.aiData == nullptr) return std::nullopt;
    std::vector<std::string> const* const texts = context.aiData->speech(key);
    if (texts == nullptr || texts->empty()) return std::nullopt;
    // One of the key's texts is drawn at random, so repeated messages vary; the test above makes
    // sure there is at least one to draw from.
    std::string const& text = (*texts)[static_cast<std::size_t>(context.uniformBelow(texts->size()))];
    return fillSpeech(context.state, text, context.empire.value, target.value, other.value,
                      static_cast<Treaty>(treaty), system, planet);
}

}  // namespace vastrel::game::ai
