// The Communicate window's packages over a two-empire game of the sample
// data set in contact: the grouped entries that stack resources and "any"
// items, what the editor's tabs offer, and the editor page driven by
// clicks on a Dear ImGui context without a window.
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/classic/windows/empire/package_entries.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Treaty;

// The tests work at two levels over the one game in the fixture's session. Some call the list
// functions directly: addToGroup, removeFromGroup and groupItems shape a vector of PackageEntry,
// ungroupItems turns it back into plain items, and availableItems reads the game state for what a
// tab lists. Others open the window with open(), drive it by tap(), and read the outcome from
// session->turnCommands through sent(). Because state is shared, a change to a relation, an option
// or a colony shows up in the next call or frame without rebuilding anything.
constexpr game::EmpireId kUs{0};
constexpr game::EmpireId kThem{1};

// The amount is in single units, while addToGroup counts resources in thousands: minerals(3000)
// matches an entry made by adding 3.
game::PackageItem minerals(std::int64_t amount) {
    game::PackageItem item;
    item.kind = game::kItemResources;
    item.amount.minerals = amount;
    return item;
}

// Sets the kind alone and leaves every target field at its default, which is what makes the item
// an "any" item. Filling in a target, as a later test does with system = 0, turns it into one
// particular thing.
game::PackageItem anyOf(std::uint8_t kind) {
    game::PackageItem item;
    item.kind = kind;
    return item;
}

game::PackageItem treaty(Treaty which) {
    game::PackageItem item;
    item.kind = game::kItemTreaty;
    item.treaty = static_cast<std::uint8_t>(which);
    return item;
}

class PackageEditorTest : public testing::ShipUiFrames {
protected:
    // Each empire keeps its own record of the other, so contact has to be set in both directions.
    PackageEditorTest() {
        relation(kUs, kThem).contact = 1;
        relation(kThem, kUs).contact = 1;
    }

    // The result of findEmpire is dereferenced at once, so the id must name an empire of the game.
    [[nodiscard]] game::Empire& empire(game::EmpireId id) { return *session->state.findEmpire(id); }
    // What `from` records about `to`, found by using the id's value as an index: relation(kUs,
    // kThem) is entry 1 of empire 0. It returns a reference, so tests assign through it to change
    // the game.
    [[nodiscard]] game::Relation& relation(game::EmpireId from, game::EmpireId to) {
        return empire(from).relations[static_cast<std::size_t>(to.value)];
    }
    void setTreatyBoth(Treaty which) {
        relation(kUs, kThem).treaty = static_cast<std::uint8_t>(which);
        relation(kThem, kUs).treaty = static_cast<std::uint8_t>(which);
    }
    [[nodiscard]] std::vector<std::string> texts(std::vector<PackageEntry> const& entries) const {
        std::vector<std::string> lines;
        for (PackageEntry const& entry : entries) {
            lines.push_back(packageEntryText(*session->rules, session->state, entry));
        }
        return lines;
    }
    // Seen from our side: giving = true lists what we could hand over, false what we could ask of
    // them.
    [[nodiscard]] std::vector<game::PackageItem> available(PackageCategory category, bool giving) const {
        return availableItems(*session->rules, session->state, kUs, kThem, category, giving);
    }

    // Remembers when draw() returns false and stops drawing from then on, so a closed window isn't
    // drawn again by later frames. It reads `window` through `this` at each call, so a body made
    // after another open() draws the new window.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // May be called again within a test: the old window is destroyed and a new one starts from its
    // first page. The two frames draw the window before the first tap has to find an item in it.
    void open() {
        ScreenArgs args;
        args.empire = kThem.value;
        window = makeCommunicateScreen(ScreenId::Communicate, std::move(args));
        isOpen = true;
        frames(2, body());
    }
    // The extra frame draws what the click changed, so that the next lookup or tap finds the new
    // page, list or tab.
    void tap(std::string_view name) {
        click(name, body());
        frame(body());
    }
    // Two taps in this order: the first opens the list of types, and the row named in the second
    // can be found only once that list has been drawn.
    void chooseType(std::uint8_t type) {
        tap("##type");
        tap(game::messageTypeName(type));
    }
    // Picks the SendMessage commands out of the turn's variant list; get_if gives null for the
    // other kinds. These are copies, so they outlive a later clear() of turnCommands.
    [[nodiscard]] std::vector<game::cmd::SendMessage> sent() const {
        std::vector<game::cmd::SendMessage> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* send = std::get_if<game::cmd::SendMessage>(&each)) found.push_back(*send);
        }
        return found;
    }

    std::unique_ptr<Screen> window;
    // False until open(), so a body run before that draws nothing.
    bool isOpen = false;
};

