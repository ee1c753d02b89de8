// The Graphics page: display, classic screens and renderer.
#include "client/settings/settings.h"
#include "client/settings_pages/graphics_page_items.h"
#include "client/settings_pages/settings_page_parts.h"
#include "client/settings_pages/settings_pages.h"

#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui.h>

#include <span>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using pages::kControlWidth;

// Shown by displaySection for the title bar checkbox; the last lines refer to the notice drawn
// below that checkbox, so the two belong together.
constexpr char const* kTitleBarTip =
    "When the game plays in a window, the window has no title bar or frame of the system's.\n"
    "Drag the top row of the game (the main window's status bar, the top of the title\n"
    "screens) to move the window, and its edges to resize it. The minimize button at the\n"
    "status bar's right end still works, Alt+Enter still switches to fullscreen and back,\n"
    "and unticking this brings the title bar back.\n"
    "A few desktops decide about title bars themselves (some Wayland desktops among\n"
    "them): there the window may keep one, and the line below says so when the game can tell.";

constexpr char const* kLayoutTip = "The classic game's 800x600 or 1024x768 layout (Vastrel can force either)";

constexpr char const* kTextScaleTip =
    "Enlarges the text you read: the manual, the lessons, Vastrel's questions and the windows'\n"
    "descriptions and messages. The classic windows' buttons, labels and lists keep the\n"
    "game's own fonts and places; to enlarge everything, make the window larger.";

// Goes into the page's shared note, which drawGraphicsSettingsPage draws after the sections, so it
// appears in the frame of the choice.
constexpr char const* kRendererNote = "The renderer changes the next time Vastrel starts.";

// Opens a combo of the page's width. Dear ImGui names only the items inside
// a combo, and an open one has begun its list already, so the combo itself
// is recorded for scripts by where it will be drawn.
bool beginCombo(char const* label, std::string const& preview, float scale, bool disabled = false) {
    // The position has to be read before BeginCombo, which moves the cursor. The recorded
    // rectangle covers the combo's box without its label. As in Dear ImGui, a true result obliges
    // the caller to call EndCombo.
    float const width = kControlWidth * scale;
    ImVec2 const min = ImGui::GetCursorScreenPos();
    script::recordItem(label, min, ImVec2(min.x + width, min.y + ImGui::GetFrameHeight()),
                       disabled ? script::kUiItemDisabled : 0);
    ImGui::SetNextItemWidth(width);
    return ImGui::BeginCombo(label, preview.c_str());
}

// A combo over one of the settings' choice tables; true when one was
// chosen, the current one too.
template <typename Value>
bool choiceCombo(char const* label, std::span<SettingsChoice<Value> const> table, Value& value, float scale,
                 char const* tip = nullptr) {
    // Stays empty when the value is not in the table, so the closed combo then shows no text.
    std::string preview;
    for (SettingsChoice<Value> const& choice : table) {
        if (choice.value == value) preview = choice.label;
    }
    bool const open = beginCombo(label, preview, scale);
    // The tooltip belongs to the last item drawn, which is the combo itself only while it is
    // closed; once open, the list has begun.
    if (!open && tip != nullptr) pages::tooltipOver(tip);
    if (!open) return false;
    bool chosen = false;
    for (SettingsChoice<Value> const& choice : table) {
        std::string const text(choice.label);
        // Selectable also reports a click on the current entry, so the result means "clicked", not
        // "changed".
        if (ImGui::Selectable(text.c_str(), choice.value == value)) {
            value = choice.value;
            chosen = true;
        }
    }
    ImGui::EndCombo();
    return chosen;
}

// Draws the items of an open combo and closes it; the index of the one
// chosen, or -1.
int comboItems(std::vector<pages::ComboItem> const& items) {
    // Must be called only after beginCombo returned true, because it ends the combo itself. The
    // index counts from 0 in the order of the items.
    int chosen = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Two items may have the same text (modes whose rates round alike).
        ImGui::PushID(static_cast<int>(i));
        // Without the index as ID, two items with equal text would share one ID and Dear ImGui
        // could not tell them apart.
        if (ImGui::Selectable(items[i].text.c_str(), items[i].selected)) chosen = static_cast<int>(i);
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return chosen;
}

// Only in exclusive fullscreen: the desktop's mode or one of the display's.
void resolutionCombo(SettingsPageState& state, AppControl const& app, Settings& s, float scale) {
    if (!beginCombo("Resolution", pages::resolutionPreview(s), scale)) return;
    // The list is fetched only while the combo is open, and the same copy serves both the items
    // and the lookup below, so the index cannot refer to a different list.
    std::vector<FullscreenMode> const modes = app.fullscreenModes();
    int const chosen = comboItems(pages::resolutionItems(s, modes));
    if (chosen < 0) return;
    // Item 0 is Desktop and takes a default mode; item 3 is modes[2].
    FullscreenMode const mode = chosen == 0 ? FullscreenMode{} : modes[static_cast<std::size_t>(chosen - 1)];
    s.fullscreen_width = mode.width;
    s.fullscreen_height = mode.height;
    s.fullscreen_refresh = mode.refreshRate;
    // The choice is in the record already, but the window keeps its mode until "Apply display" is
    // pressed, which also causes the save.
    state.displayPending = true;
}

