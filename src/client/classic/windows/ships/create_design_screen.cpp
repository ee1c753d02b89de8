/*
 * Draws and runs a window for putting together one vehicle design, then submits it as a new design
 * or a change to an existing one. The first frame with a game loads the working members from the
 * arguments and the empire. After that, each visible frame computes the figures from the hull and
 * entries, draws the panels, and runs the pickers last. Buttons and pickers change only the
 * working members, interface options and type list; the design itself reaches the game through
 * submit. An accepted submit raises closeRequested_, which draw turns into a false return, the
 * signal to close.
 */
#include "client/classic/windows/ships/create_design_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/name_limit.h"
#include "client/classic/windows/parts/pickers.h"
#include "client/classic/windows/ships/create_design_drawing.h"
#include "client/classic/windows/ships/create_design_names.h"
#include "client/classic/windows/ships/design_entries.h"
#include "client/classic/windows/ships/design_names.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/classic/windows/parts/simulator_flags.h"
#include "datafile/names.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "learn/name_tables.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// ImGui builds a popup's identity from the part after ###, so the visible wording can change
// without breaking the match between OpenPopup and the picker.
constexpr char const* kGroupPicker = "Select Component Group###componentgroup";
constexpr char const* kMountPicker = "Select Weapon Mount###weaponmount";
constexpr char const* kWarningsTitle = "Design Warnings";

// Guards the cast to game::VehicleType in firstFrame: -1 and 8 both fail, while 0 and 7 pass.
[[nodiscard]] bool isVehicleTypeValue(std::int32_t value) noexcept { return value >= 0 && value <= 7; }

// The empire's first design type, or for a unit or base the first that
// names the vehicle type; empty when it has none.
[[nodiscard]] std::string foreignCopyType(game::Empire const& empire, game::VehicleType type) {
    std::vector<std::string> const& types = empire.design_types.list();
    if (types.empty()) return {};
    if (type != game::VehicleType::Ship) {
        std::string_view const name = game::vehicleTypeName(type);
        for (std::string const& each : types)
            if (containsNoCase(each, name)) return each;
    }
    // Ships come straight here. Another vehicle type gets here only when no entry contains its
    // name, so the copy still starts with a type this empire has.
    return types.front();
}

}  // namespace

CreateDesignScreen::CreateDesignScreen(ScreenArgs args) : args_(std::move(args)) {}

