// The type list on a Dear ImGui context without a window: a click selects
// and a second one chooses, a preselection the list lacks is dropped, Add
// Type gives only a name the list may take, Enter goes to the name prompt
// before the list, Delete Type names the entry once, the rows carry their
// lesson tags, and the list is sized by its visible rows.

#include "client/classic/windows/parts/type_list.h"

#include "client/classic/windows/ship_ui_frames.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Each test draws the list frame by frame through body(), which stores every frame's
// TypeListResult in results and plays the owner by appending an added name to types. chosen() and
// added() then read the whole run back, so comparing them with a single name also proves that no
// other frame reported one. Clicks find their target among recorded items, so a frame has to be
// drawn before the first click. Row ids end in the row's index, as in "Research##type1" for the
// second type.
class TypeLists : public testing::ShipUiFrames {
protected:
    TypeLists() { list.configure(config(255), std::nullopt); }

    static TypeListConfig config(std::size_t limit) {
        TypeListConfig made;
        made.title = "Select Colony Type";
        made.newTypePrompt = "Colony Type Name";
        made.maxTypes = limit;
        return made;
    }

    // The body in the host window; the frame's result is kept.
    Body body() {
        // An added name joins types after drawBody has run, so its row appears in the next frame
        // at the earliest. The lambda holds this, so it must not outlive the fixture.
        return [this] {
            results.push_back(list.drawBody(ui, types));
            // The owner applies an added name.
            if (results.back().added) types.push_back(*results.back().added);
        };
    }
    [[nodiscard]] std::vector<std::string> chosen() const {
        std::vector<std::string> names;
        for (TypeListResult const& each : results)
            if (each.chosen) names.push_back(*each.chosen);
        return names;
    }
    [[nodiscard]] std::vector<std::string> added() const {
        std::vector<std::string> names;
        for (TypeListResult const& each : results)
            if (each.added) names.push_back(*each.added);
        return names;
    }
    // Opens the prompt, enters the name and confirms it. The frame after the click gives the
    // prompt time to be drawn before text arrives, and the last one draws the list with the new
    // name applied. An empty name types nothing and leaves the prompt open, so the caller has to
    // close it with Escape.
    void addType(char const* name) {
        click("Add Type", body());
        frame(body());
        if (name[0] != '\0') type(name, body());
        press(ImGuiKey_Enter, body());
        frame(body());
    }

    TypeList list;
    std::vector<std::string> types{"Mining", "Research"};
    std::vector<TypeListResult> results;
};

TEST_F(TypeLists, AClickSelectsAndASecondClickChooses) {
    frame(body());
    EXPECT_TRUE(disabled("OK"));
    EXPECT_TRUE(disabled("Delete Type"));
    click("Research##type1", body());
    EXPECT_EQ(list.selection, "Research");
    EXPECT_TRUE(chosen().empty());
    EXPECT_FALSE(disabled("OK"));
    click("Research##type1", body());
    EXPECT_EQ(chosen(), std::vector<std::string>{"Research"});

    // Research is still selected here, so the click on Mining only moves the selection. With the
    // results cleared, the single "Mining" in chosen() must come from OK.
    results.clear();
    click("Mining##type0", body());
    click("OK", body());
    EXPECT_EQ(chosen(), std::vector<std::string>{"Mining"});
}

TEST_F(TypeLists, APreselectionTheListLacksIsDropped) {
    // configure() is not given the types, so an unknown preselection can only be dropped once a
    // frame is drawn with them.
    list.configure(config(255), "Farming");
    frame(body());
    EXPECT_FALSE(list.selection);
    EXPECT_TRUE(disabled("OK"));
    list.configure(config(255), "Mining");
    frame(body());
    EXPECT_EQ(list.selection, "Mining");
}

TEST_F(TypeLists, AddTypeGivesNothingForADuplicateAnEmptyNameOrAFullList) {
    frame(body());
    addType("Mining");
    addType("");
    press(ImGuiKey_Escape, body());  // an empty name cannot be confirmed
    EXPECT_TRUE(added().empty());
    EXPECT_EQ(types.size(), 2U);

    // Two types against a limit of 2 leave no place. With a limit of 3 the same name fits and gets
    // index 2, hence "Farming##type2".
    list.configure(config(2), std::nullopt);
    addType("Farming");
    EXPECT_TRUE(added().empty());

    list.configure(config(3), std::nullopt);
    addType("Farming");
    EXPECT_EQ(added(), std::vector<std::string>{"Farming"});
    EXPECT_EQ(list.selection, "Farming");
    EXPECT_NE(item("Farming##type2"), nullptr);
}

