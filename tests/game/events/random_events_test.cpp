// Random events: the turn's roll, the choice of event and target, events
// that strike at once or are announced, and who hears of them.

#include "events_fixture.h"
#include "game/events/random_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EventsFixture;

// Builds one event type with the fields these tests rely on. The strike message is titled Veterans
// and the announcement Portents, so a test can tell from a log title which of the two was posted.
// By default the event has no delay and is addressed to the owner.
EventType event(std::string type, std::string severity, std::int32_t amount, std::int32_t delay = 0,
                std::string messageTo = "Owner") {
    EventType made;
    made.type = std::move(type);
    made.severity = std::move(severity);
    made.effectAmount = amount;
    made.messageTo = std::move(messageTo);
    made.timeTillCompletion = delay;
    made.picture = "Omen";
    made.messages = {EventMessage{"Veterans", "The [%VehicleName] learns by [%ActualAmount]."}};
    made.startMessages = {EventMessage{"Portents", "Something stirs near [%VehicleName]."}};
    return made;
}

// The first generator, from seeds 1 upward, whose draws pass the test.
RandomState findSeed(std::function<bool(RandomState)> const& fits) {
    // The loop has no upper bound, so a test that no generator can pass would never end.
    for (std::uint64_t seed = 1;; ++seed) {
        RandomState const random = RandomState::fromSeed(seed);
        // The test receives the generator by value. Its draws advance a copy, and the caller gets
        // the generator at its start, ready to yield the same draws again in the code under test.
        if (fits(random)) return random;
    }
}

// Voss's ship Wanderer lies in Vega at (2, 2); events come at the medium
// frequency and it is turn 40.
class RandomEvents : public EventsFixture {
protected:
    // The names are positions in the event list the constructor sets. A test that calls setEvents
    // replaces that list and must count from 0 in its own.
    enum Events : std::uint32_t { kTraining, kBecalmed, kSlowTraining };
    VehicleId wanderer;

    // Sets up three events: training by 3 at once, a loss of 5 movement at once, and the same
    // training after 3 turns. The logs are cleared last, so the tests can count entries from zero.
    RandomEvents() {
        setEvents({event("Ship - Experience Change", "Low", 3), event("Ship - Lose Movement", "Low", 5),
                   event("Ship - Experience Change", "Low", 3, 3)});
        Vehicle& ship = vehicle(kVoss, ownDesign(kVoss), Location{kAway, Sector{2, 2}});
        ship.name = "Wanderer";
        wanderer = ship.id;
        state.options.event_frequency = 2;
        state.turn = 40;
        clearLogs();
    }

    // Swaps the event list through changeRules, which also makes new rules and a new context and
    // empties the race presets. The game state stays, so logs and waiting events carry over, but a
    // reference into the old context must not be kept across this call.
    void setEvents(std::vector<EventType> events) {
        changeRules([&](ruleset::Ruleset& ruleset) { ruleset.eventTypes = std::move(events); });
    }
    // Looks the ship up by its id on each call, because a stored reference could go stale when
    // another vehicle is added.
    Vehicle& ship() { return *state.findVehicle(wanderer); }
    // Names both the ship and its empire; the object and system parts keep their defaults.
    IntelTarget shipTarget() {
        IntelTarget target;
        target.target = kVoss;
        target.vehicle = wanderer;
        return target;
    }
    // Counts the entries still waiting. A finished event leaves a free entry in the list, so the
    // size of the list would count too many.
    std::size_t inUse() {
        std::size_t count = 0;
        for (PendingEvent const& entry : state.events) count += entry.isFree() ? 0 : 1;
        return count;
    }
};

