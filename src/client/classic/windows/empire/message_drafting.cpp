// The outgoing message of the Communicate window. Only the window's own
// checks live here, those that need no rule of the engine: what the player
// has not chosen yet. Everything else the engine decides and words.
#include "client/classic/windows/empire/message_drafting.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/message_texts.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/diplomacy/message_checks.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "learn/slug.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The modulus of std::minstd_rand, 2^31 - 1; the engine's states run from 1 to one below it.
constexpr std::uint32_t kModulus = 2147483647U;

// Reduces the system's random value to a state the engine can hold. A multiple of the modulus
// leaves 0, a state that a purely multiplying generator could not get out of, so 1 takes its
// place.
std::uint32_t randomSeed() {
    std::random_device source;
    std::uint32_t const seed = source() % kModulus;
    return seed == 0 ? 1 : seed;
}

// An empire's relations are indexed by the other empire's id value, so both empires must exist and
// the id must fall inside the list before it is used as an index. The pointer leads into the state
// and is not to be kept between frames.
game::Relation const* relationOf(game::GameState const& state, game::EmpireId from, game::EmpireId to) {
    game::Empire const* const empire = state.findEmpire(from);
    if (empire == nullptr || state.findEmpire(to) == nullptr) return nullptr;
    if (to.value < 0 || static_cast<std::size_t>(to.value) >= empire->relations.size()) return nullptr;
    return &empire->relations[static_cast<std::size_t>(to.value)];
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char above 127 may have.
std::string lowered(std::string_view text) {
    std::string made(text);
    for (char& c : made) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return made;
}

bool contains(std::vector<std::uint8_t> const& types, std::uint8_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Checks a treaty number that came with a received message before setOutgoingType starts a
// counter-proposal from it.
bool proposable(std::uint8_t treaty) {
    std::vector<game::Treaty> const treaties = proposableTreaties();
    return std::find(treaties.begin(), treaties.end(), static_cast<game::Treaty>(treaty)) != treaties.end();
}

// Whether the type counters or answers what awaits our answer.
bool answersAwaited(std::uint8_t type) {
    // answerFlags covers accepting and refusing only, so the two counter types are named here.
    return answerFlags(type).isAnswer || type == game::kMessageCounterTreaty || type == game::kMessageCounterTrade;
}

// submitCommand reports through the string: left empty, the command was taken. Success also clears
// an earlier error from the status; the written message itself stays as it is either way.
bool submitted(ClassicSession& session, MessageDraft& draft, game::cmd::Command const& command) {
    std::string refusal;
    submitCommand(refusal, session, command);
    if (!refusal.empty()) {
        draft.status.setError(std::move(refusal));
        return false;
    }
    draft.status = StatusMessage{};
    return true;
}

}  // namespace

// The scene borrows the rules and the state by reference, so it must not outlive the session's
// own, and `session.rules` must be set.
DraftScene draftScene(ClassicSession const& session) { return DraftScene{*session.rules, session.state, session.empire}; }

MessageDraft::MessageDraft() : random(randomSeed()) {}

game::Message const* latestMessageFrom(game::GameState const& state, game::EmpireId recipient,
                                       game::EmpireId sender) {
    if (recipient.isNone() || sender.isNone() || recipient == sender) return nullptr;
    if (state.findEmpire(recipient) == nullptr || state.findEmpire(sender) == nullptr) return nullptr;
    return game::findMessage(state, recipient, sender, state.turn);
}

// A linear search that gives a pointer into `state.messages`, valid only while that list is
// unchanged. That is why the draft keeps ids and looks them up again. Its -1 for "no message" ends
// at the first test.
game::Message const* messageById(game::GameState const& state, std::int32_t id) {
    if (id < 0) return nullptr;
    for (game::Message const& message : state.messages) {
        if (message.id == id) return &message;
    }
    return nullptr;
}

game::Treaty treatyToward(game::GameState const& state, game::EmpireId from, game::EmpireId to) {
    game::Relation const* const relation = relationOf(state, from, to);
    // A stored number outside the treaty list counts as None too, so the cast below stays within
    // the enumeration's named values.
    if (relation == nullptr || relation->treaty >= game::kTreatyCount) return game::Treaty::None;
    return static_cast<game::Treaty>(relation->treaty);
}

// Without a relation nothing counts as sent, so draftRefusal goes on to its other checks.
bool messageSentThisTurn(game::GameState const& state, game::EmpireId from, game::EmpireId to) {
    game::Relation const* const relation = relationOf(state, from, to);
    return relation != nullptr && relation->message_sent_this_turn != 0;
}

// Pushes in display order, so moving a line moves the entry in the list. With no treaty, no
// subjection and both options off, it starts General, ProposeTreaty, DeclareWar, ProposeTrade,
// GrantIndependence; BreakTreaty needs a treaty above None.
std::vector<std::uint8_t> sendableTypes(game::Treaty current, game::GameOptions const& options, bool subject) {
    std::vector<std::uint8_t> types{game::kMessageGeneral};
    if (!subject) types.push_back(game::kMessageProposeTreaty);
    if (current > game::Treaty::None) types.push_back(game::kMessageBreakTreaty);
    if (current != game::Treaty::War) types.push_back(game::kMessageDeclareWar);
    types.push_back(game::kMessageProposeTrade);
    if (options.allow_gifts) {
        types.push_back(game::kMessageGift);
        types.push_back(game::kMessageTribute);
    }
    if (options.allow_surrender) types.push_back(game::kMessageSurrender);
    types.push_back(game::kMessageGrantIndependence);
    types.push_back(game::kMessageDemandGift);
    types.push_back(game::kMessageDemandTribute);
    if (options.allow_surrender) types.push_back(game::kMessageDemandSurrender);
    types.push_back(game::kMessageDemandRemoveShips);
    types.push_back(game::kMessageDemandRemoveColonies);
    types.push_back(game::kMessageDemandLeavePlanet);
    types.push_back(game::kMessageDemandStopEspionage);
    types.push_back(game::kMessageDemandStopSabotage);
    types.push_back(game::kMessageDemandStopAttacks);
    // Takes every number from the first request to the last, so the request types must stay
    // consecutive with nothing else among them.
    for (std::uint8_t type = game::kMessageRequestStopHostilities; type <= game::kMessageRequestAttackPlanet; ++type) {
        types.push_back(type);
    }
    return types;
}

game::Treaty defaultProposal(game::Treaty current) {
    // proposableTreaties ascends by treaty number, so the first one not skipped is the smallest
    // step up from the current treaty.
    for (game::Treaty const treaty : proposableTreaties()) {
        if (treaty <= current || treaty == game::Treaty::Subjugation || treaty == game::Treaty::Protectorate) continue;
        return treaty;
    }
    return game::Treaty::NonIntercourse;
}

// Sorts its own copy of the ids. Lower case keeps "alpha" ahead of "Beta", which a plain byte
// comparison would turn around. An id without an empire compares as an empty name and so comes
// before the named ones.
std::vector<game::EmpireId> empiresByName(std::vector<game::EmpireId> ids, game::GameState const& state) {
    auto const nameOf = [&](game::EmpireId id) {
        game::Empire const* const empire = state.findEmpire(id);
        return empire == nullptr ? std::string() : lowered(empire->name);
    };
    std::stable_sort(ids.begin(), ids.end(),
                     [&](game::EmpireId a, game::EmpireId b) { return nameOf(a) < nameOf(b); });
    return ids;
}

// Looks their latest message up anew each time, so an answer cannot go to one that has been
// superseded: with `answerable` 7 and a latest id of 9 the result is null, and draftRefusal then
// finds nothing to answer.
game::Message const* answerableNow(DraftScene const& scene, MessageDraft const& draft) {
    if (draft.answerable == -1) return nullptr;
    game::Message const* const latest = latestMessageFrom(scene.state, scene.viewer, draft.empire);
    return latest != nullptr && latest->id == draft.answerable ? latest : nullptr;
}

// Compares whole texts, so an edit that the player has undone by hand counts as untouched again.
bool textUntouched(MessageDraft const& draft) noexcept { return draft.outgoing.text == draft.generatedText; }

// Starts a blank message to `draft.empire`, which must be set before the call. The reply link is
// cleared and the speech drawn before the text is made, since regenerateText reads both. The shown
// message, the answerable one and the page are left alone.
void resetOutgoing(DraftScene const& scene, MessageDraft& draft) {
    draft.outgoing = game::Message{};
    draft.outgoing.treaty =
        static_cast<std::uint8_t>(defaultProposal(treatyToward(scene.state, scene.viewer, draft.empire)));
    draft.replyTo = -1;
    draft.speechDraw = static_cast<std::uint32_t>(draft.random());
    regenerateText(scene, draft);
    draft.status = StatusMessage{};
}

// Overwrites the text whatever the player wrote, so a caller that wants to keep edits asks
// textUntouched first. The recipient is set before the text is made because the speech lookup
// reads it. With the same draw and the same situation the same line comes back.
void regenerateText(DraftScene const& scene, MessageDraft& draft) {
    draft.outgoing.to_empire = draft.empire;
    game::Message const* const answered = messageById(scene.state, draft.replyTo);
    // A message that has left the state is treated like no message at all.
    std::uint8_t const answeredType = answered != nullptr ? answered->type : game::kMessageGeneral;
    draft.outgoing.text =
        suggestedMessageText(scene.rules, scene.state, scene.viewer, draft.outgoing, answeredType, draft.speechDraw);
    draft.generatedText = draft.outgoing.text;
}

// Changes the type along with what hangs on it: the reply link, the packages, the treaty of a
// counter, the speech draw and the text. A text the player has edited survives the change.
void setOutgoingType(DraftScene const& scene, MessageDraft& draft, std::uint8_t type, bool switchPage) {
    bool const untouched = textUntouched(draft);
    std::uint8_t const old = draft.outgoing.type;
    draft.outgoing.type = type;
    game::Message const* const awaited = answerableNow(scene, draft);
    if (awaited != nullptr && answersAwaited(type)) {
        draft.replyTo = draft.answerable;
        // The packages are swapped only on entering the type: what they ask for becomes what we
        // give. Choosing the counter a second time therefore keeps the items edited since.
        if (type == game::kMessageCounterTrade && old != game::kMessageCounterTrade) {
            draft.outgoing.offer = awaited->request;
            draft.outgoing.request = awaited->offer;
        }
        // Their treaty is the starting point if it may be proposed at all; otherwise the default
        // step up from the present treaty is used.
        if (type == game::kMessageCounterTreaty) {
            draft.outgoing.treaty =
                proposable(awaited->treaty)
                    ? awaited->treaty
                    : static_cast<std::uint8_t>(defaultProposal(treatyToward(scene.state, scene.viewer, draft.empire)));
        }
    } else if (draft.shownMessage == -1) {
        // With no received message shown, a type that answers nothing stands by itself. While one
        // is shown, the link to it is kept.
        draft.replyTo = -1;
    }
    // Packages the new type has no use for are dropped here. Going from a trade to a gift and back
    // keeps the offer but loses the request.
    MessageFields const fields = messageFields(type);
    if (!fields.offer) draft.outgoing.offer.clear();
    if (!fields.request) draft.outgoing.request.clear();
    // Only a real change draws another speech line and clears the status; picking the same type
    // again leaves both.
    if (type != old) {
        draft.speechDraw = static_cast<std::uint32_t>(draft.random());
        draft.status = StatusMessage{};
    }
    // Comes after the type, treaty and reply link are settled, as the suggested text depends on
    // all three.
    if (untouched) regenerateText(scene, draft);
    // Types with a package lead on to the package page. A trade or gift opens on our side, a
    // demand for a gift, having only a request, on theirs.
    if (switchPage && (fields.offer || fields.request)) {
        draft.page = 2;
        draft.giveSide = fields.offer;
    }
}

void startCounter(DraftScene const& scene, MessageDraft& draft, game::Message const& shown) {
    // Copied first: the reset may not outlive a reference into the state.
    game::Message const countered = shown;
    // The reset wipes the reply link and the outgoing message, so the counter's values can only be
    // filled in after it.
    resetOutgoing(scene, draft);
    draft.replyTo = countered.id;
    draft.outgoing.type = counterType(countered.type);
    draft.outgoing.treaty = countered.treaty;
    // Seen from our side the packages trade places: their request is our offer and their offer our
    // request.
    draft.outgoing.offer = countered.request;
    draft.outgoing.request = countered.offer;
    draft.speechDraw = static_cast<std::uint32_t>(draft.random());
    // The reset wrote a text for a general message; this replaces it with one for the counter, now
    // that its type and reply link are set.
    regenerateText(scene, draft);
    draft.page = 1;
}

std::vector<std::uint8_t> draftTypes(DraftScene const& scene, MessageDraft const& draft) {
    std::vector<std::uint8_t> types =
        sendableTypes(treatyToward(scene.state, scene.viewer, draft.empire), scene.state.options,
                      scene.state.isSubject(scene.viewer));
    // Replies are offered only while their message is still the latest, and go to the front of the
    // list.
    if (game::Message const* const awaited = answerableNow(scene, draft)) {
        std::vector<std::uint8_t> const replies = replyTypes(awaited->type);
        types.insert(types.begin(), replies.begin(), replies.end());
    }
    if (game::Message const* const replied = messageById(scene.state, draft.replyTo)) {
        std::uint8_t const counter = counterType(replied->type);
        // General stands for "has no counter". The search avoids a double entry: replyTypes
        // already brings CounterTreaty when a treaty proposal awaits our answer.
        if (counter != game::kMessageGeneral && !contains(types, counter)) types.insert(types.begin(), counter);
    }
    return types;
}

// The same answer type can read differently depending on what it answers, so the awaited message
// is consulted before the plain type name is used.
std::string typeLabel(DraftScene const& scene, MessageDraft const& draft, std::uint8_t type) {
    game::Message const* const awaited = answerableNow(scene, draft);
    if (awaited != nullptr && answersAwaited(type)) return std::string(replyLabel(type, awaited->type));
    return std::string(game::messageTypeName(type));
}

DraftLessonValues draftLessonValues(game::Message const& outgoing) {
    DraftLessonValues values;
    values.messageType = learn::slug(game::messageTypeName(outgoing.type));
    // resetOutgoing puts a default treaty into every draft, even a greeting, so the treaty is
    // reported only for types that use it.
    if (messageFields(outgoing.type).treaty) {
        values.treaty = learn::slug(game::treatyName(static_cast<game::Treaty>(outgoing.treaty)));
    }
    return values;
}

// The first check that fails gives the reason, so their order decides what the player is told when
// several things are missing.
std::string draftRefusal(DraftScene const& scene, MessageDraft const& draft) {
    if (messageSentThisTurn(scene.state, scene.viewer, draft.empire)) return "Only one message per empire each turn.";
    game::Message const& out = draft.outgoing;
    AnswerFlags const answer = answerFlags(out.type);
    bool const subject = scene.state.isSubject(scene.viewer);
    // Answers leave through this branch: they carry no fields of their own and need none of the
    // checks below.
    if (answer.isAnswer) {
        game::Message const* const awaited = answerableNow(scene, draft);
        if (awaited == nullptr) return "There is no message to answer.";
        if (out.type == game::kMessageAcceptTreaty && subject) return "Subjugated races cannot accept treaties.";
        if (out.type == game::kMessageAcceptTrade && game::hasAnyItem(awaited->request)) {
            return "They left us to choose some items: counter-propose with real items to accept.";
        }
        return {};
    }
    MessageFields const fields = messageFields(out.type);
    if (fields.thirdEmpire && out.third_empire.isNone()) return "Choose the empire this message is about.";
    // A request to attack an empire may leave the system open; the other types with a system field
    // must name one.
    if (fields.system && out.system == -1 && out.type != game::kMessageRequestAttackEmpire) return "Choose a system.";
    // Both kinds of planet field store their choice in the same `planet` member.
    if ((fields.planet || fields.ourPlanet) && out.planet == -1) return "Choose a planet.";
    if ((out.type == game::kMessageProposeTreaty || out.type == game::kMessageCounterTreaty) && subject) {
        return "Subjugated races cannot propose treaties.";
    }
    bool const gift = out.type == game::kMessageGift || out.type == game::kMessageTribute;
    bool const demand = out.type == game::kMessageDemandGift || out.type == game::kMessageDemandTribute;
    if ((gift && out.offer.empty()) || (demand && out.request.empty())) return "The package is empty.";
    if (isTradeType(out.type)) {
        if (out.offer.empty() || out.request.empty()) return "A trade needs items on both sides.";
        // Only our offer must be definite. The request may hold "Any" items, which leave the
        // choice to the other side.
        if (game::hasAnyItem(out.offer)) {
            return "A trade offer cannot contain unspecified \"Any\" items: replace them with real ones.";
        }
    }
    return {};
}

// Builds the command from what the type uses, so values left over from an earlier type stay behind
// in the draft. Call it after draftRefusal has returned empty: for an answer, `answerable` must
// name a message, as -1 would become 4294967295 in the cast.
game::cmd::Command draftCommand(DraftScene const& scene, MessageDraft const& draft) {
    game::Message const& out = draft.outgoing;
    AnswerFlags const answer = answerFlags(out.type);
    if (answer.isAnswer) {
        return game::cmd::AnswerMessage{static_cast<std::uint32_t>(draft.answerable), answer.accepts, out.text, false};
    }
    MessageFields const fields = messageFields(out.type);
    game::Message message;
    message.to_empire = draft.empire;
    message.type = out.type;
    message.tone = out.tone;
    message.text = out.text;
    // A type that names no treaty carries the one now in force toward the recipient.
    message.treaty = fields.treaty ? out.treaty
                                   : static_cast<std::uint8_t>(treatyToward(scene.state, scene.viewer, draft.empire));
    if (fields.offer) message.offer = out.offer;
    if (fields.request) message.request = out.request;
    if (fields.thirdEmpire) message.third_empire = out.third_empire;
    if (fields.system) message.system = out.system;
    if (fields.planet || fields.ourPlanet) message.planet = out.planet;
    message.in_reply_to = draft.replyTo;
    return game::cmd::SendMessage{std::move(message), false};
}

// The command is complete before submitCommand runs, so nothing in it refers to the state that the
// command may change.
bool sendOutgoing(ClassicSession& session, MessageDraft& draft) {
    DraftScene const scene = draftScene(session);
    if (std::string refusal = draftRefusal(scene, draft); !refusal.empty()) {
        draft.status.setError(std::move(refusal));
        return false;
    }
    return submitted(session, draft, draftCommand(scene, draft));
}

// Answers by `shownMessage`, not `answerable`, and uses none of the outgoing message. A message
// must be shown, since -1 would not survive the cast to an unsigned id.
bool answerShown(ClassicSession& session, MessageDraft& draft, bool accept, std::string const& text) {
    return submitted(session, draft,
                     game::cmd::AnswerMessage{static_cast<std::uint32_t>(draft.shownMessage), accept, text, false});
}

}  // namespace vastrel::client::classic
