// Meeting and losing other empires: the contact check with its limit and
// its warp reaches, the refreshes after a cloak is lost, the lost-contact
// pass, and their reports.

#include "../visibility/plausible_states.h"
#include "../visibility/visibility_fixture.h"

#include "game/diplomacy/contact.h"
#include "game/numbers/random.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr EmpireId kKell{0};
constexpr EmpireId kVoss{1};
constexpr EmpireId kTarn{2};
constexpr std::int32_t kPlanetHere = 0;
constexpr std::int32_t kOtherPlanetHere = 1;
constexpr std::int32_t kPlanetThere = 2;
constexpr std::int32_t kOtherPlanetThere = 3;

// The sight fixture's two systems and three empires, named Kell Dominion,
// Voss Union and Tarn, on turn 30. Warp links are added per test.
class Contact : public testing::VisibilityFixture {
protected:
    TurnContext context{*rules, state};

    Contact() {
        state.turn = 30;
        char const* const names[] = {"Kell", "Voss", "Tarn"};
        char const* const types[] = {"Dominion", "Union", ""};
        for (std::size_t i = 0; i < 3; ++i) {
            state.empires[i].name = names[i];
            state.empires[i].empire_type = types[i];
        }
    }

    // A warp point in each system; the first leads to the second, and back
    // when asked.
    void link(SystemId from, SystemId to, bool back) {
        ObjectId const near = addObject(kObjectWarpPoint, from, Sector{0, 0});
        ObjectId const far = addObject(kObjectWarpPoint, to, Sector{12, 12});
        state.galaxy.objects.edit()[static_cast<std::size_t>(near.value)].destination = far;
        if (back) state.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = near;
    }

    // Kell holds a colony here, Voss one there with a scout here, and the
    // two systems are linked both ways: they meet here.
    void meetingHere() {
        colonise(kPlanetHere, 0);
        colonise(kPlanetThere, 1);
        link(kHere, kThere, true);
        addVehicle(1, kScout);
    }

    Relation& relation(EmpireId from, EmpireId to) {
        return state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(to.value)];
    }
    bool met(EmpireId from, EmpireId to) { return relation(from, to).contact != 0; }
    void meetBothWays(EmpireId a, EmpireId b) {
        relation(a, b).contact = 1;
        relation(b, a).contact = 1;
    }
    std::vector<LogEntry> const& log(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].turn_log;
    }
    std::vector<HistoryEntry> const& history(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].history;
    }
};

TEST_F(Contact, EmpiresThatSeeEachOtherAndAreLinkedMeetWithTheirReports) {
    meetingHere();
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_TRUE(met(kVoss, kKell));
    ASSERT_EQ(log(kKell).size(), 1u);
    LogEntry const& entry = log(kKell)[0];
    EXPECT_EQ(entry.title, "First Contact");
    EXPECT_EQ(entry.text, "We have made contact with the Voss Union.");
    EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Politics));
    EXPECT_EQ(entry.subject, "race:1");
    EXPECT_EQ(entry.go_to, LogEntry{}.go_to);  // not the empires window, unlike treaty news
    EXPECT_FALSE(entry.location.has_value());
    ASSERT_EQ(history(kKell).size(), 1u);
    EXPECT_EQ(history(kKell)[0].text, "First contact with the Voss Union");
    EXPECT_EQ(history(kKell)[0].other_empire, kVoss);
    EXPECT_EQ(history(kKell)[0].turn, 30);
    ASSERT_EQ(log(kVoss).size(), 1u);
    EXPECT_EQ(log(kVoss)[0].text, "We have made contact with the Kell Dominion.");
    EXPECT_EQ(history(kVoss)[0].text, "First contact with the Kell Dominion");
    EXPECT_FALSE(met(kKell, kTarn));
    EXPECT_TRUE(log(kTarn).empty());

    // Met both ways: a second check posts nothing.
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_EQ(log(kKell).size(), 1u);
    EXPECT_EQ(log(kVoss).size(), 1u);
}

TEST_F(Contact, OnlyTheSideWithoutContactGainsIt) {
    meetingHere();
    relation(kKell, kVoss).contact = 1;
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_TRUE(met(kVoss, kKell));
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_TRUE(history(kKell).empty());
    ASSERT_EQ(log(kVoss).size(), 1u);
    EXPECT_EQ(log(kVoss)[0].title, "First Contact");
}

