// The report panels' drawing kit on a Dear ImGui context without a window,
// over the test installation's pictures (which have no tab buttons): the
// tab row, the status icon row, bulleted lines drawn as typed and the cargo
// list of a small game of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/recording_device.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Draws report kit parts into one fixed window on a windowless ImGui context and reads back what
// they recorded. Each test passes a body to `frame()` or `click()`, which draws it and closes the
// recorder's frame, and then looks at the recorded items (things that can be pressed) and tags
// (texts drawn). `ui` borrows its textures from the fixture, while a test that needs a game lends
// it a local session and takes that back before the session dies.
class ReportDrawing : public MainWindowState {
protected:
    // `textures` is built over `device`, so `device` has to stay declared before it. The body runs
    // once all members exist, which is why the ImGui context is already there for `GetIO()`.
    ReportDrawing() : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)) {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ui.textures = &textures;
        script::setItemRecording(true);
    }
    // The recording switch lies outside the fixture, so without this it would stay on for whatever
    // test runs next in the process.
    ~ReportDrawing() override { script::setItemRecording(false); }

    // Runs one complete ImGui frame with the body inside the window "Report", 400 by 300 at the
    // screen's corner. `beginItemFrame` comes after `Render`, and the tests read the recorded
    // items and tags only after it, so a body should not expect to find its own items while it is
    // still drawing.
    void frame(std::function<void()> const& body) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 300));
        ImGui::Begin("Report", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
    }

    // The pointer at a point, the button down and up, a frame each.
    template <typename Body>
    void click(ImVec2 at, Body const& body) {
        // ImGui takes queued input in at `NewFrame`, so an event has to be added before the frame
        // that should see it. With press and release in frames of their own, a widget sees the
        // button go down over it and then come up. The body therefore runs three times per click,
        // and a result returned in just one of those frames must be saved by the body.
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame(body);
        io.AddMouseButtonEvent(0, true);
        frame(body);
        io.AddMouseButtonEvent(0, false);
        frame(body);
    }

    // Texts in the order they were recorded, without ImGui's hidden id part: "Detail##x" gives
    // "Detail". A text without "##" stays whole, as `find` then returns `npos` and `substr` takes
    // everything.
    [[nodiscard]] static std::vector<std::string> itemTexts() {
        std::vector<std::string> texts;
        for (script::UiItem const& item : script::recordedItems()) texts.push_back(item.text.substr(0, item.text.find("##")));
        return texts;
    }
    // Returns a copy of the first match, so it stays valid when later frames record anew. A miss
    // marks the test as failed but does not stop it; the caller goes on with an empty item.
    [[nodiscard]] static script::UiItem itemCalled(std::string_view text) {
        for (script::UiItem const& item : script::recordedItems()) {
            if (script::itemCalled(item, text)) return item;
        }
        ADD_FAILURE() << "no item " << text;
        return {};
    }
    // Compares the whole text, so "Cap" does not match a "Capacity" tag.
    [[nodiscard]] static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }

    // Members are destroyed in reverse order, so the context declared first outlives the textures
    // and the device.
    script::test::HeadlessImGui imgui;
    test::RecordingDevice device;
    TextureCache textures;
    UiContext ui;
};

TEST_F(ReportDrawing, TheTabRowOfAPlanetOrAVehicle) {
    struct Case {
        bool planet;
        bool cargo;
        std::vector<std::string> names;
    };
    // The second tab tells the two kinds apart, Facil for a planet and Comps for a vehicle, and
    // Cargo stands before Ability when the cargo flag is set.
    for (Case const& c : {Case{true, false, {"Detail", "Facil", "Ability"}},
                          Case{false, true, {"Detail", "Comps", "Cargo", "Ability"}},
                          Case{true, true, {"Detail", "Facil", "Cargo", "Ability"}}}) {
        // The trace reads "Facil", "Comps with cargo" or "Facil with cargo", which is enough to
        // tell the three cases apart.
        SCOPED_TRACE(c.names[1] + (c.cargo ? " with cargo" : ""));
        frame([&] { (void)reportTabs(ui, ReportTab::Detail, c.planet, c.cargo); });
        // Comparing whole vectors checks the order and that no further tab is there, not just that
        // the names occur.
        EXPECT_EQ(itemTexts(), c.names);
        // Without the tab picture each shows its name.
        for (std::string const& name : c.names) EXPECT_TRUE(tagged(name)) << name;
    }
}

TEST_F(ReportDrawing, APressedTabIsTheResultAndAnyPressIsAChange) {
    // This frame is drawn just to learn where the tabs lie; the clicks below aim at the rectangles
    // it records.
    frame([&] { (void)reportTabs(ui, ReportTab::Detail, true, false); });
    script::UiItem const facil = itemCalled("Facil");
    script::UiItem const detail = itemCalled("Detail");
    EXPECT_FLOAT_EQ(facil.rect.left, detail.rect.right) << "no spacing between the tabs";

    struct Case {
        char const* what;
        script::UiItem pressed;
        ReportTab result;
    };
    // The current tab passed in stays Detail in both cases. Pressing Facil must return Facil, and
    // pressing Detail must still report a change although the tab returned is the one passed in.
    for (Case const& c : {Case{"a new tab", facil, ReportTab::Facil}, Case{"the current tab", detail, ReportTab::Detail}}) {
        SCOPED_TRACE(c.what);
        // Starts as Detail, so in the second case `result` would match even without a press; there
        // `everChanged` is what proves the press was noticed.
        ReportTab result = ReportTab::Detail;
        bool changed = false;
        ImVec2 const at((c.pressed.rect.left + c.pressed.rect.right) / 2, (c.pressed.rect.top + c.pressed.rect.bottom) / 2);
        bool everChanged = false;
        click(at, [&] {
            // Cleared before each call, so that a press seen in one of the three frames is not
            // counted again in the next.
            changed = false;
            ReportTab const now = reportTabs(ui, ReportTab::Detail, true, false, &changed);
            if (changed) result = now;
            everChanged = everChanged || changed;
        });
        EXPECT_TRUE(everChanged);
        EXPECT_EQ(result, c.result);
        // With the pointer far outside the window no tab is touched. The call must then hand back
        // the Detail it was given, even after Facil was pressed: the caller keeps the current tab,
        // not the row.
        ImGui::GetIO().AddMousePosEvent(-1000, -1000);
        frame([&] {
            changed = false;
            EXPECT_EQ(reportTabs(ui, ReportTab::Detail, true, false, &changed), ReportTab::Detail);
            EXPECT_FALSE(changed);
        });
    }
}

