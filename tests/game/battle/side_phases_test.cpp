// A side's phase played by its script computer player: what it is shown,
// its orders carried out or refused and reported, the ends of its phase,
// and a battle played to its end from a list of orders.

#include "field_fixture.h"

#include "game/turn/players.h"

#include <deque>
#include <ostream>

namespace vastrel::game::combat {
// Runs one side's phase straight through scriptPlaysPhase, with a scripted player standing in for
// the computer. The fixture puts one ship of each side on the map, opens the round and hooks the
// script into the turn context. A test queues answers, plays the phase, then reads what the script
// was shown and told next to the state of the pieces. Answers must be queued before the phase is
// played, because an empty queue counts as giving no answer. The last two tests detach the script
// and play a whole battle from a list of orders.
inline void PrintTo(TacticalRefusal const& refusal, std::ostream* out) {
    *out << "{" << refusal.index << ", \"" << refusal.text << "\"}";
}
}  // namespace vastrel::game::combat

namespace vastrel::game::battletest {
namespace {

using combat::BattlePhase;
using combat::TacticalOrder;

// Takes its answers from the front of the queue and copies what the battle passes in, so a test
// can check it after the phase has returned. Calls that have nothing to do with a battle round get
// fixed replies.
class ScriptSide : public Players {
public:
    // A nullopt entry means no answer, just as an exhausted queue does; an empty vector is an
    // answer that holds no orders.
    std::deque<std::optional<std::vector<TacticalOrder>>> answers;
    std::vector<combat::TacticalView> shown;
    // One entry for each report, so an empty list proves that no report was made, not that a
    // report was empty.
    std::vector<std::vector<combat::TacticalRefusal>> told;