// Every other pair has met both ways, and Voss's records, read short from
// a file, name nobody: a missing record is no contact, so Voss still meets
// Kell, and nobody else meets again.
TEST_F(Contact, ARecordMissingFromAShortListIsNoContact) {
    meetingHere();
    meetBothWays(kKell, kTarn);
    relation(kKell, kVoss).contact = 1;
    relation(kTarn, kVoss).contact = 1;
    state.empires[static_cast<std::size_t>(kVoss.value)].relations.clear();
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_TRUE(met(kVoss, kKell));
    ASSERT_EQ(log(kVoss).size(), 1u);
    EXPECT_EQ(log(kVoss)[0].text, "We have made contact with the Kell Dominion.");
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_TRUE(log(kTarn).empty());
}

class NoContact;

struct NoMeeting {
    char const* name;
    void (*setUp)(NoContact& test);
};

class NoContact : public Contact, public ::testing::WithParamInterface<NoMeeting> {
public:
    using Contact::addVehicle;
    using Contact::colonise;
    using Contact::link;
    using Contact::state;
    using Contact::kCloaker;
    using Contact::kElsewhere;
    using Contact::kHere;
    using Contact::kScout;
    using Contact::kThere;
};

// The meeting of Kell and Voss here, less one of its conditions.
void linkedColonies(NoContact& test, bool out, bool back) {
    (void)test.colonise(kPlanetHere, 0);
    (void)test.colonise(kPlanetThere, 1);
    if (out) test.link(NoContact::kHere, NoContact::kThere, back);
    if (!out && back) test.link(NoContact::kThere, NoContact::kHere, false);
}

NoMeeting const kNoMeetings[] = {
    {"OneWayLinkOut",
     [](NoContact& test) {
         linkedColonies(test, true, false);
         test.addVehicle(1, NoContact::kScout);
     }},
    {"OneWayLinkIn",
     [](NoContact& test) {
         linkedColonies(test, false, true);
         test.addVehicle(1, NoContact::kScout);
     }},
    {"NoLinkAtAll",
     [](NoContact& test) {
         linkedColonies(test, false, false);
         test.addVehicle(1, NoContact::kScout);
     }},
    {"VisitorWithoutColonies",
     [](NoContact& test) {
         (void)test.colonise(kPlanetHere, 0);
         test.link(NoContact::kHere, NoContact::kThere, true);
         test.addVehicle(1, NoContact::kScout);
     }},
    {"HostWithoutColonies",
     [](NoContact& test) {
         (void)test.colonise(kPlanetThere, 1);
         test.link(NoContact::kHere, NoContact::kThere, true);
         test.addVehicle(0, NoContact::kScout);
         test.addVehicle(1, NoContact::kScout);
     }},
    {"UndetectedCloakedVisitor",
     [](NoContact& test) {
         linkedColonies(test, true, true);
         test.addVehicle(1, NoContact::kCloaker, NoContact::kElsewhere, kVehicleCloaked);
     }},
    {"DestroyedVisitor",
     [](NoContact& test) {
         linkedColonies(test, true, true);
         test.state.findVehicle(test.addVehicle(1, NoContact::kScout))->count = 0;
     }},
    {"DeadVisitor",
     [](NoContact& test) {
         linkedColonies(test, true, true);
         test.addVehicle(1, NoContact::kScout);
         test.state.empires[1].alive = 0;
     }},
    {"VisitorElsewhere",
     [](NoContact& test) {
         linkedColonies(test, true, true);
         test.addVehicle(1, NoContact::kScout, Location{NoContact::kThere, Sector{1, 1}});
     }},
};

TEST_P(NoContact, NobodyMeets) {
    GetParam().setUp(*this);
    context.checkContacts(kHere, EmpireId::none());
    context.checkContacts(kThere, EmpireId::none());
    for (EmpireId const a : {kKell, kVoss})
        for (EmpireId const b : {kKell, kVoss}) EXPECT_FALSE(a != b && met(a, b));
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_TRUE(log(kVoss).empty());
}

