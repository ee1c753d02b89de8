// The race report on a Dear ImGui context without a window, over a small
// game of the sample data set: what the Detail page says of the viewer and
// of others (met, unmet, conquered), the long names, the characteristics
// and the Tech page, the popup's opening, tabs and closing, and whose
// Escape it is.
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/parts/race_report.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::firstColonyOf;

// The value of an id is also a place in an empire's relations, as relation() uses it, so these two
// name both the empires and their slots.
constexpr game::EmpireId kViewer{0};
constexpr game::EmpireId kOther{1};

// The first row with exactly this label, or nothing. It comes back as a copy, so callers can pass
// a list that is gone at the end of the statement, as the checks on raceFactRows() do.
std::optional<RaceReportRow> rowOf(std::vector<RaceReportRow> const& rows, std::string_view label) {
    for (RaceReportRow const& row : rows) {
        if (row.label == label) return row;
    }
    return std::nullopt;
}

// Whether a line of the text holds both, the first before the second.
bool onOneLine(std::string const& text, std::string const& first, std::string_view second) {
    std::size_t start = 0;
    // With <= a text that is empty or ends in a line break still has its empty last line looked
    // at. For "a\nb", of size 3, the lines start at 0 and 2; the next start, 4, ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view const line(text.data() + start, end - start);
        std::size_t const at = line.find(first);
        // The search for the second begins behind the end of the first, so the two cannot overlap.
        // Trying the first match alone is enough: a later one would leave less of the line to
        // search.
        if (at != std::string_view::npos && line.find(second, at + first.size()) != std::string_view::npos) return true;
        start = end + 1;
    }
    return false;
}

// Shared ground of the tests: the kit's sounds land in `sounds` and the report's last answer in
// `open`, while the helpers change the session's game directly. A test sets the state, draws
// frames, then reads the rows, the tags or the logged text.
class RaceReportFrames : public testing::ShipUiFrames {
protected:
    RaceReportFrames() {
        // The name arrives as a view, so it is copied into a string that outlasts the call.
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
    }
    // The listener holds `this`; it is replaced by an empty one so that no later sound reaches a
    // destroyed object.
    ~RaceReportFrames() override { setKitSoundListener({}); }

    // The id must belong to an empire of the game, as the result is dereferenced without a check.
    [[nodiscard]] game::Empire& empire(game::EmpireId id) { return *session->state.findEmpire(id); }
    // What `from` holds about `toward`. The opposite direction is a record of its own, so a test
    // that needs both sides to agree has to set both.
    [[nodiscard]] game::Relation& relation(game::EmpireId from, game::EmpireId toward) {
        return empire(from).relations[static_cast<std::size_t>(toward.value)];
    }
    [[nodiscard]] std::vector<RaceReportRow> relations() const {
        return raceRelationRows(*session->rules, session->state, session->empire, kOther);
    }

    // The report drawn straight into the host window; `open` its answer.
    Body inHost(RaceReport& report) {
        // The report is held by reference and must outlive the body. Each frame overwrites `open`,
        // so after several frames it holds the last answer.
        return [this, &report] { open = drawRaceReport(ui, report, raceReportCorner()); };
    }
    // The texts the frame's Dear ImGui text items and fitted texts drew.
    std::string drawnText(Body const& body) {
        std::string drawn;
        frame([&] {
            ImGui::LogToBuffer();
            body();
            // The log has to be copied before LogFinish(), which empties the buffer.
            drawn = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
            GImGui->LogBuffer.clear();
        });
        // Each tag's text goes on a line of its own, so onOneLine() cannot pair words from two
        // different tags.
        for (script::UiItem const& tag : script::recordedTags()) drawn += "\n" + tag.text;
        return drawn;
    }
    // Matches the whole text of a tag. The pointer leads into the recorded list, so read it before
    // drawing another frame.
    [[nodiscard]] static script::UiItem const* tag(std::string_view text) {
        for (script::UiItem const& each : script::recordedTags()) {
            if (each.text == text) return &each;
        }
        return nullptr;
    }
    // Looks through the tags kept by the UI context, not the recorded ones that tag() searches.
    // Names such as "race-report:close" are looked for here.
    [[nodiscard]] bool tagged(std::string_view text) const {
        for (TagRecord const& each : ui.tags) {
            if (each.text == text) return true;
        }
        return false;
    }
    // The page's top-left corner on the screen.
    [[nodiscard]] static ImVec2 page() {
        // The page begins 10 pixels right of and below the report's corner. The positions expected
        // in the tests are offsets from this point.
        ImVec2 const corner = raceReportCorner();
        return ImVec2(corner.x + 10, corner.y + 10);
    }

