// The two facility scrapping popups over a small simultaneous game of the
// sample data set, on a Dear ImGui context without a window: what they
// offer, the order and flags of the Scrap commands they give, their
// summaries, and each refund shown being what the empire then gains.

#include "client/classic/windows/colony/scrap_facilities_dialogs.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "datafile/names.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Loads the sample data set anew on each call and runs `change` on the loaded rule set before it
// is wrapped, since the Rules handed back are const and can't be edited later. A failed load
// throws, which stops the calling test before the missing rule set is dereferenced.
std::shared_ptr<game::Rules const> changedRules(std::function<void(ruleset::Ruleset&)> const& change) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    change(*loaded.ruleset);
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
}

// Drives both popups against one home colony and one shared status line. GoogleTest builds a new
// fixture for each TEST_F, so commands, checks and colony edits made by one test don't reach the
// next.
class ScrapDialogs : public testing::ShipUiFrames {
protected:
    ScrapDialogs() { home = testing::firstColonyOf(session->state, session->empire); }

    // The same game under other rules.
    void useRules(std::shared_ptr<game::Rules const> rules) {
        // The new session is built completely before the assignment destroys the old one, so
        // reading `session->state` and `session->empire` as arguments here is still valid.
        session = std::make_unique<ClassicSession>(std::move(rules), session->state, session->empire,
                                                   SessionMode::Local);
        // `ui` holds a plain pointer to the session just destroyed; without this line the next
        // frame would draw through a dangling pointer.
        ui.session = session.get();
    }
    // A facility's type number is its position in the rules' list, so the result only holds for
    // the rules now in the session and has to be asked for again after useRules. An unknown name
    // throws instead of giving a number that fits some other facility.
    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        auto const& facilities = session->rules->facilities;
        for (std::size_t i = 0; i < facilities.size(); ++i) {
            if (facilities[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no facility " + std::string(name));
    }
    // Looks the colony up on each call, so it follows a replaced session or state. It dereferences
    // the result, so `home` must still have a colony.
    [[nodiscard]] game::Colony& colony() { return *session->state.findColony(home); }
    [[nodiscard]] std::string homeName() { return session->state.findObject(home)->name; }
    // Replaces the whole list, so the order of `names` fixes the slots: {"Starport", "Supply
    // Depot"} puts the depot in slot 1.
    void setFacilities(std::vector<std::string_view> const& names) {
        colony().facilities.clear();
        for (std::string_view const name : names) colony().facilities.push_back(facility(name));
    }
    // Has to be asked before the scrapping, because the slot is looked up in the colony as it
    // stands and the later slots move down once a facility is gone.
    [[nodiscard]] game::Resources refundOf(std::size_t slot) {
        return facilityScrapRefund(*session->rules, session->state, colony(), slot, false);
    }
    // Returns a copy, so a value taken before a click stays unchanged and can be subtracted from
    // the one read after it.
    [[nodiscard]] game::Resources stored() { return session->state.findEmpire(session->empire)->stored; }
    // The Scrap commands taken since `from`.
    [[nodiscard]] std::vector<game::cmd::Scrap> scrapsSince(std::size_t from) const {
        // `from` is the length of the command list noted before a click. Commands of other kinds
        // are skipped and the order given is kept, which the slot order checks rely on.
        std::vector<game::cmd::Scrap> scraps;
        for (std::size_t i = from; i < session->turnCommands.size(); ++i) {
            if (auto const* scrap = std::get_if<game::cmd::Scrap>(&session->turnCommands[i])) scraps.push_back(*scrap);
        }
        return scraps;
    }
    // The closure captures only `this`, so a Body made once draws whatever session, colony and
    // checks the fixture holds at each frame.
    Body facilitiesBody() {
        return [this] { facilities.draw(ui, status); };
    }
    Body typesBody() {
        return [this] { types.draw(ui, status); };
    }
    // Dear ImGui hides what follows "##" but counts it in the widget's identity, which keeps rows
    // with equal names apart. The number is the slot in the facilities popup ("Mineral Silo##2")
    // and the facility's type number in the types popup.
    [[nodiscard]] static std::string label(std::string_view name, std::int64_t id) {
        return std::string(name) + "##" + std::to_string(id);
    }

    game::ObjectId home;
    StatusText status;
    ScrapFacilitiesDialog facilities;
    ScrapTypesDialog types;
};

TEST_F(ScrapDialogs, AColonyWithoutFacilitiesOffersNothingToScrap) {
    colony().facilities.clear();
    facilities.open(home);
    frames(2, facilitiesBody());
    EXPECT_NE(item("This colony has no facilities."), nullptr);
    EXPECT_NE(item("Selected: 0   Refund: 0 / 0 / 0"), nullptr);
    EXPECT_TRUE(disabled("Select All"));
    EXPECT_TRUE(disabled("Clear"));
    EXPECT_TRUE(disabled("Scrap"));
    EXPECT_FALSE(disabled("Cancel"));
}

TEST_F(ScrapDialogs, CheckedSlotsAreScrappedFromTheLastDownAndSummed) {
    setFacilities({"Starport", "Supply Depot", "Mineral Silo", "Sensor Tower", "Repair Dock", "Listening Post"});
    Body const body = facilitiesBody();
    facilities.open(home);
    frames(2, body);
    click(label("Mineral Silo", 2), body);
    click(label("Listening Post", 5), body);
    // One flag per slot, not a list of the slots chosen: checking 2 and 5 of six sets the third
    // and sixth flags.
    EXPECT_EQ(facilities.checked, (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 1}));
    EXPECT_FALSE(disabled("Scrap"));

    // Both refunds are taken while all six facilities stand; after the click the colony has four,
    // and slot 5 no longer exists.
    game::Resources sum = refundOf(2);
    game::Resources const last = refundOf(5);
    sum = game::Resources{sum.minerals + last.minerals, sum.organics + last.organics,
                          sum.radioactives + last.radioactives};
    EXPECT_NE(item("Selected: 2   Refund: " + resourceTriple(sum)), nullptr);

    std::size_t const before = session->turnCommands.size();
    game::Resources const storedBefore = stored();
    click("Scrap", body);
    std::vector<game::cmd::Scrap> const scraps = scrapsSince(before);
    ASSERT_EQ(scraps.size(), 2U);
    // The clicks went 2 then 5, but the commands go from the highest slot down. Removing slot 2
    // first would move the Listening Post from 5 to 4, and the second command would point past the
    // end of the list.
    EXPECT_EQ(scraps[0].facility_slot, 5);
    EXPECT_EQ(scraps[1].facility_slot, 2);
    for (game::cmd::Scrap const& scrap : scraps) {
        EXPECT_TRUE(scrap.vehicle.isNone());
        EXPECT_EQ(scrap.facility_planet, home);
        EXPECT_FALSE(scrap.type_wide);
    }
    EXPECT_EQ(colony().facilities.size(), 4U);
    EXPECT_EQ(status.text, "Scrapped 2 facilities on " + homeName());
    EXPECT_FALSE(status.error);
    // The refund is already in the empire's store after the click, with no turn ended, and equals
    // the sum shown before it.
    EXPECT_EQ(game::saturatingSubtract(stored(), storedBefore), sum);
    // `item` tells what was drawn, so another frame is needed before the popup's absence can be
    // seen.
    frames(1, body);
    EXPECT_EQ(item("Scrap"), nullptr);  // closed
}

TEST_F(ScrapDialogs, OneFacilityScrappedSaysSoInTheSingular) {
    setFacilities({"Starport", "Supply Depot"});
    Body const body = facilitiesBody();
    facilities.open(home);
    frames(2, body);
    click(label("Supply Depot", 1), body);
    click("Scrap", body);
    EXPECT_EQ(status.text, "Scrapped 1 facility on " + homeName());
    EXPECT_EQ(colony().facilities, (std::vector<std::int32_t>{facility("Starport")}));

    // The popup is opened while the colony has one facility, and the list grows to three before
    // the first frame. Three flags after Select All show that their number follows the colony as
    // drawn, not as it was at opening.
    facilities.open(home);
    setFacilities({"Starport", "Supply Depot", "Mineral Silo"});
    frames(2, body);
    click("Select All", body);
    frames(1, body);
    EXPECT_EQ(facilities.checked, (std::vector<std::uint8_t>{1, 1, 1}));
    game::Resources all;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        game::Resources const one = refundOf(slot);
        all = game::Resources{all.minerals + one.minerals, all.organics + one.organics,
                              all.radioactives + one.radioactives};
    }
    EXPECT_NE(item("Selected: 3   Refund: " + resourceTriple(all)), nullptr);
    click("Scrap", body);
    EXPECT_EQ(status.text, "Scrapped 3 facilities on " + homeName());
    EXPECT_TRUE(colony().facilities.empty());
}

