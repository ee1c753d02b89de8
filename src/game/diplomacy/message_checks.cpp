// The checks of an outgoing diplomatic message, in the order a player meets
// them, and the search for the message an answer answers.

#include "game/diplomacy/message_checks.h"

#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"

#include <cstddef>

namespace vastrel::game {
namespace {

// An empire's relations are indexed by the other empire's id. Null stands for an unknown empire on
// either side or a list too short to reach that id, so each caller must decide what a missing
// relation means.
Relation const* relationToward(GameState const& state, EmpireId from, EmpireId to) noexcept {
    Empire const* const empire = state.findEmpire(from);
    if (empire == nullptr || state.findEmpire(to) == nullptr) return nullptr;
    auto const index = static_cast<std::size_t>(to.value);
    return index < empire->relations.size() ? &empire->relations[index] : nullptr;
}

bool isOfType(Message const* message, std::uint8_t first, std::uint8_t second) noexcept {
    // Null counts as no match, which lets callers pass the result of findMessage without testing
    // it first.
    return message != nullptr && (message->type == first || message->type == second);
}

// Shared by first proposals and counterproposals. As in the other checks here, an empty string
// means no objection; a subject hears about its status even when the treaty itself could not be
// proposed either.
std::string checkTreatyProposal(GameState const& state, EmpireId sender, Message const& message) {
    if (state.isSubject(sender)) return "Subjugated races cannot propose treaties";
    if (!isProposableTreaty(message.treaty)) return "Propose a treaty from Non-Intercourse to Partnership";
    return {};
}

// Only what the sender gives must be real; what it asks for may be left to
// the other side.
std::string checkTradeOffer(Message const& message) {
    if (message.offer.empty() || message.request.empty()) return "A trade needs items on both sides";
    if (hasAnyItem(message.offer)) return "A trade offer cannot contain unspecified \"Any\" items";
    return {};
}

// Empty when the latest recent message from the recipient is a treaty
// proposal (or a trade offer) that this message can answer.
std::string answersTreatyProposal(Message const* answered) {
    if (isOfType(answered, kMessageProposeTreaty, kMessageCounterTreaty)) return {};
    return "There is no recent treaty proposal from that empire to answer";
}

std::string answersTradeOffer(Message const* answered) {
    if (isOfType(answered, kMessageProposeTrade, kMessageCounterTrade)) return {};
    return "There is no recent trade offer from that empire to answer";
}

std::string checkTreatyAcceptance(GameState const& state, EmpireId sender, Message const& message,
                                  Message const* answered) {
    if (state.isSubject(sender)) return "Subjugated races cannot accept treaties";
    // This test must stay ahead of the comparison below, which dereferences `answered`: an empty
    // result proves that it is not null.
    std::string problem = answersTreatyProposal(answered);
    if (!problem.empty()) return problem;
    if (message.treaty != answered->treaty || !keepsProposedMaster(*answered, message, sender)) {
        return "Accept the treaty that was proposed";
    }
    return {};
}

}  // namespace

Message const* findMessage(GameState const& state, EmpireId to, EmpireId from, std::int32_t turn, int rule) noexcept {
    // `to` and `from` describe the message being looked for, so someone checking an answer passes
    // the answer's sender as `to`.
    if (state.findEmpire(to) == nullptr || state.findEmpire(from) == nullptr || to == from) return nullptr;
    // Widened so that no turn number can overflow the window's bounds.
    std::int64_t const allowance = (state.options.simultaneous || from.value >= to.value) ? 1 : 0;
    std::int64_t const now = turn;
    // With turn 10 in a game that is not simultaneous, a message from empire 3 to empire 2 has an
    // allowance of 1: rule 0 takes turn 9 or later, rule 1 takes turn 8 and rule 2 takes turn 9.
    // From empire 1 to empire 2 the allowance is 0, so rule 0 starts at turn 10 and rule 1 takes
    // turn 9.
    auto const fits = [&](std::int64_t dated) {
        if (rule == 2) return dated == now - 1;
        if (rule == 1) return dated == now - 1 - allowance;
        return dated >= now - allowance;
    };
    Message const* found = nullptr;
    // The loop runs to the end on purpose: each match replaces the one before, so the last in list
    // order wins, whatever its type.
    for (Message const& message : state.messages) {
        if (message.from_empire == from && message.to_empire == to && message.delivered != 0 && fits(message.dated)) {
            found = &message;
        }
    }
    return found;
}

bool keepsProposedMaster(Message const& proposal, Message const& acceptance, EmpireId acceptor) noexcept {
    auto const treaty = static_cast<Treaty>(acceptance.treaty);
    // Only whether the acceptor is named matters below. If empire 4 accepts a proposal that names
    // 4, the acceptance must name 4 as well; if the proposal names someone else, the acceptance
    // may hold any value but 4.
    if (treaty != Treaty::Subjugation && treaty != Treaty::Protectorate) return true;
    // Naming the acceptor makes it the master; the proposer stays master
    // otherwise. The acceptance may not turn the offer round.
    return (proposal.third_empire == acceptor) == (acceptance.third_empire == acceptor);
}

std::string checkDiplomaticMessage(GameState const& state, EmpireId sender, Message const& message) {
    EmpireId const recipient = message.to_empire;
    // The cases below rely on two different, existing empires, so this comes before any look at
    // the message's content.
    if (state.findEmpire(sender) == nullptr || state.findEmpire(recipient) == nullptr || recipient == sender) {
        return "Invalid recipient";
    }
    // Only the type of the latest recent message counts: an older proposal
    // behind a later message of another type is no longer open.
    Message const* const answered = findMessage(state, sender, recipient, state.turn);
    // `answered` travelled the other way, from the recipient to the sender. It may be null or of
    // an unrelated type, and each case that needs it tests that itself.
    switch (message.type) {
        case kMessageProposeTreaty: return checkTreatyProposal(state, sender, message);
        case kMessageCounterTreaty: {
            // The counterproposal's own content is judged before the search result, so an
            // unproposable treaty is reported first. Counter trades do it the other way round.
            std::string problem = checkTreatyProposal(state, sender, message);
            return problem.empty() ? answersTreatyProposal(answered) : problem;
        }
        case kMessageAcceptTreaty: return checkTreatyAcceptance(state, sender, message, answered);
        case kMessageRefuseTreaty: return answersTreatyProposal(answered);
        case kMessageBreakTreaty: {
            Relation const* const toward = relationToward(state, sender, recipient);
            // A missing relation is read as the treaty a new Relation starts with, so both paths
            // give a value for the same comparison.
            std::uint8_t const treaty = toward != nullptr ? toward->treaty : Relation{}.treaty;
            // Depends on the order of the Treaty values: everything up to and including None
            // counts as nothing to break.
            if (treaty <= static_cast<std::uint8_t>(Treaty::None)) return "There is no treaty to break";
            return {};
        }
        case kMessageDeclareWar: {
            Relation const* const toward = relationToward(state, sender, recipient);
            // A missing relation does not count as war, so the declaration is allowed.
            if (toward != nullptr && static_cast<Treaty>(toward->treaty) == Treaty::War) return "We are already at war";
            return {};
        }
        case kMessageProposeTrade: return checkTradeOffer(message);
        case kMessageAcceptTrade:
        case kMessageRefuseTrade: return answersTradeOffer(answered);
        case kMessageCounterTrade: {
            std::string problem = answersTradeOffer(answered);
            return problem.empty() ? checkTradeOffer(message) : problem;
        }
        case kMessageGift:
        case kMessageTribute:
            // Only the offer is examined, since a gift or tribute asks for nothing in return.
            if (message.offer.empty()) return "The package is empty";
            if (hasAnyItem(message.offer)) return "A package we give cannot contain unspecified \"Any\" items";
            return {};
        case kMessageAcceptGift:
        case kMessageRefuseGift:
            if (!isOfType(answered, kMessageGift, kMessageTribute)) {
                return "There is no recent gift or tribute from that empire to answer";
            }
            return {};
        case kMessageSurrender:
        case kMessageDemandSurrender:
            // Delivery tests the same option again before a surrender takes effect.
            if (!state.options.allow_surrender) return "Surrender is not allowed in this game";
            return {};
        case kMessageDemandGift:
        case kMessageDemandTribute:
            // Unspecified "Any" items are acceptable in a demand, because the other side is the
            // one that gives.
            if (message.request.empty()) return "The package is empty";
            return {};
        case kMessageAcceptDemand:
        case kMessageRefuseDemand:
            // Relies on the demand types having consecutive numbers from the first to the last
            // named here; isDemand in message_delivery.cpp uses the same range.
            if (answered != nullptr && answered->type >= kMessageDemandGift &&
                answered->type <= kMessageDemandStopAttacks) {
                return {};
            }
            return "There is no recent demand or request from that empire to answer";
        // Types without a case pass with no check of their content. A grant of independence is one
        // of them; grantIndependence checks its planet on delivery.
        default: return {};
    }
}

}  // namespace vastrel::game