    // True from the start, so that a body which draws the report only while it is open draws it in
    // the first frame.
    bool open = true;
    std::vector<std::string> sounds;
};

TEST_F(RaceReportFrames, OurOwnReportHasNoRelationsAndShowsExperience) {
    empire(kViewer).experience = 12345;
    EXPECT_TRUE(raceRelationRows(*session->rules, session->state, kViewer, kViewer).empty());
    std::vector<RaceReportRow> const facts = raceFactRows(*session->rules, session->state, kViewer, kViewer);
    std::optional<RaceReportRow> const points = rowOf(facts, "Experience Points");
    ASSERT_TRUE(points);
    EXPECT_EQ(points->value, "12345");
    EXPECT_EQ(points->height, 260);
    // The same viewer looking at another empire gets no such row: experience is shown for one's
    // own empire alone.
    EXPECT_FALSE(rowOf(raceFactRows(*session->rules, session->state, kViewer, kOther), "Experience Points"));

    RaceReport report{kViewer.value, 0};
    frames(2, inHost(report));
    EXPECT_TRUE(open);
    EXPECT_NE(tag("12345"), nullptr);
    for (char const* label : {"Treaty", "Trade", "Mood"}) EXPECT_EQ(tag(label), nullptr) << label;
    EXPECT_TRUE(tagged("Experience Points"));
    script::UiItem const* const value = tag("12345");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->rect.left, page().x + 140, 1) << "the classic column while the labels fit before it";
    // The text is expected 3 pixels below the row's height of 260, with one pixel of tolerance.
    EXPECT_NEAR(value->rect.top, page().y + 263, 1);
    EXPECT_TRUE(tagged("race-report:close"));
}

TEST_F(RaceReportFrames, NoEmpireShowsTheViewersAndKeepsIt) {
    // One number below the range, the first one past its end, and one far beyond it.
    for (std::int32_t const given : {-1, static_cast<std::int32_t>(session->state.empires.size()), 99}) {
        RaceReport report{given, 0};
        // The round before left the other empire as the viewer, so it is set back first.
        session->empire = kViewer;
        frame(inHost(report));
        EXPECT_TRUE(open) << given;
        // Drawing writes the empire it settled on into the report. That is why the second frame,
        // with another viewer, still shows the first one's.
        EXPECT_EQ(report.empire, kViewer.value) << given;
        session->empire = kOther;
        frame(inHost(report));
        EXPECT_EQ(report.empire, kViewer.value) << "the viewer changed, the report did not";
    }
    // Now neither the report nor the session names an empire, so there is nothing to fall back on
    // and drawing answers false.
    session->empire = game::EmpireId::none();
    RaceReport report{-1, 0};
    frame(inHost(report));
    EXPECT_FALSE(open) << "nobody to show";
}