TEST(PackageClicks, TheBoxesAndShiftChooseTheThousandsAClickAdds) {
    struct Case {
        bool times10, times100, shift;
        std::int32_t amount;
    };
    // The amounts are thousands. The boxes don't multiply: with both ticked the ten wins (10, not
    // 1000), and Shift counts only when neither box is ticked, so the hundred box with Shift stays
    // at 100.
    for (Case const& c : {Case{false, false, false, 1}, Case{false, false, true, 10}, Case{true, false, false, 10},
                          Case{false, true, false, 100}, Case{true, true, false, 10}, Case{false, true, true, 100}}) {
        EXPECT_EQ(clickAmount(c.times10, c.times100, c.shift), c.amount) << c.times10 << c.times100 << c.shift;
    }
}

TEST_F(PackageEditorTest, ResourcesStackToTwoHundredAndFiftyThousandAnEntry) {
    std::vector<PackageEntry> entries;
    // Adds 100 three times. The first two make 200; the third would make 300, so the entry stops
    // at 250 and the other 50 start a second entry.
    for (int i = 0; i < 3; ++i) addToGroup(entries, resourcesItem(0), 100);
    EXPECT_EQ(texts(entries), (std::vector<std::string>{"Minerals - 250000", "Minerals - 50000"}));
    EXPECT_EQ(entries[0].item.amount.minerals, 250000);
    removeFromGroup(entries, 0, 1);
    EXPECT_EQ(texts(entries), (std::vector<std::string>{"Minerals - 249000", "Minerals - 50000"}));
    // The new thousand goes to the first entry that has room: 249 becomes 250 and the entry of 50
    // is left alone.
    addToGroup(entries, resourcesItem(0), 1);
    EXPECT_EQ(texts(entries), (std::vector<std::string>{"Minerals - 250000", "Minerals - 50000"}));
    addToGroup(entries, resourcesItem(2), 3);
    EXPECT_EQ(texts(entries).back(), "Radioactives - 3000") << "another resource stacks apart";
    // Entry 1 holds exactly 50 thousand, so nothing is left and it is erased; Radioactives moves
    // from index 2 to 1.
    removeFromGroup(entries, 1, 50);
    EXPECT_EQ(texts(entries), (std::vector<std::string>{"Minerals - 250000", "Radioactives - 3000"}))
        << "taking all of an entry removes it";
    removeFromGroup(entries, 9, 1);
    EXPECT_EQ(entries.size(), 2U) << "an index past the end does nothing";
    EXPECT_EQ(ungroupItems(entries).size(), 2U);
}

TEST_F(PackageEditorTest, AReceivedAmountShowsWholeThousandsInTheListOnly) {
    // The entry counts whole thousands, so 1500 gives 1 and the list reads 1000, while
    // packageItemText works from the item itself and keeps the exact 1,500.
    std::vector<game::PackageItem> const received{minerals(1500)};
    EXPECT_EQ(texts(groupItems(received)), std::vector<std::string>{"Minerals - 1000"});
    EXPECT_EQ(packageItemText(*session->rules, session->state, received[0]), "1,500 Minerals");
    // 999 holds no whole thousand, so there is no entry at all rather than one reading 0.
    EXPECT_TRUE(groupItems(std::vector<game::PackageItem>{minerals(999)}).empty());
    // A single large item is split by the same limit: 600 thousand is 250 + 250 + 100.
    EXPECT_EQ(texts(groupItems(std::vector<game::PackageItem>{minerals(600000)})),
              (std::vector<std::string>{"Minerals - 250000", "Minerals - 250000", "Minerals - 100000"}));
}

