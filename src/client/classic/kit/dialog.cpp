/*
 * Opens an ImGui window at a fixed place, paints its frame and ends it in the destructor, so a
 * Dialog has to be made and destroyed within one ImGui frame. The constructors settle rect and
 * columnWidth in classic points and call open. Those given a UiContext also store it and call
 * inGame, which tags the window's area and may add the scenario text button. content opens the
 * body as a child, which endChild closes before the window ends.
 */
#include "client/classic/kit/dialog.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <cmath>

namespace vastrel::client::classic {
namespace {

// Most in-game windows ask for this column width and draw it 10 narrower.
constexpr float kUsualColumn = 190;
constexpr float kDrawnUsualColumn = 180;
// These repeat the Standard extent below. scenarioTextButton compares with them exactly, so a
// change to one needs the same change to the other, or the button vanishes.
constexpr float kScenarioDialogWidth = 780;
constexpr float kScenarioDialogHeight = 475;
constexpr float kScenarioButtonSide = 20;

struct Extent {
    float width = 0;
    float height = 0;
};

Extent extentOf(DialogSize kind, ClassicLayout const& layout) {
    switch (kind) {
    case DialogSize::Standard: return {780, 475};
    case DialogSize::Tall:
    case DialogSize::TallScenario: return {780, tallDialogHeight(layout.small, layout.height)};
    case DialogSize::Narrow: return {400, 540};
    case DialogSize::Portrait: return {540, 660};
    case DialogSize::Small: return {420, 190};
    case DialogSize::Full: return {layout.width, layout.height};
    }
    // A kind not handled above gets an empty extent.
    return {};
}

// The match is exact: 190 becomes 180, while 200 or 0 passes unchanged.
float drawnColumn(float requested) { return requested == kUsualColumn ? kDrawnUsualColumn : requested; }

}  // namespace

ClassicRect dialogRect(DialogSize kind) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    Extent const extent = extentOf(kind, layout);
    // Leaves at least 10 points above and below: on a layout 600 high a Portrait dialog shrinks
    // from 660 to 580 and starts at 10. Full is exempt, since it takes the layout's own height.
    float const height = kind == DialogSize::Full ? extent.height : std::min(extent.height, layout.height - 20);
    float const x0 = std::floor((layout.width - extent.width) / 2);
    float const y0 = std::floor((layout.height - height) / 2);
    return ClassicRect{x0, y0, x0 + extent.width, y0 + height};
}

Dialog::Dialog(UiContext& context, char const* title, DialogSize kind, float column, bool contentBox)
    : painter(context.painter()), rect(dialogRect(kind)), columnWidth(drawnColumn(column)) {
    open(title, contentBox);
    // Has to be set before inGame, which dereferences it.
    ui = &context;
    inGame(kind == DialogSize::TallScenario);
}

Dialog::Dialog(UiContext& context, char const* title, ImVec2 size, float column)
    : painter(context.painter()), columnWidth(drawnColumn(column)) {
    // The caller's size is centred as given, with no cap to the layout's height.
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const x0 = (layout.width - size.x) / 2;
    float const y0 = (layout.height - size.y) / 2;
    rect = ClassicRect{x0, y0, x0 + size.x, y0 + size.y};
    open(title, true);
    ui = &context;
    inGame(false);
}

Dialog::Dialog(Painter const& frontPainter, char const* title, DialogSize kind, float column)
    : painter(frontPainter), rect(dialogRect(kind)), columnWidth(drawnColumn(column)) {
    // ui isn't set here, so inGame isn't called: such a dialog gets no tag and no scenario button.
    open(title, true);
}

Dialog::~Dialog() {
    // The child has to close before its window, and ImGui wants End even when Begin returned
    // false.
    endChild();
    ImGui::End();
}

void Dialog::open(char const* title, bool contentBox) {
    float const u = painter.uiScale();
    ImGui::SetNextWindowPos(painter.toScreen(rect.left, rect.top), ImGuiCond_Always, ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2((rect.right - rect.left) * u, (rect.bottom - rect.top) * u), ImGuiCond_Always);
    // Popped right after Begin, so the zero padding and border hold for this window but not for
    // children or popups opened later.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   painter.windowFlags;
    visible = ImGui::Begin(title, nullptr, flags);
    ImGui::PopStyleVar(2);
    if (!visible) return;
    frameList_ = ImGui::GetWindowDrawList();
    painter.drawFrame(frameList_, rect, title, columnWidth, contentBox);
    // Focus is taken when the window appears, not in each frame, so that another window can come
    // forward later. One that ignores the mouse doesn't take it.
    if (ImGui::IsWindowAppearing() && (painter.windowFlags & ImGuiWindowFlags_NoMouseInputs) == 0) {
        ImGui::SetWindowFocus();
        ImGui::SetNavCursorVisible(false);
    }
}