TEST_F(ScrapDialogs, AColonyLostWhileOpenClosesThePopupSilently) {
    setFacilities({"Starport"});
    Body const body = facilitiesBody();
    facilities.open(home);
    frames(2, body);
    ASSERT_NE(item("Select All"), nullptr);
    // Only the owner changes; the colony and its facilities stay in the state, so finding the
    // colony is not enough for the popup to remain open.
    colony().owner = game::EmpireId{session->empire.value + 1};
    frames(2, body);
    EXPECT_EQ(item("Select All"), nullptr);
    colony().owner = session->empire;
    frames(2, body);
    EXPECT_EQ(item("Select All"), nullptr);  // it stays closed
    EXPECT_TRUE(status.text.empty());
}

// Mineral Silo reclaims `reclamation` percent where it stands (none for 0);
// the setting is left out for a negative `setting`.
std::shared_ptr<game::Rules const> refundRules(std::int64_t setting, std::int64_t reclamation) {
    return changedRules([=](ruleset::Ruleset& set) {
        // The erase is given the key made by nameKey, while the set below takes the setting's
        // plain name.
        std::string const key = datafile::nameKey("Scrap Facility Percent Returned");
        if (setting < 0) {
            set.settings.erase(key);
        } else {
            set.settings.set("Scrap Facility Percent Returned", std::to_string(setting));
        }
        for (auto& record : set.facilities) {
            // A reclamation of 0 adds no ability at all, rather than one with the amount 0.
            if (record.name == "Mineral Silo" && reclamation > 0) {
                record.abilities.push_back(game::Ability{"Resource Reclamation", {}, std::to_string(reclamation), "0"});
            }
        }
    });
}