TEST_F(PackageEditorTest, AnyItemsCountInOneLineAndGoOneAtATime) {
    // Three equal items collapse into one entry with a count of 3, and ungroupItems has to write
    // all three out again.
    std::vector<game::PackageItem> const asked(3, anyOf(game::kItemPlanet));
    std::vector<PackageEntry> entries = groupItems(asked);
    EXPECT_EQ(texts(entries), std::vector<std::string>{"Any Planet - 3"});
    EXPECT_EQ(ungroupItems(entries), asked);
    removeFromGroup(entries, 0, 1);
    EXPECT_EQ(texts(entries), std::vector<std::string>{"Any Planet - 2"});
    // At a count of one the text drops its number; the next removal takes the entry away.
    removeFromGroup(entries, 0, 1);
    EXPECT_EQ(texts(entries), std::vector<std::string>{"Any Planet"});
    removeFromGroup(entries, 0, 1);
    EXPECT_TRUE(entries.empty());

    addToGroup(entries, anyOf(game::kItemVehicle), 1);
    addToGroup(entries, anyOf(game::kItemPlanet), 1);
    // The second ship joins the first entry although a planet was added in between, so entries
    // keep the order in which their kind first came.
    addToGroup(entries, anyOf(game::kItemVehicle), 1);
    EXPECT_EQ(texts(entries), (std::vector<std::string>{"Any Ship - 2", "Any Planet"}));
}

TEST_F(PackageEditorTest, ASecondTreatyReplacesTheFirstAndOtherItemsComeOnce) {
    std::vector<PackageEntry> entries;
    addToGroup(entries, treaty(Treaty::TradeAlliance), 1);
    // A package holds one treaty at most, and the later one wins.
    addToGroup(entries, treaty(Treaty::Partnership), 1);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].item.treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    game::PackageItem system = anyOf(game::kItemSystem);
    // Index 0 is a real system, not a sign for "any". That is why the two holdsItem checks below
    // differ for items of the same kind.
    system.system = 0;
    addToGroup(entries, system, 1);
    addToGroup(entries, system, 1);
    // One treaty and one system: the second add of the same system changed nothing.
    EXPECT_EQ(entries.size(), 2U);
    EXPECT_TRUE(holdsItem(entries, system));
    EXPECT_FALSE(holdsItem(entries, anyOf(game::kItemSystem)));
}

TEST_F(PackageEditorTest, TheCacheKeepsTheSplitUntilTheListChangesElsewhere) {
    std::vector<PackageEntry> cache;
    addToGroup(cache, resourcesItem(0), 100);
    addToGroup(cache, resourcesItem(0), 100);
    // 100 + 100 - 1 = 199, and another 100 makes 299, which splits at 250.
    removeFromGroup(cache, 0, 1);
    addToGroup(cache, resourcesItem(0), 100);  // 250 and 49
    std::vector<game::PackageItem> const items = ungroupItems(cache);
    // The items still match what the cache holds, so its entries are used as they stand.
    EXPECT_EQ(texts(groupedPackage(cache, items)), (std::vector<std::string>{"Minerals - 250000", "Minerals - 49000"}));
    std::vector<game::PackageItem> const reset{minerals(3000)};
    // This list didn't come from the cache, so the old 299 thousand must not show; the entries are
    // made anew from the list.
    EXPECT_EQ(texts(groupedPackage(cache, reset)), std::vector<std::string>{"Minerals - 3000"});
}

