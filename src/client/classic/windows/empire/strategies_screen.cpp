// The empire's combat strategies: the list on the left, the selected one on
// five pages, and the buttons that add, copy and remove strategies. The
// pages edit a copy made afresh every frame; a frame in which a control
// changed it gives the whole copy as one command, so a refused change
// springs back on the next frame.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/reorder_popup.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/strategy_fields.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Narrower than most columns: the pages need the room beside the list.
constexpr float kColumnWidth = 150;
// In unscaled units; drawList multiplies it by the interface scale.
constexpr float kListWidth = 220;
constexpr float kRowStep = 20;
// The limit given to inputString for the strategy's name and for each free-text value under "Other
// settings", so a change here affects both.
constexpr std::size_t kFieldBytes = 60;
constexpr ImU32 kErrorColor = IM_COL32(255, 128, 115, 255);

// A control's width, cut to the room left on its line.
float fitted(float width) { return std::min(width, ImGui::GetContentRegionAvail().x); }

// A grey caption meant to stand left of a framed control on the same line. The frame padding
// lowers the text to the control's baseline. The end pointer is passed because a string_view need
// not end in a null character.
void label(std::string_view text) {
    ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

// Returns true just on the frame of a click, and rewrites the text then and not before. A stored
// "yes" shows as ticked and stays "yes" until the player clicks, when it becomes "False"; merely
// showing the box never alters the strategy.
bool boolSettingBox(UiContext& ui, std::string_view text, std::string& value) {
    bool ticked = flagTicked(value);
    if (!ui.checkBox(text, ticked)) return false;
    value = flagText(ticked);
    return true;
}

// A combo over named choices whose preview is the value as stored; a value
// that names none of them is kept and listed last, selected.
bool choiceCombo(std::string const& id, std::string& value, std::span<char const* const> choices, float width) {
    // The closed combo's rectangle is worked out from the cursor before the combo is drawn, so it
    // is recorded whether or not the list is open, and the entries of an open list cannot stand in
    // for it.
    float const shown = fitted(width);
    ImVec2 const at = ImGui::GetCursorScreenPos();
    script::recordItem(id, at, ImVec2(at.x + shown, at.y + ImGui::GetFrameHeight()));
    ImGui::SetNextItemWidth(shown);
    // EndCombo may be called only after BeginCombo has returned true, so a closed list leaves
    // here.
    if (!ImGui::BeginCombo(id.c_str(), value.c_str())) return false;
    bool changed = false;
    bool matched = false;
    for (char const* const choice : choices) {
        // Taken before the value can be overwritten below. Picking the entry that is already
        // selected is not a change, so it sends no command.
        bool const chosen = value == choice;
        matched = matched || chosen;
        if (ImGui::Selectable(choice, chosen) && !chosen) {
            value = choice;
            changed = true;
        }
    }
    // Picking this entry does nothing, as it already is the value, so the result is dropped.
    if (!matched && !value.empty()) (void)ImGui::Selectable(value.c_str(), true);
    ImGui::EndCombo();
    return changed;
}

// Like choiceCombo, but for numbers, which are compared as text. A stored "7" that is not among
// the choices shows in the preview without being listed. A stored "05" does not match the entry
// "5", so nothing is highlighted and picking 5 counts as a change.
bool numberSettingCombo(UiContext& ui, char const* id, std::string& value, std::span<std::int32_t const> choices) {
    float const width = fitted(120 * ui.uiScale());
    ImVec2 const at = ImGui::GetCursorScreenPos();
    script::recordItem(id, at, ImVec2(at.x + width, at.y + ImGui::GetFrameHeight()));
    ImGui::SetNextItemWidth(width);
    if (!ImGui::BeginCombo(id, value.c_str())) return false;
    bool changed = false;
    for (std::int32_t const choice : choices) {
        std::string const text = core::format("{}", choice);
        bool const chosen = value == text;
        if (ImGui::Selectable(text.c_str(), chosen) && !chosen) {
            value = text;
            changed = true;
        }
    }
    ImGui::EndCombo();
    return changed;
}

// A percentage slider that gives its number only when let go: while it is
// held it shows the number being dragged, kept in the window's storage.
bool percentSlider(UiContext& ui, std::string const& name, std::string& value) {
    // The slider and both storage keys use fixed names, so the setting's name has to be on the ID
    // stack to keep several sliders on one page apart.
    ImGui::PushID(name.c_str());
    std::int32_t const stored = leadingNumber(value);
    ImGuiStorage* const storage = ImGui::GetStateStorage();
    ImGuiID const activeKey = ImGui::GetID("active");
    ImGuiID const draftKey = ImGui::GetID("draft");
    // The flag was written on the previous frame, so it is still set on the frame of release and
    // the slider starts from the draft once more. With 50 stored and a drag to 70, the release
    // frame shows 70, gives "70" and clears the flag. The next frame reads the stored value again,
    // which is 50 if the command was refused.
    int shown = storage->GetBool(activeKey) ? storage->GetInt(draftKey) : stored;
    ImGui::SetNextItemWidth(fitted(220 * ui.uiScale()));
    // The clamp flag also holds numbers typed into the slider to 0 to 100, not just dragged ones.
    ImGui::SliderInt("##v", &shown, 0, 100, "%d%%", ImGuiSliderFlags_AlwaysClamp);
    script::recordLastItem(name);
    storage->SetInt(draftKey, shown);
    storage->SetBool(activeKey, ImGui::IsItemActive());
    // A drag that ends back on the stored number gives nothing.
    bool const changed = ImGui::IsItemDeactivatedAfterEdit() && shown != stored;
    if (changed) value = core::format("{}", shown);
    ImGui::PopID();
    return changed;
}

// The combo wants plain C strings. The pointers lead into the static table behind movementChoices,
// so they stay valid for as long as the program runs.
std::vector<char const*> movementNames() {
    std::vector<char const*> names;
    for (MovementChoice const& choice : movementChoices()) names.push_back(choice.name);
    return names;
}

// Each frame draws the list, then the page for the selected strategy, then the button column. The
// list comes first so that a click there already decides which strategy the page shows. Besides
// the selection and the open page, the members hold what must outlive a frame: half-typed text,
// open popups and the last command's error. Strategies are known by their place in the empire's
// list, both here and in the commands.
class StrategiesScreen final : public Screen {
public:
    // Returns false when the screen should go away: no session, no such empire, or the dialog
    // closed. The empire is looked up anew on each frame, and no pointer to it is kept in a
    // member.
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        Dialog dialog(ui, "Strategies###strategies", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        game::Empire const* own = ui.session->state.findEmpire(ui.session->empire);
        if (own == nullptr) return false;
        auto const count = static_cast<std::int32_t>(own->strategies.size());
        // Removing a strategy can leave the selection past the end: with 3 left, a selection of 3
        // becomes 2. An empty list is handled apart because std::clamp needs its upper bound to be
        // no lower than its lower one, and count - 1 would be -1.
        selected = count == 0 ? 0 : std::clamp(selected, 0, count - 1);
        float const u = ui.uiScale();

        dialog.content();
        drawList(ui, *own);
        ImGui::SameLine();
        ImGui::BeginChild("##page", ImVec2(0, 0), ImGuiChildFlags_Borders);
        if (count == 0) {
            greyText("This empire has no strategies. Add one.");
            script::recordLastItem("This empire has no strategies. Add one.");
        } else {
            drawStrategy(ui, *own, u);
        }
        ImGui::EndChild();
        // A change given on the page may have replaced what the session holds.
        own = ui.session->state.findEmpire(ui.session->empire);
        if (own == nullptr) return false;
        // The child window counts as the last item after EndChild, so these are the page's outer
        // corners. Any item drawn in between would change what they return.
        ImVec2 const pageMin = ImGui::GetItemRectMin();
        ImVec2 const pageMax = ImGui::GetItemRectMax();
        // Without a strategy nothing ends the page's content early.
        float const bottom = count == 0 ? pageMax.y : std::min(pageMax.y, pageBottom + 4);
        ui.tagArea("strategies:page", pageMin, ImVec2(pageMax.x, bottom));

        dialog.buttons();
        // The order must match the cases in drawStrategy's switch, as the place in this array is
        // the page number.
        static constexpr std::array<char const*, 5> kPages{"Movement", "Firing", "Damage", "Launching", "Formation"};
        ImVec2 pagesMin;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(kPages.size()); ++i) {
            if (dialog.toggleButton(kPages[static_cast<std::size_t>(i)], page == i)) page = i;
            // The tagged area runs from the first button's upper left corner to the lower right
            // corner of the last one, so the first corner has to be caught inside the loop.
            if (i == 0) pagesMin = ImGui::GetItemRectMin();
        }
        ui.tagArea("strategies:pages", pagesMin, ImGui::GetItemRectMax());
        dialog.emptySlot();
        if (dialog.button("Add")) namePrompt.open("Enter Strategy Name", "Enter Strategy Name", "");
        // The count dates from before the page was drawn, while the list was looked up again after
        // it. The second test checks the selection against the list as it is now.
        if (dialog.button("Copy", count > 0) && static_cast<std::size_t>(selected) < own->strategies.size()) {
            // A copy by value, since the command sent below may change the list this element lives
            // in.
            game::Strategy copied = own->strategies[static_cast<std::size_t>(selected)];
            copied.name = "Copy of " + copied.name;
            addStrategy(ui, std::move(copied));
        }
        // Asks for more than one strategy, so this button does not take away the last. The
        // selection is left as it is and clamped on the next frame.
        if (dialog.button("Remove", count > 1)) {
            submitCommand(status, *ui.session, game::cmd::SetStrategy{selected, game::Strategy{}, true});
        }
        ImGui::Spacing();
        // The text stays until another command replaces it, as nothing but submitCommand is handed
        // the status to write.
        if (!status.empty()) {
            ImGui::PushTextWrapPos(0.0F);
            ImGui::PushStyleColor(ImGuiCol_Text, kErrorColor);
            ImGui::TextUnformatted(status.c_str());
            ImGui::PopStyleColor();
            ImGui::PopTextWrapPos();
            script::recordLastItem("error:" + status);
        }
        bool const closed = dialog.closeButton();
        // The prompt has to be drawn on each frame, not just when Add is pressed. It yields a name
        // once the player has given one, and the new strategy starts from the default settings.
        if (std::optional<std::string> const name = namePrompt.draw(ui)) {
            addStrategy(ui, game::combat::defaultStrategy(*name));
        }
        return !closed && dialog.keepOpen;
    }

private:
    void drawList(UiContext& ui, game::Empire const& own) {
        Painter const painter = ui.painter();
        // The position and the height left are read before the rows begin, because drawing them
        // moves the cursor.
        ImVec2 const listMin = ImGui::GetCursorScreenPos();
        float const width = kListWidth * ui.uiScale();
        float const height = ImGui::GetContentRegionAvail().y;
        beginRows(painter, "##list", ImVec2(width, 0), kRowStep);
        ui.heading("Strategies");
        for (std::size_t i = 0; i < own.strategies.size(); ++i) {
            // Names need not differ: copying "Raid" twice gives two entries called "Copy of Raid".
            // The index keeps their IDs apart, so a click reaches the right one.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(own.strategies[i].name.c_str(), static_cast<std::int32_t>(i) == selected)) {
                selected = static_cast<std::int32_t>(i);
            }
            ImGui::PopID();
        }
        endRows(painter);
        ui.tagArea("strategies:list", listMin, ImVec2(listMin.x + width, listMin.y + height));
    }

    // Needs a non-empty list and a selection inside it, which draw ensures. The name field and the
    // open page both edit the same copy, so a rename and a changed setting in one frame travel in
    // a single command.
    void drawStrategy(UiContext& ui, game::Empire const& own, float u) {
        game::Strategy copy = own.strategies[static_cast<std::size_t>(selected)];
        bool nameChanged = false;
        bool changed = false;

        // Outside an edit the field follows the stored name, so a refused or emptied name reverts
        // on the next frame. During an edit the typed text is kept. The flag is last frame's,
        // which keeps the text alive through the frame in which the field loses focus, when it is
        // compared and given.
        if (nameEditIndex != selected || !nameEditActive) {
            nameEdit = copy.name;
            nameEditIndex = selected;
        }
        label("Name");
        ImGui::SameLine(80 * u);
        // A tiny negative width makes the field reach to the right edge.
        ImGui::SetNextItemWidth(-FLT_MIN);
        (void)inputString("##name", nameEdit, kFieldBytes);
        nameEditActive = ImGui::IsItemActive();
        if (ImGui::IsItemDeactivatedAfterEdit() && !nameEdit.empty() && nameEdit != copy.name) {
            copy.name = nameEdit;
            nameChanged = true;
        }
        std::int32_t const designs = designsUsing(ui, own);
        std::int32_t const fleets = fleetsUsing(ui);
        greyWrappedText(core::format("Default strategy of {} design{}, used by {} fleet{}", designs,
                                     designs == 1 ? "" : "s", fleets, fleets == 1 ? "" : "s"));
        ImGui::Separator();

        // A little room on the right, so that a wrapped note's last glyph
        // does not touch the page's edge.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2 * u, 0));
        // A child without borders ignores the window padding unless this flag is set. The padding
        // is read when the child begins, so it is popped right after and does not spread to popups
        // opened inside.
        ImGui::BeginChild("##fields", ImVec2(0, 0), ImGuiChildFlags_AlwaysUseWindowPadding);
        ImGui::PopStyleVar();
        switch (page) {
        case 0: changed = movementPage(copy, u); break;
        case 1: changed = firingPage(ui, copy, u); break;
        case 2: changed = damagePage(ui, copy, u); break;
        case 3: changed = launchingPage(ui, copy, u); break;
        default: changed = formationPage(ui, copy); break;
        }
        // Read before EndChild, while the cursor still belongs to the child, and in screen
        // coordinates so that draw can compare it with the page's rectangle.
        pageBottom = ImGui::GetCursorScreenPos().y;
        ImGui::EndChild();

        if (nameChanged || changed) {
            submitCommand(status, *ui.session, game::cmd::SetStrategy{selected, std::move(copy), false});
        }
    }

    // Design ids serve as indices into the state's design list. Going through an unsigned type
    // turns a negative id into a huge index, -1 into 4294967295, which the bounds test then
    // rejects.
    [[nodiscard]] std::int32_t designsUsing(UiContext& ui, game::Empire const& own) const {
        std::int32_t found = 0;
        auto const& designs = ui.session->state.designs;
        for (std::int32_t const id : own.designs) {
            auto const at = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
            if (at < designs.size() && designs[at].strategy == selected) ++found;
        }
        return found;
    }

    // The state holds the fleets of all empires, hence the test of the owner: a foreign fleet may
    // carry the same strategy number.
    [[nodiscard]] std::int32_t fleetsUsing(UiContext& ui) const {
        std::int32_t found = 0;
        for (game::Fleet const& fleet : ui.session->state.fleets) {
            if (fleet.owner == ui.session->empire && fleet.strategy == selected) ++found;
        }
        return found;
    }

    static bool movementPage(game::Strategy& copy, float u) {
        static std::vector<char const*> const names = movementNames();
        bool changed = false;
        struct Row {
            char const* setting;
            char const* text;
        };
        for (Row const row : {Row{"Primary Movement Strategy", "Primary movement"},
                              Row{"Secondary Movement Strategy", "Secondary movement"}}) {
            // Looked up anew for each row, because a missing setting is appended and that can move
            // the others, leaving an earlier reference dangling.
            std::string& value = settingValue(copy, row.setting, defaultSettingValue(row.setting));
            label(row.text);
            ImGui::SameLine(170 * u);
            // The control stands left of the ||, here and on the other pages. The other way round,
            // an earlier change would skip the call and the control would vanish for that frame.
            changed = choiceCombo(core::format("##{}", row.setting), value, names, 250 * u) || changed;
            for (MovementChoice const& choice : movementChoices()) {
                // Tested after the combo, so a new choice brings its description in the same
                // frame. A stored value that is none of the known names gets no description.
                if (value != choice.name) continue;
                ImGui::SetCursorPosX(170 * u);
                greyWrappedText(choice.description);
            }
            ImGui::Spacing();
        }
        greyWrappedText("Ships use the secondary strategy when the primary one is impossible, for example when a "
                        "troop strategy has no troops or no planet to land on.");
        return changed;
    }

    bool firingPage(UiContext& ui, game::Strategy& copy, float u) {
        bool changed = false;
        ui.heading("Target choice");
        for (int n = 1; n <= 4; ++n) {
            std::string const setting = core::format("Targeting Priority {}", n);
            std::string& value = settingValue(copy, setting, defaultSettingValue(setting));
            label(core::format("Priority {}", n));
            ImGui::SameLine(110 * u);
            changed = choiceCombo("##" + setting, value, targetingChoices(), 200 * u) || changed;
        }
        changed = boolSettingBox(ui, "Rank targets by type before the priorities above",
                                 settingValue(copy, "Use Type Priority First",
                                              defaultSettingValue("Use Type Priority First"))) ||
                  changed;

        ImGui::Spacing();
        ui.heading("Target type order");
        // Read from the copy after the controls above have edited it. The popup's answer further
        // down is taken as indices into this list.
        std::vector<std::string> const names = targetTypeOrder(copy);
        std::string joined;
        for (std::string const& name : names) joined += (joined.empty() ? "" : ", ") + name;
        // Keeps a visible and recordable line when no kind has a rank in range.
        if (joined.empty()) joined = "(none)";
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(joined.c_str());
        ImGui::PopTextWrapPos();
        script::recordLastItem(joined);
        if (ImGui::Button("Target Type Order", ImVec2(200 * u, 26 * u)) && !names.empty()) {
            reorder.open(names, "Target Type Order");
        }
        if (std::optional<std::vector<std::size_t>> const arrangement = reorder.draw(ui)) {
            applyTargetOrder(copy, names, *arrangement);
            changed = true;
        }

        ImGui::Spacing();
        ui.heading("Never fire on");
        for (game::combat::TargetKind const kind : targetKindsShown()) {
            std::string const name(game::combat::targetKindName(kind));
            // The setting's name is put together from the kind's name and has to match the stored
            // spelling exactly, without an apostrophe; otherwise a second setting would be
            // appended.
            std::string const setting = "Dont Fire On " + name;
            ImGui::PushID(name.c_str());
            changed = boolSettingBox(ui, name, settingValue(copy, setting, defaultSettingValue(setting))) || changed;
            ImGui::PopID();
        }
        return changed;
    }

    static bool damagePage(UiContext& ui, game::Strategy& copy, float u) {
        bool changed = false;
        ui.heading("Switching targets");
        greyWrappedText("Move on to a fresh target once the current one has taken this share of its structure.");
        for (char const* const kind : damageKinds()) {
            // For the kind "Ship" this is "Damage Percent Per Ship". The full name also serves as
            // the slider's ID and its recorded name.
            std::string const setting = core::format("Damage Percent Per {}", kind);
            std::string& value = settingValue(copy, setting, defaultSettingValue(setting));
            label(kind);
            ImGui::SameLine(150 * u);
            changed = percentSlider(ui, setting, value) || changed;
        }
        changed = boolSettingBox(ui, "Keep firing until the target has no working weapons",
                                 settingValue(copy, "Damage Until All Weapons Gone",
                                              defaultSettingValue("Damage Until All Weapons Gone"))) ||
                  changed;
        return changed;
    }

    bool launchingPage(UiContext& ui, game::Strategy& copy, float u) {
        bool changed = false;
        struct Row {
            char const* heading;
            char const* text;
            char const* id;
            char const* setting;
            std::span<std::int32_t const> choices;
            char const* note;
        };
        Row const rows[] = {
            {"Fighters", "Fighter Group Size", "##Fighter Group Size", "Fighters Launch Group Amount",
             fighterGroupSizes(), "How many fighters leave a carrier together as one group."},
            {"Drones", "Drones Per Target", "##Drones Per Target", "Drones Per Target", dronesPerTargetChoices(),
             "How many drones the computer sends at each target."},
        };
        for (Row const& row : rows) {
            // Compares addresses to leave out the gap before the first row. This works because the
            // loop takes the rows by reference; a copy would never have the array's address.
            if (&row != rows) ImGui::Spacing();
            ui.heading(row.heading);
            std::string& value = settingValue(copy, row.setting, defaultSettingValue(row.setting));
            label(row.text);
            ImGui::SameLine(170 * u);
            changed = numberSettingCombo(ui, row.id, value, row.choices) || changed;
            greyWrappedText(row.note);
        }

        // The heading waits for the first setting that qualifies, so a strategy without any shows
        // no empty section.
        bool headed = false;
        for (std::size_t i = 0; i < copy.settings.size(); ++i) {
            game::StrategySetting& setting = copy.settings[i];
            if (!isOtherSetting(setting.name)) continue;
            if (!headed) {
                ImGui::Spacing();
                ui.heading("Other settings");
                headed = true;
            }
            label(setting.name);
            ImGui::SameLine(250 * u);
            ImGui::PushID(setting.name.c_str());
            auto const index = static_cast<std::int32_t>(i);
            bool const editing = otherEditIndex == index;
            // The copy is made afresh every frame, so text being typed is kept in the screen until
            // the field is left. Other rows show their stored value.
            std::string text = editing ? otherEdit : setting.value;
            ImGui::SetNextItemWidth(fitted(180 * u));
            (void)inputString("##v", text, kFieldBytes, ImGuiInputTextFlags_EnterReturnsTrue);
            if (ImGui::IsItemActive()) {
                otherEditIndex = index;
                otherEdit = text;
            } else if (editing) {
                // Just the row that held the edit gives it up, so idle rows further down do not
                // wipe one begun above them.
                otherEditIndex = -1;
            }
            // The value is given when the field loses focus after an edit, not at each keystroke,
            // and not if the text ends up as it was.
            if (ImGui::IsItemDeactivatedAfterEdit() && text != setting.value) {
                setting.value = text;
                changed = true;
            }
            ImGui::PopID();
        }
        return changed;
    }

    // Lists the settings the strategy already has and appends none, unlike the other pages. The
    // box shows what follows the prefix: "Break Formation Ships" would read "Ships".
    static bool formationPage(UiContext& ui, game::Strategy& copy) {
        static constexpr std::string_view kPrefix = "Break Formation ";
        bool changed = false;
        ui.heading("Leave the formation in combat");
        greyWrappedText("Pieces of a lit type break away from their fleet's formation during a battle and fight "
                        "on their own.");
        ImGui::Spacing();
        for (game::StrategySetting& setting : copy.settings) {
            if (setting.name.size() < kPrefix.size() || !setting.name.starts_with(kPrefix)) continue;
            changed = boolSettingBox(ui, std::string_view(setting.name).substr(kPrefix.size()), setting.value) ||
                      changed;
        }
        return changed;
    }

    // The index -1 asks for a new strategy instead of replacing one. A refusal leaves its reason
    // in the status and the selection where it was; otherwise the last strategy in the list, taken
    // to be the new one, is selected.
    void addStrategy(UiContext& ui, game::Strategy strategy) {
        submitCommand(status, *ui.session, game::cmd::SetStrategy{-1, std::move(strategy), false});
        if (!status.empty()) return;
        if (game::Empire const* const own = ui.session->state.findEmpire(ui.session->empire)) {
            selected = static_cast<std::int32_t>(own->strategies.size()) - 1;
        }
    }

    // Screen height at which the page's content ended, written by drawStrategy and read by draw in
    // the same frame.
    float pageBottom = 0;
    ReorderPopup reorder;
    std::int32_t selected = 0;
    // From 0 to 4, an index into the page buttons.
    std::int32_t page = 0;
    NamePrompt namePrompt;
    std::string nameEdit;
    // The strategy that nameEdit belongs to; -1 matches no selection, so the first frame loads the
    // name.
    std::int32_t nameEditIndex = -1;
    bool nameEditActive = false;
    std::string status;
    // The "Other settings" field being typed in, by its place in the list.
    std::string otherEdit;
    std::int32_t otherEditIndex = -1;
};

}  // namespace

// Both arguments are ignored: the screen opens on the first strategy and the Movement page.
std::unique_ptr<Screen> makeStrategiesScreen(ScreenId, ScreenArgs) { return std::make_unique<StrategiesScreen>(); }

}  // namespace vastrel::client::classic
