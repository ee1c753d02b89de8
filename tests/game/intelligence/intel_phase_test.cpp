/*
 * Runs the intelligence phase for one empire and checks the queues, messages, random draws and
 * effects that come out of it. Tests fill queues and pools, call the phase through a turn context,
 * then read the logs of both sides. Two replacements stand in for parts outside the phase: rules
 * hooks that answer for a mod's project types, and an effects object that takes the place of the
 * built-in targets and outcomes. Further on, one run with a fixed seed pins exact reports and the
 * generator's state, and the last test asks the default effects where a target lies.
 */
#include "intel_fixture.h"

#include "game/intelligence/intel_effects.h"
#include "game/turn/seams.h"

#include <optional>

namespace vastrel::game {
namespace {

// A rules mod that carries out every project of a mod's type with a fixed
// answer, remembering what it was asked.
class ModHooks : public RulesHooks {
public:
    explicit ModHooks(std::uint16_t answer) : answer(answer) {}

    // The hooks unrelated to intelligence do nothing, so whatever a test sees comes from
    // intelProjectOutcome alone.
    bool handles(RulesHook, RulesHookArgs const&) override { return false; }
    void run(TurnContext&, RulesHook, RulesHookArgs const&) override {}
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
    std::uint16_t intelProjectOutcome(TurnContext&, EmpireId empire, IntelProjectOrder const& entry) override {
        // The order is copied as it was when the phase asked, so it can still be compared after
        // the entry has left the queue.
        asked.push_back({empire, entry});
        return answer;
    }

    struct Question {
        EmpireId empire;
        IntelProjectOrder entry;
    };
    std::uint16_t answer;
    std::vector<Question> asked;
};

// Chooses the target it is given and reports a fixed outcome; keeps the
// request and the phase's generator as the effect found it.
class ScriptedEffects : public IntelEffects {
public:
    std::optional<IntelTarget> chooseTarget(Rules const&, GameState const&, EffectKind kind, IntelTarget const& wanted,
                                            Random&) override {
        // The request is recorded before the choice is looked at, so a test can see what was asked
        // even when no target is given back.
        asked = wanted;
        askedKind = kind;
        if (!choice.has_value()) return std::nullopt;
        return *choice;
    }
    std::optional<Location> targetLocation(GameState const&, IntelTarget const&) override { return location; }
    EffectOutcome applyEffect(TurnContext&, EffectKind, IntelTarget const&, std::int32_t amount,
                              Random& random) override {
        // The generator is copied before anything is drawn, and this effect draws nothing itself.
        // A test can therefore replay from the copy exactly the draws the phase makes afterwards.
        generator = random;
        givenAmount = amount;
        return outcome;
    }

    // The test sets choice, location and outcome before the run; the members after them are filled
    // in by the calls. The empty optionals show that a call has not happened yet.
    std::optional<IntelTarget> choice;
    std::optional<Location> location;
    EffectOutcome outcome;
    std::optional<IntelTarget> asked;
    EffectKind askedKind = 0;
    std::optional<Random> generator;
    std::int32_t givenAmount = 0;
};

class IntelPhase : public testing::IntelFixture {
protected:
    // With even spending off, the pool pays the entries in queue order, which keeps the sums in
    // these tests simple.
    IntelPhase() { intel(kUs).spend_evenly = 0; }

    void useRules(ruleset::Ruleset ruleset) { rules = testing::makeRules(std::move(ruleset)); }

    // Each run gets a new context over the same state, so queues and logs carry over from one run
    // to the next. Without an argument no rules mod is present.
    void run(RulesHooks* hooks = nullptr) {
        TurnContext context{*rules, state};
        context.rulesHooks = hooks;
        context.intelligencePhase(kUs);
    }

    std::vector<std::string> texts(EmpireId id) {
        std::vector<std::string> all;
        for (LogEntry const& message : log(id)) all.push_back(message.text);
        return all;
    }

    // The location is not compared here; tests that care about it check it separately.
    void expectMessage(LogEntry const& message, std::string const& title, std::string const& text,
                       std::string const& subject, std::uint8_t goTo) {
        EXPECT_EQ(message.title, title);
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.subject, subject);
        EXPECT_EQ(message.go_to, goTo);
        EXPECT_EQ(message.category, static_cast<std::uint8_t>(LogCategory::Intelligence));
    }