// At frequency 0 the generator must stay as it was. At every other frequency exactly one draw is
// spent, even on turn 19 when no event can start, so the number of draws does not depend on the
// turn.
TEST_F(RandomEvents, WithoutEventsNothingIsDrawnOtherwiseOneRollEvenBeforeTurnTwenty) {
    state.options.event_frequency = 0;
    RandomState random = RandomState::fromSeed(7);
    RandomState const untouched = random;
    context->rollRandomEvent(40, random);
    EXPECT_EQ(random, untouched);

    for (std::int32_t const frequency : {1, 2, 3}) {
        state.options.event_frequency = frequency;
        // Copied inside the loop because the same generator runs on through all three frequencies;
        // each pass compares against its present state plus one roll.
        RandomState expected = random;
        expected.percentRoll();
        context->rollRandomEvent(19, random);
        EXPECT_EQ(random, expected) << frequency;
    }
    EXPECT_TRUE(log(kVoss).empty());
    EXPECT_EQ(ship().experience, 0);
}

// The medium chance is 10 percent and rolls count from 0, so an event starts when the roll is
// below 10: 9 is the last roll that does and 10 the first that does not.
TEST_F(RandomEvents, AtMediumFrequencyARollOfNineStartsAnEventAndTenDoesNot) {
    // With a single event in the list no draw goes into choosing it, so the seed search needs to
    // foresee just the rolls named below.
    setEvents({event("Ship - Experience Change", "Low", 3)});
    // After the roll: the luck roll of Voss (luck 0 passes all but 99) and
    // the protection roll of Vega (nothing to protect).
    RandomState nine = findSeed([](RandomState r) { return r.percentRoll() == 9 && r.percentRoll() != 99; });
    context->rollRandomEvent(40, nine);
    EXPECT_EQ(ship().experience, 3);
    ASSERT_EQ(log(kVoss).size(), 1U);
    EXPECT_EQ(log(kVoss)[0].title, "Veterans");
    EXPECT_EQ(log(kVoss)[0].text, "The Wanderer learns by 3.");
    EXPECT_EQ(log(kVoss)[0].subject, "Omen");
    // The history keeps title and text joined by a colon, while the log holds them apart.
    EXPECT_EQ(empire(kVoss).history.back().text, "Veterans: The Wanderer learns by 3.");

    clearLogs();
    RandomState ten = findSeed([](RandomState r) { return r.percentRoll() == 10; });
    context->rollRandomEvent(40, ten);
    EXPECT_EQ(ship().experience, 3);
    EXPECT_TRUE(log(kVoss).empty());
}

// Counts how many events each severity limit admits. Limit 0 takes Low and the unknown word, which
// ranks as Low; 1 adds medium, read despite its leading space and small letter; 2 adds High and 3
// Catastrophic. Limit -1 admits none.
TEST_F(RandomEvents, OnlyEventsWithinTheSeverityLimitAreCounted) {
    setEvents({event("Ship - Damage", "High", 1), event("Ship - Damage", "Low", 1),
               event("Ship - Damage", "Unheard Of", 1), event("Ship - Damage", " medium", 1),
               event("Ship - Damage", "Catastrophic", 1)});
    std::vector<std::uint32_t> counts;
    for (std::int32_t const limit : {-1, 0, 1, 2, 3}) {
        state.options.max_event_severity = limit;
        counts.push_back(rules->countEventsWithin(state));
    }
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{0, 2, 3, 4, 5}));
}

// The High event stands first in the list and would give 3 experience. A gain of 7 shows that the
// choice counts through the admitted events and still returns the right position in the full list.
TEST_F(RandomEvents, TheOnlyEventWithinTheLimitIsChosenWithoutADraw) {
    setEvents({event("Ship - Experience Change", "High", 3), event("Ship - Experience Change", "Low", 7)});
    state.options.max_event_severity = 0;
    RandomState random = findSeed([](RandomState r) { return r.percentRoll() < 10 && r.percentRoll() != 99; });
    context->rollRandomEvent(40, random);
    EXPECT_EQ(ship().experience, 7);
}