INSTANTIATE_TEST_SUITE_P(Contact, NoContact, ::testing::ValuesIn(kNoMeetings),
                         [](::testing::TestParamInfo<NoMeeting> const& info) { return std::string{info.param.name}; });

TEST_F(Contact, ALimitLetsOnlyThatEmpireMeetAndSkipsOtherPairs) {
    meetingHere();
    colonise(kOtherPlanetThere, 2);
    addVehicle(2, kScout);
    context.checkContacts(kHere, kKell);
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_TRUE(met(kKell, kTarn));
    EXPECT_FALSE(met(kVoss, kKell));
    EXPECT_FALSE(met(kTarn, kKell));
    EXPECT_FALSE(met(kVoss, kTarn));
    EXPECT_FALSE(met(kTarn, kVoss));
    EXPECT_EQ(log(kKell).size(), 2u);
    EXPECT_TRUE(log(kVoss).empty());

    context.checkContacts(kHere, kVoss);
    EXPECT_TRUE(met(kVoss, kKell));
    EXPECT_TRUE(met(kVoss, kTarn));
    EXPECT_FALSE(met(kTarn, kVoss));
    EXPECT_EQ(log(kKell).size(), 2u);

    // A limit that names no empire present meets nobody.
    context.checkContacts(kHere, EmpireId{7});
    EXPECT_TRUE(log(kTarn).empty());

    context.checkContacts(kHere, EmpireId::none());
    EXPECT_TRUE(met(kTarn, kKell));
    EXPECT_TRUE(met(kTarn, kVoss));
    EXPECT_EQ(log(kTarn).size(), 2u);
    EXPECT_EQ(log(kVoss).size(), 2u);
}

TEST_F(Contact, ACloakedShipMeetsNobodyUntilItDecloaks) {
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    link(kHere, kThere, true);
    VehicleId const ship = addVehicle(1, kCloaker, kElsewhere, kVehicleCloaked);
    ASSERT_FALSE(detects(0, ship));
    ASSERT_TRUE(rules->detectsPlanet(state, kVoss, ObjectId{kPlanetHere}));
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_FALSE(met(kKell, kVoss));
    EXPECT_FALSE(met(kVoss, kKell));

    vehicle(ship).status = kVehicleNormal;
    context.refreshAfterCloakChange(kHere, EmpireId::none());
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_TRUE(met(kVoss, kKell));
    EXPECT_TRUE(knowledge(0).hasVehicleInView(ship));
}

// Voss's colony here hides behind a Veil; Kell's colony here cannot see it.
class ColonyCloak : public Contact {
protected:
    Colony* hidden = nullptr;

    ColonyCloak() {
        colonise(kPlanetHere, 0);
        hidden = &colonise(kOtherPlanetHere, 1, {sight::kVeil});
        hidden->cloaked = 1;
    }
};

TEST_F(ColonyCloak, ACloakedColonyMeetsNobodyUntilItsFacilitiesNoLongerHideIt) {
    ASSERT_FALSE(rules->detectsPlanet(state, kKell, ObjectId{kOtherPlanetHere}));
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_FALSE(met(kVoss, kKell));

    // Still veiled: nothing is looked at again.
    turnSeams().refreshColonyAfterChange(context, *hidden, EmpireId::none());
    EXPECT_EQ(hidden->cloaked, 1);
    EXPECT_FALSE(met(kKell, kVoss));

    hidden->facilities = {sight::kShed};
    turnSeams().refreshColonyAfterChange(context, *hidden, kVoss);
    EXPECT_EQ(hidden->cloaked, 0);
    EXPECT_TRUE(met(kVoss, kKell));
    EXPECT_FALSE(met(kKell, kVoss));  // the limit
}

TEST_F(ColonyCloak, ALoadedStateIsBroughtUpToDate) {
    // As saved: the cloak flag set, but the Veil gone.
    hidden->facilities.clear();
    rules->refreshColonyDetection(state);
    EXPECT_EQ(hidden->cloaked, 0);
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_TRUE(met(kVoss, kKell));
    ASSERT_EQ(log(kKell).size(), 1u);

    // Nothing lost its cloak this time: no check runs.
    state.empires[0].relations[1].contact = 0;
    rules->refreshColonyDetection(state);
    EXPECT_FALSE(met(kKell, kVoss));
}