    bool plan(TurnContext&, EmpireId, PlanCall, ApplyFunction const&) override { return false; }
    std::optional<std::string> chooseColonyType(TurnContext&, EmpireId, ObjectId, VehicleId) override { return {}; }
    bool enterSector(TurnContext&, EmpireId, std::vector<VehicleId> const&, Location const&,
                     std::vector<EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(TurnContext&, EmpireId, VehicleId, ObjectId, bool) override { return {}; }
    std::optional<std::vector<TacticalOrder>> battleRound(TurnContext&, EmpireId,
                                                          combat::TacticalView const& view) override {
        // Recorded before the queue is looked at, so shown also counts the rounds that got no
        // answer.
        shown.push_back(view);
        if (answers.empty()) return std::nullopt;
        // Moved out first, because pop_front destroys the element.
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
    void battleRoundResults(EmpireId, std::vector<combat::TacticalRefusal> const& refusals) override {
        told.push_back(refusals);
    }
    void replayJournal(std::vector<PlayerNotice> const&) override {}
    void endTurn(TurnContext&) override {}
};

struct SidePhaseTest : FieldTest {
    ScriptSide script;
    std::int32_t ours = -1;
    std::int32_t theirs = -1;

    SidePhaseTest() {
        Empire& them = state.empires[1];
        them.kind = kEmpireComputer;
        them.alive = 1;
        them.computer_player.kind = ComputerPlayerKind::Script;
        // Both ships stand on row 20, 40 columns apart. That is beyond gun range, which the
        // refused fire order below depends on.
        ours = ship(kUs, {kEngine, kAimedGun, kPlate}, 10, 20);
        theirs = ship(kThem, {kEngine, kAimedGun, kPlate}, 50, 20);
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        for (EmpireId const side : battle().sides) {
            // Both sides get the same pair of seeds, so runs repeat exactly; try_emplace leaves a
            // generator that is already there untouched.
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(41));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(42));
        }
        battle().beginRound();
        // A plain pointer to a member of the fixture, valid for the whole test; tests set it to
        // null to play without a script.
        turn->players = &script;
    }
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
    // The side defaults to the script's own, so orders for the human side must name it. A piece of
    // -1 marks an order about no single piece.
    TacticalOrder order(std::uint8_t kind, std::int32_t piece, EmpireId side = kThem) const {
        TacticalOrder made;
        made.kind = kind;
        made.empire = side;
        made.piece = piece;
        return made;
    }
    TacticalOrder move(std::int32_t piece, std::int32_t x, std::int32_t y) const {
        TacticalOrder made = order(TacticalOrder::Move, piece);
        made.x = x;
        made.y = y;
        return made;
    }
    TacticalOrder fire(std::int32_t piece, std::int32_t target) const {
        TacticalOrder made = order(TacticalOrder::Fire, piece);
        made.weapon = 0;
        made.target = target;
        return made;
    }
};

// No answer is queued, so the built-in tactics then play the phase; the view checked here is the
// copy taken when the script was asked.
TEST_F(SidePhaseTest, TheScriptIsShownTheBattle) {
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    ASSERT_EQ(script.shown.size(), 1U);
    combat::TacticalView const& view = script.shown[0];
    EXPECT_EQ(view.location, battle().location);
    EXPECT_EQ(view.round, 1);
    EXPECT_EQ(view.rounds_max, 29);
    EXPECT_EQ(view.phase_order, (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(view.pieces.size(), 2U);
    EXPECT_EQ(view.pieces[1].owner, 1);
    EXPECT_EQ(battle().scriptViews.size(), 2U);
}

TEST_F(SidePhaseTest, RefusedOrdersAreReportedOnceAndTheRestCarriedOut) {
    script.answers.push_back(std::vector<TacticalOrder>{fire(theirs, ours), move(theirs, 45, 20)});
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    ASSERT_EQ(script.told.size(), 1U);
    // The index is the order's place in the answer: the fire order at 0 is refused, and the move
    // at 1 still goes ahead.
    EXPECT_EQ(script.told[0], (std::vector<combat::TacticalRefusal>{{0, "Out of range."}}));
    // Asks only that the ship left column 50 towards 45, not that it arrived.
    EXPECT_LT(at(theirs).x, 50);
    EXPECT_EQ(at(theirs).movementLeft, 0);
    EXPECT_NE(battle().acted[static_cast<std::size_t>(theirs)], 0);
    EXPECT_EQ(battle().phase, BattlePhase::Running);
}

TEST_F(SidePhaseTest, AScriptActsForItsOwnSideOnly) {
    // The order claims the other side: it is taken as the script's own.
    script.answers.push_back(std::vector<TacticalOrder>{move(ours, 15, 20)});
    // The helper had filled in the script's side. With the human side claimed instead, the order
    // would match the piece's owner, so the refusal shows that the claim is not used.
    script.answers.front()->front().empire = kUs;
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    ASSERT_EQ(script.told.size(), 1U);
    EXPECT_EQ(script.told[0], (std::vector<combat::TacticalRefusal>{{0, "That piece is not yours."}}));
    EXPECT_EQ(at(ours).x, 10);
}

TEST_F(SidePhaseTest, TheAutoSwitchIsNotTheScripts) {
    TacticalOrder automatic = order(TacticalOrder::Auto, -1);
    automatic.on = true;
    script.answers.push_back(std::vector<TacticalOrder>{automatic});
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    ASSERT_EQ(script.told.size(), 1U);
    EXPECT_EQ(
        script.told[0],
        (std::vector<combat::TacticalRefusal>{{0, "The battle's Auto switch is for the players at the window."}}));
    EXPECT_EQ(battle().autoPlay, 0);
}

TEST_F(SidePhaseTest, EndPhaseIgnoresTheOrdersAfterIt) {
    script.answers.push_back(std::vector<TacticalOrder>{order(TacticalOrder::EndPhase, -1), move(theirs, 45, 20)});
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    // The move after EndPhase is dropped without a report, unlike a refused order. Movement still
    // ends at 0, although the ship never left its square.
    EXPECT_TRUE(script.told.empty());
    EXPECT_EQ(at(theirs).x, 50);
    EXPECT_EQ(at(theirs).movementLeft, 0);
}

TEST_F(SidePhaseTest, AfterResolveCombatTheBuiltInTacticsPlayTheSide) {
    script.answers.push_back(std::vector<TacticalOrder>{order(TacticalOrder::ResolveCombat, -1)});
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    EXPECT_NE(battle().acted[static_cast<std::size_t>(theirs)], 0);
    EXPECT_EQ(battle().scriptControlled, (std::vector<EmpireId>{kThem}));
    // The side is remembered in scriptControlled, so a second call declines and the script is not
    // asked again: shown stays at one entry.
    EXPECT_FALSE(battle().scriptPlaysPhase(kThem));
    EXPECT_EQ(script.shown.size(), 1U);
}

TEST_F(SidePhaseTest, NoAnswerLeavesThePhaseToTheBuiltInTactics) {
    // Still returns true: the phase has been played, only not by the script.
    ASSERT_TRUE(battle().scriptPlaysPhase(kThem));
    EXPECT_NE(battle().acted[static_cast<std::size_t>(theirs)], 0);
    EXPECT_TRUE(script.told.empty());
}

TEST_F(SidePhaseTest, TheRoundLoopAsksTheScriptForEachOfItsPhases) {
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Over);
    ASSERT_FALSE(script.shown.empty());
    // Entry 0 must be round 1, entry 1 round 2 and so on; a round skipped or asked twice would
    // break the sequence.
    for (std::size_t i = 0; i < script.shown.size(); ++i)
        EXPECT_EQ(script.shown[i].round, static_cast<std::int32_t>(i) + 1);
}

TEST_F(SidePhaseTest, WhenNoScriptPlays) {
    EXPECT_FALSE(battle().scriptPlaysPhase(kUs));  // a human side
    // Each condition is put back before the next is broken, so every refusal below has a single
    // cause.
    battle().overrides = combat::BattleOverrides{};
    EXPECT_FALSE(battle().scriptPlaysPhase(kThem));
    battle().overrides.reset();
    battle().scriptsMayControl = 0;
    EXPECT_FALSE(battle().scriptPlaysPhase(kThem));
    battle().scriptsMayControl = 1;
    state.empires[1].computer_player.kind = ComputerPlayerKind::BuiltIn;
    EXPECT_FALSE(battle().scriptPlaysPhase(kThem));
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(SidePhaseTest, PlayToEndWithoutOrdersHandsTheBattleToTheComputer) {
    turn->players = nullptr;
    battle().setControl({kUs}, std::nullopt);
    EXPECT_EQ(battle().playToEnd({}), BattlePhase::Over);
    EXPECT_TRUE(battle().controlled.empty());
}

TEST_F(SidePhaseTest, PlayToEndDropsARefusedOrderAndTriesTheNext) {
    turn->players = nullptr;
    battle().setControl({kUs}, std::nullopt);
    // Claims the human side but names the other side's ship, so it is refused; the toggle after it
    // must still reach weapon 0.
    TacticalOrder refused = order(TacticalOrder::ToggleWeapon, theirs, kUs);
    TacticalOrder toggle = order(TacticalOrder::ToggleWeapon, ours, kUs);
    toggle.weapon = 0;
    toggle.on = false;
    std::vector<TacticalOrder> const orders = {refused, toggle};
    EXPECT_EQ(battle().playToEnd(orders), BattlePhase::Over);
    EXPECT_EQ(at(ours).weapons.at(0).enabled, 0);
}

}  // namespace
}  // namespace vastrel::game::battletest