std::string CreateDesignScreen::trimmedName() const {
    // The length is bounded by the buffer size, so the scan stays inside the array even if no zero
    // is found. A name made only of spaces comes out empty, which submit refuses.
    std::string_view name(nameBuffer_.data(), ::strnlen(nameBuffer_.data(), nameBuffer_.size()));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

// Keeps at most 63 bytes of the 64 byte buffer and cuts between whole characters, so a multi-byte
// character is not split. Filling with zeros first supplies the terminator and removes the tail of
// a longer earlier name.
void CreateDesignScreen::setName(std::string_view name) {
    std::string_view const kept = wholeCharactersWithin(name, nameBuffer_.size() - 1);
    nameBuffer_.fill('\0');
    std::copy(kept.begin(), kept.end(), nameBuffer_.begin());
}

// The pointer leads into the session's rules table, so it should be used within the frame and not
// stored. Null means that no size is chosen or that the index lies outside the table.
game::Hull const* CreateDesignScreen::chosenHull(UiContext const& ui) const {
    auto const& hulls = ui.session->rules->vehicleSizes;
    if (!hullChosen_ || hull_ >= hulls.size()) return nullptr;
    return &hulls[hull_];
}

// Returns true while the window should stay open. A pending simulated battle is checked first and
// closes it at once, after setting the flag that asks for the designs to be reopened later.
bool CreateDesignScreen::draw(UiContext& ui) {
    if (simulatedTacticalBattlePending(ui)) {
        reopenDesignsAfterSimulation() = true;
        return false;
    }
    if (ui.session == nullptr || ui.session->state.findEmpire(ui.session->empire) == nullptr) {
        // No game to design for: the frame and Cancel alone.
        Dialog dialog(ui, "Create Design###create-design", DialogSize::Tall, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(15 + 576);
        dialog.buttons();
        return !dialog.bottomButton(true, "Cancel");
    }
    // Setup waits for the first draw because it needs the session, which the constructor does not
    // receive. The check above has already established that the empire exists, so the functions
    // below dereference it without testing again.
    if (!initialised_) firstFrame(ui);
    bool const open = drawBody(ui);
    report_.draw(ui);
    notice_.draw(ui);
    return open && !closeRequested_;
}

// Runs once. An existing design found through args_.design takes precedence over the vehicle type
// and hull arguments, which are read only when there is none.
void CreateDesignScreen::firstFrame(UiContext& ui) {
    initialised_ = true;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::Empire const& empire = *state.findEmpire(ui.session->empire);
    auto const& hulls = rules.vehicleSizes;
    onlyLatest_ = empire.interface_settings.latest_components_only != 0;
    designNames_ = loadDesignNames(*ui.session, nullptr);

    game::Design const* const design = designAt(state, args_.design);
    if (design != nullptr) {
        // A design whose hull the data set lacks starts without a size.
        if (design->hull >= 0 && static_cast<std::size_t>(design->hull) < hulls.size()) {
            hull_ = static_cast<std::uint32_t>(design->hull);
            hullChosen_ = true;
            vehicleType_ = hulls[hull_].vehicleType;
        }
        entries_ = design->entries;
        designType_ = design->design_type;
        strategy_ = design->strategy;
        picture_ = design->picture;
        // Only "edit" sets editedDesign_, so only that path ends in an EditDesign command. An
        // upgrade gets a derived name and is submitted as a new design; any other text leaves the
        // name blank and also creates a new one.
        if (args_.text == "edit") {
            setName(design->name);
            editedDesign_ = design->id;
        } else if (args_.text == "upgrade") {
            (void)upgradeComponents(rules, empire, entries_);
            setName(upgradedDesignName(state, empire, design->name));
        }
        // Has to follow the edit branch, because it takes back the id set there. The design type
        // and strategy belong to the other empire, so they are replaced with one of this empire's
        // types and 0.
        if (design->owner != ui.session->empire) {
            designType_ = foreignCopyType(empire, vehicleType_);
            strategy_ = 0;
            // Another empire's design cannot be edited in place.
            editedDesign_ = -1;
        }
    } else {
        if (isVehicleTypeValue(args_.vehicleType)) {
            vehicleType_ = static_cast<game::VehicleType>(args_.vehicleType);
        } else if (args_.vehicleType > 7 && args_.text == "new-unit") {
            // Takes the first unit type the empire can design. If there is none, vehicleType_
            // keeps its initial value, Ship.
            for (game::VehicleType const type : designableVehicleTypes(rules, empire)) {
                if (!isUnitType(type)) continue;
                vehicleType_ = type;
                break;
            }
        }
        // A valid hull overrides the vehicle type settled above, so the two cannot disagree. A
        // negative or too large index leaves the size unchosen.
        if (args_.hull >= 0 && static_cast<std::size_t>(args_.hull) < hulls.size()) {
            hull_ = static_cast<std::uint32_t>(args_.hull);
            hullChosen_ = true;
            vehicleType_ = hulls[hull_].vehicleType;
        }
        designType_.clear();
    }
    // A picture name from a game state reaches the texture cache only as a
    // name it can look up.
    if (game::checkDesignPictureName(picture_)) picture_.clear();
    // Mounts depend on the hull and the title on the vehicle type, so both are worked out after
    // those are final. Without a hull the mount list stays empty.
    if (hullChosen_) mounts_ = availableMounts(rules, empire, hull_);
    title_ = designWindowTitle(vehicleType_);
}

// Copies the current state into ui.designer on every visible frame, so the record follows the
// window as the player works. A name counts only if it is not blank and not already taken.
void CreateDesignScreen::writeLessonRecord(UiContext& ui) const {
    DesignerRecord& record = ui.designer;
    record.open = true;
    record.components = entries_.size();
    record.sizePicked = sizePicked_;
    record.designType = designType_;
    std::string const name = trimmedName();
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    record.named = !name.empty() && empire != nullptr && !designNameTaken(ui.session->state, *empire, name);
    record.vehicle = std::string(learn::vehicleTypeSlug(static_cast<int>(vehicleType_)));
}

// Gives the component lists a hull to work from before a size is chosen. It tries the chosen hull,
// then the first one available to the empire, then the first in the table of this vehicle type,
// and finally index 0.
std::uint32_t CreateDesignScreen::listingHull(UiContext const& ui) const {
    if (hullChosen_) return hull_;
    game::Rules const& rules = *ui.session->rules;
    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    std::vector<std::uint32_t> const hulls = availableHulls(rules, empire, vehicleType_);
    if (!hulls.empty()) return hulls.front();
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i)
        if (rules.vehicleSizes[i].vehicleType == vehicleType_) return static_cast<std::uint32_t>(i);
    return 0;
}

bool CreateDesignScreen::drawBody(UiContext& ui) {
    game::Rules const& rules = *ui.session->rules;
    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    std::string const title = title_ + "###create-design";
    Dialog dialog(ui, title.c_str(), DialogSize::Tall, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();

    // Height beyond 475 is spare room: a window 600 high gives 125, and one 400 high gives 0
    // rather than a negative height.
    extraHeight_ = std::max(0.0F, dialog.rect.bottom - dialog.rect.top - 475);
    writeLessonRecord(ui);
    std::optional<game::DesignStats> stats;
    // Computed before any widget runs, so an entry changed by a later button shows in the figures
    // on the next frame. Without a hull, stats stays empty, which counts as having warnings.
    if (hullChosen_) stats = game::designStats(rules, &empire, static_cast<std::int32_t>(hull_), entries_);
    // Cleared every frame so that it reflects only what is pointed at now. The details panel reads
    // details_, which is replaced only by a valid hover and so keeps the last item after the
    // pointer moves away.
    hovered_ = Pointed{};
    toHit_ = empire.interface_settings.design_to_hit != 0;
    condensed_ = empire.interface_settings.design_condensed != 0;

    dialog.content(15 + 576);
    topRow(ui, dialog, stats ? &*stats : nullptr);
    drawStrip(ui, dialog);
    std::uint32_t const listing = listingHull(ui);
    drawAvailable(ui, dialog, listing);
    std::vector<std::string> const lines =
        stats ? stats->problems : std::vector<std::string>{"Choose a size for the design"};
    drawWarnings(ui, dialog, lines);
    drawDetails(ui, dialog);
    if (hovered_.valid) details_ = hovered_;

    dialog.buttons();
    drawButtons(ui, dialog, listing, !stats || !stats->problems.empty());
    bool const cancelled = dialog.bottomButton(true, "Cancel");
    // Comes after the buttons so that a flag raised by a click opens its popup in the same frame.
    drawPickers(ui);
    return !cancelled && dialog.keepOpen;
}

void CreateDesignScreen::drawButtons(UiContext& ui, Dialog& dialog, std::uint32_t listing, bool hasWarnings) {
    game::Rules const& rules = *ui.session->rules;
    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    if (dialog.button("Comp Type")) {
        groups_ = componentGroups(rules, empire, listing);
        openGroups_ = true;
    }
    if (dialog.button("Weap Mount", !mounts_.empty())) openMounts_ = true;
    for (int i = 0; i < 5; ++i) dialog.emptySlot();

    // Each switch is stored with the empire at once, the other options as
    // they are.
    auto const store = [&ui](auto change) {
        // Looks up the options afresh for each change, so switching one option does not write back
        // old values of the others.
        game::Empire const* const now = ui.session->state.findEmpire(ui.session->empire);
        if (now == nullptr) return;
        game::InterfaceOptions options = now->interface_settings;
        change(options);
        (void)ui.setInterfaceOptions(options);
    };
    // toHit_ is not flipped here; drawBody reads it again from the empire's options on the next
    // frame.
    if (dialog.checkButton("To Hit Modifiers", toHit_)) {
        store([](game::InterfaceOptions& options) { options.design_to_hit = options.design_to_hit != 0 ? 0 : 1; });
    }
    if (dialog.checkButton("Condensed View", condensed_)) {
        condensed_ = !condensed_;
        // Entries are condensed only when the view is switched on. Switching it off does not split
        // them up again.
        if (condensed_) (void)condenseEntries(entries_);
        bool const on = condensed_;
        store([on](game::InterfaceOptions& options) { options.design_condensed = on ? 1 : 0; });
    }
    if (dialog.checkButton("Only Latest", onlyLatest_)) {
        // Unlike the other two switches, this member is loaded only in firstFrame, so it must be
        // flipped here to take effect in the open window.
        onlyLatest_ = !onlyLatest_;
        bool const on = onlyLatest_;
        store([on](game::InterfaceOptions& options) { options.latest_components_only = on ? 1 : 0; });
    }
    if (dialog.button("Weapons Report")) {
        ScreenArgs args;
        args.text = "weapons";
        args.hull = hullChosen_ ? static_cast<std::int32_t>(hull_) : -1;
        ui.openScreen(ScreenId::Help, std::move(args));
    }
    dialog.emptySlot();
    bool const save = dialog.button("Create Design");
    // ImGui's item rectangle describes the last item drawn, so this has to stay directly after the
    // button.
    ui.tagArea("create-design:save", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (save) submit(ui, hasWarnings);
}

void CreateDesignScreen::drawPickers(UiContext& ui) {
    // ImGui resolves a popup name against the current ID stack, so the popup is opened here beside
    // its picker and not where the button was drawn. The flag is cleared at once so it opens only
    // once per click.
    if (openGroups_) {
        ImGui::OpenPopup(kGroupPicker);
        openGroups_ = false;
    }
    PickResult const group = namePicker(ui, kGroupPicker, groups_);
    if (group.closed) {
        // Clearing first means that closing without a choice and choosing "All" both end with an
        // empty filter.
        groupFilter_.clear();
        if (group.chosen && group.row >= 0 && static_cast<std::size_t>(group.row) < groups_.size() &&
            !datafile::sameName(groups_[static_cast<std::size_t>(group.row)], "All")) {
            groupFilter_ = groups_[static_cast<std::size_t>(group.row)];
        }
    }

    if (openMounts_) {
        ImGui::OpenPopup(kMountPicker);
        openMounts_ = false;
    }
    PickResult const mount = mountPicker(ui, kMountPicker, mounts_, mount_);
    if (mount.closed) {
        mount_ = -1;
        // Row 0 stands for no mount, so list rows are one ahead of mounts_: row 3 selects
        // mounts_[2], and row 0 leaves -1.
        if (mount.chosen && mount.row >= 1 && static_cast<std::size_t>(mount.row) <= mounts_.size()) {
            mount_ = static_cast<std::int32_t>(mounts_[static_cast<std::size_t>(mount.row) - 1]);
        }
    }

    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    std::vector<std::string> const types = empire.design_types.list();
    TypeListResult const typed = typeList_.drawPopup(ui, types);
    if (typed.added || typed.deleted) {
        game::cmd::SetDesignTypes command;
        // The command carries the whole list, not just the change. The addition goes in first,
        // then every entry equal to the deleted name is removed.
        command.design_types = types;
        if (typed.added) command.design_types.push_back(*typed.added);
        if (typed.deleted) std::erase(command.design_types, *typed.deleted);
        // A refusal leaves the empire's list as it was; the list shows it.
        (void)ui.session->submit(command);
    }
    if (typed.chosen) designType_ = *typed.chosen;

    drawSizeList(ui);
    drawNameList(ui);
    drawPictureList(ui);
}

// The checks run from warnings to blank name to duplicate name, and the first failure shows its
// notice and leaves the window open with everything entered intact.
void CreateDesignScreen::submit(UiContext& ui, bool hasWarnings) {
    if (!hullChosen_ || hasWarnings) {
        notice_.open("The design cannot be created while it has warnings.", kWarningsTitle);
        return;
    }
    std::string const name = trimmedName();
    if (name.empty()) {
        notice_.open("The design needs a name.", kWarningsTitle);
        return;
    }
    game::GameState const& state = ui.session->state;
    game::Empire const& empire = *state.findEmpire(ui.session->empire);
    // The id of the edited design is passed along so that it can keep its own name; for a new
    // design it is -1.
    if (designNameUsedByOther(state, empire, name, editedDesign_)) {
        notice_.open("That design name is already in use.", kWarningsTitle);
        return;
    }
    // The fields are copied, not moved, out of the window, so a refused command leaves them ready
    // for another try.
    game::Design design;
    design.name = name;
    design.design_type = designType_;
    design.hull = static_cast<std::int32_t>(hull_);
    design.entries = entries_;
    design.strategy = strategy_;
    design.picture = picture_;
    game::CommandResult result;
    if (editedDesign_ == -1) {
        result = ui.session->submit(game::cmd::CreateDesign{std::move(design)});
    } else {
        result = ui.session->submit(game::cmd::EditDesign{static_cast<std::uint32_t>(editedDesign_), std::move(design)});
    }
    if (result.ok) {
        // draw reads this flag after drawBody returns, so the window closes in the same frame.
        closeRequested_ = true;
    } else {
        notice_.open(result.text, kWarningsTitle);
    }
}

std::unique_ptr<Screen> makeCreateDesignScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<CreateDesignScreen>(std::move(args));
}

}  // namespace vastrel::client::classic