    // The failure our minister reports for a paid-off attack on them.
    std::string failureOf(std::int32_t project) {
        // A progress of 100 equals the cost of the projects passed in, so the order is carried out
        // in this run without anything in the pool.
        intel(kUs).queue = {entry(project, kThem, 100)};
        run();
        EXPECT_TRUE(intel(kUs).queue.empty());
        EXPECT_TRUE(log(kThem).empty());
        // A wrong number of messages is returned as text. This avoids reading an entry that does
        // not exist, and the caller's failed comparison then shows the count.
        if (log(kUs).size() != 1) return "(" + std::to_string(log(kUs).size()) + " messages)";
        EXPECT_EQ(log(kUs)[0].go_to, kGoToNone);
        EXPECT_FALSE(log(kUs)[0].location.has_value());
        return log(kUs)[0].text;
    }

    // One more draw of the game's generator than before.
    RandomState afterOneDraw() const {
        // The draw is made on a copy and leaves the game's own generator alone. It has to be
        // called before run, or it would count from the state after the phase.
        RandomState expected = state.random_state;
        (void)expected.next();
        return expected;
    }
};

TEST_F(IntelPhase, InContactWithNobodyTheQueueAndPoolAreLostSilently) {
    part(kUs, kThem);
    // Contact between the two other empires must not help: only the acting empire's own contacts
    // count.
    meet(kThem, kThird);
    intel(kUs).points = 500;
    intel(kUs).queue = {defense(kWatch, 900), entry(kSabotage, kThem, 100)};
    RandomState const expected = afterOneDraw();
    run();
    EXPECT_TRUE(intel(kUs).queue.empty());
    EXPECT_EQ(intel(kUs).points, 0);
    EXPECT_TRUE(log(kUs).empty());
    // The generator still moves on by one draw although nothing was carried out.
    EXPECT_EQ(state.random_state, expected);
}

// The contact flag is still set, but the only empire met is dead, so the queue is lost just as if
// nobody had been met.
TEST_F(IntelPhase, ContactWithADeadEmpireIsContactWithNobody) {
    empire(kThem).alive = 0;
    intel(kUs).queue = {defense(kWatch, 900)};
    run();
    EXPECT_TRUE(intel(kUs).queue.empty());
}

TEST_F(IntelPhase, WithoutIntelligenceOrALivingEmpireNothingHappens) {
    // A vehicle with count 0 is removed by a phase that really runs, so its survival shows that
    // these calls stopped before doing any work.
    Vehicle wreck;
    wreck.id = VehicleId{4};
    wreck.count = 0;
    state.vehicles = {wreck};
    intel(kUs).points = 500;
    intel(kUs).queue = {defense(kWatch, 900), entry(kSabotage, kThem, 100)};
    IntelState const before = intel(kUs);
    RandomState const seed = state.random_state;

    state.options.allow_intel = false;
    run();
    empire(kUs).alive = 0;
    state.options.allow_intel = true;
    run();
    // The helper above always acts for the first empire, so the ids that name no empire need a
    // context of their own.
    TurnContext context{*rules, state};
    context.intelligencePhase(EmpireId::none());
    context.intelligencePhase(EmpireId{3});

    // The queue has no spending, cleaning or loss to show for four calls: two through run and two
    // with invalid ids.
    EXPECT_EQ(intel(kUs), before);
    EXPECT_EQ(state.random_state, seed);
    EXPECT_EQ(state.vehicles.size(), 1U);
    EXPECT_TRUE(log(kUs).empty());
}

TEST_F(IntelPhase, DestroyedVehiclesGoEvenWithAnEmptyQueue) {
    Vehicle wreck;
    wreck.id = VehicleId{4};
    wreck.count = 0;
    state.vehicles = {wreck};
    // The queue and the pool are empty here, so the removal does not depend on there being a
    // project to carry out.
    run();
    EXPECT_TRUE(state.vehicles.empty());
}

TEST_F(IntelPhase, TheQueueIsCleanedAndCutToTwelve) {
    empire(kThird).alive = 0;
    // Four entries are invalid: two unknown projects, one aimed at a dead empire and one at an
    // empire that does not exist.
    intel(kUs).queue = {entry(9, kThem, 0), entry(-3, EmpireId::none(), 0), entry(kSabotage, kThird, 0),
                        entry(kSabotage, EmpireId{8}, 0)};
    // The progress serves as a mark for each of the 13 valid entries. All stay below the cost of
    // 100, so none runs and leaves the queue.
    for (std::int32_t i = 0; i < 13; ++i) intel(kUs).queue.push_back(entry(kSabotage, kThem, i));
    run();
    ASSERT_EQ(intel(kUs).queue.size(), 12U);
    // The invalid entries must go before the cut to twelve. Cutting the 17 entries first would
    // keep only 8 valid ones. The marks 0 to 11 show that the order is kept and that the last
    // entry is the one dropped.
    for (std::int32_t i = 0; i < 12; ++i) EXPECT_EQ(intel(kUs).queue[static_cast<std::size_t>(i)].progress, i);
}

TEST_F(IntelPhase, ThePoolIsSharedInOrderOrEvenly) {
    struct Case {
        bool evenly;
        std::int64_t watchAfter;
    };
    // In order, Sabotage takes the 40 it lacks and Watch gets the other 110. Evenly, both get 75:
    // Sabotage goes to 135, above its cost of 100, and the excess is not passed on to Watch.
    for (Case const c : {Case{false, 110}, Case{true, 75}}) {
        empire(kUs).turn_log.clear();
        intel(kUs).spend_evenly = c.evenly ? 1 : 0;
        intel(kUs).points = 150;
        intel(kUs).queue = {entry(kSabotage, kThem, 60), defense(kWatch, 0)};
        run();
        // Sabotage is paid off either way, runs and goes.
        EXPECT_EQ(intel(kUs).queue, (std::vector<IntelProjectOrder>{defense(kWatch, c.watchAfter)})) << c.evenly;
        EXPECT_EQ(texts(kUs), (std::vector<std::string>{
                                  "Intelligence Minister: The operation failed: our agents found no valid target."}));
        EXPECT_EQ(intel(kUs).points, 0);
    }
}

TEST_F(IntelPhase, FailuresReportTheirReasonToTheActingEmpireOnly) {
    EXPECT_EQ(failureOf(kSabotage), "Intelligence Minister: The operation failed: our agents found no valid target.");
    EXPECT_EQ(log(kUs)[0].title, "Sabotage");
    EXPECT_EQ(log(kUs)[0].subject, "SabotageSource");
    // The log is emptied between the cases because failureOf expects exactly one message.
    empire(kUs).turn_log.clear();
    EXPECT_EQ(failureOf(kOddity),
              "Intelligence Minister: The operation failed: our agents do not know how to carry it out.");
    empire(kUs).turn_log.clear();
    // The third empire has to be met before contact with the second ends. With nobody in contact,
    // the phase would drop the queue without any message.
    meet(kUs, kThird);
    part(kUs, kThem);
    EXPECT_EQ(failureOf(kSabotage),
              "Intelligence Minister: The operation failed: No contact with the target empire.");
}

TEST_F(IntelPhase, AnAttackWithoutTargetIsConsumed) {
    // An order without a target is not removed by the cleaning, unlike one aimed at a dead empire,
    // so it runs and its failure is reported.
    intel(kUs).queue = {entry(kSabotage, EmpireId::none(), 100)};
    run();
    EXPECT_TRUE(intel(kUs).queue.empty());
    EXPECT_EQ(texts(kUs), (std::vector<std::string>{"Intelligence Minister: The operation failed: No target empire."}));
}

TEST_F(IntelPhase, AStoppedAttackIsReportedFromTheDefenseProject) {
    ruleset::Ruleset ruleset = intelRuleset();
    // For the messages of a defense project the defender is the source and the attacker the
    // target. The name filled in here is therefore the Orrin League, and the attacker's message
    // below names the Valka League and its leader.
    ruleset.intelProjects[kWatch].sourceMessages = {"We caught the [%TargetEmpireName]."};
    ruleset.intelProjects[kWatch].targetMessages = {{"Caught by [%SourceEmpireName]", "[%SourceEmperorName] smiles."}};
    useRules(std::move(ruleset));
    intel(kThem).queue = {defense(kWatch, 500)};
    // The second attack has only 20 of its 100 points, so it does not run and has to stay in the
    // queue.
    intel(kUs).queue = {entry(kSabotage, kThem, 100), entry(kSabotage, kThem, 20)};
    run();
    // 1,000 against 100: (1,000 - 100) / 2 stay stored.
    EXPECT_EQ(intel(kThem).queue, (std::vector<IntelProjectOrder>{defense(kWatch, 450)}));
    // The stopped attack is used up like any other that ran; the unpaid one keeps its 20 points.
    EXPECT_EQ(intel(kUs).queue, (std::vector<IntelProjectOrder>{entry(kSabotage, kThem, 20)}));
    ASSERT_EQ(log(kThem).size(), 1U);
    expectMessage(log(kThem)[0], "Watch", "Intelligence Minister: We caught the Orrin League.", "IntelSabotageByUs",
                  kGoToIntelligence);
    ASSERT_EQ(log(kUs).size(), 1U);
    expectMessage(log(kUs)[0], "Caught by Valka League", "Intelligence Minister: Warden Valkason smiles.",
                  "WatchTarget", kGoToNone);
}

TEST_F(IntelPhase, AStoppedAttackWithoutMessagesNamesBothSides) {
    intel(kThem).queue = {defense(kWatch, 500)};
    intel(kUs).queue = {entry(kSabotage, kThem, 100)};
    run();
    ASSERT_EQ(log(kThem).size(), 1U);
    // With no message texts in the project, built-in sentences are used, and these name the
    // operation and the other side.
    expectMessage(log(kThem)[0], "Watch",
                  "Intelligence Minister: Our counter-intelligence stopped an operation of the Orrin League.",
                  "IntelSabotageByUs", kGoToIntelligence);
    ASSERT_EQ(log(kUs).size(), 1U);
    expectMessage(log(kUs)[0], "Intelligence Report",
                  "Intelligence Minister: Our Sabotage operation against the Valka League was defeated by "
                  "counter-intelligence.",
                  "WatchTarget", kGoToNone);
}

TEST_F(IntelPhase, ADefenseProjectShutsDownOneHostileOperation) {
    // The two Sabotage orders differ only in progress, so the queue shows which one was taken. The
    // Oddity order is aimed at the third empire and is no threat to the acting one.
    intel(kThem).queue = {entry(kOddity, kThird, 0), entry(kSabotage, kUs, 10), entry(kSabotage, kUs, 11)};
    // Vigil is paid off at its cost of 500, and its amount of 5 is enough for the 3 levels
    // Sabotage requires.
    intel(kUs).queue = {defense(kVigil, 500)};
    run();
    EXPECT_TRUE(intel(kUs).queue.empty());
    // Only the first matching order is removed; the one marked 11 stays, although it is just as
    // hostile.
    EXPECT_EQ(intel(kThem).queue,
              (std::vector<IntelProjectOrder>{entry(kOddity, kThird, 0), entry(kSabotage, kUs, 11)}));
    ASSERT_EQ(log(kUs).size(), 1U);
    expectMessage(log(kUs)[0], "Vigil",
                  "Intelligence Minister: Our agents shut down the Sabotage operation of the Valka League.",
                  "IntelSabotageByUs", kGoToIntelligence);
    ASSERT_EQ(log(kThem).size(), 1U);
    expectMessage(log(kThem)[0], "Intelligence Report",
                  "Intelligence Minister: Our Sabotage operation against the Orrin League was uncovered and shut down.",
                  "VigilTarget", kGoToNone);
}

TEST_F(IntelPhase, ADefenseProjectFindsNothingItIsTooWeakFor) {
    // Watch reaches two levels of requirements; Sabotage needs three.
    intel(kThem).queue = {entry(kSabotage, kUs, 10), defense(kVigil, 0), entry(7, kUs, 0)};
    intel(kUs).queue = {defense(kWatch, 1000)};
    run();
    // All three entries remain, and the other empire gets no message that somebody was looking.
    EXPECT_EQ(intel(kThem).queue.size(), 3U);
    ASSERT_EQ(log(kUs).size(), 1U);
    expectMessage(log(kUs)[0], "Watch",
                  "Intelligence Minister: Our counter-intelligence found no hostile operation to stop.",
                  "WatchSource", kGoToNone);
    EXPECT_TRUE(log(kThem).empty());
}

TEST_F(IntelPhase, RepeatRestartsWhatRanFromNothing) {
    intel(kUs).repeat = 1;
    intel(kUs).points = 10;
    // The pool's 10 points complete Watch, 990 + 10 = 1,000, so the Sabotage at 30 gets nothing.
    // The last order is already paid and runs without them.
    intel(kUs).queue = {defense(kWatch, 990), entry(kSabotage, kThem, 30), entry(kSabotage, kThem, 100)};
    run();
    // The defense project's stored points are gone once it has run.
    EXPECT_EQ(intel(kUs).queue, (std::vector<IntelProjectOrder>{defense(kWatch, 0), entry(kSabotage, kThem, 30),
                                                                entry(kSabotage, kThem, 0)}));
    // One message says that Watch found nothing to stop, the other that Sabotage found no valid
    // target. Repeating does not depend on success.
    EXPECT_EQ(log(kUs).size(), 2U);
}

TEST_F(IntelPhase, AModProjectAsksTheRulesHooks) {
    struct Case {
        bool hooks;
        std::uint16_t answer;
        std::string ours;
    };
    // The first row runs without hooks. The 0x0001 row shows that this bit alone counts as no
    // answer, so it gives the same text as having no hooks. 0x0100 alone means the project was
    // handled but had no effect, and both bits together mean success.
    std::vector<Case> const cases{
        {false, 0, "Intelligence Minister: The operation failed: our agents do not know how to carry it out."},
        {true, 0x0001, "Intelligence Minister: The operation failed: our agents do not know how to carry it out."},
        {true, 0x0100, "Intelligence Minister: The operation failed: the target was not valid."},
        {true, 0x0101, "Intelligence Minister: The operation succeeded."},
    };
    for (Case const& c : cases) {
        empire(kUs).turn_log.clear();
        empire(kThem).turn_log.clear();
        // The progress of 130 exceeds the cost of 100. The hooks must be given the order with the
        // full amount, not one cut down to the cost.
        intel(kUs).queue = {entry(kRumours, kThem, 130)};
        ModHooks hooks(c.answer);
        run(c.hooks ? &hooks : nullptr);
        EXPECT_EQ(texts(kUs), (std::vector<std::string>{c.ours})) << c.answer;
        if (c.hooks) {
            ASSERT_EQ(hooks.asked.size(), 1U);
            EXPECT_EQ(hooks.asked[0].empire, kUs);
            EXPECT_EQ(hooks.asked[0].entry, entry(kRumours, kThem, 130));
        }
        // The target hears of the operation only when it took effect; a failure is reported to the
        // acting empire alone.
        if (c.answer == 0x0101) {
            ASSERT_EQ(log(kThem).size(), 1U);
            EXPECT_EQ(log(kThem)[0].title, "Intelligence Report");
            // Only the beginning is compared, because a drawn evidence sentence may follow it.
            EXPECT_TRUE(log(kThem)[0].text.starts_with(
                "Intelligence Minister: A hostile intelligence operation struck us."));
            EXPECT_EQ(log(kUs)[0].subject, "RumoursSource");
            EXPECT_EQ(log(kThem)[0].subject, "RumoursTarget");
        } else {
            EXPECT_TRUE(log(kThem).empty()) << c.answer;
        }
    }
}

TEST_F(IntelPhase, AKnownEffectIsCarriedOutThroughTheSeam) {
    ruleset::Ruleset ruleset = intelRuleset();
    ruleset.intelProjects[kSabotage].sourceMessages = {
        "[%VehicleName] took [%ActualAmount] damage from the [%SourceEmpireName]; the [%OtherEmpireName] watched."};
    useRules(std::move(ruleset));
    ScriptedEffects effects;
    // The object is declared after the effects it installs and is therefore destroyed before them,
    // so the installation ends while they still exist.
    ScopedIntelEffects installed(effects);
    Location const place{SystemId{3}, Sector{2, 9}};
    IntelTarget chosen;
    chosen.target = kThem;
    chosen.source = kUs;
    chosen.other = kThird;
    chosen.vehicle = VehicleId{17};
    effects.choice = chosen;
    effects.location = place;
    effects.outcome.done = true;
    // The amount is negative on purpose: the message has to show it without its sign, as 42.
    effects.outcome.amount = -42;
    effects.outcome.texts.VehicleName = "Lantern";
    effects.outcome.lines = {"Hull breached.", "Crew lost."};

    // The order holds plain numbers for the third empire, the planet and the tech. The phase has
    // to turn them into the typed ids of the request checked below.
    IntelProjectOrder attack = entry(kSabotage, kThem, 100);
    attack.third_empire = kThird.value;
    attack.target_planet = 5;
    attack.target_tech = 1;
    intel(kUs).queue = {attack};
    run();

    ASSERT_TRUE(effects.asked.has_value());
    // The expected request has no vehicle: vehicle 17 is part of the target the effects choose,
    // not of what the order asked for.
    IntelTarget wanted;
    wanted.target = kThem;
    wanted.source = kUs;
    wanted.other = kThird;
    wanted.object = ObjectId{5};
    wanted.tech = 1;
    EXPECT_EQ(*effects.asked, wanted);
    EXPECT_EQ(effects.askedKind, 0);  // "Ship - Damage"
    // The amount handed to the effect is the project's own amount, 50, and not the 100 points that
    // were paid.
    EXPECT_EQ(effects.givenAmount, 50);

    ASSERT_EQ(log(kUs).size(), 1U);
    // The placeholders are filled from the outcome and the empires, then the outcome's extra lines
    // follow, each on a new line.
    expectMessage(log(kUs)[0], "Sabotage",
                  "Intelligence Minister: Lantern took 42 damage from the Orrin League; the Tessel League "
                  "watched.\nHull breached.\nCrew lost.",
                  "SabotageSource", kGoToLocation);
    EXPECT_EQ(log(kUs)[0].location, place);
    ASSERT_EQ(log(kThem).size(), 1U);
    EXPECT_EQ(log(kThem)[0].title, "Intelligence Report");
    EXPECT_TRUE(log(kThem)[0].text.starts_with("Intelligence Minister: A hostile intelligence operation struck us."));
    EXPECT_EQ(log(kThem)[0].location, place);
    EXPECT_EQ(log(kThem)[0].go_to, kGoToLocation);
    EXPECT_EQ(log(kThem)[0].subject, "SabotageTarget");

    empire(kUs).turn_log.clear();
    empire(kThem).turn_log.clear();
    // The same order and target now end without effect. The location stays in the message, but
    // there is nothing to go to, and the victim is not told.
    effects.outcome.done = false;
    intel(kUs).queue = {attack};
    run();
    ASSERT_EQ(log(kUs).size(), 1U);
    expectMessage(log(kUs)[0], "Sabotage", "Intelligence Minister: The operation failed: the target was not valid.",
                  "SabotageSource", kGoToNone);
    EXPECT_EQ(log(kUs)[0].location, place);
    EXPECT_TRUE(log(kThem).empty());
}

// The draws after the effect: evidence below 5, then the source message
// (two or more), then the target message (two or more).
TEST_F(IntelPhase, MessagesAndEvidenceAreDrawnOnlyWhenThereIsAChoice) {
    // A single message needs no draw, so the number of source messages decides whether the target
    // message comes from the second or the third draw after the effect.
    for (std::size_t sourceCount : {1U, 2U, 3U}) {
        ruleset::Ruleset ruleset = intelRuleset();
        for (std::size_t i = 0; i < sourceCount; ++i) {
            ruleset.intelProjects[kSabotage].sourceMessages.push_back("S" + std::to_string(i));
        }
        ruleset.intelProjects[kSabotage].targetMessages = {{"", "T0"}, {"", "T1"}, {"", "T2"}};
        useRules(std::move(ruleset));
        ScriptedEffects effects;
        ScopedIntelEffects installed(effects);
        // An empty target is enough here. The victim's message still goes to the empire named in
        // the order, not to one taken from the chosen target.
        effects.choice = IntelTarget{};
        effects.outcome.done = true;
        int blamed = 0;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            empire(kUs).turn_log.clear();
            empire(kThem).turn_log.clear();
            state.random_state = RandomState::fromSeed(seed);
            intel(kUs).queue = {entry(kSabotage, kThem, 100)};
            run();
            ASSERT_TRUE(effects.generator.has_value());
            // Starting from the generator as the effect found it keeps the replay independent of
            // any draws the phase made before that. From here on the calls must follow the same
            // order and use the same limits as the phase.
            Random replay = *effects.generator;
            bool const evidence = replay.below(5) == 0;
            std::uint64_t const source = sourceCount >= 2 ? replay.below(sourceCount) : 0;
            std::uint64_t const target = replay.below(3);
            std::string const blame = evidence ? " Evidence points to the Orrin League." : "";
            blamed += evidence ? 1 : 0;
            EXPECT_EQ(texts(kUs), (std::vector<std::string>{"Intelligence Minister: S" + std::to_string(source)}))
                << sourceCount << " " << seed;
            EXPECT_EQ(texts(kThem),
                      (std::vector<std::string>{"Intelligence Minister: T" + std::to_string(target) + blame}))
                << sourceCount << " " << seed;
            // The state reads the blame back out of the text, so it has to agree with the evidence
            // draw for every seed.
            EXPECT_EQ(state.messageBlamesEmpire(log(kThem).at(0), kUs), evidence);
            EXPECT_EQ(log(kThem).at(0).title, "Intelligence Report");
        }
        // Both outcomes of the evidence draw occur over these seeds.
        EXPECT_GT(blamed, 0);
        EXPECT_LT(blamed, 24);
    }
}