// Tarn is dead and the colony belongs to Voss, yet the sector is still spared as Tarn's home. The
// Catastrophic riot finds no target there, while the Medium one takes the same planet.
TEST_F(RandomEvents, SevereEventsSpareHomeSectorsOfEveryEmpire) {
    ObjectId const world = planet(kHome, Sector{3, 3});
    colony(world, kVoss);
    empire(kTarn).alive = 0;
    empire(kTarn).home_system = kHome;
    empire(kTarn).home_sector = Sector{3, 3};
    setEvents({event("Planet - Population Riot", "Catastrophic", 0), event("Planet - Population Riot", "Medium", 0),
               event("Ship - Locations", "Low", 0)});
    // A first draw of 99 would fail the luck roll and leave even the Medium event without a
    // target, so such seeds are passed over.
    RandomState random = findSeed([](RandomState r) { return r.percentRoll() != 99; });
    // Both choices start from the same generator state, so a different outcome can come from the
    // severity alone.
    RandomState second = random;
    EXPECT_FALSE(chooseEventTarget(*rules, state, 0, random).has_value());
    std::optional<IntelTarget> const target = chooseEventTarget(*rules, state, 1, second);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->object, world);
    EXPECT_EQ(target->target, kVoss);
    // A kind that strikes nothing has no target, and no event beyond the list.
    EXPECT_FALSE(chooseEventTarget(*rules, state, 2, random).has_value());
    EXPECT_FALSE(chooseEventTarget(*rules, state, 3, random).has_value());
}

// A sun never shares its homeworld's sector, but its end takes the whole
// system: a severe star event spares every home system, wherever the star.
TEST_F(RandomEvents, SevereStarEventsSpareEveryHomeSystem) {
    // The only star these events can find lies in Vega, which is made Voss's home system below.
    ObjectId const sun = star(kAway);
    empire(kVoss).home_system = kAway;
    empire(kVoss).home_sector = Sector{2, 2};
    setEvents({event("Star - Destroyed", "Catastrophic", 0), event("Star - Destroyed", "Medium", 0)});
    RandomState severe = RandomState::fromSeed(3);
    RandomState medium = severe;
    EXPECT_FALSE(chooseEventTarget(*rules, state, 0, severe).has_value());
    std::optional<IntelTarget> const target = chooseEventTarget(*rules, state, 1, medium);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->object, sun);

    // With the home moved away, the same severe event and the same seed do find the star. This
    // shows that the home system, and not the draws, kept it from being chosen before.
    empire(kVoss).home_system = kHome;
    RandomState again = RandomState::fromSeed(3);
    std::optional<IntelTarget> const away = chooseEventTarget(*rules, state, 0, again);
    ASSERT_TRUE(away.has_value());
    EXPECT_EQ(away->object, sun);
}

// The ship has no movement left to lose, so the event changes nothing and neither log nor history
// gains an entry. The call still returns true: the result tells that the event was not turned
// away, not that it had an effect.
TEST_F(RandomEvents, AnImmediateEventThatDidNothingLeavesNoTrace) {
    ship().movement = 0;
    RandomState random = RandomState::fromSeed(3);
    EXPECT_TRUE(context->startEvent(kBecalmed, shipTarget(), random));
    EXPECT_TRUE(log(kVoss).empty());
    EXPECT_TRUE(empire(kVoss).history.empty());
}

// Follows one event from announcement to strike. Started on turn 40 with a delay of 3 it is stored
// for turn 43, does nothing on 42, and on 43 gives its 3 experience and frees its entry.
TEST_F(RandomEvents, ADelayedEventIsAnnouncedAndStrikesOnItsTurn) {
    RandomState random = RandomState::fromSeed(3);
    ASSERT_TRUE(context->startEvent(kSlowTraining, shipTarget(), random));
    ASSERT_EQ(state.events.size(), 1U);
    EXPECT_EQ(state.events[0].turn, 43);
    // The waiting entry holds plain numbers rather than typed ids, hence the comparison with the
    // value.
    EXPECT_EQ(state.events[0].vehicle, wanderer.value);
    EXPECT_EQ(state.events[0].empire, kVoss.value);
    ASSERT_EQ(log(kVoss).size(), 1U);
    EXPECT_EQ(log(kVoss)[0].title, "Portents");
    EXPECT_EQ(log(kVoss)[0].text, "Something stirs near Wanderer.");

    state.turn = 42;
    context->runPendingEvents(random);
    EXPECT_EQ(ship().experience, 0);
    EXPECT_FALSE(state.events[0].isFree());

    state.turn = 43;
    context->runPendingEvents(random);
    EXPECT_EQ(ship().experience, 3);
    EXPECT_TRUE(state.events[0].isFree());
    EXPECT_EQ(log(kVoss).back().title, "Veterans");
}

