#pragma once
// The Game Setup screen's tests: the sample data set shared as the front
// screens share their rules (and copies of it changed for one test), listed
// empires as the Players page makes them, and frames of the screen on a
// Dear ImGui context without a window, with what it handed over recorded.

#include "client/classic/front/front_screen.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/classic/session/classic_session.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kSetupSample = std::filesystem::path(VASTREL_TEST_DATA) / "classic";

// The sample data set, changed by `change` before the rules are made.
inline std::shared_ptr<game::Rules const> setupRules(std::function<void(ruleset::Ruleset&)> const& change = {}) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSetupSample / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    if (change) change(*loaded.ruleset);
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSetupSample);
}

inline std::shared_ptr<game::Rules const> const& sharedSetupRules() {
    static std::shared_ptr<game::Rules const> const rules = setupRules();
    return rules;
}

inline game::EmpireSetup setupEmpire(std::string name, std::uint8_t kind = game::kEmpireHuman) {
    game::EmpireSetup empire;
    empire.name = std::move(name);
    empire.preset = "Korvane";
    empire.kind = kind;
    return empire;
}

// Frames of one front screen; what it asked of its context is kept.
class SetupScreenFrames : public ::testing::Test {
protected:
    // The whole 1024x768 classic screen, on which the menu is centred.
    SetupScreenFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
    }
    ~SetupScreenFrames() override { script::setItemRecording(false); }

    void open(std::unique_ptr<FrontScreen> made) {
        screen = std::move(made);
        shownFront.reset();
        session.reset();
        given.reset();
    }

    void frame() {
        MenuContext menu;
        menu.rules = rules;
        menu.seed = seed;
        menu.startGame = [this](std::unique_ptr<ClassicSession> started) { session = std::move(started); };
        menu.showFront = [this](FrontId id) { shownFront = id; };
        menu.setFront = [this](std::unique_ptr<FrontScreen> next) { given = std::move(next); };
        menu.gameMusic = [this] { gameMusicAsked = true; };
        ImGui::NewFrame();
        screen->draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }

    static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }

    // Moves to the recorded item's centre and clicks it over three frames.
    void click(std::string_view text) {
        frame();
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        io.AddMouseButtonEvent(0, true);
        frame();
        io.AddMouseButtonEvent(0, false);
        frame();
    }

    script::test::HeadlessImGui imgui;
    std::shared_ptr<game::Rules const> rules = sharedSetupRules();
    std::uint64_t seed = 4242;
    std::unique_ptr<FrontScreen> screen;
    std::optional<FrontId> shownFront;
    std::unique_ptr<ClassicSession> session;
    std::unique_ptr<FrontScreen> given;
    bool gameMusicAsked = false;
};

}  // namespace vastrel::client::classic::testing
