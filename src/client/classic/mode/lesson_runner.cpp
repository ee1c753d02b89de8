#include "client/classic/mode/lesson_runner.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "core/format.h"
#include "learn/document.h"
#include "learn/lesson_audit.h"
#include "learn/step_windows.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The panel's place on the classic screen, in classic pixels: over the
// bottom left corner of the system view, where the map is least busy.
constexpr float kPanelWidth = 300;
constexpr float kPanelMargin = 10;

}  // namespace

std::string_view stepWindowOfTag(std::string_view tag, std::vector<std::string_view> const& windows) {
    std::string_view const owner = tag.starts_with("window:") ? tag.substr(7) : tag.substr(0, tag.find(':'));
    return std::find(windows.begin(), windows.end(), owner) != windows.end() ? owner : std::string_view{};
}

bool isBattleWindow(std::string_view window) noexcept {
    return window == "tactical-combat" || window == "tactical-orders" || window == "tactical-options" ||
           window == "strategic-combat";
}

std::vector<std::string_view> stepWindowOrder(learn::Step const& step) {
    std::vector<std::string_view> const named = learn::windowsNamedByStep(step);
    // Each window with its tags, in the order first met.
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> tagged;
    for (std::vector<std::string> const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            std::string_view const window = stepWindowOfTag(tag, named);
            if (window.empty() || window == "main" || isBattleWindow(window)) continue;
            auto entry = std::find_if(tagged.begin(), tagged.end(), [&](auto const& e) { return e.first == window; });
            if (entry == tagged.end()) entry = tagged.insert(tagged.end(), {window, {}});
            entry->second.push_back(tag);
        }
    }
    std::vector<std::string_view> order;
    for (auto const& entry : tagged) {
        // Named, not bound: a lambda may not capture a structured binding
        // under every compiler we build with.
        std::string_view const window = entry.first;
        auto const& tags = entry.second;
        auto const opened = std::find_if(order.begin(), order.end(), [&](std::string_view other) {
            std::vector<std::string> const opening = learn::tagsOpening(other);
            return std::any_of(tags.begin(), tags.end(), [&](std::string_view tag) {
                return std::find(opening.begin(), opening.end(), tag) != opening.end();
            });
        });
        order.insert(opened, window);
    }
    return order;
}

LessonRunner::LessonRunner(learn::Lesson lesson, ClassicSession const&) : lesson_(std::move(lesson)) {}

void LessonRunner::moveTo(std::size_t step) {
    if (lesson_.steps.empty()) return;
    shown_ = std::min(step, lesson_.steps.size() - 1);
    reached_ = shown_;
}

std::uint32_t LessonRunner::valueFor(std::size_t step) const {
    return static_cast<std::uint32_t>(learn::resumeStep(lesson_, step));
}

void LessonRunner::takeCommand(game::cmd::Command const&) { ++commands_; }

InputLock LessonRunner::gate(LessonGateInput const& input) {
    if (finished() || reached_ >= lesson_.steps.size()) return InputLock{};
    if (startNoted_ != reached_) {
        startNoted_ = reached_;
        stepStartWindows_ = input.openWindows;
    }
    return buildInputLock(lesson_.steps[reached_], input.areas, input.openWindows, stepStartWindows_, input.covered,
                          input.typing, input.keys);
}

void LessonRunner::next() {
    if (finished()) return;
    if (shown_ < reached_) {
        ++shown_;
        return;
    }
    if (shown_ + 1 < lesson_.steps.size()) {
        reached_ = ++shown_;
        return;
    }
    outcome_ = 1;
}

void LessonRunner::back() {
    if (shown_ > 0) --shown_;
}

LessonAsk LessonRunner::takeAsk() noexcept { return std::exchange(ask_, LessonAsk::None); }

void LessonRunner::frame(UiContext& ui, learn::UiFacts const&, InputLock const&) {
    if (!panelShown_ || lesson_.steps.empty()) return;
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const s = ui.scale;
    float const bottom = static_cast<float>(layout.height) - kPanelMargin;
    ImGui::SetNextWindowPos(ImVec2(ui.originX + kPanelMargin * s, ui.originY + bottom * s), ImGuiCond_Always,
                            ImVec2(0, 1));
    ImGui::SetNextWindowSizeConstraints(ImVec2(kPanelWidth * s, 0), ImVec2(kPanelWidth * s, FLT_MAX));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoNav;
    bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
    if (font) ImGui::PushFont(ui.fonts->body, 13 * s * ui.textScale);
    std::string const title = core::format("{}###lessonpanel", lesson_.title.empty() ? "Lesson" : lesson_.title);
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
        learn::Step const& step = lesson_.steps[shown_];
        std::string const heading =
            core::format("Step {} of {}: {}", shown_ + 1, lesson_.steps.size(), step.title);
        ImGui::TextWrapped("%s", heading.c_str());
        script::recordLastItem(heading);
        ImGui::Separator();
        std::string const text = learn::plainText(step.text);
        ImGui::TextWrapped("%s", text.c_str());
        script::recordLastItem(text);
        ImGui::Separator();
        ImVec2 const button(80 * s, 24 * s);
        ImGui::BeginDisabled(shown_ == 0);
        if (ImGui::Button("Back", button)) back();
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (finished()) {
            if (ImGui::Button("Learn", button)) ask_ = LessonAsk::BackToLearn;
        } else {
            bool const last = shown_ + 1 >= lesson_.steps.size() && shown_ == reached_;
            if (ImGui::Button(last ? "Finish" : "Next", button)) next();
        }
        ui.tagArea("lesson:panel", ImGui::GetWindowPos(),
                   ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                          ImGui::GetWindowPos().y + ImGui::GetWindowSize().y));
    }
    ImGui::End();
    if (font) ImGui::PopFont();
}

}  // namespace vastrel::client::classic
