// The tutorial input lock in a real window: three buttons tagged as order
// buttons and a step that outlines one of them, the lock rebuilt each
// frame from the areas the frame recorded and asked about every event of
// an input script before Dear ImGui sees it, as the classic mode does.
// Clicks on the blocked buttons change nothing, a click on the usable one
// acts, and the picture shows the counts with the usable area outlined.
#include "client/classic/mode/input_lock.h"
#include "client/script/input_script.h"
#include "learn/condition.h"

#include "client/classic/kit_scene.h"

#include <gtest/gtest.h>
#include <imgui_impl_sdl3.h>

#include <array>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Sized = gfx::test::SizedDeviceTest<240, 120>;

// Plays a text script of clicks in a 240 by 120 window and puts its mouse events to the lock
// first. One pass of run() takes the runner's events, filters them, draws the tagged buttons, ends
// the script frame and then rebuilds the lock from the tags just recorded. The lock that judges a
// frame's events therefore comes from the frame before, and the first frame has only the default
// lock. The tests set step and locking before they call run(), then look at clicks, pictures and
// memory.
constexpr std::array<char const*, 3> kOrders = {"move-to", "colonize", "warp"};
// Shares its indices with kOrders and clicks: index 1 is labelled "Colonize", tagged
// "order:colonize" and counted in clicks[1]. The scripts name the buttons by these labels, so a
// label and its scripts must change together.
constexpr std::array<char const*, 3> kLabels = {"Move", "Colonize", "Warp"};