TEST_F(Contact, AnEmpireWithoutColoniesLosesEveryContactAndItsProjects) {
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    colonise(kOtherPlanetThere, 2);
    link(kHere, kThere, true);
    meetBothWays(kKell, kVoss);
    meetBothWays(kVoss, kTarn);
    meetBothWays(kKell, kTarn);
    for (auto [a, b] : {std::pair{kKell, kVoss}, std::pair{kVoss, kKell}}) {
        relation(a, b).treaty = static_cast<std::uint8_t>(Treaty::Partnership);
        relation(a, b).trade_turns = 7;
        relation(a, b).last_war_turn = 5;
        relation(a, b).treaty_turn = 12;
    }
    relation(kVoss, kTarn).treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
    relation(kVoss, kTarn).dominant = 1;
    auto const project = [](std::int32_t target, std::int32_t third) {
        IntelItem item;
        item.target_empire = target;
        item.third_empire = third;
        return item;
    };
    std::vector<IntelItem>& projects = state.empires[1].intelligence.queue;
    projects = {project(0, -1), project(-1, -1), project(2, 0), project(0, 2), project(-1, 0)};

    state.colonies[kPlanetThere].reset();
    turnSeams().reportLostContacts(context);

    EXPECT_FALSE(met(kVoss, kKell));
    EXPECT_FALSE(met(kVoss, kTarn));
    Relation const& lost = relation(kVoss, kKell);
    EXPECT_EQ(lost.treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(lost.treaty_turn, 30);
    EXPECT_EQ(lost.trade_turns, 7);
    EXPECT_EQ(lost.last_war_turn, 5);
    EXPECT_EQ(relation(kVoss, kTarn).dominant, 0);
    EXPECT_EQ(projects, (std::vector<IntelItem>{project(-1, -1), project(-1, 0)}));
    ASSERT_EQ(log(kVoss).size(), 2u);
    EXPECT_EQ(log(kVoss)[0].title, "Contact Lost");
    EXPECT_EQ(log(kVoss)[0].text,
              "No warp route links our colonies to the Kell Dominion any more: we have lost contact with it.");
    EXPECT_EQ(log(kVoss)[0].subject, "race:0");
    EXPECT_EQ(log(kVoss)[0].go_to, kGoToEmpires);
    EXPECT_EQ(log(kVoss)[1].text, "No warp route links our colonies to the Tarn any more: we have lost contact with it.");
    ASSERT_EQ(history(kVoss).size(), 2u);
    EXPECT_EQ(history(kVoss)[0].text, "Lost contact with the Kell Dominion");
    EXPECT_EQ(history(kVoss)[0].other_empire, kKell);

    // Nobody's reach holds a colony of Voss any more; Kell and Tarn keep
    // each other.
    EXPECT_FALSE(met(kKell, kVoss));
    EXPECT_FALSE(met(kTarn, kVoss));
    EXPECT_TRUE(met(kKell, kTarn));
    EXPECT_TRUE(met(kTarn, kKell));
    EXPECT_EQ(log(kKell).size(), 1u);
}

TEST_F(Contact, LosingContactOnOneSideLeavesTheOtherSideAndDeadEmpiresAlone) {
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    link(kHere, kThere, false);  // Kell reaches Voss; Voss cannot reach back
    meetBothWays(kKell, kVoss);
    for (auto [a, b] : {std::pair{kKell, kVoss}, std::pair{kVoss, kKell}})
        relation(a, b).treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    meetBothWays(kTarn, kKell);  // Tarn has no colony, but is dead
    state.empires[2].alive = 0;

    context.loseContacts();
    EXPECT_FALSE(met(kVoss, kKell));
    EXPECT_EQ(relation(kVoss, kKell).treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_EQ(relation(kKell, kVoss).treaty, static_cast<std::uint8_t>(Treaty::TradeAlliance));
    EXPECT_TRUE(met(kTarn, kKell));
    EXPECT_FALSE(met(kKell, kTarn));
    EXPECT_TRUE(log(kTarn).empty());
}

TEST_F(Contact, WarpReachFollowsLinksInTheirDirectionOnly) {
    System far;
    far.id = SystemId{2};
    state.galaxy.systems.edit().push_back(far);
    link(kHere, kThere, false);
    link(kThere, SystemId{2}, false);
    addObject(kObjectWarpPoint, SystemId{2}, Sector{5, 5});  // leads nowhere
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    EXPECT_EQ(warpReach(state, kKell), (WarpReach{1, 1, 1}));
    EXPECT_EQ(warpReach(state, kVoss), (WarpReach{0, 1, 1}));
    EXPECT_EQ(warpReach(state, kTarn), (WarpReach{0, 0, 0}));
    EXPECT_EQ(warpReach(state, EmpireId::none()), (WarpReach{0, 0, 0}));
    EXPECT_EQ(warpReach(state, EmpireId{3}), (WarpReach{0, 0, 0}));
}

TEST_F(Contact, ReachesAreWorkedOutOnlyForPairsThatGetToTheRouteTestAndOncePerEmpire) {
    meetingHere();
    colonise(kOtherPlanetThere, 2);
    addVehicle(2, kScout);
    {
        ContactCheck check(context, kHere);
        check.run(EmpireId::none());
        EXPECT_EQ(check.reaches().computed(), 3u) << "three pairs, three empires";
        EXPECT_TRUE(met(kTarn, kVoss));
    }
    {
        ContactCheck check(context, kHere);
        check.run(EmpireId::none());
        EXPECT_EQ(check.reaches().computed(), 0u) << "everyone has met";
    }
}

// Who is here is asked before the routes, and the routes before sight: the
// routes need only colonies and links, sight every sensor and cloak here.
// That holds while the state holds no more vehicles than the galaxy holds
// objects: presence is a pass over the vehicles.
TEST_F(Contact, ReachesAreNotWorkedOutForAbsentEmpiresOrPastAFailedRoute) {
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    link(kThere, kHere, false);  // Kell's reach is Here alone
    ContactCheck absent(context, kHere);
    absent.run(EmpireId::none());
    EXPECT_EQ(absent.reaches().computed(), 0u);

    addVehicle(1, kCloaker, kElsewhere, kVehicleCloaked);
    ContactCheck unseen(context, kHere);
    unseen.run(EmpireId::none());
    EXPECT_EQ(unseen.reaches().computed(), 1u) << "Kell's reach, whose route fails before sight is asked";
    EXPECT_FALSE(met(kKell, kVoss));

    addVehicle(1, kScout);
    ContactCheck blocked(context, kHere);
    blocked.run(EmpireId::none());
    EXPECT_EQ(blocked.reaches().computed(), 1u);
    EXPECT_FALSE(met(kKell, kVoss));

    // Without a colony there is no route to look for.
    state.colonies[kPlanetThere].reset();
    ContactCheck homeless(context, kHere);
    homeless.run(EmpireId::none());
    EXPECT_EQ(homeless.reaches().computed(), 0u);
}

// With more vehicles than the galaxy holds objects, the routes are asked
// before who is here: a pass over the vehicles would cost more.
TEST_F(Contact, ManyVehiclesPutTheRoutesBeforePresence) {
    colonise(kPlanetHere, 0);
    colonise(kPlanetThere, 1);
    link(kThere, kHere, false);  // Kell's reach is Here alone
    for (int i = 0; i < 12; ++i) addVehicle(2, kScout, Location{kThere, Sector{5, 5}});
    ASSERT_GT(state.vehicles.size(), state.galaxy.objects.size());
    ContactCheck absent(context, kHere);
    absent.run(EmpireId::none());
    EXPECT_EQ(absent.reaches().computed(), 1u) << "Kell's reach, asked before anyone is looked for";
    EXPECT_FALSE(met(kKell, kVoss));

    // Linked both ways, both reaches are worked out, whoever is there; the
    // pair meets where both are and see each other, as in the other order.
    link(kHere, kThere, false);
    ASSERT_GT(state.vehicles.size(), state.galaxy.objects.size());
    ContactCheck linked(context, kThere);  // where Kell is not
    linked.run(EmpireId::none());
    EXPECT_EQ(linked.reaches().computed(), 2u);
    EXPECT_FALSE(met(kKell, kVoss));
    addVehicle(1, kScout);
    context.checkContacts(kHere, EmpireId::none());
    EXPECT_TRUE(met(kKell, kVoss));
    EXPECT_TRUE(met(kVoss, kKell));
}

TEST_F(Contact, TextsNameTheEmpireOrAnUnknownOne) {
    EXPECT_EQ(madeContactText(state, kTarn), "We have made contact with the Tarn.");
    EXPECT_EQ(madeContactText(state, EmpireId{9}), "We have made contact with the an unknown empire.");
    EXPECT_EQ(lostRouteText(state, kVoss),
              "No warp route links our colonies to the Voss Union any more: we have lost contact with it.");
    EXPECT_EQ(lostRouteText(state, EmpireId::none()),
              "No warp route links our colonies to the an unknown empire any more: we have lost contact with it.");
}

TEST_F(Contact, FirstContactIgnoresInvalidPairsAndRepeats) {
    context.firstContact(kKell, kKell);
    context.firstContact(kKell, EmpireId{3});
    context.firstContact(EmpireId::none(), kKell);
    context.checkContacts(SystemId{5}, EmpireId::none());
    context.checkContacts(SystemId::none(), EmpireId::none());
    EXPECT_TRUE(log(kKell).empty());
    state.empires[0].relations.clear();  // a short list grows to the empire count
    context.firstContact(kKell, kTarn);
    context.firstContact(kKell, kTarn);
    EXPECT_TRUE(met(kKell, kTarn));
    EXPECT_EQ(state.empires[0].relations.size(), 3u);
    EXPECT_EQ(log(kKell).size(), 1u);
}

// The contact check asks its questions in the order that settles a pair
// soonest. The plain rule, asked in the state's own queries: two living
// empires that have not met both ways, each with a colony, meet in a system
// when both are there (a living vehicle or a colony), each detects a vehicle
// or colony of the other there, and each one's warp reach holds a colony of
// the other. Played system by system over generated games, linked and not,
// both make the same contacts.
std::vector<std::uint8_t> plainContacts(Rules const& rules, GameState& state, System const& system) {
    std::size_t const count = state.empires.size();
    auto const here = [&](EmpireId empire) {
        for (Vehicle const& vehicle : state.vehicles)
            if (vehicle.owner == empire && vehicle.isAlive() && vehicle.location.system == system.id) return true;
        for (ObjectId const id : system.objects)
            if (Colony const* colony = state.findColony(id); colony != nullptr && colony->owner == empire) return true;
        return false;
    };
    auto const detects = [&](EmpireId seer, EmpireId seen) {
        for (Vehicle const& vehicle : state.vehicles)
            if (vehicle.owner == seen && vehicle.isAlive() && vehicle.location.system == system.id &&
                rules.detectsVehicle(state, seer, vehicle.id))
                return true;
        for (ObjectId const id : system.objects)
            if (Colony const* colony = state.findColony(id);
                colony != nullptr && colony->owner == seen && rules.detectsPlanet(state, seer, id))
                return true;
        return false;
    };
    auto const reaches = [&](EmpireId from, EmpireId to) {
        WarpReach const reach = warpReach(state, from);
        for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
            std::optional<Colony> const& colony = state.colonies[slot];
            if (!colony || colony->owner != to) continue;
            Object const* const object = state.findObject(ObjectId{static_cast<std::int32_t>(slot)});
            if (object != nullptr && reach[static_cast<std::size_t>(object->system.value)] != 0) return true;
        }
        return false;
    };
    std::vector<std::uint8_t> met(count * count, 0);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j) met[i * count + j] = state.empires[i].relations[j].contact;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            EmpireId const e{static_cast<std::int32_t>(i)};
            EmpireId const h{static_cast<std::int32_t>(j)};
            if (!state.empires[i].isAlive() || !state.empires[j].isAlive()) continue;
            if (met[i * count + j] != 0 && met[j * count + i] != 0) continue;
            if (!here(e) || !here(h) || !detects(e, h) || !detects(h, e) || !reaches(e, h) || !reaches(h, e)) continue;
            met[i * count + j] = 1;
            met[j * count + i] = 1;
        }
    }
    return met;
}