TEST_F(IntelPhase, TheTurnFlowRunsThePhaseThroughItsSeam) {
    intel(kUs).points = 70;
    TurnContext context{*rules, state};
    // The phase is reached as the turn flow reaches it. The emptied pool is the sign that it ran,
    // since the queue had nothing to spend it on.
    turnSeams().runIntelligence(context, kUs);
    EXPECT_EQ(intel(kUs).points, 0);
}

TEST_F(IntelPhase, TheGamesOwnTargetsAndOutcomesRunByDefault) {
    ruleset::Ruleset ruleset = intelRuleset();
    // The new project is appended after the five of the fixture, so its index is 5, which the
    // order below uses.
    ruleset.intelProjects.push_back(project("Incite", "Planet - Population Riot", 100, 0));
    ruleset.intelProjects.back().sourceMessages = {"The people of [%PlanetName] riot: [%ActualAmount]."};
    useRules(std::move(ruleset));
    System system;
    system.id = SystemId{0};
    system.name = "Quill";
    state.galaxy.systems = {system};
    Object world;
    world.name = "Quill II";
    // The planet is added before the colony because colonies are looked up by the planet's object
    // id, and that id comes from this call.
    ObjectId const planet = state.addObject(world, SystemId{0});
    Colony colony;
    colony.planet = planet;
    colony.owner = kThem;
    colony.anger = 30;
    state.colonies[static_cast<std::size_t>(planet.value)] = colony;

    intel(kUs).queue = {entry(5, kThem, 100)};
    run();
    // No effects are installed in this test, so the built-in ones do the work: anger goes from 30
    // to 100, and the message reports the change of 70.
    EXPECT_EQ(state.colonies[static_cast<std::size_t>(planet.value)]->anger, 100);
    EXPECT_EQ(texts(kUs), (std::vector<std::string>{"Intelligence Minister: The people of Quill II riot: 70."}));
    EXPECT_EQ(log(kUs)[0].location, (Location{SystemId{0}, Sector{}}));
}

}  // namespace
}  // namespace vastrel::game

