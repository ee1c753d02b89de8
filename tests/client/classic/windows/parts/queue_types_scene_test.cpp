// The queue types kept on this computer outlive the client, in a real
// window driven by input scripts over a user folder of the test's own. A
// small picker stands in for the Set Construction Queue window's: it loads
// the file the first time it is drawn, lists the built-in and kept types,
// and saves a type made from the home colony's queue under the typed name.
// The first run types a name and adds the type, then ends; a second
// picker, as a client started again, lists it, held against the stored
// picture.
#include "client/classic/windows/window_script.h"

#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/queue_types.h"
#include "client/classic/windows/parts/queue_types_file.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using QueueTypesScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

struct TypePicker {
    ClassicSession* session = nullptr;
    game::ObjectId planet;
    bool loaded = false;
    std::vector<QueueTypeSpec> kept;
    char name[kMaxQueueTypeNameBytes + 1] = {};
    StatusText status;

    void draw(UiContext& ui) {
        if (!loaded) {
            kept = loadQueueTypes(queueTypesPath());
            loaded = true;
        }
        Painter const painter = ui.painter();
        ImGui::SetNextWindowPos(painter.toScreen(40, 40));
        ImGui::SetNextWindowSize(ImVec2(420, 320));
        ImGui::Begin("Select Queue Type", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
        for (QueueTypeSpec const& type : builtInQueueTypes()) ImGui::TextUnformatted(type.name.c_str());
        for (QueueTypeSpec const& type : kept) {
            ImGui::Text("%s (%zu items)", type.name.c_str(), type.items.size());
        }
        ImGui::Separator();
        ImGui::SetNextItemWidth(220);
        ImGui::InputText("Name##typename", name, sizeof name);
        if (ImGui::Button("Add Type") && nameAvailable(kept, name, kMaxEmpireQueueTypes)) {
            game::Colony const& colony = *session->state.findColony(planet);
            kept.push_back(queueTypeFromQueue(*session->rules, session->state, name, colony.queue.items));
            (void)saveQueueTypes(kept, status);
            name[0] = '\0';
        }
        status.print();
        ImGui::End();
    }
};

// One start of the client: the script played over the picker until it ends.
testing::ScriptRun runPicker(gfx::Device& device, std::string const& text, TypePicker& picker) {
    return testing::runWindowScript(device, text, "queue_types", picker.session, 400,
                                    [&](UiContext& ui) { picker.draw(ui); });
}

TEST_F(QueueTypesScene, ATypeAddedIsListedWhenTheClientStartsAgain) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    game::Empire const& empire = *state.findEmpire(human);
    game::Colony& colony = *state.findColony(home);
    colony.queue.items.clear();
    for (int i = 0; i < 3; ++i) {
        game::QueueItem& item = colony.queue.items.emplace_back();
        item.kind = game::kQueueItemFacility;
        item.facility = 1;
    }
    game::QueueItem& ship = colony.queue.items.emplace_back();
    ship.design = empire.designs.at(0);
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);

    // After the session has chosen its own user folder for the preferences.
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());

    TypePicker first;
    first.session = session.get();
    first.planet = home;
    testing::ScriptRun const adding = runPicker(*device,
                                       "wait 3\n"
                                       "click item Name\n"
                                       "text \"Home yards\"\n"
                                       "click item \"Add Type\"\n"
                                       "wait 3\n",
                                       first);
    EXPECT_TRUE(adding.finished) << adding.failure;
    EXPECT_FALSE(adding.failed) << adding.failure;
    EXPECT_TRUE(adding.pictures.empty());
    EXPECT_TRUE(first.status.text.empty()) << first.status.text;
    ASSERT_EQ(first.kept.size(), 1U);
    EXPECT_EQ(first.kept[0].name, "Home yards");

    TypePicker again;
    again.session = session.get();
    again.planet = home;
    testing::ScriptRun const listing = runPicker(*device, "wait 3\nscreenshot listed\n", again);
    EXPECT_TRUE(listing.finished) << listing.failure;
    EXPECT_FALSE(listing.failed) << listing.failure;
    EXPECT_EQ(listing.pictures, (std::vector<std::string>{"listed"}));
    EXPECT_EQ(again.kept, first.kept);
}

}  // namespace
}  // namespace vastrel::client::classic