class InputLockScene : public Sized {
protected:
    // The base class goes first because the scene is built on its device.
    void SetUp() override {
        Sized::SetUp();
        scene = std::make_unique<test::KitScene>(*device);
        ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    // Undoes SetUp in reverse: the SDL backend goes while the scene still exists, and the device
    // outlives the scene that was built on it.
    void TearDown() override {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
        scene.reset();
        Sized::TearDown();
    }

    void draw() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(240, 120));
        ImGuiWindowFlags const flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove;
        if (ImGui::Begin("##lockscene", nullptr, flags)) {
            for (std::size_t at = 0; at < kOrders.size(); ++at) {
                if (at > 0) ImGui::SameLine();
                if (ImGui::Button(kLabels[at], ImVec2(70, 28))) ++clicks[at];
                // The rectangle calls refer to the last item submitted, so nothing may be drawn
                // between the button and its tag.
                scene->ui.tagArea(std::string("order:") + kOrders[at], ImGui::GetItemRectMin(),
                                  ImGui::GetItemRectMax());
            }
            for (std::size_t at = 0; at < kOrders.size(); ++at) {
                ImGui::Text("%s: %d", kLabels[at], clicks[at]);
            }
            ImDrawList* const list = ImGui::GetForegroundDrawList();
            // This lock was built after the previous frame, so an outline can first appear one
            // frame after its button was tagged.
            for (script::Rect const& r : lock.grown(2).usable) {
                list->AddRect(ImVec2(r.left, r.top), ImVec2(r.right, r.bottom), IM_COL32(115, 229, 128, 255));
            }
        }
        ImGui::End();
    }

    // The lock of the step over the areas the last frame recorded.
    void rebuild() {
        if (!locking) return;
        std::vector<TagArea> areas;
        for (TagRecord const& tag : scene->ui.tags) {
            areas.push_back(TagArea{tag.text, script::Rect{tag.min.x, tag.min.y, tag.max.x, tag.max.y}});
        }
        // The empty lists and the false say that no window is open, none was open at the start, no
        // message box covers anything and no text is being typed.
        lock = buildInputLock(step, areas, {}, {}, {}, false, defaultKeyBindings());
    }

    void run(std::string const& text) {
        std::vector<learn::Problem> problems;
        std::optional<script::InputScript> const parsed = script::parseInputScript(text, "lock.vsc", problems);
        ASSERT_TRUE(parsed.has_value()) << (problems.empty() ? "" : problems[0].text());
        script::ScriptRunner runner(*parsed, "pictures");
        script::test::TestProbe probe;
        ImGuiIO& io = ImGui::GetIO();
        gfx::ImGuiRenderer renderer;
        renderer.init(*device);
        SDL_WindowID const id = SDL_GetWindowID(gfx::test::testWindow());
        // Dear ImGui reads -FLT_MAX as no mouse position, so nothing is hovered until a pointer
        // event passes.
        ImVec2 pointer(-FLT_MAX, -FLT_MAX);
        // The bound of 400 frames ends a script that would run on; the check of finished() below
        // then fails.
        for (int frame = 0; frame < 400 && !runner.finished() && !runner.failed(); ++frame) {
            script::ScriptFrame const work = runner.step(probe);
            std::vector<std::uint8_t> outcomes;
            for (script::ScriptEvent const& event : work.events) {
                SDL_Event const sdl = script::toSdlEvent(event, id);
                // Events that are neither mouse buttons nor motion keep this verdict and reach
                // Dear ImGui unasked.
                LockVerdict verdict = LockVerdict::Pass;
                script::Point const at{event.x, event.y};
                if (sdl.type == SDL_EVENT_MOUSE_BUTTON_DOWN || sdl.type == SDL_EVENT_MOUSE_BUTTON_UP) {
                    verdict = lock.mouseButton(memory, at, sdl.button.button, sdl.type == SDL_EVENT_MOUSE_BUTTON_DOWN);
                } else if (sdl.type == SDL_EVENT_MOUSE_MOTION) {
                    verdict = lock.mouseMoved(memory, at);
                }
                // Three outcomes for the pointer: a passed pointer event moves it, HidePointer
                // takes it off the window, and Swallow leaves it where it was.
                if (verdict == LockVerdict::Pass) {
                    ImGui_ImplSDL3_ProcessEvent(&sdl);
                    if (script::isPointerKind(event.kind)) pointer = ImVec2(event.x, event.y);
                } else if (verdict == LockVerdict::HidePointer) {
                    pointer = ImVec2(-FLT_MAX, -FLT_MAX);
                }
                // Swallowed events are noted too, so the outcomes stay one to one with
                // work.events.
                outcomes.push_back(static_cast<std::uint8_t>(verdict));
            }
            runner.afterEvents(outcomes);

            std::optional<gfx::Extent> const extent = device->beginFrame({0.05f, 0.05f, 0.08f, 1});
            ASSERT_TRUE(extent);
            io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
            // Must be queued before NewFrame, which applies the input that this frame's buttons
            // see.
            io.AddMousePosEvent(pointer.x, pointer.y);
            ImGui::NewFrame();
            scene->beginFrame(frame);
            ImGui::PushFont(scene->fonts.body, 13);
            draw();
            ImGui::PopFont();
            testing::endScriptFrame(*device, renderer, work, "input_lock", pictures);
            rebuild();
        }
        renderer.shutdown();
        EXPECT_FALSE(runner.failed()) << runner.failureText();
        EXPECT_TRUE(runner.finished());
    }

    std::unique_ptr<test::KitScene> scene;
    learn::Step step;
    InputLock lock;
    // Kept apart from the lock because rebuild() replaces the lock while a press may still wait
    // for its release.
    LockMemory memory;
    bool locking = true;
    std::array<int, 3> clicks{};
    std::vector<std::string> pictures;
};

TEST_F(InputLockScene, OnlyTheOutlinedOrderButtonTakesClicks) {
    step.highlight = {"order:colonize"};
    step.done = learn::Condition{};
    // Warp is clicked before and after Colonize, which shows that a passed click does not open the
    // lock for the other buttons. The first wait matters because areas and lock exist only once a
    // frame was drawn.
    run("wait 2\nclick item Move\nclick item Warp\nclick item Colonize\nclick item Warp\nwait 2\n"
        "screenshot buttons\n");
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"buttons"}));
    EXPECT_TRUE(memory.refused);
}

// The counterpart of the test above with the same step: Move and Warp act here, so it is the lock
// that stops them there.
TEST_F(InputLockScene, WithoutTheLockEveryButtonTakesClicks) {
    step.highlight = {"order:colonize"};
    step.done = learn::Condition{};
    locking = false;
    run("wait 2\nclick item Move\nclick item Warp\n");
    EXPECT_EQ(clicks[0] + clicks[2], 2);
}

}  // namespace
}  // namespace vastrel::client::classic
