/*
 * These tests carry out accepted packages between empires and check both what moved and what each
 * side is told. A proposal goes from Voss to Kell: the offer flows to Kell and the request flows
 * back. Gifts and tributes hand over whatever is still available and skip the rest, while trades
 * move completely or not at all. When nothing can move between two living empires, both get a
 * cancellation entry whose title follows the message type. The third empire, Tarn, serves as an
 * outside owner or as the far end of a communication channel.
 */
#include "diplomacy_fixture.h"

#include "game/diplomacy/message_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

class Packages : public testing::DiplomacyFixture {
protected:
    // Voss proposes to Kell.
    Message proposal(std::uint8_t type, std::vector<PackageItem> offer, std::vector<PackageItem> request = {}) {
        Message made;
        made.id = 40;
        made.from_empire = kVoss;
        made.to_empire = kKell;
        made.type = type;
        made.offer = std::move(offer);
        made.request = std::move(request);
        return made;
    }
};

TEST_F(Packages, AGiftMovesWhatTheGiverHasAndReportsIt) {
    // Each resource moves as the smaller of what is promised and what is held, and never below
    // zero. Of 1000 minerals promised, 400 move; of 30 organics promised, none move, because the
    // store is at -20 and the debt stays with the giver. Radioactives are not part of the item, so
    // the 50 stay and the report leaves them out, whereas the promised organics are listed even at
    // 0.
    empire(kVoss).stored = Resources{400, -20, 50};
    empire(kKell).stored = Resources{10, 0, 0};
    context->carryOutPackage(proposal(kMessageGift, {resources(1000, 30)}));
    EXPECT_EQ(empire(kVoss).stored, (Resources{0, -20, 50}));
    EXPECT_EQ(empire(kKell).stored, (Resources{410, 0, 0}));
    ASSERT_EQ(log(kKell).size(), 1u);
    EXPECT_EQ(log(kKell)[0].title, "Resources Received");
    EXPECT_EQ(log(kKell)[0].text, "The Voss Union has sent us 400 Minerals, 0 Organics.");
    EXPECT_EQ(log(kKell)[0].subject, "GiftReceived");
    EXPECT_EQ(log(kKell)[0].go_to, kGoToEmpires);
    ASSERT_EQ(log(kVoss).size(), 1u);
    EXPECT_EQ(log(kVoss)[0].title, "Resources Transfered");
    EXPECT_EQ(log(kVoss)[0].text, "We have sent the Kell Dominion 400 Minerals, 0 Organics.");
    EXPECT_EQ(log(kVoss)[0].subject, "GiftGiven");
}

TEST_F(Packages, AnEmptyResourcesItemReadsNoResources) {
    // An item that promises nothing still counts as handed over, so this gift gives a receipt
    // rather than a cancellation.
    context->carryOutPackage(proposal(kMessageGift, {resources(0)}));
    ASSERT_EQ(log(kKell).size(), 1u);
    EXPECT_EQ(log(kKell)[0].text, "The Voss Union has sent us no resources.");
}

