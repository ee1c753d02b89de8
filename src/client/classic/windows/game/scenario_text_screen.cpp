// The running classic scenario's pages of text, one at a time, paged within
// the consecutive pages of one series. The page shown last is kept in the
// empire's interface options, which travel with the game.
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/game/scenario_page_number.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"

#include <imgui.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

// Draws one page of the scenario in a window of fixed size, centred in the classic layout. On
// every frame draw checks the page index, sets up the window and lets drawShown paint the page and
// handle the buttons. The index is the only state kept between frames, so a paging button merely
// changes it and the next frame shows the new page. When drawShown reports a close, storePage
// writes the page number into the empire's options; a missing scenario or page ends the window
// without that step.
constexpr float kWidth = 416;
constexpr float kHeight = 453;
constexpr float kPictureSide = 128;
// With a height of 26 the buttons end at 443, leaving 10 below them in a frame 453 high, the same
// as at the sides.
constexpr float kButtonY = 417;

class ScenarioTextScreen final : public Screen {
public:
    // The index is taken unchecked; draw compares it with the page count before it is used.
    explicit ScenarioTextScreen(std::size_t first) : page(first) {}

    bool draw(UiContext& ui) override {
        ClassicScenario const* const scenario = ui.scenario;
        // Tested on every frame, since nothing is kept of the scenario in between. It returns
        // before Begin, so there is no window to end.
        if (scenario == nullptr || page >= scenario->pages.size()) return false;
        Painter const painter = ui.painter();
        ClassicLayout const& layout = classicLayout(smallScreenLayout());
        // Rounded down to whole classic pixels: a layout 801 wide gives 192.5, and so 192.
        float const left = std::floor((layout.width - kWidth) / 2);
        float const top = std::floor((layout.height - kHeight) / 2);
        ClassicRect const frame{left, top, left + kWidth, top + kHeight};
        float const u = painter.uiScale();

        ImGui::SetNextWindowPos(painter.toScreen(frame.left, frame.top), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(kWidth * u, kHeight * u), ImGuiCond_Always);
        // Both styles are read by Begin and popped right after it, so that they do not reach the
        // child window and widgets inside.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                       ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings | painter.windowFlags;
        bool const shown = ImGui::Begin("Scenario Text###scenario-text", nullptr, flags);
        ImGui::PopStyleVar(2);
        // Stays true when Begin reports nothing to draw: a window that is not shown has not been
        // closed.
        bool keep = true;
        if (shown) keep = drawShown(ui, painter, *scenario, frame);
        // Dear ImGui wants End after every Begin, whatever Begin returned, so the early result is
        // held in `keep` until here.
        ImGui::End();
        if (!keep) storePage(ui);
        return keep;
    }

private:
    bool drawShown(UiContext& ui, Painter const& painter, ClassicScenario const& scenario, ClassicRect const& frame) {
        // Takes the focus once, on appearing, and not while the painter's flags shut the mouse out
        // of the window.
        if (ImGui::IsWindowAppearing() && (painter.windowFlags & ImGuiWindowFlags_NoMouseInputs) == 0) {
            ImGui::SetWindowFocus();
        }
        float const u = painter.uiScale();
        float const x = frame.left;
        float const y = frame.top;
        ImDrawList* const list = ImGui::GetWindowDrawList();
        ImVec2 const pos = ImGui::GetWindowPos();
        ImVec2 const size = ImGui::GetWindowSize();
        ui.tagWindow(pos, ImVec2(pos.x + size.x, pos.y + size.y));
        painter.drawFrame(list, frame, nullptr, 0, false);

        // Bound to the page as it was at the start of the frame; the buttons below may change
        // `page`, but this frame is finished with the old one.
        ScenarioPage const& shown = scenario.pages[page];
        // Set only once a picture is really drawn. Without a name, a texture cache or a usable
        // picture, the page falls back to the layout without one.
        bool pictured = false;
        if (std::optional<std::string> const name = scenarioImageName(shown); name && ui.textures != nullptr) {
            Picture const picture = ui.textures->picture(*name, false);
            if (!picture.empty()) {
                ImVec2 const min = painter.toScreen(x + 10, y + 10);
                ImVec2 const max = painter.toScreen(x + 10 + kPictureSide, y + 10 + kPictureSide);
                list->AddImage(textureRef(picture), min, max, ImVec2(picture.left, picture.top),
                               ImVec2(picture.right, picture.bottom));
                script::recordItem("scenario-picture", min, max);
                pictured = true;
            }
        }
        // The picture ends at 10 + 128 = 138, the counter sits 18 above the text at 142, and the
        // text box starts at 160. Without a picture the counter moves up to 18 and the box to 36.
        float const top = pictured ? 160 : 36;

        ImFont* const body = ui.fonts != nullptr ? ui.fonts->body : nullptr;
        ImFont* const titleFont = ui.fonts != nullptr ? ui.fonts->button : nullptr;
        auto const [position, count] = scenarioPagePosition(scenario.pages, page);
        std::string const counter = core::format("Page {} of {}", position, count);
        // Pushed before the measuring, because CalcTextSize uses the current font and the counter
        // is set against its right edge at 406.
        pushClassicFont(painter, body, 13);
        float const counterWidth = ImGui::CalcTextSize(counter.c_str()).x;
        ImVec2 const counterAt = painter.toScreen(x + 406, y + top - 18);
        ImVec2 const counterMin(counterAt.x - counterWidth, counterAt.y);
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), counterMin, kLabelColor, counter.c_str());
        ImGui::PopFont();
        ImVec2 const counterMax(counterAt.x, counterAt.y + 16 * u);
        script::recordItem(core::format("scenario-page:{} of {}", position, count), counterMin, counterMax);
        // Records the page's place in the whole file, counted from 1, beside the position shown in
        // the counter.
        script::recordItem(core::format("scenario-file-page:{}", page + 1), counterMin, counterMax);

        if (pictured) {
            pushClassicFont(painter, titleFont, 17);
            ImGui::SetCursorScreenPos(painter.toScreen(x + 148, y + 10));
            // The wrap position is relative to the window, hence GetCursorPos and not the screen
            // position; 148 + 258 ends the title at 406, in line with the counter.
            ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + 258 * u);
            ImGui::PushStyleColor(ImGuiCol_Text, kHeadingColor);
            ImGui::TextUnformatted(shown.title.data(), shown.title.data() + shown.title.size());
            ImGui::PopStyleColor();
            ImGui::PopTextWrapPos();
            ImGui::PopFont();
        } else {
            // The title shares its line with the counter and stops 8 short of it. A counter 120
            // screen pixels wide at scale 2 takes 60, leaving 396 - 8 - 60 = 328 classic pixels.
            float const room = 396 - 8 - counterWidth / u;
            (void)drawFittedText(painter, list, titleFont, 17, painter.toScreen(x + 10, y + 10), room * u,
                                 kHeadingColor, shown.title);
        }

        ImGui::SetCursorScreenPos(painter.toScreen(x + 10, y + top));
        pushClassicFont(painter, nullptr, 13);
        // Has to be in force when BeginChild runs, which takes its padding from the style; popped
        // only after the child has ended.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4 * u, 4 * u));
        // The height makes the box end at 407 in both layouts, 10 above the buttons: 247 high
        // under a picture, 371 without one.
        if (ImGui::BeginChild("##scenario-text", ImVec2(396 * u, (407 - top) * u), ImGuiChildFlags_Borders)) {
            ImGui::PushTextWrapPos(0);
            for (std::size_t i = 0; i < shown.paragraphs.size(); ++i) {
                if (i > 0) ImGui::Spacing();
                std::string const text = "   " + shown.paragraphs[i];
                ImGui::TextUnformatted(text.data(), text.data() + text.size());
            }
            ImGui::PopTextWrapPos();
        }
        // Called whether or not BeginChild returned true, as Dear ImGui requires.
        ImGui::EndChild();
        ImGui::PopStyleVar();
        ImGui::PopFont();

        // Three of these at 10, 145 and 280 leave gaps of 9 and end at 406, level with the text
        // box.
        ImVec2 const buttonSize(126, 26);
        // The first segment of a series has no previous page here, so paging back cannot run into
        // the series before it.
        std::optional<std::size_t> const previous =
            shown.segment > 1 ? previousScenarioPage(scenario.pages, page) : std::nullopt;
        std::optional<std::size_t> next = nextScenarioPage(scenario.pages, page);
        // The next page in the file may open another series; dropping it greys "Next" at the end
        // of this one.
        if (next && scenario.pages[*next].series != shown.series) next.reset();
        ImGui::SetCursorScreenPos(painter.toScreen(x + 10, y + kButtonY));
        // The last argument enables the button only when there is a page to go to, and the
        // dereference below relies on a greyed button never reporting a press.
        if (classicButton(painter, "Previous##scenario-text", buttonSize, ButtonStyle::Plain, false, previous.has_value())) {
            playKitSound("button");
            page = *previous;
        }
        ImGui::SetCursorScreenPos(painter.toScreen(x + 145, y + kButtonY));
        bool close = classicButton(painter, "Close##scenario-text", buttonSize);
        // Reads the rectangle of the last item, so it must stay directly after the "Close" button.
        ui.tagArea("scenario-text:close", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (close) playKitSound("button");
        ImGui::SetCursorScreenPos(painter.toScreen(x + 280, y + kButtonY));
        if (classicButton(painter, "Next##scenario-text", buttonSize, ButtonStyle::Plain, false, next.has_value())) {
            playKitSound("button");
            page = *next;
        }
        // Escape counts only while this window or its text box has the focus and no popup is open,
        // so a key meant for something else does not close the page. A held key is not repeated.
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
            close = true;
        }
        return !close;
    }

    // Only the window's own close gestures come here: a scenario gone away
    // stores nothing.
    void storePage(UiContext& ui) const {
        if (ui.session == nullptr) return;
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        if (empire == nullptr) return;
        // A copy of all the options with one field changed, because the whole set is handed back;
        // starting from an empty set would lose the others.
        game::InterfaceOptions options = empire->interface_settings;
        options.scenario_page = storedScenarioPage(page);
        (void)ui.setInterfaceOptions(options);
    }

    // Counted from 0 as an index into the scenario's pages, while the stored number counts from 1:
    // index 4 is kept as 5.
    std::size_t page = 0;
};

}  // namespace

std::unique_ptr<Screen> makeScenarioTextScreen(ScreenId, ScreenArgs args) {
    // A negative index opens the first page. Converted directly it would become a huge number, and
    // draw would close the window at once.
    return std::make_unique<ScenarioTextScreen>(args.index < 0 ? 0 : static_cast<std::size_t>(args.index));
}

}  // namespace vastrel::client::classic
