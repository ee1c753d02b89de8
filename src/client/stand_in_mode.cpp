// The classic mode's stand-in: until the classic screens are built, the
// client starts to a black screen with one window that names the renderer,
// so that the App, its window, device and Dear ImGui can be run and checked
// end to end. Input scripts see the items the interface recorded: a text
// field and a button to click, which sounds, and a top row that drags the
// window; the data set's intro plays.
#include "client/classic_mode.h"
#include "client/hit_test.h"
#include "client/stand_in_sound.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "ruleset/classic_install.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>
#include <imgui.h>

#include <algorithm>

namespace vastrel::client {
namespace {

// Front screen only: no game, no lesson, no main view.
class StandInProbe final : public script::Probe {
public:
    std::vector<script::Rect> tagAreas(std::string_view tag) const override {
        std::vector<script::Rect> found;
        for (script::UiItem const& item : tags()) {
            if (item.text == tag) found.push_back(item.rect);
        }
        return found;
    }
    std::vector<std::string> tagNames() const override {
        std::vector<std::string> names;
        for (script::UiItem const& item : tags()) {
            if (std::find(names.begin(), names.end(), item.text) == names.end()) names.push_back(item.text);
        }
        return names;
    }
    script::Point toWindow(float x, float y) const override { return {x, y}; }
    float windowScale() const override { return 1; }
    std::vector<script::Rect> sectorAreas(script::Target const&, std::string& error) const override {
        error = kNoGame;
        return {};
    }
    std::vector<script::Rect> systemAreas(script::Target const&, std::string& error) const override {
        error = kNoGame;
        return {};
    }
    std::string placeAt(script::Point) const override { return {}; }
    std::string screen() const override { return "front"; }
    std::vector<std::string> openWindows() const override { return {}; }
    std::optional<script::LessonState> lesson() const override { return std::nullopt; }
    std::optional<std::int32_t> turn() const override { return std::nullopt; }
    std::vector<std::string> logEntries() const override { return {}; }
    bool typing() const override { return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput; }
    std::string pointerText() const override { return {}; }
    std::vector<std::string> lessonAudit() const override { return {}; }
    std::optional<bool> holds(learn::Condition const&, learn::Mark const&, std::string& error) const override {
        error = kNoGame;
        return std::nullopt;
    }
    learn::Mark snapshot(bool) const override { return {}; }
    std::optional<std::int64_t> quantity(learn::ConditionKey, learn::Mark const&) const override {
        return std::nullopt;
    }

private:
    static constexpr char const* kNoGame = "no game is running";
};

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
        if (!greeting_.empty()) ImGui::Text("Hello, %s", greeting_.c_str());
        ImGui::End();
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
    StandInProbe probe_;
    StandInSound sound_;
};

}  // namespace

std::unique_ptr<Mode> startClassicMode(ModeContext const& context, ClassicOptions const& options,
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