// The ship is lost between announcement and strike. The entry must be freed all the same, or it
// would go on taking up one of the few places for waiting events.
TEST_F(RandomEvents, AnAnnouncedEventWhoseTargetIsGoneIsDroppedSilently) {
    RandomState random = RandomState::fromSeed(3);
    ASSERT_TRUE(context->startEvent(kSlowTraining, shipTarget(), random));
    clearLogs();
    // A count of 0 is how a vehicle stops existing; its record is not removed here.
    ship().count = 0;
    // Turn 50 lies past the due turn 43, so this also shows that an overdue entry is still dealt
    // with.
    state.turn = 50;
    context->runPendingEvents(random);
    EXPECT_TRUE(state.events[0].isFree());
    EXPECT_TRUE(log(kVoss).empty());
}

// The due turn stops at the largest 32-bit number instead of overflowing. A sum that wrapped round
// to a negative turn would count as long overdue, and the event would strike on turn 41.
TEST_F(RandomEvents, AnEndlessDelayNeverComesRound) {
    EXPECT_EQ(eventDueTurn(40, 3), 43);
    EXPECT_EQ(eventDueTurn(40, std::numeric_limits<std::int32_t>::max()), std::numeric_limits<std::int32_t>::max());
    setEvents({event("Ship - Experience Change", "Low", 3, std::numeric_limits<std::int32_t>::max())});
    RandomState random = RandomState::fromSeed(3);
    ASSERT_TRUE(context->startEvent(0, shipTarget(), random));
    state.turn = 41;
    context->runPendingEvents(random);
    EXPECT_FALSE(state.events[0].isFree());
    EXPECT_EQ(ship().experience, 0);
}

// At most five events wait at a time. The sixth is refused with false and without an announcement,
// since announcing an event that will not come would mislead the player.
TEST_F(RandomEvents, ASixthDelayedEventIsDroppedAndAFreedEntryIsReused) {
    RandomState random = RandomState::fromSeed(3);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(context->startEvent(kSlowTraining, shipTarget(), random));
    clearLogs();
    EXPECT_FALSE(context->startEvent(kSlowTraining, shipTarget(), random));
    EXPECT_EQ(state.events.size(), 5U);
    EXPECT_TRUE(log(kVoss).empty());
    // An immediate event still strikes while five wait.
    EXPECT_TRUE(context->startEvent(kTraining, shipTarget(), random));

    // Makes the middle entry due now, while the other four stay due on turn 43. Freeing one inside
    // the list, not at its end, shows that the next event fills the gap: the size stays 5 and
    // entry 2 is in use again.
    state.events[2].turn = state.turn;
    context->runPendingEvents(random);
    EXPECT_EQ(inUse(), 4U);
    ASSERT_TRUE(context->startEvent(kSlowTraining, shipTarget(), random));
    EXPECT_EQ(state.events.size(), 5U);
    EXPECT_FALSE(state.events[2].isFree());
}

