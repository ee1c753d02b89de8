/*
 * Draws the conversion window and turns its clicks into edits of a local plan. Each frame settles
 * the colony, works out whether it can convert, and only then lets drawSources and drawLines run,
 * both of which read and change the same plan. Clicks on sources add to it, the buttons below set
 * its target and step, and clicks on its lines take steps back off. The game state is read but not
 * written here: order() sends the plan as a command when OK is clicked.
 */
#include "client/classic/windows/colony/convert_resources_screen.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/order_subject.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/economy/conversion.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <array>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// ImGui takes the window's identity from the part after "###", so the visible title can change
// without losing the window's stored position.
constexpr char const* kTitle = "Convert Resources###convert-resources";
constexpr ImU32 kNoticeColour = IM_COL32(140, 158, 184, 255);
constexpr std::array<ImU32, game::kResourceCount> kResourceColours{
    IM_COL32(70, 101, 204, 255), IM_COL32(0, 128, 0, 255), IM_COL32(255, 0, 0, 255)};

std::string_view nameOf(std::uint8_t resource) {
    return game::resourceName(static_cast<game::Resource>(resource));
}

// The icons of the resources follow each other from index 2, so resource 0 uses icon 2 and
// resource 2 uses icon 4. Without a texture cache the row gets an empty picture.
Picture resourceIcon(UiContext const& ui, std::uint8_t resource) {
    return ui.textures == nullptr ? Picture{} : ui.textures->generalIcon16(2 + resource);
}

void noticeLine(std::string_view text, ImU32 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // The explicit length is needed because a string_view need not end in a zero, and the fixed
    // format keeps a percent sign in a name from being read as a format code.
    ImGui::TextWrapped("%.*s", static_cast<int>(text.size()), text.data());
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

}  // namespace

ConvertResourcesScreen::ConvertResourcesScreen(ScreenArgs const& args) : colony(game::ObjectId{args.object}) {}

bool ConvertResourcesScreen::order(UiContext& ui) {
    if (ui.session == nullptr) return false;
    game::GameState const& state = ui.session->state;
    game::Colony const* const record = state.findColony(colony);
    if (record == nullptr) return false;
    // Works on a copy, since the state may change only through commands. The command carries the
    // whole list: a colony with 3 orders and a plan that makes 2 sends 5, the old ones first.
    game::OrderList orders = record->orders;
    game::OrderList const planned = conversionOrders(plan);
    orders.insert(orders.end(), planned.begin(), planned.end());
    OrderSubject const subject{-1, -1, colony.value};
    // The colony's repeat setting is sent along as it stands, so adding conversions does not
    // switch it.
    return status.submit(ui, setOrdersCommand(subject, std::move(orders), record->repeat_orders != 0), "");
}