TEST_F(Packages, ReceivedResourcesNeverLiftAStorePastTheCap) {
    empire(kVoss).stored = Resources{500, 500, 0};
    // Minerals would reach 2,000,000,300 and stop at 2,000,000,000. Organics begin above the cap
    // and are left as they are, neither raised nor cut back. The giver pays the full 500 of each
    // in both cases, so the excess is lost and not returned.
    empire(kKell).stored = Resources{1'999'999'800, 2'100'000'000, 0};
    context->carryOutPackage(proposal(kMessageGift, {resources(500, 500)}));
    EXPECT_EQ(empire(kKell).stored.minerals, 2'000'000'000);
    EXPECT_EQ(empire(kKell).stored.organics, 2'100'000'000);
    EXPECT_EQ(empire(kVoss).stored, (Resources{0, 0, 0}));
}

TEST_F(Packages, TechnologyGivesOneLevelWhenTheGiverIsAheadInAUsableArea) {
    struct Case {
        char const* name;
        std::int32_t giver;
        std::int32_t receiver;
        bool allowed;
        std::int32_t after;
        char const* note;
    };
    // The receiver climbs a single level however large the lead is: 7 against 2 gives 3. An equal
    // or lower giver changes nothing, and a closed area blocks the gain even at 9 against 0. The
    // data counts as sent in each case, with the note telling the receiver why it did not help.
    Case const cases[] = {
        {"ahead", 7, 2, true, 3, ""},
        {"equal", 4, 4, true, 4, " It is no more advanced than ours."},
        {"behind", 1, 4, true, 4, " It is no more advanced than ours."},
        {"closed area", 9, 0, false, 0, " Our scientists cannot make use of it yet."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The state carries over between cases and the checks read entry 0, so an older report
        // would otherwise be taken for the new one.
        clearLogs();
        setLevel(kVoss, kBiology, c.giver);
        setLevel(kKell, kBiology, c.receiver);
        // The flags are indexed by area. The first area stays open, so just the Biology flag
        // varies.
        state.options.tech_areas_allowed = {1, static_cast<std::uint8_t>(c.allowed ? 1 : 0)};
        context->carryOutPackage(proposal(kMessageGift, {item(1, kBiology)}));
        EXPECT_EQ(level(kKell, kBiology), c.after);
        ASSERT_FALSE(log(kKell).empty());
        EXPECT_EQ(log(kKell)[0].title, "Technology Received");
        EXPECT_EQ(log(kKell)[0].text, std::string{"The Voss Union has sent us its data on Biology."} + c.note);
        EXPECT_EQ(log(kKell)[0].go_to, kGoToResearch);
        ASSERT_FALSE(log(kVoss).empty());
        EXPECT_EQ(log(kVoss)[0].text, "We have sent the Kell Dominion our data on Biology.");
    }
}

TEST_F(Packages, APlanetAndAVehicleChangeHandsWithTheirDesignsLearnt) {
    ObjectId const world = planet(kAway, Sector{2, 4});
    object(world).name = "Vega II";
    Colony& given = colony(world, kVoss);
    std::int32_t const trooper = ownDesign(kVoss);
    // The units lie in the colony's cargo, so this design can reach Kell only by way of the
    // planet. The ship below has a design of its own, which keeps the two ways of learning apart.
    given.cargo.units.push_back(UnitStack{trooper, 3});
    std::int32_t const hull = ownDesign(kVoss);
    Vehicle& ship = vehicle(kVoss, hull, Location{kHome, Sector{1, 1}});
    ship.name = "Swift";
    // The id is copied out so that the ship can be looked up afresh after the transfer instead of
    // through the earlier reference.
    VehicleId const shipId = ship.id;
    context->carryOutPackage(proposal(kMessageGift, {item(2, world.value), item(3, shipId.value)}));

    EXPECT_EQ(state.findColony(world)->owner, kKell);
    EXPECT_EQ(state.findVehicle(shipId)->owner, kKell);
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(trooper), 20);
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(hull), 20);
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Planet Received", "Vehicle Received"}));
    EXPECT_EQ(log(kKell)[0].text, "The Voss Union has handed Vega II over to us.");
    EXPECT_EQ(log(kKell)[0].location, (Location{kAway, Sector{2, 4}}));
    // Entries follow the order of the items in the package: the planet is entry 0 and the vehicle
    // entry 1.
    EXPECT_EQ(log(kVoss)[1].text, "We have handed the Swift over to the Kell Dominion.");
    EXPECT_EQ(log(kVoss)[1].go_to, kGoToLocation);
}

TEST_F(Packages, AGiftSkipsWhatIsGoneAndMovesTheRest) {
    std::int32_t const hull = ownDesign(kVoss);
    Vehicle& lost = vehicle(kVoss, hull, Location{kHome, Sector{}});
    // A vehicle with a count of 0 is treated as gone although its record can still be found. Id
    // 999 covers the other case, where there is no record at all.
    lost.count = 0;
    ObjectId const world = planet(kAway);
    // Tarn owns the planet, so Voss cannot give it away. It must stay with Tarn, and the skipped
    // items must leave no entry of their own beside the resources report.
    colony(world, kTarn);
    empire(kVoss).stored.minerals = 50;
    context->carryOutPackage(
        proposal(kMessageGift, {item(3, lost.id.value), item(2, world.value), item(3, 999), resources(50)}));
    EXPECT_EQ(titles(kKell), std::vector<std::string>{"Resources Received"});
    EXPECT_EQ(empire(kKell).stored.minerals, 50);
    EXPECT_EQ(state.findColony(world)->owner, kTarn);
}

TEST_F(Packages, APackageOfWhichNothingIsLeftSaysNothingWasExchanged) {
    ObjectId const world = planet(kAway);
    colony(world, kTarn);
    context->carryOutPackage(proposal(kMessageTribute, {item(2, world.value), item(3, 999)}));
    // Both sides get the same text, so neither is left waiting for a package that came to nothing.
    for (EmpireId const side : {kVoss, kKell}) {
        ASSERT_EQ(log(side).size(), 1u);
        EXPECT_EQ(log(side)[0].title, "Tribute Cancelled");
        EXPECT_EQ(log(side)[0].text,
                  "Nothing in the package could be handed over any more; nothing was exchanged.");
    }
}

TEST_F(Packages, StarChartsCommChannelsAndClaims) {
    // The duplicate claim checks that giving a system away removes each copy from the giver while
    // the receiver gains one. Voss has no claim to the home system, so the last item must neither
    // take nor repeat the claim Kell already has there.
    empire(kVoss).claimed_systems = {kAway, kAway};
    empire(kKell).claimed_systems = {kHome};
    relation(kKell, kTarn).contact = 0;
    relation(kTarn, kKell).contact = 0;
    // Opening the channel must set this to None as well as set contact in both directions, so the
    // pair starts without a leftover war.
    relation(kKell, kTarn).treaty = static_cast<std::uint8_t>(Treaty::War);
    context->carryOutPackage(proposal(kMessageGift, {item(4, kAway.value), item(6, kTarn.value), item(7, kAway.value),
                                                     item(7, kHome.value)}));
    EXPECT_TRUE(empire(kKell).knowledge.hasExplored(kAway));
    // The two claims move without an entry of their own, which is why four items give two titles.
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Starcharts Received", "Comm Channels Received"}));
    EXPECT_EQ(log(kKell)[0].text, "The Voss Union has sent us its star charts of the Vega system.");
    EXPECT_EQ(log(kKell)[0].location->system, kAway);
    EXPECT_EQ(log(kKell)[1].text,
              "The Voss Union has opened communication channels between us and the Tarn League.");
    ASSERT_EQ(log(kTarn).size(), 1u);
    EXPECT_EQ(log(kTarn)[0].title, "Comm Channels Opened");
    EXPECT_EQ(log(kTarn)[0].text,
              "The Voss Union has opened communication channels between us and the Kell Dominion.");
    EXPECT_EQ(log(kTarn)[0].subject, "GiftGiven");
    // Charts, channels and claims are reported to those who gain from them. The giver gets no
    // confirmation, unlike with resources, technology, planets and vehicles.
    EXPECT_TRUE(log(kVoss).empty());
    EXPECT_EQ(relation(kKell, kTarn).contact, 1);
    EXPECT_EQ(relation(kTarn, kKell).contact, 1);
    EXPECT_EQ(relation(kKell, kTarn).treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_TRUE(empire(kVoss).claimed_systems.empty());
    EXPECT_EQ(empire(kKell).claimed_systems, (std::vector<SystemId>{kHome, kAway}));

    // A channel to an empire already met does nothing, which both sides hear.
    clearLogs();
    // This relies on the contact made in the first half of the test. With nothing left to do, the
    // whole gift counts as empty and is cancelled, and Tarn is not told again.
    context->carryOutPackage(proposal(kMessageGift, {item(6, kTarn.value)}));
    EXPECT_EQ(titles(kKell), std::vector<std::string>{"Gift Cancelled"});
    EXPECT_TRUE(log(kTarn).empty());
}

TEST_F(Packages, ATreatyItemIsEnacted) {
    PackageItem treaty = item(5, 0);
    // A Protectorate has a stronger and a weaker side. The dominant flag ends up on Kell's record
    // of Voss, so the empire that offers the treaty becomes the protected one.
    treaty.treaty = static_cast<std::uint8_t>(Treaty::Protectorate);
    context->carryOutPackage(proposal(kMessageGift, {treaty}));
    EXPECT_EQ(relation(kKell, kVoss).treaty, static_cast<std::uint8_t>(Treaty::Protectorate));
    EXPECT_EQ(relation(kKell, kVoss).dominant, 1);
    ASSERT_FALSE(log(kKell).empty());
    EXPECT_EQ(log(kKell)[0].title, "Treaty Enacted");
}

TEST_F(Packages, ATradeWithAnAnyItemIsCancelledWhole) {
    empire(kVoss).stored.minerals = 500;
    // The -1 leaves the technology unspecified. Voss could easily pay its 100 minerals, but one
    // open item on either side stops the whole trade before anything moves.
    context->carryOutPackage(proposal(kMessageProposeTrade, {resources(100)}, {item(1, -1)}));
    EXPECT_EQ(empire(kVoss).stored.minerals, 500);
    for (EmpireId const side : {kVoss, kKell}) {
        ASSERT_EQ(log(side).size(), 1u);
        EXPECT_EQ(log(side)[0].title, "Trade Cancelled");
        EXPECT_EQ(log(side)[0].text, "The package still holds unspecified (\"Any\") items; counter with real items.");
        EXPECT_EQ(log(side)[0].go_to, kGoToEmpires);
    }
    // The subject points to the other party: Voss's entry names empire 0, which is Kell.
    EXPECT_EQ(log(kVoss)[0].subject, "race:0");
}

TEST_F(Packages, ATradeThatCannotMoveInFullMovesNothingOnEitherSide) {
    ObjectId const world = planet(kAway);
    object(world).name = "Vega II";
    struct Case {
        char const* name;
        std::int64_t kellMinerals;
        EmpireId planetOwner;
        char const* missing;
    };
    // The first case has enough minerals but the wrong planet owner. The second has the planet but
    // is a single mineral short, so the message must name exactly the condition that failed.
    Case const cases[] = {
        {"requested planet gone", 300, kTarn, "the Kell Dominion no longer holds Vega II"},
        {"acceptor short", 299, kKell, "the Kell Dominion holds 299 Minerals of the 300 promised"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        colony(world, c.planetOwner);
        empire(kVoss).stored = Resources{0, 800, 0};
        empire(kKell).stored = Resources{c.kellMinerals, 0, 0};
        // The minerals asked for are split into 200 and 100 around the planet. Checked one at a
        // time, 299 would cover either item, so the amounts must be added up to 300 before the
        // store is tested. Voss can pay its 800 organics in full, which shows that a failure on
        // one side also holds back the other.
        context->carryOutPackage(
            proposal(kMessageProposeTrade, {resources(0, 800)}, {resources(200), item(2, world.value), resources(100)}));
        EXPECT_EQ(empire(kVoss).stored, (Resources{0, 800, 0}));
        EXPECT_EQ(empire(kKell).stored, (Resources{c.kellMinerals, 0, 0}));
        EXPECT_EQ(state.findColony(world)->owner, c.planetOwner);
        for (EmpireId const side : {kVoss, kKell}) {
            ASSERT_EQ(log(side).size(), 1u);
            EXPECT_EQ(log(side)[0].title, "Trade Cancelled");
            EXPECT_EQ(log(side)[0].text,
                      std::string{"The trade can no longer be carried out in full, so nothing was exchanged: "} +
                          c.missing + ".");
        }
    }
}

TEST_F(Packages, ATradeThatCanMoveInFullMovesBothWays) {
    // Both stores hold exactly what is promised. Together with the 299 case this fixes the limit:
    // having just enough is enough.
    empire(kVoss).stored = Resources{0, 800, 0};
    empire(kKell).stored = Resources{300, 0, 0};
    context->carryOutPackage(proposal(kMessageCounterTrade, {resources(0, 800)}, {resources(300)}));
    EXPECT_EQ(empire(kVoss).stored, (Resources{300, 0, 0}));
    EXPECT_EQ(empire(kKell).stored, (Resources{0, 800, 0}));
}

TEST_F(Packages, NothingMovesBetweenEmpiresThatAreNotTwoLivingOnes) {
    empire(kVoss).stored.minerals = 100;
    // A dead receiver is refused here; the direct transfers below try an empire paired with itself
    // and an id that no empire has. These calls end silently, without the cancellation entry that
    // two living empires would get.
    empire(kKell).alive = 0;
    context->carryOutPackage(proposal(kMessageGift, {resources(100)}));
    context->transferPackage(kVoss, kVoss, std::vector<PackageItem>{resources(100)});
    context->transferPackage(kVoss, EmpireId{9}, std::vector<PackageItem>{resources(100)});
    EXPECT_EQ(empire(kVoss).stored.minerals, 100);
    EXPECT_TRUE(log(kVoss).empty());
}

}  // namespace
}  // namespace vastrel::game