TEST_F(ScrapDialogs, EachRefundShownIsWhatTheEmpireGains) {
    struct Case {
        char const* name;
        std::int64_t setting;
        std::int64_t reclamation;
        std::int64_t single;
        std::int64_t typeWide;
    };
    // With 30 set and 50 reclaimed, one facility returns 50 percent, not 80: the higher figure
    // counts and the two aren't added. Scrapping by type stays at 30. The last case expects 30
    // with the setting missing as well.
    Case const cases[] = {
        {"reclamation above the setting", 30, 50, 50, 30},
        {"the setting alone", 30, 0, 30, 30},
        {"no setting", -1, 0, 30, 30},
    };
    game::GameState const start = session->state;
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from the same saved state, since the one before it changed the stores
        // and facilities. The order matters: useRules passes this state to the new session, and
        // setFacilities then needs the new rules to find its type numbers.
        session->state = start;
        useRules(refundRules(each.setting, each.reclamation));
        setFacilities({"Mineral Silo", "Starport"});
        game::Facility const& starport = *session->rules->facility(static_cast<std::uint32_t>(facility("Starport")));
        // Each resource is rounded by itself; a cost of 1000 at 50 percent gives 500.
        auto const refundAt = [&](std::int64_t percent) {
            return game::Resources{game::percentOfRounded(starport.costMinerals, percent),
                                   game::percentOfRounded(starport.costOrganics, percent),
                                   game::percentOfRounded(starport.costRadioactives, percent)};
        };

        // One facility, with the reclamation.
        Body const single = facilitiesBody();
        facilities.open(home);
        frames(2, single);
        EXPECT_NE(item("Pick the facilities to scrap. Each returns " + std::to_string(each.single) +
                       "% of its cost at once."),
                  nullptr);
        // Only the Starport is scrapped. The silo has to stay standing, as its ability is what
        // raises the percentage.
        click(label("Starport", 1), single);
        std::string const shown = "Selected: 1   Refund: " + resourceTriple(refundAt(each.single));
        EXPECT_NE(item(shown), nullptr) << shown;
        game::Resources const before = stored();
        click("Scrap", single);
        EXPECT_EQ(resourceTriple(game::saturatingSubtract(stored(), before)), resourceTriple(refundAt(each.single)));

        // The whole type, at the setting alone.
        setFacilities({"Mineral Silo", "Starport"});
        // The empty list takes in all the empire's colonies, so the total below matches one
        // Starport's refund only while no other colony has one.
        std::vector<game::Colony const*> const taken = scrapColonies(session->state, session->empire, {});
        std::vector<ScrapTypeTotal> const totals = scrapTypeTotals(*session->rules, session->state, taken);
        auto const found = std::find_if(totals.begin(), totals.end(), [&](ScrapTypeTotal const& total) {
            return total.facility == static_cast<std::uint32_t>(facility("Starport"));
        });
        // Stops the test before an end iterator is dereferenced.
        ASSERT_NE(found, totals.end());
        EXPECT_EQ(found->refund, refundAt(each.typeWide));
        Body const typed = typesBody();
        types.open({home});
        frames(2, typed);
        click(label("Starport", facility("Starport")), typed);
        game::Resources const beforeType = stored();
        click("Scrap Checked Types", typed);
        EXPECT_EQ(game::saturatingSubtract(stored(), beforeType), refundAt(each.typeWide));
        EXPECT_EQ(status.text, "Scrapped 1 facility of 1 type");
    }
}

