// The empire's event log: this turn's and the previous turn's messages and
// last turn's orders not carried out, by category, with the chosen row's
// details beside a small map of its system, and the ways on from a row (reply,
// replay, the queues, Goto). Where the player was (category, row, scroll)
// is kept in the empire's interface options, so the next opening shows the
// same place; the window changes the game by that command alone.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/log_details.h"
#include "client/classic/windows/empire/log_rows.h"
#include "client/classic/windows/parts/mini_map.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/combat/combat_settings.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Row height before the interface scale is applied. It is also the unit of the remembered scroll,
// which is counted in rows.
constexpr float kRowStep = 16;
// This text is both the box's title and its popup identifier, so opening, suppressing and drawing
// the box must all use this one constant.
constexpr char const* kCannotReply = "Cannot Reply";
constexpr char const* kGeneralSheet = "Pictures/Game/General.bmp";
constexpr char const* kRowBand = "Pictures/Game/Dialogs/Rowgrid.bmp";

// What the rows of one frame give the window.
struct Shown {
    std::vector<LogRow> rows;
    LogCounts counts{};
    // Indices are kept instead of copies of the rows, so `rows` must not be reordered or shortened
    // while they are in use.
    std::vector<std::size_t> shown;  // indices into rows
    // Runs parallel to `shown`: positions[k] is the log position of rows[shown[k]]. An index found
    // in one is valid in the other.
    std::vector<std::int32_t> positions;
};

Shown shownRows(UiContext const& ui, std::uint8_t filter) {
    Shown made;
    made.rows = buildLogRows(ui);
    // Counting happens before filtering, so the category buttons know about rows that the current
    // filter hides.
    made.counts = countLogRows(made.rows);
    for (std::size_t i = 0; i < made.rows.size(); ++i) {
        if (!passesLogFilter(made.rows[i], filter)) continue;
        made.shown.push_back(i);
        made.positions.push_back(static_cast<std::int32_t>(made.rows[i].position));
    }
    return made;
}

// Where the chosen row is about: the log message's place, else the
// diplomatic message's system at its centre.
std::optional<game::Location> placeOf(LogRow const* row) {
    if (row == nullptr) return std::nullopt;
    // The log entry's own place wins because it can carry a sector, while a diplomatic message
    // gives only a system, with -1 for none.
    if (row->message != nullptr && row->message->location) return row->message->location;
    if (row->diplomaticMessage != nullptr && row->diplomaticMessage->system != -1) {
        return game::Location{game::SystemId{row->diplomaticMessage->system}, game::Sector{}};
    }
    return std::nullopt;
}

// The rows are rebuilt in each draw, so between frames the window holds only indices, numbers and
// the details pane's picture, and no pointer to a row. Draw restores the remembered place once,
// corrects the selection, draws the list and details, then handles the buttons. A filter changed
// by a button is therefore seen in the list from the next frame.
class LogScreen final : public Screen {
public:
    // A request of 0 means that no category was asked for, and the remembered place is used.
    explicit LogScreen(std::uint8_t requested) : requestedFilter_(requested) {}

    bool draw(UiContext& ui) override {
        // Without a session or its empire there is nothing to list, and returning false gives up
        // the window.
        if (ui.session == nullptr) return false;
        game::Empire const* const viewer = ui.session->state.findEmpire(ui.session->empire);
        if (viewer == nullptr) return false;
        Shown frame = shownRows(ui, filter_);
        // On the first frame filter_ is still 0. The counts do not depend on the filter, so they
        // can be used to choose the real one, and restore then returns a frame built with it.
        if (!initialised_) frame = restore(ui, *viewer, frame.counts);
        auto const shownCount = static_cast<std::int32_t>(frame.shown.size());
        // The list can shrink between frames or be empty. With 3 rows a selection of 5 becomes 0;
        // with no rows it becomes -1, which the code below reads as no choice.
        if (selected_ >= shownCount) selected_ = shownCount == 0 ? -1 : 0;
        // Points into frame.rows, so the frame must stay unchanged until the end of draw. It is
        // taken before the list handles clicks, so the details follow a click one frame later.
        LogRow const* const chosen =
            selected_ >= 0 ? &frame.rows[frame.shown[static_cast<std::size_t>(selected_)]] : nullptr;

        // ImGui takes the window's identity from the part after "###" only, so the displayed name
        // can change without the window losing its state.
        std::string const title =
            std::string(screenDisplayName(ScreenId::Log)) + "###" + std::string(screenSlug(ScreenId::Log));
        Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth, true);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        dialog.content();
        // Turns a position measured from the dialog's top left corner, in unscaled units, into
        // screen coordinates. The drawing helpers receive it as their `at`.
        auto const at = [&](float x, float y) {
            return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
        };
        drawHeadings(ui, at);
        drawList(ui, frame, at);
        std::optional<game::Location> const place = placeOf(chosen);
        ImGui::SetCursorScreenPos(at(17, 272));
        MiniMapOptions map;
        // A row without a place, or with one that is nowhere, leaves the map without a mark.
        if (place && !place->isNowhere()) map.markedSystems.push_back(static_cast<std::uint32_t>(place->system.value));
        map.showOwners = true;
        (void)miniMap(ui, "##logMap", ImVec2(272, 190), map);
        drawDetails(ui, chosen, at);

