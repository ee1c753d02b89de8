// The 39 order kinds: their names, the learning vocabulary's short names
// and slugs, and their key actions among the client's.

#include "client/classic/main_window/order_kinds.h"

#include "client/input/key_actions.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(OrderKinds, RowsNameTheirTextsAndKeys) {
    struct Case {
        OrderId order;
        std::string_view name;
        std::string_view shortName;
        std::string_view slug;
        std::string_view settingsKey;
    };
    std::vector<Case> const cases{
        {OrderId::MoveTo, "Move To", "Move", "move-to", "move_to"},
        {OrderId::MoveToWaypoint, "Move To Waypoint", "Wpt", "move-to-waypoint", "move_to_waypoint"},
        {OrderId::LaunchRecover, "Launch \\ Recover Units", "Units", "launch-recover", "launch_recover"},
        {OrderId::Stellar, "Stellar Manipulation", "Stellar", "stellar-manipulation", "stellar"},
        {OrderId::Rename, "Change Name", "Name", "rename", "rename"},
        {OrderId::Scrap, "Scrap \\ Analyze \\ Mothball", "Scrap", "scrap", "scrap"},
        {OrderId::ScrapFacilities, "Scrap Facilities", "ScrapFacilities", "scrap-facilities", "scrap_facilities"},
        {OrderId::Minister, "Toggle Minister Control", "Minister", "minister", "minister"},
        {OrderId::ReplayShip, "Play Movement Log For All Ships", "ReplayShip", "replay-ship", "replay_ship"},
        {OrderId::ReplayRewind, "Rewind Movement Log", "ReplayRewind", "replay-rewind", "replay_rewind"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(orderName(c.order), c.name);
        EXPECT_EQ(orderShortName(c.order), c.shortName) << c.name;
        EXPECT_EQ(orderSlug(c.order), c.slug) << c.name;
        // The word packs two things: the high byte says that a key action exists, and the low byte
        // is its index in keyActions().
        std::uint16_t const word = orderKeyAction(c.order);
        // This has to be an assertion that stops the test, because the next line uses the low byte
        // as an index, which means nothing without the flag.
        ASSERT_EQ(word & 0xFF00, kHasKeyAction) << c.name;
        EXPECT_EQ(keyActions()[word & 0xFF].settingsKey, c.settingsKey) << c.name;
    }
}

TEST(OrderKinds, EveryKindHasItsOwnNameSlugAndOrderKey) {
    std::set<std::string_view> names;
    std::set<std::uint16_t> words;
    for (std::size_t i = 0; i < kOrderCount; ++i) {
        auto const order = static_cast<OrderId>(i);
        EXPECT_TRUE(names.insert(orderName(order)).second) << i;
        // The slug must equal what the learning vocabulary derives from the short name, so
        // changing a short name on one side alone fails here.
        EXPECT_EQ(orderSlug(order), learn::orderButtonSlug(orderShortName(order))) << i;
        std::uint16_t const word = orderKeyAction(order);
        EXPECT_TRUE(words.insert(word).second) << i;
        std::size_t const action = word & 0xFF;
        // The bounds 19 to 59 leave 41 places for 39 kinds, so passing them does not mean that
        // every action in the range belongs to a kind.
        EXPECT_GE(action, 19U) << i;
        EXPECT_LE(action, 59U) << i;
        // Indexes 56 to 59 fall in the movement log's group and 19 to 55 in the orders' group, so
        // moving rows in the key action table shifts this boundary.
        EXPECT_EQ(keyActions()[action].group, action >= 56 ? "Movement log" : "Orders") << i;
    }
    // The strip's last button is the mods' orders, which is no kind here.
    EXPECT_EQ(learn::orderButtons().size(), kOrderCount + 1);
    EXPECT_EQ(learn::orderButtons().back().slug, "mod-orders");
}

TEST(OrderKinds, ValuesBeyondTheKindsGiveNothing) {
    // 39 is the first value after the last kind, so it catches a bound that is off by one.
    for (int const value : {39, 40, 255}) {
        auto const order = static_cast<OrderId>(value);
        EXPECT_TRUE(orderName(order).empty());
        EXPECT_TRUE(orderShortName(order).empty());
        EXPECT_TRUE(orderSlug(order).empty());
        // Zero cannot be mistaken for a kind's word, since the low byte of those is at least 19.
        EXPECT_EQ(orderKeyAction(order), 0);
        EXPECT_FALSE(orderAction(order));
    }
}

}  // namespace
}  // namespace vastrel::client::classic