namespace vastrel::game {
namespace {

// Two paid-off projects of one phase with a fixed game seed: a defense
// project that shuffles the other empires and picks messages, then a mod
// project that draws evidence and messages. Every computer must give these
// reports and this random state.
class FrozenIntelRun : public testing::IntelFixture {
protected:
    // Each list has two or three texts, so each message picked costs a draw and a different order
    // of draws could show up in the reports.
    static ruleset::Ruleset frozenRuleset() {
        ruleset::Ruleset ruleset = intelRuleset();
        ruleset.intelProjects[kWatch].sourceMessages = {"Watch found the [%TargetEmpireName].",
                                                        "Watch caught [%TargetEmperorName]."};
        ruleset.intelProjects[kWatch].targetMessages = {{"Unmasked", "The [%SourceEmpireName] saw us."},
                                                        {"", "Our cell was found."}};
        ruleset.intelProjects[kRumours].sourceMessages = {"Rumours spread in the [%TargetEmpireName].",
                                                          "[%TargetEmperorName] hears whispers.",
                                                          "Tongues wag."};
        ruleset.intelProjects[kRumours].targetMessages = {{"Whispers", "Rumours of [%SourceEmperorName]."},
                                                          {"Gossip", "Idle talk."}};
        return ruleset;
    }

