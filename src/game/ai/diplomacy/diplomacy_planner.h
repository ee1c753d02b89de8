#pragma once
// The diplomacy planner of the computer players and of a human empire's
// politics minister: for every empire in contact it answers that empire's
// newest pending message or takes an initiative of its own (war, a broken
// treaty, a proposal, a demand or request, a greeting). It speaks only
// through SendMessage, AnswerMessage, DecideWar, CarryOutDemand and
// UseDemandEntry commands submitted to the context, every message marked as
// a minister's, with texts from the race's speech.
//
// Every random choice is a draw from the context's generator at a fixed
// place, so the number and order of draws below are part of the behaviour.

#include "game/ai/planning/ai_context.h"
#include "game/ai/data/ai_rules.h"
#include "game/model/ids.h"
#include "game/model/message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// A message's tone; kWorkOutTone asks for the tone that the recipient's
// relative score calls for.
inline constexpr std::int32_t kPleadingTone = 0;
inline constexpr std::int32_t kNeutralTone = 1;
inline constexpr std::int32_t kDemandingTone = 2;
inline constexpr std::int32_t kWorkOutTone = -1;

// The run's working record, made at the start of planDiplomacy. The
// context must hold race data and a living planning empire, as planDiplomacy
// makes sure.
class DiplomacyPlanner {
public:
    explicit DiplomacyPlanner(AiContext& context);

    // Every other living empire in contact, in id order.
    void run();

    // May use up a war request (UseDemandEntry); draws.
    bool shouldDeclareWar(EmpireId other);
    // May use up a break request; draws.
    bool shouldBreakTreaty(EmpireId other);
    // War, a broken treaty, a proposal, then demands and greetings; true
    // when the empire is done with for this run.
    bool takeInitiative(EmpireId other);
    [[nodiscard]] bool acceptsTreaty(EmpireId other, std::uint8_t treaty) const;
    // The answer to a received message by its type; true when it counts as
    // answered for this run. Takes a copy: sending a message may move the
    // state's message list.
    bool answerMessage(Message received);

    // The message starts as the reply template (or a blank message) and
    // takes the arguments; nothing is sent without a speech text for the key.
    bool sendMessage(EmpireId to, std::uint8_t type, std::string_view key, std::uint8_t treaty, EmpireId third,
                     std::int32_t system, std::vector<MessageItem> offer, std::vector<MessageItem> request,
                     std::int32_t tone, std::optional<Message> reply);
    // Key "Send {}" of the type's speech name, tone worked out.
    bool sendStandardMessage(EmpireId to, std::uint8_t type, std::uint8_t treaty, EmpireId third,
                             std::int32_t system, std::vector<MessageItem> offer = {},
                             std::vector<MessageItem> request = {}, std::optional<Message> reply = std::nullopt);
    // Key "Send {}", no treaty, no items, a neutral tone.
    bool sendRequest(EmpireId to, std::uint8_t type, EmpireId third, std::int32_t system);
    bool answer(Message const& received, bool accept, std::string_view key);
    // A General Message in reply to the received one.
    bool replyWithText(Message const& received, std::string_view key);

    // An open item with one of our things filled in, drawn among the
    // candidates; nothing when we have none. Other items as they are.
    std::optional<MessageItem> concreteItem(MessageItem item, EmpireId receiver);
    [[nodiscard]] bool tradeAcceptable(std::span<MessageItem const> request, std::span<MessageItem const> offer,
                                       EmpireId other, std::int64_t percent);

