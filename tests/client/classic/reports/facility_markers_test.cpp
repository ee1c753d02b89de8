// The facility markers of a colony on the sample data set's facilities, the
// packing of marker texts into the lines of a sector's box, and the allied
// test under them.
#include "client/classic/main_window_state.h"

#include "client/classic/reports/facility_markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Checks which marker letters a colony shows for its facilities, how marker widths are packed into
// lines, and when two empires count as being on one side. The marker tests start from one colony
// built by facility index and vary its cloak, its facility list or the group mask. The packing
// test needs no game state and runs outside the fixture.
class FacilityMarkers : public MainWindowState {
protected:
    // Facilities are stored by index, so a name is turned into its position in the rules. A name
    // the data set lacks throws and fails the test, where a fallback index would quietly stand for
    // another facility.
    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
            if (rules.facilities[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no facility " + std::string(name));
    }

    // The order here is yard, port, depot, while the markers come out as R, S, Y, so the tests
    // also show that the output does not follow the order of the list.
    game::Colony yardPortAndDepot() {
        game::Colony colony;
        colony.facilities = {facility("Orbital Yard Platform"), facility("Starport"), facility("Supply Depot")};
        return colony;
    }
};

TEST_F(FacilityMarkers, ACloakedColonyHidesItsYardButNotItsSupplyAndPort) {
    game::Colony colony = yardPortAndDepot();
    EXPECT_EQ(facilityMarkers(rules, colony, 1), (std::vector<std::string>{"R", "S", "Y"}));
    colony.cloaked = 1;
    EXPECT_EQ(facilityMarkerText(rules, colony, 1), "R S");
}

TEST_F(FacilityMarkers, OnlyTheChosenGroupsCountAndUnknownFacilitiesArePassedOver) {
    game::Colony colony = yardPortAndDepot();
    // One index past the end of the facility table and one below zero: both must be skipped,
    // without a marker and without reading outside the table.
    colony.facilities.push_back(static_cast<std::int32_t>(rules.facilities.size()) + 5);
    colony.facilities.push_back(-1);
    // The last argument is a bit mask with one bit for each group. All three facilities belong to
    // the first group, so 0xFFFE, which lacks only bit 0, gives an empty text.
    EXPECT_EQ(facilityMarkerText(rules, colony, 0), "");
    EXPECT_EQ(facilityMarkerText(rules, colony, 0xFFFE), "");
    EXPECT_EQ(facilityMarkerText(rules, colony, 0xFFFF), "R S Y");
}

TEST_F(FacilityMarkers, TheTableHasTwelveGroupsOfDistinctCodes) {
    std::vector<std::string_view> codes;
    for (std::vector<FacilityMarker> const& group : facilityMarkerGroups()) {
        EXPECT_FALSE(group.empty());
        for (FacilityMarker const& marker : group) {
            // The count runs over the codes of the earlier groups too, so a code may not repeat
            // anywhere in the table.
            EXPECT_EQ(std::count(codes.begin(), codes.end(), marker.text), 0) << marker.text;
            codes.push_back(marker.text);
        }
    }
    EXPECT_EQ(codes.size(), 25u);
}

TEST(PackMarkers, TextsFillEachLineFromTheRightAndWrapWhenTheyDoNotFit) {
    struct Case {
        std::vector<std::int32_t> widths;
        std::vector<MarkerPlace> places;
    };
    std::vector<Case> const cases{
        {{6, 6, 6}, {{30, 0}, {24, 0}, {18, 0}}},
        {{12, 12, 12, 6}, {{24, 0}, {12, 0}, {24, 1}, {18, 1}}},
        {{20, 16}, {{16, 0}, {20, 1}}},
        {{40, 6}, {{-4, 0}, {30, 1}}},
        {{}, {}},
    };
    for (Case const& test : cases) EXPECT_EQ(packMarkers(test.widths, 36), test.places);
}

// An empire passes against itself without any treaty, while the two different empires of this
// fixture's state do not.
TEST_F(FacilityMarkers, AnEmpireIsAlwaysOnItsOwnSide) {
    EXPECT_TRUE(sameOrAllied(state, kViewer, kViewer));
    EXPECT_FALSE(sameOrAllied(state, kViewer, kOther));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