TEST_F(RaceReportFrames, AnEmpireNotMetIsUnknownAndTradesNothingBelowATradeAlliance) {
    relation(kViewer, kOther).contact = 0;
    // Fifteen turns of trade are set although there is no contact, so the "0%" below comes from
    // the rule and not from an empty record.
    relation(kViewer, kOther).trade_turns = 15;
    // The mood is read from the other empire's anger toward the viewer, and it is told even
    // without contact.
    relation(kOther, kViewer).anger = 95;
    std::vector<RaceReportRow> rows = relations();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].label, "Treaty");
    EXPECT_EQ(rows[0].value, "Unknown");
    EXPECT_EQ(rows[0].colour, IM_COL32(255, 0, 0, 255));
    EXPECT_EQ(rows[1].value, "0%");
    EXPECT_EQ(rows[2].value, "Murderous");

    struct Case {
        game::Treaty treaty;
        char const* trade;
        ImU32 colour;
    };
    relation(kViewer, kOther).contact = 1;
    relation(kOther, kViewer).contact = 1;
    // The trade turns stay at 15 throughout, so the treaty alone decides: up to non-aggression the
    // row reads "0%", from the trade alliance on "15%". The colour goes from red over yellow to
    // green.
    for (Case const& each : {Case{game::Treaty::War, "0%", IM_COL32(255, 0, 0, 255)},
                             Case{game::Treaty::Protectorate, "0%", IM_COL32(255, 255, 0, 255)},
                             Case{game::Treaty::NonAggression, "0%", IM_COL32(255, 255, 0, 255)},
                             Case{game::Treaty::TradeAlliance, "15%", IM_COL32(0, 255, 0, 255)},
                             Case{game::Treaty::Partnership, "15%", IM_COL32(0, 255, 0, 255)}}) {
        relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(each.treaty);
        relation(kOther, kViewer).treaty = static_cast<std::uint8_t>(each.treaty);
        rows = relations();
        EXPECT_EQ(rows[0].value, game::treatyName(each.treaty));
        EXPECT_EQ(rows[0].colour, each.colour) << rows[0].value;
        EXPECT_EQ(rows[1].value, each.trade) << rows[0].value;
    }
    EXPECT_EQ(raceTreatyColour(10), IM_COL32_WHITE);

    // The loop ended on a partnership with contact; both are undone so that the drawn page shows
    // an empire not met again.
    relation(kViewer, kOther).contact = 0;
    relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(game::Treaty::None);
    relation(kOther, kViewer).treaty = static_cast<std::uint8_t>(game::Treaty::None);
    RaceReport report{kOther.value, 0};
    frames(2, inHost(report));
    for (char const* drawn : {"Treaty", "Unknown", "Trade", "0%", "Mood", "Murderous"}) {
        EXPECT_NE(tag(drawn), nullptr) << drawn;
    }
}

TEST_F(RaceReportFrames, AConqueredEmpireReadsConqueredNoneNone) {
    relation(kViewer, kOther).contact = 1;
    relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(game::Treaty::War);
    relation(kOther, kViewer).anger = 0;
    // War and contact are set as well, which would give a red treaty row. Being conquered comes
    // before them, and all three rows turn white.
    empire(kOther).alive = 0;
    std::vector<RaceReportRow> const rows = relations();
    ASSERT_EQ(rows.size(), 3U);
    std::vector<std::string> values;
    for (RaceReportRow const& row : rows) {
        values.push_back(row.value);
        EXPECT_EQ(row.colour, IM_COL32_WHITE) << row.label;
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Conquered", "None", "None"}));
}

// A name never runs over the portrait: beside it at x 130 and within the
// room of the rows beside it, up to x 290, shortened with its whole text as
// the tooltip.
TEST_F(RaceReportFrames, LongNamesStayBesideThePortraitAndAreShortenedThere) {
    struct Case {
        std::string name;
        bool cut;
    };
    for (Case const& each : {Case{"Zorg", false}, Case{"The Grand Union of Zorg", true},
                             Case{"The Most Serene and Everlasting Grand Union of the Zorg Worlds", true}}) {
        empire(kOther).name = each.name;
        RaceReport report{kOther.value, 0};
        frames(2, inHost(report));
        script::UiItem const* const drawn = tag(each.name);
        ASSERT_NE(drawn, nullptr) << each.name;
        // The tag keeps the whole name even when the drawn text is shortened, so tag() still finds
        // it and the flag tells whether it was cut.
        EXPECT_EQ((drawn->flags & script::kTagCut) != 0, each.cut) << each.name;
        EXPECT_NEAR(drawn->rect.left, page().x + 130, 1) << each.name;
        // The limit of 290 plus one pixel for rounding.
        EXPECT_LE(drawn->rect.right, page().x + 291) << each.name;
    }
}

// Only the first character is raised and the rest is kept, so "zORG" becomes "ZORG". A leading
// digit and an empty name come back unchanged.
TEST_F(RaceReportFrames, TheRaceDirectoryStartsWithACapital) {
    EXPECT_EQ(raceDirectoryName("zorgons"), "Zorgons");
    EXPECT_EQ(raceDirectoryName("Zorgons"), "Zorgons");
    EXPECT_EQ(raceDirectoryName("zORG"), "ZORG");
    EXPECT_EQ(raceDirectoryName("1zorg"), "1zorg");
    EXPECT_EQ(raceDirectoryName(""), "");

    empire(kOther).race.style = "zorgons";
    std::optional<RaceReportRow> const row =
        rowOf(raceFactRows(*session->rules, session->state, kViewer, kOther), "Race Directory");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value, "Zorgons");
}