        dialog.buttons();
        drawCategoryButtons(ui, dialog, *viewer, frame.counts);
        dialog.emptySlot();
        sendReply(ui, dialog, *viewer, chosen);
        combatReplay(ui, dialog, chosen, place);
        if (dialog.button("Constr. Queues")) ui.openScreen(ScreenId::Queues, ScreenArgs{});
        // Runs saveSelection itself when pressed with a log message chosen, since it may end the
        // window without Close being used.
        bool const shown = goTo(ui, dialog, chosen);
        bool const closed = dialog.closeButton();
        if (closed) saveSelection(ui);
        // In the column, where Send Reply opens it, so that both name the
        // same popup; after Close, which leaves a key to an open popup.
        cannotReplyBox(ui);
        // A place shown in the main window closes the log; otherwise the dialog decides.
        return !shown && dialog.keepOpen;
    }

private:
    // The first frame: the category asked for at opening, else the
    // remembered one while it has rows; the remembered row and scroll only
    // without a category asked for.
    Shown restore(UiContext& ui, game::Empire const& viewer, LogCounts const& counts) {
        // Set before anything else, so the remembered place is read once and later frames keep
        // what the player chose.
        initialised_ = true;
        game::InterfaceOptions const& kept = viewer.interface_settings;
        // A requested category without rows leads to All, not to the remembered filter: "combat"
        // asks for 6, and with counts[5] at 0 the window opens on filter 0.
        filter_ = availableLogFilter(requestedFilter_ != 0 ? requestedFilter_ : kept.log_filter, counts);
        // A remembered category that has become empty is replaced in the options at once. A
        // category asked for at opening is not written here, but saveSelection stores it later.
        if (requestedFilter_ == 0 && filter_ != kept.log_filter) {
            game::InterfaceOptions changed = kept;
            changed.log_filter = filter_;
            (void)ui.setInterfaceOptions(changed);
        }
        Shown frame = shownRows(ui, filter_);
        bool const asked = requestedFilter_ != 0;
        // Positions are never negative, so -1 matches no row and selects the first one, or gives
        // -1 when the list is empty.
        selected_ = findRowPosition(asked ? -1 : kept.log_position, frame.positions);
        scroll_ = asked ? 0 : restoredLogScroll(kept.log_position, kept.log_scroll, frame.positions);
        // The scroll can only be set inside the list's own child window, so it is left for
        // drawList to apply.
        applyScroll_ = true;
        return frame;
    }

    // The date ends at the details pane's right edge and its label just
    // before it, but no further right than their classic places: the
    // client's font is wider than the classic one.
    template <typename At>
    static void drawHeadings(UiContext const& ui, At const& at) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        ImFont* const font = ImGui::GetFont();
        float const size = ImGui::GetFontSize();
        float const s = ui.uiScale();
        list->AddText(font, size, at(17, 40), kLabelColor, "Log Messages");
        list->AddText(font, size, at(296, 40), kLabelColor, "Log Details");
        std::string const date = gameDate(ui.session->state.turn);
        ImVec2 const dateAt = at(530, 40);
        ImVec2 const labelAt = at(450, 40);
        // Example at scale 1, measured from the dialog's left edge: the pane ends at 574, so a
        // date 60 wide starts at min(530, 574 - 4 - 60) = 510, and a label 80 wide at min(450, 510
        // - 4 - 80) = 426.
        float const dateX = std::min(dateAt.x, at(296 + 278, 40).x - 4 * s - ImGui::CalcTextSize(date.c_str()).x);
        float const labelX = std::min(labelAt.x, dateX - 4 * s - ImGui::CalcTextSize("Game Date:").x);
        list->AddText(font, size, ImVec2(labelX, labelAt.y), kLabelColor, "Game Date:");
        list->AddText(font, size, ImVec2(dateX, dateAt.y), IM_COL32_WHITE, date.c_str());
    }

    template <typename At>
    void drawList(UiContext& ui, Shown const& frame, At const& at) {
        float const s = ui.uiScale();
        Painter const painter = ui.painter();
        ImGui::SetCursorScreenPos(at(17, 57));
        // Padding and spacing are zero so that each row takes exactly one step of height;
        // otherwise dividing the scroll by the step would not give a row number. Both are popped
        // after endRows.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        beginRows(painter, "##list", ImVec2(272 * s, 207 * s), kRowStep);
        float const step = kRowStep * s;
        // Applied once per request. Setting it on every frame would undo the player's own
        // scrolling.
        if (applyScroll_) {
            ImGui::SetScrollY(static_cast<float>(scroll_ < 0 ? 0 : scroll_) * step);
            applyScroll_ = false;
        }
        Picture chosenBullet;
        Picture bullet;
        Picture band;
        // Without a texture cache the three pictures stay empty. Each use tests for that, so the
        // rows still show their text and can be clicked.
        if (ui.textures != nullptr) {
            chosenBullet = ui.textures->region(kGeneralSheet, 190, 0, 13, 13, true);
            bullet = ui.textures->region(kGeneralSheet, 177, 0, 13, 13, true);
            band = ui.textures->region(kRowBand, 0, 0, 272, 16, false);
        }
        float const width = ImGui::GetContentRegionAvail().x;
        ImDrawList* const list = ImGui::GetWindowDrawList();
        for (std::size_t i = 0; i < frame.shown.size(); ++i) {
            LogRow const& row = frame.rows[frame.shown[i]];
            auto const index = static_cast<std::int32_t>(i);
            // All rows use the label "##row", so the index is pushed to give each button its own
            // identifier.
            ImGui::PushID(index);
            // The corner is read before the button moves the cursor on. Everything visible in the
            // row is then drawn from it through the draw list, which takes no layout space.
            ImVec2 const p = ImGui::GetCursorScreenPos();
            // Changes the selection before the bullet is picked below, so the mark moves in the
            // same frame as the click.
            if (ImGui::InvisibleButton("##row", ImVec2(width, step))) selected_ = index;
            if (script::itemRecordingOn()) script::recordLastItem("log:" + row.text);
            // Asks about the last item submitted, so no other widget may come between the row's
            // button and this test.
            if (ImGui::IsItemHovered() && !band.empty()) {
                list->AddImage(textureRef(band), p, ImVec2(p.x + width, p.y + step), ImVec2(band.left, band.top),
                               ImVec2(band.right, band.bottom));
            }
            Picture const& mark = index == selected_ ? chosenBullet : bullet;
            if (!mark.empty()) {
                // The offset of 1.5 centres the 13-high bullet in the 16-high row: (16 - 13) / 2.
                ImVec2 const from(p.x + 2 * s, p.y + 1.5F * s);
                list->AddImage(textureRef(mark), from, ImVec2(from.x + 13 * s, from.y + 13 * s),
                               ImVec2(mark.left, mark.top), ImVec2(mark.right, mark.bottom));
            }
            // A title may come from another player: drawn as it is, ending
            // in an ellipsis where the column ends, whole in a tooltip.
            drawEllipsized(list, s, ImGui::GetFont(), ImGui::GetFontSize(),
                           ImVec2(p.x + 17 * s, p.y + (step - ImGui::GetFontSize()) / 2), width / s - 17,
                           IM_COL32_WHITE, row.text);
            ImGui::PopID();
        }
        // Stored as a number of rows, so it doesn't depend on the interface scale. With a step of
        // 16, a scroll of 37 pixels is 2.3 rows and is kept as 2.
        scroll_ = static_cast<std::int32_t>(std::lround(ImGui::GetScrollY() / step));
        endRows(painter);
        ImGui::PopStyleVar(2);
        ui.tagArea("log:messages", at(17, 57), at(17 + 272, 57 + 207));
    }

    // The chosen row's picture, title and date over its item report, battle,
    // message or text.
    template <typename At>
    void drawDetails(UiContext& ui, LogRow const* chosen, At const& at) {
        float const s = ui.uiScale();
        ImGui::SetCursorScreenPos(at(296, 57));
        // The child is begun and ended even without a chosen row, so the empty pane keeps its
        // border. Its bottom edge, 57 + 405 = 462, lines up with the map's, 272 + 190.
        ImGui::BeginChild("##details", ImVec2(278 * s, 405 * s),
                          ImGuiChildFlags_Borders | ImGuiChildFlags_AlwaysUseWindowPadding);
        if (chosen != nullptr) drawLogDetails(ui, pane_, *chosen);
        ImGui::EndChild();
        ui.tagArea("log:details", at(296, 57), at(296 + 278, 57 + 405));
    }

    // Puts a new category into effect from its first row. If All is chosen while there are no
    // rows, the next draw turns the selection of 0 into -1.
    void choose(UiContext& ui, game::Empire const& viewer, std::uint8_t filter) {
        filter_ = filter;
        selected_ = 0;
        scroll_ = 0;
        applyScroll_ = true;
        // Copies the current options so that only the filter changes. The row and scroll are not
        // stored until saveSelection.
        game::InterfaceOptions changed = viewer.interface_settings;
        changed.log_filter = filter;
        (void)ui.setInterfaceOptions(changed);
    }

    void drawCategoryButtons(UiContext& ui, Dialog& dialog, game::Empire const& viewer, LogCounts const& counts) {
        if (dialog.toggleButton("All", filter_ == 0)) choose(ui, viewer, 0);
        ui.tagWindowItem("all", filter_ == 0);
        // Read here because each later button becomes the last item. Together with the last
        // button's far corner it spans the whole group.
        ImVec2 const first = ImGui::GetItemRectMin();
        std::span<std::string const> const labels = logCategoryLabels();
        // The loop counts in filter values, which are the category plus 1, hence the i - 1 for
        // labels, counts and words. A category without rows has its button disabled.
        for (std::size_t i = 1; i <= labels.size(); ++i) {
            auto const filter = static_cast<std::uint8_t>(i);
            if (dialog.toggleButton(labels[i - 1], filter_ == filter, counts[i - 1] > 0)) choose(ui, viewer, filter);
            ui.tagWindowItem(logCategoryWord(i - 1), filter_ == filter);
        }
        ui.tagArea("log:categories", first, ImGui::GetItemRectMax());
    }

    void sendReply(UiContext& ui, Dialog& dialog, game::Empire const& viewer, LogRow const* chosen) {
        game::Message const* const message = chosen != nullptr ? chosen->diplomaticMessage : nullptr;
        bool const pressed = dialog.button("Send Reply", message != nullptr);
        // Reads the rectangle of the last item, so it has to follow the Send Reply button
        // directly.
        ui.tagArea("log:send-reply", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (pressed && message != nullptr) {
            game::EmpireId const sender = message->from_empire;
            // The sender was checked against the list of empires, but relations is a separate list
            // and needs its own bounds check. A sender beyond it counts as not yet written to.
            bool const sentAlready = sender.value >= 0 &&
                                     static_cast<std::size_t>(sender.value) < viewer.relations.size() &&
                                     viewer.relations[static_cast<std::size_t>(sender.value)].message_sent_this_turn;
            if (sentAlready) {
                openBox(kCannotReply);
            } else {
                ScreenArgs args;
                args.empire = sender.value;
                // This is the message's id, not its place in the list of messages.
                args.index = message->id;
                ui.openScreen(ScreenId::Communicate, std::move(args));
            }
        }
    }

    static void cannotReplyBox(UiContext const& ui) {
        if (takeSuppressedBox(kCannotReply)) return;
        // The width is fixed and scaled; a height of 0 lets ImGui fit it to the text.
        ImGui::SetNextWindowSize(ImVec2(340 * ui.uiScale(), 0));
        // Called on every frame, but true only while the box is open. EndPopup may be called only
        // after a true result, so the other path returns at once.
        if (!ImGui::BeginPopupModal(kCannotReply, nullptr,
                                    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoNavInputs)) {
            return;
        }
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted("A message has already gone to this empire this turn. Only one message per empire "
                               "can be sent each turn.");
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        bool const ok = ImGui::Button("OK", ImVec2(-FLT_MIN, 26 * ui.uiScale()));
        script::recordLastItem("OK");
        if (ok || confirmKeys()) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    static void combatReplay(UiContext& ui, Dialog& dialog, LogRow const* chosen,
                             std::optional<game::Location> const& place) {
        // Stays -1 for an order not carried out, which has no log message, and for a message
        // without a battle. Either way the button is disabled.
        std::int32_t battle = -1;
        if (chosen != nullptr && chosen->message != nullptr) {
            battle = battleOfLogMessage(ui.session->state, *chosen->message);
        }
        bool const enabled = battle >= 0 && game::combat::combatSettings(*ui.session->rules).createReplay;
        if (dialog.button("Combat Replay", enabled) && enabled) {
            ScreenArgs args;
            // An index into the state's list of battles, as battleOfLogMessage returns it.
            args.index = battle;
            args.location = place;
            ui.openScreen(ScreenId::CombatReplay, std::move(args));
        }
    }

    // True when the main window was asked to show a place: the window then
    // closes.
    bool goTo(UiContext& ui, Dialog& dialog, LogRow const* chosen) {
        // With no row chosen the button keeps its last state, so it may be enabled and pressed
        // with nothing to go to. The tests for null on the next line cover that.
        if (chosen != nullptr) gotoEnabled_ = chosen->message != nullptr && chosen->message->go_to != game::kGoToNone;
        // The button call stands first so that it is drawn on every frame, whatever is chosen.
        if (!dialog.button("Goto", gotoEnabled_) || chosen == nullptr || chosen->message == nullptr) return false;
        // Saved before going anywhere, so that reopening the log returns to this row.
        saveSelection(ui);
        game::LogEntry const& message = *chosen->message;
        if (message.go_to == game::kGoToLocation) {
            // A message without a place, or naming a system that the state does not have, leaves
            // the log open and the main window as it was.
            if (!message.location || !ui.session->state.findSystem(message.location->system)) return false;
            game::Location const& place = *message.location;
            // A coordinate above kSectorMax does not name a sector, so the system as a whole is
            // requested instead.
            if (place.sector.x > game::kSectorMax || place.sector.y > game::kSectorMax) {
                ui.showSystem = ShowSystemRequest{place.system, true};
            } else {
                ui.showSector = place;
            }
            return true;
        }
        // Opening another window returns false, so the log is not closed by it.
        if (std::optional<ScreenId> const opened = logGotoScreen(message.go_to)) ui.openScreen(*opened, ScreenArgs{});
        return false;
    }

public:
    // The filter, the chosen row's position and the scroll into the
    // interface options; nothing is given when they are unchanged.
    void saveSelection(UiContext& ui) const {
        if (ui.session == nullptr) return;
        game::Empire const* const viewer = ui.session->state.findEmpire(ui.session->empire);
        if (viewer == nullptr) return;
        // Built afresh because a category button may have changed filter_ since the frame was
        // drawn. The selection must be looked up among the rows of the filter being saved.
        Shown const frame = shownRows(ui, filter_);
        game::InterfaceOptions changed = viewer->interface_settings;
        changed.log_filter = filter_;
        // Stores the row's log position, not its index in the list, since the index depends on the
        // filter. The value for no row matches nothing later, so the next opening selects the
        // first row.
        changed.log_position = selected_ >= 0 && static_cast<std::size_t>(selected_) < frame.positions.size()
                                   ? frame.positions[static_cast<std::size_t>(selected_)]
                                   : kNoLogPosition;
        changed.log_scroll = scroll_ < 0 ? 0 : scroll_;
        (void)ui.setInterfaceOptions(changed);
    }

private:
    // False until restore has run on the first frame drawn with a known empire.
    bool initialised_ = false;
    std::uint8_t requestedFilter_ = 0;
    std::uint8_t filter_ = 0;
    // Kept between frames because goTo updates it only while a row is chosen.
    bool gotoEnabled_ = true;
    // An index into Shown::shown, not a log position; -1 when no row is chosen.
    std::int32_t selected_ = 0;
    // The first visible row, rounded; refreshed from ImGui each time the list is drawn.
    std::int32_t scroll_ = 0;
    // Asks drawList to move the list to scroll_ once, after a restore or a change of category.
    bool applyScroll_ = false;
    LogDetailsPane pane_;
};

}  // namespace

std::unique_ptr<Screen> makeLogScreen(ScreenId, ScreenArgs args) {
    // The opening text is read as a category word; any text that is not one gives 0 and so opens
    // the remembered place.
    return std::make_unique<LogScreen>(logFilterOfWord(args.text));
}

}  // namespace vastrel::client::classic