    FrozenIntelRun() : IntelFixture(frozenRuleset()) {
        // With the third empire met as well, two empires run operations against the first, and the
        // shuffle decides whose is found.
        meet(kUs, kThird);
        state.random_state = RandomState::fromSeed(38);
        intel(kUs).spend_evenly = 0;
        // The 20 points are spent in order: 5 complete Watch (995 to 1,000), 1 completes Rumours
        // (99 to 100), and the last 14 go to Sabotage.
        intel(kUs).points = 20;
        intel(kUs).queue = {defense(kWatch, 995), entry(kRumours, kThem, 99), entry(kSabotage, kThem, 0)};
        intel(kThem).queue = {entry(kRumours, kUs, 3)};
        intel(kThird).queue = {entry(kRumours, kUs, 4)};
    }
};

class TookEffect : public RulesHooks {
public:
    bool handles(RulesHook, RulesHookArgs const&) override { return false; }
    void run(TurnContext&, RulesHook, RulesHookArgs const&) override {}
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
    std::uint16_t intelProjectOutcome(TurnContext&, EmpireId, IntelProjectOrder const&) override {
        // Both flags are needed: the first says that the hooks dealt with the project, the second
        // that it succeeded.
        return kIntelProjectHandled | kIntelProjectTookEffect;
    }
};

// Title and text are joined into one string, so a single comparison covers both and the order of
// the messages.
std::vector<std::string> lines(std::vector<LogEntry> const& log) {
    std::vector<std::string> all;
    for (LogEntry const& message : log) all.push_back(message.title + " | " + message.text);
    return all;
}

TEST_F(FrozenIntelRun, GivesTheSameReportsAndRandomStateEverywhere) {
    TookEffect hooks;
    TurnContext context{*rules, state};
    context.rulesHooks = &hooks;
    context.intelligencePhase(kUs);

    EXPECT_EQ(lines(log(kUs)), (std::vector<std::string>{
                                   "Watch | Intelligence Minister: Watch caught Warden Valkason.",
                                   "Rumours | Intelligence Minister: Rumours spread in the Valka League.",
                               }));
    EXPECT_EQ(lines(log(kThem)),
              (std::vector<std::string>{
                  "Intelligence Report | Intelligence Minister: Our cell was found.",
                  "Whispers | Intelligence Minister: Rumours of Warden Orrinson. Evidence points to the Orrin League.",
              }));
    EXPECT_TRUE(log(kThird).empty());
    // Watch ran and shut down the hostile Rumours of the Valka League, not
    // of the Tessel League; Rumours ran; Sabotage took the 14 points left.
    EXPECT_EQ(intel(kUs).queue, (std::vector<IntelProjectOrder>{entry(kSabotage, kThem, 14)}));
    // The orders in both rival queues are unpaid, so only the defense project can have removed
    // this one.
    EXPECT_TRUE(intel(kThem).queue.empty());
    EXPECT_EQ(intel(kThird).queue, (std::vector<IntelProjectOrder>{entry(kRumours, kUs, 4)}));
    RandomState frozen;
    // The literal words also catch a change in the generator itself. The comparison with a freshly
    // seeded one further down would miss that, because both sides would change alike.
    frozen.s0 = 0xd2411004ca98034bULL;
    frozen.s1 = 0xfe953c5c936574c5ULL;
    frozen.s2 = 0x5cf01059dd552cabULL;
    frozen.s3 = 0x8fbf67281bf57b85ULL;
    EXPECT_EQ(state.random_state, frozen);
    // However many draws the phase made, the game's generator took one.
    RandomState once = RandomState::fromSeed(38);
    (void)once.next();
    EXPECT_EQ(state.random_state, once);
}

}  // namespace
}  // namespace vastrel::game