bool ConvertResourcesScreen::draw(UiContext& ui) {
    // Runs again each frame while no colony is known, so a window opened before the empire has one
    // picks it up later.
    if (colony.isNone()) {
        if (std::optional<game::ObjectId> const home = defaultColony(ui)) colony = *home;
    }
    Dialog dialog(ui, kTitle, DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    // Everything below that dereferences the session or the colony depends on this flag, and the
    // null test has to come first in it.
    bool const canConvert =
        ui.session != nullptr && colonyCanConvert(*ui.session->rules, ui.session->state, ui.session->empire, colony);

    dialog.content();
    if (!canConvert) {
        noticeLine("Select one of your colonies that can convert resources first.", kNoticeColour);
    } else {
        game::GameState const& state = ui.session->state;
        noticeLine(objectName(state, colony.value, ui.session->empire), kNoticeColour);
        ImVec2 const room = ImGui::GetContentRegionAvail();
        float const half = (room.x - ImGui::GetStyle().ItemSpacing.x) / 2;
        // Keeps 2.4 text lines free under both columns for the status line.
        float const rest = room.y - 2.4F * ImGui::GetTextLineHeightWithSpacing();
        // The group makes the list and its buttons count as one item, so SameLine puts the
        // conversions beside the whole column and not beside its last button.
        ImGui::BeginGroup();
        drawSources(ui, half, rest, dialog);
        ImGui::EndGroup();
        ImGui::SameLine();
        drawLines(ui, rest);
        status.draw(ui);
    }

    dialog.buttons();
    bool ordered = false;
    if (dialog.button("OK", canConvert && !plan.lines.empty())) ordered = order(ui);
    ui.tagWindowItem("ok");
    bool const cancelled = dialog.bottomButton(true, "Cancel");
    return !ordered && !cancelled && dialog.keepOpen;
}

void ConvertResourcesScreen::drawSources(UiContext& ui, float half, float height, Dialog const& dialog) {
    // The 124 units held back hold the buttons below: with three resources, three target rows and
    // one step row of 24 make 96, and 28 are left for the gaps.
    ui.beginList("##from", "Convert From Resource", ImVec2(half, height - 124 * ui.scale));
    for (std::uint8_t resource = 0; resource < game::kResourceCount; ++resource) {
        ListRowStyle style;
        style.height = 26;
        style.pictureSize = 16;
        if (listRow(ui, resource, resourceIcon(ui, resource), nameOf(resource), "", style).clicked) plan.add(resource);
        script::recordLastItem(core::format("from:{}", nameOf(resource)));
    }
    ui.endList("Click a resource to convert from it.", "convert-resources:from");

    // The width arrives in screen pixels while the buttons are given unscaled sizes: 400 pixels at
    // a scale of 2 become 200.
    float const width = half / ui.scale;
    for (std::uint8_t resource = 0; resource < game::kResourceCount; ++resource) {
        std::string const label = core::format("Into {}##into{}", nameOf(resource), resource);
        if (classicButton(dialog.painter, label, ImVec2(width, 24), ButtonStyle::Toggle, plan.into == resource)) {
            plan.into = resource;
        }
    }
    // Two step buttons share a row: a width of 200 gives 96 each, leaving 8 for the gap.
    float const stepWidth = width / 2 - 4;
    if (classicButton(dialog.painter, "x 10000", ImVec2(stepWidth, 24), ButtonStyle::Check, plan.step == 10000)) {
        plan.toggleStep(10000);
    }
    ImGui::SameLine();
    if (classicButton(dialog.painter, "x 100000", ImVec2(stepWidth, 24), ButtonStyle::Check, plan.step == 100000)) {
        plan.toggleStep(100000);
    }
}

void ConvertResourcesScreen::drawLines(UiContext& ui, float height) {
    // Read from the rules each frame, so the title and the gains shown follow a change in the
    // colony. Both pointers are used untested, which is why draw() calls this only when the colony
    // can convert.
    std::int64_t const loss = ui.session->rules->conversionLoss(*ui.session->state.findColony(colony));
    std::string const title = core::format("Conversions (at {}% Loss of resources)", loss);
    ui.beginList("##lines", title, ImVec2(0, height));
    // The remainder keeps the colour index inside the table whatever target the plan holds.
    if (plan.lines.empty()) noticeLine("Nothing to convert yet.", kResourceColours[plan.into % game::kResourceCount]);
    for (std::size_t index = 0; index < plan.lines.size(); ++index) {
        ConversionLine const line = plan.lines[index];
        std::string const taken = core::format("{} {}", line.amount, nameOf(line.from));
        std::string const gained = core::format("into {} {}", game::convertedAmount(line.amount, loss), nameOf(line.into));
        ListRowStyle style;
        style.height = 36;
        style.pictureSize = 16;
        bool const clicked =
            listRow(ui, static_cast<std::int32_t>(index), resourceIcon(ui, line.into), taken, gained, style).clicked;
        script::recordLastItem(core::format("line:{} {}", taken, gained));
        if (clicked) {
            // The list changed under the rows still to come: they wait a frame.
            plan.takeStep(index);
            break;
        }
    }
    ui.endList("Click a conversion to take a step off it.", "convert-resources:lines");
}

std::unique_ptr<Screen> makeConvertResourcesScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<ConvertResourcesScreen>(args);
}

}  // namespace vastrel::client::classic
