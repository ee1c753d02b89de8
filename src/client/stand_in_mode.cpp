// The classic mode's stand-in: until the classic screens are built, the
// client starts to a black screen with one window that names the renderer,
// so that the App, its window, device and Dear ImGui can be run and checked
// end to end. Input scripts see the items the interface recorded: a text
// field and a button to click, which sounds, and a top row that drags the
// window; the data set's intro plays.
#include "client/classic_mode.h"
#include "client/front_probe.h"
#include "client/hit_test.h"
#include "client/stand_in_settings.h"
#include "client/stand_in_sound.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "ruleset/classic_install.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>
#include <imgui.h>

namespace vastrel::client {
namespace {

class StandInMode final : public Mode {
public:
    StandInMode(ModeContext context, bool probeOn, std::filesystem::path const& dataFolder, std::uint64_t seed)
        : context_(std::move(context)), probeOn_(probeOn), sound_(dataFolder, seed) {}

    script::EventOutcome handleEvent(SDL_Event const&) override { return script::EventOutcome::Interface; }
    std::int32_t exitCode() const override { return 0; }
    bool onQuitRequest() override { return false; }
    bool update(FrameState const& frame) override {
        // The top row moves a window without a title bar, as the classic
        // front screens' top 36 rows will.
        addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, kTopRow});
        sound_.update();
        // In a script or recording, Ctrl+H hides the window, which puts the
        // game in the background: how a script checks that the sound mutes
        // there. A player could not get the window back, so only then.
        if (probeOn_ && context_.window != nullptr && ImGui::IsKeyChordPressed(ImGuiMod_Ctrl | ImGuiKey_H)) {
            SDL_HideWindow(context_.window);
        }
        ImGui::SetNextWindowPos(ImVec2(40, 40), ImGuiCond_FirstUseEver);
        ImGui::Begin("Vastrel", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
        ImGui::TextUnformatted(context_.rendererText.c_str());
        ImGui::TextUnformatted("The classic screens are not part of this build yet.");
        // Something to click and type into, so that input scripts can be
        // played end to end.
        ImGui::SetNextItemWidth(200);
        ImGui::InputText("Name", name_, sizeof name_);
        if (ImGui::Button("Greet")) {
            greeting_ = name_;
            sound_.buttonPressed();
        }
        // Right of the field, so that the rows below stay where they were.
        ImGui::SameLine(280);
        if (ImGui::Button("Settings")) settings_.open = true;
        if (!greeting_.empty()) ImGui::Text("Hello, %s", greeting_.c_str());
        ImGui::End();
        drawStandInSettings(settings_, context_.app, frame.uiScale);
        return true;
    }
    void draw(gfx::DrawBatch&, std::int32_t, std::int32_t) override {}
    void idle() override {}
    void rescale() override {}
    std::array<float, 4> clearColour() const override { return {0, 0, 0, 1}; }
    script::Probe const* probe() const override { return probeOn_ ? &probe_ : nullptr; }

private:
    static constexpr float kTopRow = 36;

    ModeContext context_;
    bool probeOn_;
    char name_[64] = {};
    std::string greeting_;
    StandInSettings settings_;
    FrontProbe probe_;
    StandInSound sound_;
};

}  // namespace

std::unique_ptr<Mode> startStandInMode(ModeContext const& context, ClassicOptions const& options,
                                       std::string& error, std::int32_t& exitCode) {
    exitCode = 1;
    std::optional<std::filesystem::path> const found =
        ruleset::findClassicInstall(core::pathFromUtf8(options.classicDir));
    if (!found) {
        error = noClassicCopyText(options.classicDir);
        return nullptr;
    }
    core::logInfo("The classic screens are not built yet: a stand-in shows the renderer");
    return std::make_unique<StandInMode>(context, options.probeOn, *found, options.seed);
}

}  // namespace vastrel::client