namespace vastrel::game {
namespace {

TEST(IntelEffectsDefaults, NoTargetInAMissingEmpireAndWhereATargetLies) {
    GameState state;
    // Three systems make the ids 0 to 2 valid, so id 3, used at the end, lies just outside the
    // list.
    state.galaxy.systems.edit().resize(3);
    Object planet;
    planet.id = ObjectId{0};
    planet.system = SystemId{2};
    planet.sector = Sector{1, 11};
    state.galaxy.objects = {planet};
    Vehicle ship;
    ship.id = VehicleId{9};
    ship.count = 1;
    ship.location = Location{SystemId{1}, Sector{4, 5}};
    state.vehicles = {ship};

    IntelEffects& effects = intelEffects();
    Random random = RandomState::fromSeed(1);
    Random const before = random;
    IntelTarget target;
    target.target = EmpireId{0};
    // The state has no empires, so empire 0 does not exist. The answer must come without a draw,
    // which the comparison of the generator below confirms.
    EXPECT_FALSE(effects.chooseTarget(*testing::makeRules({}), state, 0, target, random).has_value());
    EXPECT_EQ(random, before);

    // Only the empire is set so far, and an empire alone has no place on the map.
    EXPECT_EQ(effects.targetLocation(state, target), std::nullopt);
    target.system = SystemId{1};
    // A target that is a whole system is placed in its middle sector, since 6 lies halfway between
    // 0 and 12.
    EXPECT_EQ(effects.targetLocation(state, target), (Location{SystemId{1}, Sector{6, 6}}));
    // The fields are added one after another without clearing the earlier ones, which shows the
    // precedence: an object counts before the system, and a vehicle before both.
    target.object = ObjectId{0};
    EXPECT_EQ(effects.targetLocation(state, target), planet.location());
    target.vehicle = VehicleId{9};
    EXPECT_EQ(effects.targetLocation(state, target), ship.location);
    // All three ids now point to nothing that exists. The answer has to be no location, without
    // reading past the end of a list.
    target.vehicle = VehicleId{10};
    target.object = ObjectId{1};
    target.system = SystemId{3};
    EXPECT_EQ(effects.targetLocation(state, target), std::nullopt);
}

}  // namespace
}  // namespace vastrel::game
