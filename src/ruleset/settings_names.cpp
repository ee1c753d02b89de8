/*
 * Keeps the setting names in a table fixed at compile time and hands it out as a read-only view.
 * The table holds names alone, so a line added here gives no setting a value. A new name must go
 * to its place in byte order, where a blank comes before letters and capitals before small
 * letters: "Number Of Population Modifiers" precedes "Number of Quick Start Styles" because 'O' is
 * less than 'o'. The array takes its length from the rows, and each row is spelled out as a
 * string_view because the element type is deduced from them too.
 */
#include "ruleset/settings_names.h"

#include <array>

namespace vastrel::ruleset {

namespace {

// In byte order; a test holds the list to the names the sources read.
constexpr std::array kNames = {
    std::string_view("AI Computer Mega Evil Empire Score Percent"),
    std::string_view("AI Human Mega Evil Empire Score Percent"),
    std::string_view("AI Mega Evil Empire Threshold Score Thousands"),
    std::string_view("AI Uses Mega Evil Empire"),
    std::string_view("Allow CD Music"),
    std::string_view("Allow Export of Weapon And Component Data"),
    std::string_view("Automatic Colonization Population"),
    std::string_view("Bases Can Join Fleets"),
    std::string_view("Construction Queue Emergency Build Rate Percent"),
    std::string_view("Construction Queue Slow Build Rate Percent"),
    std::string_view("Damage Points To Kill One Population"),
    std::string_view("Default Number Of Ships Per Player"),
    std::string_view("Default Number Of Units Per Player"),
    std::string_view("Drone Supply Usage Per Turn"),
    std::string_view("Empire Base Planet Mineral Usage Rate"),
    std::string_view("Empire Base Planet Organic Usage Rate"),
    std::string_view("Empire Base Planet Radioactive Usage Rate"),
    std::string_view("Empire Starting Percent Maint Cost"),
    std::string_view("Empire Starting Percent Reproduction"),
    std::string_view("Event Percent Chance High"),
    std::string_view("Event Percent Chance Low"),
    std::string_view("Event Percent Chance Medium"),
    std::string_view("Fighter Supply Usage Per Turn"),
    std::string_view("Home System Percentage Value With No Spaceport"),
    std::string_view("Intelligence Defense Modifier Percent"),
    std::string_view("Maintenance Cost Amt Per Dead"),
    std::string_view("Maximum Emergency Build Turns"),
    std::string_view("Maximum Mines Per Player Per Sector"),
    std::string_view("Maximum Number Of Systems"),
    std::string_view("Maximum Planet Percent Value"),
    std::string_view("Maximum Planet Resource Value"),
    std::string_view("Maximum Population For Abandon Planet Order"),
    std::string_view("Maximum Satellites Per Player Per Sector"),
    std::string_view("Maximum Trade Percentage"),
    std::string_view("Minimum Empire Minerals Generation"),
    std::string_view("Minimum Empire Organics Generation"),
    std::string_view("Minimum Empire Point Storage"),
    std::string_view("Minimum Empire Radioactives Generation"),
    std::string_view("Minimum Planet Percent Value"),
    std::string_view("Minimum Planet Resource Value"),
    std::string_view("Mood Angry Modifier"),
    std::string_view("Mood Happy Modifier"),
    std::string_view("Mood Indifferent Modifier"),
    std::string_view("Mood Jubilant Modifier"),
    std::string_view("Mood Riot Modifier"),
    std::string_view("Mood Unhappy Modifier"),
    std::string_view("No Retrofit Adding Of Colony Module"),
    std::string_view("No Retrofit Adding Of Spaceyards"),
    std::string_view("Number Of Population Modifiers"),
    std::string_view("Number of Quick Start Styles"),
    std::string_view("Planet Value High Percent"),
    std::string_view("Planet Value High Resources"),
    std::string_view("Planet Value Low Resources"),
    std::string_view("Planet Value Percent Loss After Owner Death"),
    std::string_view("Population Mass"),
    std::string_view("Random Player Personality Groups"),
    std::string_view("Remote Mining Decreases Asteroid Value"),
    std::string_view("Reproduction Check Frequency"),
    std::string_view("Retrofit Cost Percent For Comp Removal"),
    std::string_view("Retrofit Cost Percent For Comps"),
    std::string_view("Retrofit Max Percent Difference in Cost"),
    std::string_view("Scrap Facility Percent Returned"),
    std::string_view("Scrap Ship Percent Returned"),
    std::string_view("Scrap Unit Percent Returned"),
    std::string_view("Simultaneous Games Show Strategic Combat"),
    std::string_view("Supply Amount for Low Supply Warning"),
    std::string_view("System Ship Movement Delay Milliseconds"),
    std::string_view("Treaty Protectorate Resource Percentage"),
    std::string_view("Treaty Subjugated Resource Percentage"),
    std::string_view("UnMothball Ship Percent Cost"),
    std::string_view("Upgrade Facility Cost Percent"),
};

}  // namespace

// The array turns into a span over its own elements, so nothing is copied or allocated. The table
// has static storage and its views point at string literals, so a caller may keep the span, or
// single names from it, for as long as the program runs. Because the order is that of
// string_view's own comparison, a binary search works on it directly. Such a search is exact,
// unlike a lookup in Settings, which goes through the name's key: "allow cd music" is not found
// here, although it finds the setting "Allow CD Music" there.
std::span<std::string_view const> settingsNamesRead() noexcept { return kNames; }

}  // namespace vastrel::ruleset