TEST_F(TypeLists, EnterGoesToTheNamePromptFirst) {
    frame(body());
    // Mining must be selected first, because without a selection Enter would have nothing to
    // choose and the test would prove nothing.
    click("Mining##type0", body());
    ASSERT_EQ(list.selection, "Mining");
    // Enter in an empty prompt neither names a type nor chooses Mining.
    addType("");
    EXPECT_TRUE(chosen().empty());
    EXPECT_NE(item("##name"), nullptr);
    press(ImGuiKey_Escape, body());
    frame(body());
    EXPECT_EQ(item("##name"), nullptr);
    // Escape closes the prompt alone; it must not reach the list as a cancel.
    EXPECT_FALSE(std::any_of(results.begin(), results.end(), [](TypeListResult const& r) { return r.cancelled; }));

    addType("Farming");
    EXPECT_EQ(added(), std::vector<std::string>{"Farming"});
    EXPECT_TRUE(chosen().empty());

    // Once the prompt is gone, Enter is the list's.
    press(ImGuiKey_Enter, body());
    // The added type became the selection, so Enter chooses Farming and not the earlier Mining.
    EXPECT_EQ(chosen(), std::vector<std::string>{"Farming"});
}

TEST_F(TypeLists, DeleteTypeNamesTheEntryForOneFrameAndClearsTheSelection) {
    frame(body());
    click("Research##type1", body());
    results.clear();
    click("Delete Type", body());
    // A click may draw several frames, each with its own result, so a count of 1 shows that the
    // deletion is reported once and not repeated.
    long const deletions = std::count_if(results.begin(), results.end(), [](TypeListResult const& r) {
        return r.deleted == std::optional<std::string>("Research");
    });
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(list.selection);
    EXPECT_NE(item("Research##type1"), nullptr);  // until the owner removes it
}

TEST_F(TypeLists, AnEmptyListShowsTheHintAndStillAddsTypes) {
    types.clear();
    frame(body());
    EXPECT_TRUE(disabled("OK"));
    EXPECT_TRUE(disabled("Delete Type"));
    addType("Mining");
    EXPECT_EQ(types, std::vector<std::string>{"Mining"});
}

TEST_F(TypeLists, RowsCarryTheirTagsAndTheSuggestedTypeIsMarked) {
    TypeListConfig made = config(255);
    made.suggested = "Research";
    made.tagKind = "colony-type";
    // The tag is the kind, a colon and the name returned here: Research gives
    // "colony-type:suggested", Mining "colony-type:other".
    made.tagName = [](std::string_view name) { return name == "Research" ? "suggested" : "other"; };
    list.configure(std::move(made), std::nullopt);
    frame(body());
    EXPECT_NE(item("Research (suggested)##type1"), nullptr);
    std::vector<std::string> tags;
    for (script::UiItem const& tag : script::recordedTags()) tags.push_back(tag.text);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "colony-type:suggested"), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "colony-type:other"), 1);
}

TEST_F(TypeLists, VisibleRowsSizeTheListByTheRowsThereAreUpToTheirNumber) {
    // Measures the list's height by the top of the Add Type button, which moves down as the list
    // grows. A missing button gives -1 in every call, which the strict comparison below would then
    // fail.
    auto const buttonsTop = [&](std::size_t count, std::size_t visible) {
        types.clear();
        for (std::size_t i = 0; i < count; ++i) types.push_back("Type " + std::to_string(i));
        TypeListConfig made = config(255);
        made.visibleRows = visible;
        list.configure(std::move(made), std::nullopt);
        frame(body());
        script::UiItem const* const add = item("Add Type");
        return add != nullptr ? add->rect.top : -1.0F;
    };
    float const ten = buttonsTop(10, 3);
    EXPECT_EQ(buttonsTop(3, 3), ten);
    EXPECT_LT(buttonsTop(2, 3), ten);
    // An empty list still takes the height of one row.
    EXPECT_EQ(buttonsTop(0, 3), buttonsTop(1, 3));
}

TEST_F(TypeLists, ThePopupClosesOnAChoice) {
    list.open(config(255), "Mining");
    auto const popup = [this] { results.push_back(list.drawPopup(ui, types)); };
    // The popup gets two frames to open before its rows are looked up.
    frames(2, popup);
    EXPECT_NE(item("Mining##type0"), nullptr);
    click("OK", popup);
    EXPECT_EQ(chosen(), std::vector<std::string>{"Mining"});
    frame(popup);
    EXPECT_EQ(item("Mining##type0"), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