void Dialog::inGame(bool anyHeightForScenario) {
    if (!visible) return;
    ImVec2 const pos = ImGui::GetWindowPos();
    ImVec2 const size = ImGui::GetWindowSize();
    ui->tagWindow(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    scenarioTextButton(anyHeightForScenario);
}

void Dialog::scenarioTextButton(bool anyHeight) {
    if (!ui->scenarioTextAvailable) return;
    if (rect.right - rect.left != kScenarioDialogWidth) return;
    if (!anyHeight && rect.bottom - rect.top != kScenarioDialogHeight) return;
    float const u = painter.uiScale();
    // Saved here and put back at the end, so the button doesn't shift what is laid out next.
    ImVec2 const cursor = ImGui::GetCursorPos();
    ImGui::SetCursorScreenPos(painter.toScreen(rect.left + 746, rect.top + 8));
    bool const clicked =
        ImGui::InvisibleButton("##scenario-text", ImVec2(kScenarioButtonSide * u, kScenarioButtonSide * u));
    script::recordLastItem("scenario-t");
    // Offset of the state's picture, stacked 20 pixels apart: idle 0, hovered 20, held 40. Held is
    // tested first, because a held button is usually hovered too.
    int const row = ImGui::IsItemActive() ? 40 : ImGui::IsItemHovered() ? 20 : 0;
    if (painter.textures != nullptr) {
        Picture const picture = painter.textures->region("Pictures/Game/Buttons/Close.bmp", 40, row, 20, 20, false);
        // Without its picture the button isn't seen but still takes clicks.
        if (!picture.empty()) {
            frameList_->AddImage(textureRef(picture), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                 ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.bottom));
        }
    }
    if (clicked) {
        playKitSound("button");
        ui->openScenarioText = true;
    }
    ImGui::SetCursorPos(cursor);
}

void Dialog::content(float right) {
    endChild();
    float const u = painter.uiScale();
    float const width = rect.right - rect.left;
    float const height = rect.bottom - rect.top;
    // right is the body's right edge, measured from the dialog's left. In a dialog 780 wide with a
    // column of 180 it becomes 780 - 15 - 180 - 14 = 571, so the child is 556 wide; without a
    // column it is 765, and the child 750.
    if (right <= 0) right = columnWidth > 0 ? width - 15 - columnWidth - 14 : width - 15;
    ImGui::SetCursorPos(ImVec2(15 * u, 35 * u));
    // A child without a border ignores this padding unless AlwaysUseWindowPadding is passed, so
    // the two belong together.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2 * u, 2 * u));
    ImGui::BeginChild("##content", ImVec2((right - 15) * u, (height - 44) * u), ImGuiChildFlags_AlwaysUseWindowPadding);
    ImGui::PopStyleVar();
    // Set whatever BeginChild returned, since ImGui wants EndChild in either case.
    childOpen = true;
}

void Dialog::endChild() {
    // content and the destructor both call this whether or not a child is open; an EndChild
    // without its BeginChild would be an ImGui error.
    if (!childOpen) return;
    ImGui::EndChild();
    childOpen = false;
}

// Draws to the list saved in open, so an open content child doesn't clip the header.
void Dialog::headerText(float x, ImU32 colour, std::string_view text) {
    if (frameList_ == nullptr) return;
    frameList_->AddText(painter.toScreen(rect.left + x, rect.top + 12), colour, text.data(), text.data() + text.size());
}

void Dialog::headerIcon(float x, Picture const& picture) {
    if (frameList_ == nullptr || picture.empty()) return;
    frameList_->AddImage(textureRef(picture), painter.toScreen(rect.left + x, rect.top + 9),
                         painter.toScreen(rect.left + x + 16, rect.top + 25), ImVec2(picture.left, picture.top),
                         ImVec2(picture.right, picture.bottom));
}

}  // namespace vastrel::client::classic