TEST_F(ReportDrawing, IconsStandSideBySideAndLinesAreDrawnAsTyped) {
    std::vector<std::uint32_t> const icons{0, 9, 36};
    // If this were used as a printf format, "%%" would shrink to "%" and the other two would read
    // arguments that are not there. Drawn as typed, it keeps the width measured below.
    std::string const line = "Raider %s %d%%";
    ImVec2 iconsEnd;
    ImVec2 iconsStart;
    ImVec2 lineSize;
    frame([&] {
        iconsStart = ImGui::GetCursorScreenPos();
        ui.statusIconRow(icons);
        // The row's extent is taken from ImGui's last item, so `statusIconRow` has to end with an
        // item that reaches the row's lower right corner.
        iconsEnd = ImGui::GetItemRectMax();
        ui.lineList(std::vector<std::string>{line});
        lineSize = ImGui::GetItemRectSize();
        // Measured inside the frame, where the font the line was drawn with is still current.
        // Equal widths also mean that the last item is the text alone, without its bullet.
        EXPECT_FLOAT_EQ(lineSize.x, ImGui::CalcTextSize(line.c_str()).x);
    });
    // Three icons of 20 by 20 with no gap give 3 * 20 = 60 across and a single row of 20 down.
    EXPECT_FLOAT_EQ(iconsEnd.x - iconsStart.x, 60);
    EXPECT_FLOAT_EQ(iconsEnd.y - iconsStart.y, 20);
}

TEST_F(ReportDrawing, TheCargoListWithItsCapacity) {
    std::unique_ptr<ClassicSession> session = makeSession(state, kViewer);
    ui.session = session.get();
    game::Cargo cargo;
    // An empty cargo still shows its capacity line.
    frame([&] { ui.cargoList(cargo, 50); });
    EXPECT_TRUE(tagged("Capacity"));
    cargo.population.push_back(game::PopulationGroup{kOther, 3});
    // A group of empire -1 has no empire whose race could be looked up, and the list must draw it
    // all the same.
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{-1}, 2});
    frame([&] { ui.cargoList(cargo, 50); });
    EXPECT_TRUE(tagged("Capacity"));
    // `ui` belongs to the fixture and outlives the local session, so the pointer is cleared before
    // the session is destroyed.
    ui.session = nullptr;
}

TEST_F(ReportDrawing, PicturesOfVehiclesAndObjectsOrNone) {
    state.empires[0].race.style = "Korvane";
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), game::Sector{3, 3});
    game::VehicleId const unowned = vehicle(game::EmpireId{-1}, warship(kViewer), game::Sector{3, 3});
    game::VehicleId const hullless = vehicle(kViewer, warship(kViewer), game::Sector{3, 3});
    // Changes the design of this one ship. The other two come from `warship` calls of their own
    // and are expected to keep their pictures.
    state.designs.edit()[static_cast<std::size_t>(at(hullless).design)].hull = 4096;
    game::ObjectId const planet = object(game::kObjectPlanet, game::Sector{3, 3}, "Terra", "Small");
    game::ObjectId const odd = object(game::kObjectPlanet, game::Sector{4, 3}, "Odd", "Small");
    state.galaxy.objects.edit()[static_cast<std::size_t>(odd.value)].sector_type = 4096;

    // `ui.session` is still null here; both lookups must answer with an empty picture instead of
    // reading through it.
    EXPECT_TRUE(vehiclePicture(ui, at(ship)).empty()) << "no game runs";
    EXPECT_TRUE(objectPicture(ui, *state.findObject(planet)).empty()) << "no game runs";
    std::unique_ptr<ClassicSession> session = makeSession(state, kViewer);
    ui.session = session.get();
    // From here on the vehicles and objects are taken from the session's state, the one the
    // pictures are looked up against.
    game::GameState const& shown = session->state;
    // The second vehicle has no owner, so its picture cannot depend on finding an owning empire.
    for (game::VehicleId const id : {ship, unowned}) {
        SCOPED_TRACE(id.value);
        EXPECT_FALSE(vehiclePicture(ui, *shown.findVehicle(id)).empty());
        EXPECT_FALSE(vehiclePortrait(ui, *shown.findVehicle(id)).empty());
    }
    EXPECT_TRUE(vehiclePicture(ui, *shown.findVehicle(hullless)).empty());
    EXPECT_TRUE(vehiclePortrait(ui, *shown.findVehicle(hullless)).empty());
    Picture const tile = objectPicture(ui, *shown.findObject(planet));
    EXPECT_FALSE(tile.empty());
    EXPECT_FLOAT_EQ(tile.width, 36);
    EXPECT_TRUE(objectPicture(ui, *shown.findObject(odd)).empty());
    ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic::testing