// Runs each addressee word against a scene where all three empires have something in the sector:
// Kell and Voss a ship, Tarn a colony. Tarn's ship at (9, 9) is in the system but not in the
// sector, which matters once the colony is gone.
TEST_F(RandomEvents, TheMessageGoesToWhomItsAddresseeNames) {
    // Adding a vehicle may move the others, so each is named before the next.
    vehicle(kKell, ownDesign(kKell), Location{kAway, Sector{2, 2}}).name = "Near";
    VehicleId const farId = vehicle(kTarn, ownDesign(kTarn), Location{kAway, Sector{9, 9}}).id;
    ObjectId const world = planet(kAway, Sector{2, 2});
    colony(world, kTarn);
    EventTexts texts;
    texts.VehicleName = "Wanderer";
    struct Case {
        char const* to;
        std::vector<std::size_t> told;  // log sizes of Kell, Voss, Tarn
    };
    for (Case const& c : {Case{"None", {0, 0, 0}}, Case{"Owner", {0, 1, 0}}, Case{"All", {1, 1, 1}},
                          Case{"sector", {1, 1, 1}}, Case{"System", {1, 1, 1}}}) {
        // The addressee is part of the event type, so every case installs a new list. The logs
        // belong to the state and outlive that, so they are cleared as well.
        setEvents({event("Ship - Experience Change", "Low", 3, 0, c.to)});
        clearLogs();
        context->postEventMessage(0, &rules->eventTypes[0].messages[0], shipTarget(), texts,
                                  Location{kAway, Sector{2, 2}}, false);
        EXPECT_EQ((std::vector<std::size_t>{log(kKell).size(), log(kVoss).size(), log(kTarn).size()}), c.told) << c.to;
    }
    // Without its colony there, Tarn sees the sector only by its ship in the system.
    state.colonies[static_cast<std::size_t>(world.value)].reset();
    for (Case const& c : {Case{"Sector", {1, 1, 0}}, Case{"System", {1, 1, 1}}}) {
        setEvents({event("Ship - Experience Change", "Low", 3, 0, c.to)});
        clearLogs();
        // No message is given here, and the entry is still posted to the same empires: who is told
        // depends on the event and not on its message.
        context->postEventMessage(0, nullptr, shipTarget(), texts, Location{kAway, Sector{2, 2}}, false);
        EXPECT_EQ((std::vector<std::size_t>{log(kKell).size(), log(kVoss).size(), log(kTarn).size()}), c.told) << c.to;
    }
    // The dead hear nothing.
    empire(kKell).alive = 0;
    state.findVehicle(farId)->count = 0;
    clearLogs();
    // The event is still the one addressed to System from the last case. Kell has a ship there but
    // is dead, and Tarn has lost both colony and ship, so Voss alone is told.
    context->postEventMessage(0, nullptr, shipTarget(), texts, Location{kAway, Sector{2, 2}}, false);
    EXPECT_EQ((std::vector<std::size_t>{log(kKell).size(), log(kVoss).size(), log(kTarn).size()}),
              (std::vector<std::size_t>{0, 1, 0}));
}

// A message with blank parts must still say something. The title falls back to the event's type,
// and the text is put together from the ship's name and its system.
TEST_F(RandomEvents, AnEmptyTitleIsTheKindsNameAndAnEmptyTextNamesTheTarget) {
    EventTexts texts;
    texts.VehicleName = "Wanderer";
    texts.SystemName = "Vega";
    EventMessage const blank{"", ""};
    context->postEventMessage(0, &blank, shipTarget(), texts, Location{kAway, Sector{2, 2}}, false);
    ASSERT_EQ(log(kVoss).size(), 1U);
    EXPECT_EQ(log(kVoss)[0].title, "Ship - Experience Change");
    EXPECT_EQ(log(kVoss)[0].text, "Wanderer (Vega system)");
    EXPECT_EQ(empire(kVoss).history.back().text, "Ship - Experience Change: Wanderer (Vega system)");
}