TEST_F(RaceReportFrames, CharacteristicsWithTheirWordsAndColours) {
    struct Case {
        std::int32_t value;
        char const* level;
        ImVec4 colour;
    };
    ImVec4 const green(0.45F, 0.85F, 0.45F, 1.0F);
    ImVec4 const white(0.9F, 0.92F, 0.97F, 1.0F);
    ImVec4 const red(1.0F, 0.45F, 0.4F, 1.0F);
    // The word and the colour follow different limits: 100 and 101 both read "Average", but 100 is
    // white and 101 already green. Below 100, as with 79, the colour is red.
    std::vector<Case> const cases{{100, "Average", white}, {79, "Non-Existant", red}, {130, "God-like", green},
                                  {101, "Average", green}};
    game::Race& race = empire(kOther).race;
    // The position in the table is also the characteristic's number, so the first four get these
    // values and their names are looked up by the same index below.
    for (std::size_t i = 0; i < cases.size(); ++i) race.characteristics[i] = cases[i].value;
    RaceReport report{kOther.value, 2};
    frame(inHost(report));
    std::string const drawn = drawnText(inHost(report));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& each = cases[i];
        ImVec4 const colour = characteristicColour(each.value);
        EXPECT_EQ(colour.x, each.colour.x) << each.value;
        EXPECT_EQ(colour.y, each.colour.y) << each.value;
        EXPECT_EQ(colour.z, each.colour.z) << each.value;
        std::string const line = std::string(game::characteristicName(static_cast<game::Characteristic>(i)));
        EXPECT_NE(drawn.find(line), std::string::npos) << line;
        // "Average" is expected for two of the rows, so finding the word somewhere on the page
        // would prove little. It has to follow its own percentage on the same line.
        EXPECT_TRUE(onOneLine(drawn, std::to_string(each.value) + "%", each.level)) << drawn;
    }
    EXPECT_NE(drawn.find("Characteristics"), std::string::npos);
    EXPECT_NE(drawn.find("Traits"), std::string::npos);
}

TEST_F(RaceReportFrames, TraitsOutsideTheRulesAreSkipped) {
    auto const& traits = session->rules->racialTraits;
    ASSERT_FALSE(traits.empty());
    game::Race& race = empire(kOther).race;
    // The first number is below the range and the second is the first one past its end; only trait
    // 0 can be named.
    race.traits = {-1, static_cast<std::int32_t>(traits.size()), 0};
    RaceReport report{kOther.value, 2};
    frame(inHost(report));
    std::string const drawn = drawnText(inHost(report));
    EXPECT_NE(drawn.find(traits[0].name), std::string::npos);
    // Looks for a line that starts with the word. Skipped traits must not make the list count as
    // empty while one valid trait remains.
    EXPECT_EQ(drawn.find("\nNone"), std::string::npos);

    race.traits.clear();
    EXPECT_NE(drawnText(inHost(report)).find("None"), std::string::npos);
}

TEST_F(RaceReportFrames, TheTechPageOnlyOfOurOwnAndOurPartners) {
    constexpr char const* kOnly = "We know the technology of our own empire and of our partners only.";
    EXPECT_TRUE(raceTechKnown(session->state, kViewer, kViewer));
    struct Case {
        game::Treaty treaty;
        bool known;
    };
    relation(kViewer, kOther).contact = 1;
    // Only the viewer's side of the relation is changed, and the answer follows it. A military
    // alliance is not yet enough.
    for (Case const& each : {Case{game::Treaty::MilitaryAlliance, false}, Case{game::Treaty::None, false},
                             Case{game::Treaty::Partnership, true}}) {
        relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(each.treaty);
        EXPECT_EQ(raceTechKnown(session->state, kViewer, kOther), each.known);
    }
    // The treaty is still the partnership of the last case, so the refusal comes from there being
    // no viewer.
    EXPECT_FALSE(raceTechKnown(session->state, game::EmpireId::none(), kOther));

    game::Rules const& rules = *session->rules;
    ASSERT_GE(rules.techAreas.size(), 2U);
    std::vector<std::int32_t>& levels = empire(kOther).research.tech_levels;
    // One area at level 1 and the rest at 0, so the page must draw a row for the second area and
    // none for the first.
    levels.assign(rules.techAreas.size(), 0);
    levels[1] = 1;
    RaceReport report{kOther.value, 3};
    relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(game::Treaty::MilitaryAlliance);
    frame(inHost(report));
    std::string drawn = drawnText(inHost(report));
    EXPECT_NE(drawn.find(kOnly), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("Tech levels"), std::string::npos);

    relation(kViewer, kOther).treaty = static_cast<std::uint8_t>(game::Treaty::Partnership);
    frame(inHost(report));
    drawn = drawnText(inHost(report));
    EXPECT_EQ(drawn.find(kOnly), std::string::npos);
    // Both numbers are taken from the rules, so the check holds whatever the data set's tech areas
    // allow.
    std::int32_t const held = rules.totalTechLevels(empire(kOther));
    std::int32_t const most = rules.maxTechLevels(session->state, empire(kOther));
    EXPECT_NE(drawn.find("Tech levels " + std::to_string(held) + " of " + std::to_string(most)), std::string::npos)
        << drawn;
    EXPECT_NE(drawn.find(rules.techAreas[1].name), std::string::npos);
    EXPECT_EQ(drawn.find(rules.techAreas[0].name), std::string::npos) << "level 0 has no row";
}