    [[nodiscard]] EmpireId megaEvilEmpire() const noexcept { return megaEvilEmpire_; }
    [[nodiscard]] std::int64_t ourScore() const noexcept { return ourScore_; }

private:
    // --- Shared questions (ai/diplomacy_planner.cpp). ---
    [[nodiscard]] Empire const& us() const;
    [[nodiscard]] Relation const& relationTo(EmpireId other) const;
    [[nodiscard]] std::uint8_t treatyWith(EmpireId other) const { return relationTo(other).treaty; }
    [[nodiscard]] std::int32_t angerToward(EmpireId other) const { return relationTo(other).anger; }
    [[nodiscard]] bool isFriend(EmpireId other) const;
    // "Friend" or "Enemy", as speech keys spell the two.
    [[nodiscard]] std::string_view sideWord(EmpireId other) const;
    [[nodiscard]] bool teamMode() const noexcept;
    [[nodiscard]] bool onOurTeam(EmpireId other) const;
    [[nodiscard]] bool isHuman(EmpireId empire) const;
    [[nodiscard]] bool hasMegaEvilEmpire() const noexcept { return megaEvilEmpire_.isSome(); }
    [[nodiscard]] bool isMegaEvilEmpire(EmpireId other) const noexcept {
        return hasMegaEvilEmpire() && other == megaEvilEmpire_;
    }
    [[nodiscard]] std::int64_t relativeScore(EmpireId other) const;
    // Living empires at war with us whose score is above a quarter of ours.
    [[nodiscard]] std::int64_t strongWars() const;
    [[nodiscard]] bool isSubject() const;
    [[nodiscard]] MessageRules const& messageRules(std::uint8_t type) const;
    [[nodiscard]] bool willSendTo(std::uint8_t type, EmpireId other) const;
    [[nodiscard]] bool willAcceptFrom(std::uint8_t type, EmpireId other) const;
    [[nodiscard]] std::int32_t toneToward(EmpireId other) const;
    // "Response {} {}" of the sender's side and the name.
    [[nodiscard]] std::string responseKey(EmpireId other, std::string_view name) const;
    [[nodiscard]] std::int64_t planTurn() const noexcept { return static_cast<std::int64_t>(context_.planTurn); }
    std::int32_t d100() { return static_cast<std::int32_t>(context_.uniformBelow(100)); }
    [[nodiscard]] Message const* findMessageById(std::int32_t id) const;

    // --- Thresholds (ai/diplomacy_decisions.cpp). ---
    // W × per other war + base + the stronger and weaker amounts.
    [[nodiscard]] std::int64_t modifiedLevel(AngerModifiers const& block, EmpireId other, bool strongerCounts) const;

    // --- Initiatives (ai/diplomacy_initiative.cpp). ---
    // Nothing: go on to the demands.
    std::optional<bool> proposeTreaty(EmpireId other);
    std::optional<bool> propose(EmpireId other, std::int64_t threshold, bool sameTeam);
    [[nodiscard]] std::int64_t proposalThreshold(EmpireId other) const;
    bool demandOrRequest(EmpireId other);
    struct Demand {
        std::uint8_t type = 0;
        EmpireId third;
        std::int32_t system = -1;
    };
    std::optional<Demand> chooseDemand(EmpireId other);
    // The first system (by id) where both hold something, each taken with
    // a one-in-three draw.
    std::optional<std::int32_t> drawSharedSystem(std::vector<bool> const& ours, std::vector<bool> const& theirs);
    [[nodiscard]] std::optional<Demand> thirdEmpireRequest(EmpireId other) const;
    [[nodiscard]] std::optional<Demand> peaceRequest(EmpireId other) const;
    [[nodiscard]] std::optional<Demand> attackRequest(EmpireId other) const;

    // --- Answers (ai/diplomacy_answers.cpp). ---
    bool answerTreatyProposal(Message const& received);
    bool answerTradeProposal(Message const& received);
    bool answerGift(Message const& received);
    bool answerDemandedGift(Message const& received);
    bool answerDemandedSurrender(Message const& received);
    bool answerOtherDemand(Message const& received);
    bool answerWithResponse(Message const& received);
    // The demanded gift's allowance: valueBase + (r - 100) × valuePerPercent
    // above 100 percent, saturated.
    [[nodiscard]] std::int64_t giftAllowance(bool tribute, EmpireId other, std::int64_t relative) const;

    AiContext& context_;
    PoliticsRules const& politics_;
    EmpireId megaEvilEmpire_;
    std::int64_t ourScore_ = 0;
};

// The diplomacy planner's run: nothing without the race's data or a living
// planning empire.
void planDiplomacy(AiContext& context);

// One of the key's texts (drawn when it has several) with its placeholders
// filled; nothing when the race has no text for the key.
[[nodiscard]] std::optional<std::string> pickSpeech(AiContext& context, std::string_view key, EmpireId target,
                                                    EmpireId other, std::uint8_t treaty, std::int32_t system,
                                                    std::int32_t planet);

}  // namespace vastrel::game::ai