// Parts are looked at in order and the first one named decides. An unknown vehicle with a valid
// system does not exist, because the system is not tried as a substitute.
TEST_F(RandomEvents, ATargetExistsByItsFirstNamedPart) {
    ObjectId const world = planet(kAway);
    // The object is in the state's store, but its system number is not one of this game's, so no
    // system lists it.
    ObjectId const loose = state.addObject(Object{}, SystemId{9});
    struct Case {
        char const* name;
        IntelTarget target;
        bool exists;
    };
    // Starts each case from a blank target, so that just the parts set in the case are named.
    auto const with = [](auto set) {
        IntelTarget target;
        set(target);
        return target;
    };
    VehicleId const shipId = wanderer;
    for (Case const& c : {
             Case{"nothing", IntelTarget{}, false},
             Case{"living vehicle", with([&](IntelTarget& t) { t.vehicle = shipId; }), true},
             Case{"unknown vehicle", with([&](IntelTarget& t) { t.vehicle = VehicleId{99}; t.system = kHome; }), false},
             Case{"listed object", with([&](IntelTarget& t) { t.object = world; }), true},
             Case{"unlisted object", with([&](IntelTarget& t) { t.object = loose; }), false},
             Case{"system", with([&](IntelTarget& t) { t.system = kAway; }), true},
             Case{"unknown system", with([&](IntelTarget& t) { t.system = SystemId{5}; }), false},
             Case{"empire", with([&](IntelTarget& t) { t.target = kTarn; }), true},
             Case{"unknown empire", with([&](IntelTarget& t) { t.target = EmpireId{3}; }), false},
         }) {
        EXPECT_EQ(targetExists(state, c.target), c.exists) << c.name;
    }
    // The target also names Voss, who is alive, but the vehicle comes first and is gone.
    ship().count = 0;
    EXPECT_FALSE(targetExists(state, shipTarget()));
}

TEST(EventVocabulary, TargetKindsSeveritiesAndChances) {
    std::string kinds;
    // Writes one digit for each effect kind, in order of their numbers. When the comparison fails,
    // the position of the differing digit, counted from 0, is the number of the kind that changed.
    for (int kind = 0; kind <= 46; ++kind) {
        kinds += static_cast<char>('0' + static_cast<int>(eventTargetKind(static_cast<EffectKind>(kind))));
    }
    EXPECT_EQ(kinds, "11111111000002222222200220204050000033333000000");
    EXPECT_EQ(eventSeverityLevel("catastrophic "), 3);
    EXPECT_EQ(eventSeverityLevel("High"), 2);
    EXPECT_EQ(eventSeverityLevel("MEDIUM"), 1);
    EXPECT_EQ(eventSeverityLevel("Low"), 0);
    // An empty severity ranks with Low, so an event without one is still admitted at limit 0.
    EXPECT_EQ(eventSeverityLevel(""), 0);

    ruleset::Settings settings;
    // Empty settings give the built-in chances 5, 10 and 25. Frequencies outside 1 to 3 have a
    // chance of 0.
    EXPECT_EQ(eventChancePercent(settings, 1), 5);
    EXPECT_EQ(eventChancePercent(settings, 2), 10);
    EXPECT_EQ(eventChancePercent(settings, 3), 25);
    EXPECT_EQ(eventChancePercent(settings, 0), 0);
    EXPECT_EQ(eventChancePercent(settings, 4), 0);
    settings.set("Event Percent Chance High", "40");
    EXPECT_EQ(eventChancePercent(settings, 3), 40);
}

// The context keeps the generator between calls. Asked again with the same seed it returns the
// same object with its draws already spent; starting afresh would make the second step of a turn
// repeat the rolls of the first. A different seed starts a new sequence.
TEST_F(RandomEvents, BothEventStepsOfATurnDrawFromOneGenerator) {
    EventSeed const seed{1, 2, 3, 4};
    Random& first = eventRandom(*context, seed);
    first.next();
    RandomState const advanced = first;
    EXPECT_EQ(&eventRandom(*context, seed), &first);
    EXPECT_EQ(eventRandom(*context, seed), advanced);
    EXPECT_EQ(eventRandom(*context, EventSeed{5, 6, 7, 8}).s0, 5U);
}

}  // namespace
}  // namespace vastrel::game