// Only in a window: the sizes offered.
void windowSizeCombo(SettingsPageState& state, Settings& s, float scale) {
    if (!beginCombo("Window size", pages::windowSizePreview(s), scale)) return;
    int const chosen = comboItems(pages::windowSizeItems(s));
    if (chosen < 0) return;
    // No offset here, unlike the resolution combo: item 4 is windowSizes()[4], 1920 x 1080.
    pages::WindowSize const size = pages::windowSizes()[static_cast<std::size_t>(chosen)];
    s.window_width = size.width;
    s.window_height = size.height;
    state.displayPending = true;
}

// True when a limit was chosen.
bool frameLimitCombo(Settings& s, float scale) {
    // With vertical sync on, the combo is greyed out but keeps showing the stored limit, which
    // comes back into reach when sync is turned off. EndDisabled has to run whether or not the
    // combo opened, so the result is examined only after it.
    ImGui::BeginDisabled(s.vsync);
    int chosen = -1;
    if (beginCombo("Frame rate limit", pages::frameLimitPreview(s.frame_limit), scale, s.vsync)) {
        chosen = comboItems(pages::frameLimitItems(s.frame_limit));
    }
    ImGui::EndDisabled();
    if (chosen < 0) return false;
    s.frame_limit = pages::frameLimits()[static_cast<std::size_t>(chosen)];
    return true;
}

// Display: true when the frame changed what is saved at once.
bool displaySection(SettingsPageState& state, AppControl& app, Settings& s, float scale) {
    bool changed = false;
    pages::sectionHeading("Display");
    // The mode takes part in the pending group, so choosing it does not count as a change to save.
    // The lines below test the new value at once, and the matching size combo appears in the same
    // frame.
    if (choiceCombo("Window mode", displayModeChoices(), s.display_mode, scale)) state.displayPending = true;
    if (s.display_mode == DisplayMode::Fullscreen) resolutionCombo(state, app, s, scale);
    if (s.display_mode == DisplayMode::Windowed) windowSizeCombo(state, s, scale);

    // The button is live only while a choice waits. Its handler clears the flag inside the block,
    // which is harmless to the pairing, as BeginDisabled and EndDisabled are both called
    // regardless.
    ImGui::BeginDisabled(!state.displayPending);
    if (ImGui::Button("Apply display", ImVec2(140 * scale, 0))) {
        app.applyDisplaySettings();
        state.displayPending = false;
        changed = true;
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextDisabled("%s", "Alt+Enter switches between the window and fullscreen.");

    // Unlike the display mode, this takes effect at once and does not touch the pending flag.
    if (ImGui::Checkbox("Hide the window's title bar", &s.hide_title_bar)) {
        app.applyTitleBar();
        changed = true;
    }
    pages::tooltipOver(kTitleBarTip);
    if (s.hide_title_bar) {
        // Asked for in each frame the option is on, and after applyTitleBar in the frame of the
        // click. An empty text means there is nothing to tell.
        std::string const notice = app.titleBarNotice();
        if (!notice.empty()) {
            // The wrap position is relative to the window, so the cursor's X is added to give a
            // column 520 units wide before scaling.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 520 * scale);
            pages::colouredText(pages::kNoteColour, notice);
            ImGui::PopTextWrapPos();
            script::recordLastItem(notice);
        }
    }

    if (ImGui::Checkbox("Vertical sync", &s.vsync)) {
        app.applyDisplaySettings();
        changed = true;
    }
    // The call stands on the right of |=, which does not short-circuit: the combo is drawn even
    // when something above has changed already. With || it would vanish for that frame.
    changed |= frameLimitCombo(s, scale);
    changed |= ImGui::Checkbox("Show frame rate", &s.show_fps);
    return changed;
}

// These controls write straight into the shared record and call nothing on the application; the
// result only tells the page to save.
bool classicScreensSection(Settings& s, float scale) {
    bool changed = false;
    pages::sectionHeading("Classic screens");
    changed |= choiceCombo("Screen layout", layoutChoices(), s.layout, scale, kLayoutTip);
    changed |= choiceCombo("Widescreen layout", widescreenChoices(), s.widescreen, scale);
    changed |= ImGui::Checkbox("Sharp pixels (no smoothing of the game's art)", &s.sharp_pixels);
    changed |= ImGui::Checkbox("Scale by whole multiples only", &s.integer_scaling);
    ImGui::SetNextItemWidth(kControlWidth * scale);
    // The slider reports a change in each frame its value moves, so a drag can return true many
    // times.
    changed |= ImGui::SliderFloat("Text size", &s.text_scale, 0.75f, 1.5f, "%.2fx");
    pages::tooltipOver(kTextScaleTip);
    return changed;
}

// The renderer is chosen at start-up: a choice only says so.
bool rendererSection(SettingsPageState& state, AppControl const& app, Settings& s, float scale) {
    pages::sectionHeading("Renderer");
    bool const chosen = choiceCombo("Renderer", rendererChoices(), s.renderer, scale);
    if (chosen) state.note = kRendererNote;
    ImGui::TextDisabled("In use: %s", app.rendererInUse().c_str());
    return chosen;
}

}  // namespace

// Sections are drawn in order and their results gathered into one save request at the end, after
// the record holds all of the frame's edits. A display choice still waiting to be applied does not
// request a save by itself, but it is in the shared record, so a save caused by another control
// includes it.
void drawGraphicsSettingsPage(SettingsPageState& state, AppControl& app, float scale) {
    Settings& s = settings();
    bool changed = displaySection(state, app, s, scale);
    changed |= classicScreensSection(s, scale);
    changed |= rendererSection(state, app, s, scale);
    pages::drawNote(state.note);
    pages::saveWhen(changed);
}

}  // namespace vastrel::client