std::vector<std::uint8_t> contactsOf(GameState const& state) {
    std::vector<std::uint8_t> met;
    for (Empire const& empire : state.empires)
        for (std::size_t j = 0; j < state.empires.size(); ++j) met.push_back(empire.relations[j].contact);
    return met;
}

TEST(ContactOverGeneratedGames, TheCheckMakesTheContactsOfThePlainRule) {
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    std::size_t made = 0;
    // With 400 vehicles the check asks for routes before presence, with 60
    // (fewer than the galaxy's objects) presence first.
    for (std::uint64_t const seed : {7u, 31u, 2031u}) {
        for (bool const unlinked : {false, true}) {
          for (std::int32_t const vehicles : {400, 60}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (unlinked ? ", unlinked" : "") << ", "
                                              << vehicles << " vehicles");
            sight::PlausibleSizes sizes;
            sizes.systems = 30;
            sizes.planetsPerSystem = 4;
            sizes.empires = 8;
            sizes.vehicles = vehicles;
            sizes.stormPercent = 25;
            sizes.cloakedPercent = 20;
            sizes.partnershipPercent = 5;
            GameState checked = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
            if (unlinked)
                for (Object& object : checked.galaxy.objects.edit()) object.destination = ObjectId::none();
            rules->updateKnowledge(checked);
            GameState plain = checked;
            TurnContext context(*rules, checked);
            for (System const& system : checked.galaxy.systems) {
                std::vector<std::uint8_t> const expected = plainContacts(*rules, plain, system);
                context.checkContacts(system.id, EmpireId::none());
                ASSERT_EQ(contactsOf(checked), expected) << "system " << system.id.value;
                for (std::size_t i = 0; i < plain.empires.size(); ++i)
                    for (std::size_t j = 0; j < plain.empires.size(); ++j)
                        plain.empires[i].relations[j].contact = expected[i * plain.empires.size() + j];
            }
            for (std::uint8_t const contact : contactsOf(checked)) made += contact;
          }
        }
    }
    EXPECT_GT(made, 40u) << "the games make contacts";
}