TEST_F(RaceReportFrames, ThePopupOpensOnRequestKeepsItsPageAndClosesWithASound) {
    RaceReportRequest request;
    request.empire = kOther;
    request.openRequested = true;
    Body const body = [&] {
        drawRaceReportPopup(ui, request);
        open = isItemReportOpen();
    };
    frames(2, body);
    EXPECT_TRUE(open);
    // Opening uses up the request; left set, it would ask for the popup again in later frames.
    EXPECT_FALSE(request.openRequested);
    script::UiItem const* const window = item("window:##racereport");
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->rect.right - window->rect.left, kRaceReportWidth);
    EXPECT_FLOAT_EQ(window->rect.bottom - window->rect.top, kRaceReportHeight);
    EXPECT_FLOAT_EQ(window->rect.left, raceReportCorner().x);

    click("Descr##tab", body);
    // The chosen page is written back into the request, which is how it outlives the popup.
    EXPECT_EQ(request.second, 1);
    // The whole list is compared, so this also shows that opening the popup made no sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"button"}));
    click("Close", body);
    frame(body);
    EXPECT_FALSE(open);
    EXPECT_EQ(sounds.back(), "close");

    // Only the flag is set again; the empire and the page are still those of the first opening.
    request.openRequested = true;
    frames(2, body);
    EXPECT_TRUE(open);
    EXPECT_EQ(request.second, 1) << "the page stays for the next opening";
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(open);
}

TEST_F(RaceReportFrames, EscapeWhileAFieldTypesIsTheFields) {
    char text[32] = "";
    RaceReport report{kOther.value, 0};
    Body const body = [&] {
        ImGui::InputText("##field", text, sizeof text);
        // Once the report has answered false it is not drawn again, so a later frame cannot
        // overwrite the answer.
        if (open) open = drawRaceReport(ui, report, raceReportCorner());
    };
    frames(2, body);
    click("##field", body);
    // Without the keyboard in the field the first Escape would go to the report, and the test
    // would show nothing.
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    press(ImGuiKey_Escape, body);
    EXPECT_TRUE(open) << "the field's Escape";
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(open);
    // Exactly one sound for two Escapes: the one that left the field was silent.
    EXPECT_EQ(sounds, (std::vector<std::string>{"close"}));
}

TEST_F(RaceReportFrames, TheColonyReportUnderARacePopupStaysOpenOnEscape) {
    ColonyReportPopup popup;
    popup.showPlanet(firstColonyOf(session->state, session->empire));
    bool colonyOpen = false;
    Body const body = [&] {
        popup.draw(ui);
        // Dear ImGui takes the id from the "###" on, so the popup is found whatever title stands
        // before it.
        colonyOpen = ImGui::IsPopupOpen("###colreport");
    };
    frames(2, body);
    ASSERT_TRUE(colonyOpen);
    popup.itemReport.show(ItemRef{ItemKind::Race, static_cast<std::uint32_t>(kOther.value), -1});
    frames(2, body);
    // The race report must really be open on top, or the first Escape would be the colony
    // report's.
    ASSERT_TRUE(popup.itemReportWasOpen);
    EXPECT_NE(item("window:##racereport"), nullptr);
    press(ImGuiKey_Escape, body);
    // One more frame lets both reports settle after the key before their states are read.
    frame(body);
    EXPECT_TRUE(colonyOpen) << "the first Escape is the race report's";
    EXPECT_FALSE(popup.itemReportWasOpen);
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(colonyOpen);
}

}  // namespace
}  // namespace vastrel::client::classic
