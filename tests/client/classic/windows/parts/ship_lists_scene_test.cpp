// The ship windows' lists and popups in a real window, over a small game of
// the sample data set with the test installation's pictures and classic
// fonts, driven by an input script as a player drives them. A test window
// is registered on a window stack for the Ships window's kind and opened
// through the UI context's opener. It lists the empire's ships beside the
// small galaxy map, tagged as the Fleet Transfer window tags its loose
// ships, and has the step buttons, a design picker, a fleet name prompt and
// a yes/no question in its button column, and a design type list as the
// Create Design window offers it. The script opens it, picks a design,
// types a name, answers the question and chooses a design type; the
// pictures are held against the stored ones.
#include "client/classic/windows/window_script_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/type_list.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "learn/slug.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using ShipListsScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// What the window was answered, kept by the test past the window's life.
struct Answers {
    int step = 0;
    std::optional<std::size_t> design;
    std::string fleetName;
    bool scrapped = false;
    std::string designType;
};

class ShipListsWindow : public Screen {
public:
    explicit ShipListsWindow(Answers& answers) : answers_(answers) {}

    bool draw(UiContext& ui) override {
        game::GameState const& state = ui.session->state;
        Dialog dialog(ui, "Ship Lists###shiplists", ImVec2(620, 400), 150);
        if (!dialog.visible) return true;
        float const u = ui.uiScale();
        dialog.content();
        ui.beginList("##ships", "Ships in sector", ImVec2(250 * u, 300 * u));
        std::int32_t row = 0;
        for (game::Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner != ui.session->empire || row == 3) continue;
            ListRowStyle style;
            style.pictureSize = 30;
            style.status = row == selected_ ? 2 : 1;
            style.selected = row == selected_;
            auto const index = static_cast<std::size_t>(vehicle.design);
            std::string const design =
                vehicle.design >= 0 && index < state.designs.size() ? state.designs[index].name + " Class" : std::string();
            ListRowResult const clicked =
                listRow(ui, vehicle.id.value, vehicleListPicture(ui, vehicle), vehicle.name, design, style);
            ui.tagLastItem("fleet-transfer:ships", "other");
            if (clicked.clicked) selected_ = row;
            if (clicked.rightClicked) report_.openVehicle(vehicle.id);
            ++row;
        }
        ListRowStyle dimmed;
        dimmed.height = 24;
        dimmed.indent = 26;
        dimmed.enabled = false;
        (void)listRow(ui, -1, {}, "Mothballed ships", {}, dimmed);
        ui.endList("Right-click a ship for its report.", "fleet-transfer:ships");

        ImGui::SameLine();
        ImGui::BeginGroup();
        game::Empire const* const empire = state.findEmpire(ui.session->empire);
        std::vector<game::SystemId> marked;
        std::optional<game::SystemId> home;
        for (game::Object const& object : state.galaxy.objects) {
            game::Colony const* const colony = state.findColony(object.id);
            if (colony == nullptr || empire == nullptr || colony->owner != empire->id) continue;
            if (!home) home = object.system;
            marked.push_back(object.system);
        }
        ui.drawMiniGalaxy(ImVec2(190 * u, 150 * u), home, marked);
        ImGui::Text("Step: %d", answers_.step);
        ImGui::Text("Design: %s", answers_.design ? picker_.items[*answers_.design].text.c_str() : "none");
        ImGui::Text("Fleet: %s", answers_.fleetName.empty() ? "none" : answers_.fleetName.c_str());
        ImGui::Text("Scrapped: %s", answers_.scrapped ? "yes" : "no");
        ImGui::Text("Type: %s", answers_.designType.empty() ? "none" : answers_.designType.c_str());
        ImGui::EndGroup();

        dialog.buttons();
        (void)dialog.stepButtons(answers_.step, false);
        dialog.emptySlot();
        if (dialog.button("Design")) picker_.open("Select Design", designItems(ui), -1);
        if (dialog.button("Name Fleet")) prompt_.open("New Fleet", "Name of the new fleet:", {});
        if (dialog.button("Scrap")) confirm_.open("Confirm Action", "Scrap the selected ship?");
        if (dialog.button("Design Type")) types_.open(designTypeList(), std::nullopt);
        bool const closed = dialog.closeButton();