// The reaches of a check against warpReach and a plain pass over the colony
// slots, for every pair of empires, over generated games whose warp points
// are cut at random (a link cut at one end only leads one way) and whose
// colonies are dropped at random.
TEST(ContactOverGeneratedGames, ReachesAreThoseOfWarpReach) {
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    std::size_t reached = 0;
    std::size_t unreached = 0;
    for (std::uint64_t const seed : {5u, 77u, 1260u}) {
        SCOPED_TRACE(seed);
        sight::PlausibleSizes sizes;
        sizes.systems = 40;
        sizes.planetsPerSystem = 3;
        sizes.empires = 9;
        sizes.vehicles = 50;
        GameState state = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        Random random = Random::fromSeed(seed);
        for (Object& object : state.galaxy.objects.edit())
            if (object.kind == kObjectWarpPoint && random.below(3) == 0) object.destination = ObjectId::none();
        for (std::optional<Colony>& colony : state.colonies)
            if (colony && random.below(4) == 0) colony.reset();
        WarpReaches reaches(state);
        for (std::size_t from = 0; from < state.empires.size(); ++from) {
            EmpireId const seer{static_cast<std::int32_t>(from)};
            WarpReach const plain = warpReach(state, seer);
            for (std::size_t to = 0; to < state.empires.size(); ++to) {
                EmpireId const owner{static_cast<std::int32_t>(to)};
                bool holds = false;
                bool linked = false;
                for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
                    std::optional<Colony> const& colony = state.colonies[slot];
                    if (!colony || colony->owner != owner) continue;
                    Object const* const object = state.findObject(ObjectId{static_cast<std::int32_t>(slot)});
                    if (object == nullptr || state.findSystem(object->system) == nullptr) continue;
                    holds = true;
                    linked = linked || plain[static_cast<std::size_t>(object->system.value)] != 0;
                }
                EXPECT_EQ(reaches.hasColonies(owner), holds) << to;
                EXPECT_EQ(reaches.reachColonyOf(seer, owner), linked) << from << " to " << to;
                ++(linked ? reached : unreached);
            }
        }
    }
    EXPECT_GT(reached, 60u);
    EXPECT_GT(unreached, 60u);
}

}  // namespace
}  // namespace vastrel::game