TEST_F(PackageEditorTest, TheTabsOfferTheOwnersItems) {
    // Resources have no list of available items, even when giving; entries for them start from
    // resourcesItem instead.
    EXPECT_TRUE(available(PackageCategory::Resources, true).empty());
    // A package needs two different empires that exist: dealing with ourselves, or with id 9 in a
    // game of two, offers nothing.
    EXPECT_TRUE(availableItems(*session->rules, session->state, kUs, kUs, PackageCategory::Systems, true).empty());
    EXPECT_TRUE(availableItems(*session->rules, session->state, kUs, game::EmpireId{9}, PackageCategory::Systems,
                               true)
                    .empty());

    std::vector<game::PackageItem> const asked = available(PackageCategory::Planets, false);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(game::isAnyItem(asked.front())) << "asking starts with the any item";
    for (PackageCategory const category :
         {PackageCategory::Planets, PackageCategory::Technology, PackageCategory::Ships, PackageCategory::Units,
          PackageCategory::StarCharts, PackageCategory::CommChannels}) {
        std::vector<game::PackageItem> const items = available(category, true);
        EXPECT_TRUE(std::none_of(items.begin(), items.end(), game::isAnyItem)) << "never when giving";
    }

    std::vector<game::PackageItem> const systems = available(PackageCategory::Systems, true);
    std::vector<game::PackageItem> const charts = available(PackageCategory::StarCharts, false);
    ASSERT_FALSE(systems.empty());
    // The one more is the "any" item at the front when asking, hence charts[i + 1] beside
    // systems[i] below.
    ASSERT_EQ(charts.size(), systems.size() + 1);
    for (std::size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(charts[i + 1].system, systems[i].system);

    std::vector<game::PackageItem> const ours = available(PackageCategory::Planets, true);
    ASSERT_FALSE(ours.empty());
    for (game::PackageItem const& planet : ours) {
        // The item's planet number is also the index of its colony in the state.
        EXPECT_EQ(session->state.colonies[static_cast<std::size_t>(planet.planet)]->owner, kUs);
    }

    setTreatyBoth(Treaty::TradeAlliance);
    // The treaty already in force is left out of the list, so it can't be proposed again.
    std::vector<game::PackageItem> const treaties = available(PackageCategory::Treaty, false);
    EXPECT_EQ(treaties.size(), packageTreaties(Treaty::TradeAlliance).size());
    EXPECT_TRUE(std::none_of(treaties.begin(), treaties.end(), [](game::PackageItem const& item) {
        return item.treaty == static_cast<std::uint8_t>(Treaty::TradeAlliance);
    }));
}

TEST_F(PackageEditorTest, TechnologyGoesWithTheGameOption) {
    EXPECT_FALSE(available(PackageCategory::Technology, true).empty());
    // The option is read on each call, so the same list is empty straight after the change.
    session->state.options.allow_tech_trades = false;
    EXPECT_TRUE(available(PackageCategory::Technology, true).empty());
    EXPECT_FALSE(categoryAllowed(session->state.options, PackageCategory::Technology));
    EXPECT_TRUE(categoryAllowed(session->state.options, PackageCategory::Ships));
}

TEST_F(PackageEditorTest, GivingOnTheUnitsTabListsOnlyCarriersWithUnits) {
    std::vector<game::PackageItem> const ships = available(PackageCategory::Ships, true);
    ASSERT_GE(ships.size(), 2U) << "the sample game gives us ships";
    EXPECT_TRUE(available(PackageCategory::Units, true).empty());
    // findVehicle points into the live state, so the units loaded here are seen by the next call.
    // When giving there is no "any" item in the list, so ships[1] is a real ship.
    game::Vehicle* const carrier = session->state.findVehicle(game::VehicleId{ships[1].vehicle});
    carrier->cargo.units.push_back(game::UnitStack{0, 3});
    std::vector<game::PackageItem> const units = available(PackageCategory::Units, true);
    ASSERT_EQ(units.size(), 1U);
    // A row on this tab stands for the carrier, not for the stack inside it.
    EXPECT_EQ(units[0].vehicle, ships[1].vehicle);
    std::string const row =
        availableItemText(*session->rules, session->state, kUs, PackageCategory::Units, true, units[0]);
    EXPECT_NE(row.find(", 3 units)"), std::string::npos) << row;
    EXPECT_EQ(available(PackageCategory::Units, false), available(PackageCategory::Ships, false))
        << "asking lists the same as the Ships tab";
}

TEST_F(PackageEditorTest, BothBoxesTickedAddTenThousandAClick) {
    open();
    chooseType(game::kMessageGift);
    // The boxes are labelled in single units: x10000 is the ten and x100000 the hundred of
    // clickAmount, and with both ticked ten thousand is added.
    tap("x10000");
    tap("x100000");
    tap("Minerals");
    EXPECT_NE(item("Minerals - 10000"), nullptr);
}

TEST_F(PackageEditorTest, AGiftEditsWhatWeGiveAndADemandWhatWeAskFor) {
    struct Case {
        std::uint8_t type;
        bool giveOff, askOff;
    };
    for (Case const& c : {Case{game::kMessageGift, false, true}, Case{game::kMessageDemandGift, true, false},
                          Case{game::kMessageProposeTrade, false, false}}) {
        // Each round must start like a fresh turn: sent() collects every message command in the
        // list, so one left from the round before would make the count 2.
        session->turnCommands.clear();
        relation(kUs, kThem).message_sent_this_turn = 0;
        open();
        chooseType(c.type);
        ASSERT_NE(item("Done"), nullptr) << "the type opens the editor: " << int{c.type};
        EXPECT_EQ(disabled("package:give"), c.giveOff) << int{c.type};
        EXPECT_EQ(disabled("package:ask"), c.askOff) << int{c.type};
        if (!c.giveOff && !c.askOff) continue;  // a trade goes out in the test below
        // With no box ticked one click adds one thousand, the minerals(1000) expected below.
        tap("Minerals");
        tap("Done");
        tap("Send Message");
        std::vector<game::cmd::SendMessage> const given = sent();
        ASSERT_EQ(given.size(), 1U) << int{c.type};
        // What we give travels in the message's offer and what we ask for in its request; the side
        // that is switched off must stay empty.
        bool const giving = !c.giveOff;
        EXPECT_EQ(giving ? given[0].message.offer : given[0].message.request,
                  std::vector<game::PackageItem>{minerals(1000)})
            << int{c.type};
        EXPECT_TRUE((giving ? given[0].message.request : given[0].message.offer).empty()) << int{c.type};
    }
}

TEST_F(PackageEditorTest, ATabTheGameDoesNotAllowFallsBackToResources) {
    open();
    chooseType(game::kMessageGift);
    tap("Technology");
    EXPECT_EQ(item("Minerals"), nullptr) << "on the Technology tab";
    // Changed while the tab is showing: the open window has to notice it on its next frames,
    // without being opened again.
    session->state.options.allow_tech_trades = false;
    frames(2, body());
    EXPECT_TRUE(disabled("Technology"));
    EXPECT_NE(item("Minerals"), nullptr);
}

TEST_F(PackageEditorTest, ATradeOfAHundredThousandMineralsForAPlanetIsSent) {
    // A colony of theirs in our home system, where we see it.
    game::GameState& state = session->state;
    game::System const& home = *state.findSystem(empire(kUs).home_system);
    for (game::ObjectId const id : home.objects) {
        game::Object const* const object = state.findObject(id);
        auto const slot = static_cast<std::size_t>(id.value);
        // Skips stars and the like, and planets that already have a colony. Colonies are indexed
        // by the planet's object id, so the size is compared first; an id past the end means no
        // colony yet.
        if (object->kind != game::kObjectPlanet || (slot < state.colonies.size() && state.colonies[slot])) continue;
        if (slot >= state.colonies.size()) state.colonies.resize(slot + 1);
        game::Colony colony;
        colony.planet = id;
        colony.owner = kThem;
        state.colonies[slot] = colony;
        // One colony is enough; without this every free planet of the home system would become
        // theirs.
        break;
    }
    open();
    chooseType(game::kMessageProposeTrade);
    tap("x100000");
    tap("Minerals");
    EXPECT_NE(item("Minerals - 100000"), nullptr);
    tap("package:ask");
    tap("Planets");
    std::vector<game::PackageItem> const theirs = available(PackageCategory::Planets, false);
    // Entry 0 is the "any" planet, so two entries are needed for theirs[1] to be a particular one.
    ASSERT_GE(theirs.size(), 2U) << "their planets in sight";
    // tap() finds a row by its text, so the text is built here by availableItemText with the
    // arguments that fit the page: the Planets tab, asking.
    std::string const planet =
        availableItemText(*session->rules, session->state, kUs, PackageCategory::Planets, false, theirs[1]);
    tap(planet);
    tap("Done");
    EXPECT_NE(item("Minerals - 100000"), nullptr) << "the writing page lists the package";
    tap("Send Message");
    std::vector<game::cmd::SendMessage> const given = sent();
    ASSERT_EQ(given.size(), 1U);
    ASSERT_EQ(given[0].message.offer.size(), 1U);
    EXPECT_EQ(given[0].message.offer[0].amount.minerals, 100000);
    ASSERT_EQ(given[0].message.request.size(), 1U);
    EXPECT_EQ(given[0].message.request[0].planet, theirs[1].planet);
}

}  // namespace
}  // namespace vastrel::client::classic