TEST_F(ScrapDialogs, TypesAreCountedPerColonyAndAVanishedCheckIsDropped) {
    setFacilities({"Starport", "Sensor Tower", "Sensor Tower", "Supply Depot"});
    Body const body = typesBody();
    types.open({});
    frames(2, body);
    std::size_t const colonies = scrapColonies(session->state, session->empire, {}).size();
    EXPECT_NE(item("Every facility of each checked type on all " + std::to_string(colonies) +
                   " colonies is scrapped."),
              nullptr);
    EXPECT_TRUE(disabled("Scrap Checked Types"));
    click(label("Starport", facility("Starport")), body);
    // Unlike the flags of the facilities popup, this list holds the type numbers themselves, so a
    // check doesn't depend on any slot.
    EXPECT_EQ(types.checkedTypes, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(facility("Starport"))}));
    EXPECT_FALSE(disabled("Scrap Checked Types"));

    // Scrapped elsewhere meanwhile.
    std::erase(colony().facilities, facility("Starport"));
    // Drawing is what drops a check whose type has vanished. The button is looked at only after
    // one more frame, drawn with the list already empty.
    frames(1, body);
    EXPECT_TRUE(types.checkedTypes.empty());
    frames(1, body);
    EXPECT_TRUE(disabled("Scrap Checked Types"));

    types.open({home});
    frames(2, body);
    EXPECT_NE(item("Every facility of each checked type on the 1 chosen colonies is scrapped."), nullptr);
    EXPECT_NE(item("2 on 1 colony"), nullptr);
    EXPECT_NE(item("1 on 1 colony"), nullptr);
    click(label("Sensor Tower", facility("Sensor Tower")), body);
    click(label("Supply Depot", facility("Supply Depot")), body);
    std::size_t const before = session->turnCommands.size();
    click("Scrap Checked Types", body);
    std::vector<game::cmd::Scrap> const scraps = scrapsSince(before);
    ASSERT_EQ(scraps.size(), 3U);
    // With the Starport gone the towers stand in slots 0 and 1 and the depot in 2. Scrapping 1 and
    // then 0 moves the depot from 2 to 1 to 0, so its command must name slot 0: the slots of a
    // later type are found after the earlier type is gone.
    EXPECT_EQ(scraps[0].facility_slot, 1);  // the towers, the last first
    EXPECT_EQ(scraps[1].facility_slot, 0);
    EXPECT_EQ(scraps[2].facility_slot, 0);  // then the depot, where they left it
    for (game::cmd::Scrap const& scrap : scraps) EXPECT_TRUE(scrap.type_wide);
    EXPECT_EQ(status.text, "Scrapped 3 facilities of 2 types");
    EXPECT_TRUE(colony().facilities.empty());
}

TEST(ScrapTexts, PluralEndingsFollowTheCounts) {
    EXPECT_EQ(scrappedFacilitiesText(1, "Aster"), "Scrapped 1 facility on Aster");
    EXPECT_EQ(scrappedFacilitiesText(3, "Aster"), "Scrapped 3 facilities on Aster");
    EXPECT_EQ(scrappedTypesText(1, 1), "Scrapped 1 facility of 1 type");
    EXPECT_EQ(scrappedTypesText(4, 2), "Scrapped 4 facilities of 2 types");
    // The order is minerals, organics, radioactives, and a zero amount is written out rather than
    // left off.
    EXPECT_EQ(resourceTriple(game::Resources{12, 0, 3}), "12 / 0 / 3");
}

}  // namespace
}  // namespace vastrel::client::classic