        if (std::optional<std::size_t> const picked = picker_.draw(ui)) answers_.design = picked;
        if (std::optional<std::string> named = prompt_.draw(ui)) answers_.fleetName = std::move(*named);
        if (confirm_.draw(ui)) answers_.scrapped = true;
        game::Empire const* const own = state.findEmpire(ui.session->empire);
        std::vector<std::string> const designTypes =
            own != nullptr ? own->design_types.list() : std::vector<std::string>{};
        if (std::optional<std::string> chosen = types_.drawPopup(ui, designTypes).chosen)
            answers_.designType = std::move(*chosen);
        report_.draw(ui);
        return !closed;
    }

private:
    // The empire's designs with their hull pictures, the last one offered
    // but disabled.
    static std::vector<Picker::Item> designItems(UiContext const& ui) {
        game::GameState const& state = ui.session->state;
        std::vector<Picker::Item> items;
        for (std::size_t i = 0; i < state.designs.size() && items.size() < 4; ++i) {
            game::Design const& design = state.designs[i];
            if (design.owner != ui.session->empire) continue;
            items.push_back(Picker::Item{design.name, "Cost " + std::to_string(i * 10 + 40) + " kT",
                                         true, designListPicture(ui, static_cast<std::int32_t>(i))});
        }
        if (!items.empty()) items.back().enabled = false;
        return items;
    }

    // As the Create Design window asks for a design type.
    static TypeListConfig designTypeList() {
        TypeListConfig config;
        config.title = "Select Design Type";
        config.newTypePrompt = "Design Type Name";
        config.maxTypes = 250;
        config.tagKind = "create-design:type";
        config.tagName = [](std::string_view name) { return learn::slug(name); };
        return config;
    }

    Answers& answers_;
    std::int32_t selected_ = 0;
    Picker picker_;
    NamePrompt prompt_;
    ConfirmPopup confirm_;
    ReportPopup report_;
    TypeList types_;
};

TEST_F(ShipListsScene, AScriptPicksADesignNamesAFleetAndAnswersTheQuestion) {
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, false), game::EmpireId{0});
    test::KitScene scene(*device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    test::ScriptSceneBackend const backend;

    Answers answers;
    WindowStack stack;
    ScreenFactory const registered = [&answers](ScreenId id, ScreenArgs) -> std::unique_ptr<Screen> {
        if (id != ScreenId::Ships) return nullptr;
        return std::make_unique<ShipListsWindow>(answers);
    };
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), registered); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
        "wait 3\n"
        "click item \"Open Ship Lists\"\n"
        "wait 3\n"
        "expect window ships\n"
        "click item \"Move Five\"\n"
        "click tag fleet-transfer:ships:other #2\n"
        "click item Design\n"
        "wait 3\n"
        "screenshot picker\n"
        "click item ##row #6\n"
        "wait 2\n"
        "click item \"Name Fleet\"\n"
        "wait 3\n"
        "text \"Home Guard\"\n"
        "key Enter\n"
        "wait 2\n"
        "click item Scrap\n"
        "wait 3\n"
        "screenshot question\n"
        "click item Yes\n"
        "wait 2\n"
        "click item \"Design Type\"\n"
        "wait 3\n"
        "click tag create-design:type:attack-ship\n"
        "wait 2\n"
        "screenshot types\n"
        "click tag create-design:type:attack-ship\n"
        "wait 3\n"
        "screenshot answered\n",
        "ship_lists.vsc", "ship_lists", 400, "Open Ship Lists", ScreenId::Ships);
    EXPECT_EQ(pictures, (std::vector<std::string>{"picker", "question", "types", "answered"}));
    EXPECT_EQ(answers.step, 1);
    EXPECT_EQ(answers.design, std::optional<std::size_t>(2));  // the third row of the picker
    EXPECT_EQ(answers.fleetName, "Home Guard");
    EXPECT_TRUE(answers.scrapped);
    EXPECT_EQ(answers.designType, "Attack Ship");

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
