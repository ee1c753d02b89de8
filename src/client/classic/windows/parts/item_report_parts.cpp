// The report bodies of the things a design or a colony is built from:
// components (on their mount), facilities and hulls, with the lines every
// body shares.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/hull_requirements.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/parts/item_report_layout.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace vastrel::client::classic::item_body {
namespace {

// The data's target words as the report writes them.
std::string_view targetWord(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWords{{
        {"Ftr", "Fighters"},
        {"Sat", "Satellites"},
        {"Drone", "Drones"},
        {"Mine", "Mines"},
        {"Trp", "Troops"},
        {"Troop", "Troops"},
        {"WeapPlat", "Weapon Platforms"},
    }};
    for (auto const& [data, shown] : kWords) {
        if (data == word) return shown;
    }
    // A word with no entry is shown as the data spells it. The view then points into the argument,
    // so the caller's string must outlive it; the table's own words are static.
    return word;
}

// Joins the shown words with commas, so "Ftr" and "Sat" give "Fighters, Satellites"; an empty list
// gives a dash so that the line still has a value.
std::string targetsText(std::vector<std::string> const& targets) {
    if (targets.empty()) return "-";
    std::string text;
    for (std::string const& each : targets) {
        if (!text.empty()) text += ", ";
        text += targetWord(each);
    }
    return text;
}

std::string weaponTypeText(game::WeaponData const& weapon) {
    std::string text(weaponTypeName(static_cast<std::int32_t>(weapon.type)));
    // Only seeking weapons carry a speed worth showing: a seekerSpeed of 3 appends " (Speed 3)",
    // while 0 or less leaves the bare type name.
    if (weapon.type == game::WeaponType::Seeking && weapon.seekerSpeed >= 1) {
        text += core::format(" (Speed {})", weapon.seekerSpeed);
    }
    return text;
}

// The damage at each range from 1 to the weapon's reach (at most 20), in
// blocks of 10 ranges when the area is wide enough, else of 5.
void damageTable(game::Rules const& rules, game::DesignEntry const& entry) {
    ImGui::TextColored(kLabel, "Damage At Range");
    std::int32_t const reach = rules.weaponRange(entry);
    // Leaves before anything is pushed, so the ImGui stacks stay balanced.
    if (reach < 1) {
        ImGui::TextColored(kGrey, "No damage at any range");
        return;
    }
    std::int32_t const last = std::min(reach, 20);
    std::vector<std::int32_t> damages;
    // The largest range number starts the width, since no header number has more digits; the loop
    // then widens it to the longest damage text.
    float widest = ImGui::CalcTextSize(std::to_string(last).c_str()).x;
    for (std::int32_t range = 1; range <= last; ++range) {
        // Filled in range order from 1, so the damage at a range sits at index range - 1.
        damages.push_back(rules.weaponDamage(entry, range));
        widest = std::max(widest, ImGui::CalcTextSize(std::to_string(damages.back()).c_str()).x);
    }
    float const padding = ImGui::GetStyle().CellPadding.x;
    // A column needs the widest text, the padding on both sides and one point more. With a text of
    // 14 and a padding of 4 that is 23, so ten columns need 230 points of free width.
    std::int32_t const columns = ImGui::GetContentRegionAvail().x >= (widest + 2 * padding + 1) * 10 ? 10 : 5;
    // A negative position turns wrapping off, so a wrap position set further out can't break the
    // numbers inside the narrow cells.
    ImGui::PushTextWrapPos(-1.0F);
    std::int32_t first = 1;
    // The widths must not add up to more than last, because the loops below index damages by range
    // without a check.
    for (std::int32_t const count : damageBlockWidths(last, columns)) {
        // All blocks use the same table name; the first range of each block keeps their ids apart.
        ImGui::PushID(first);
        if (ImGui::BeginTable("##dmg", count,
                              ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingFixedSame |
                                  ImGuiTableFlags_NoHostExtendX)) {
            ImGui::TableNextRow();
            for (std::int32_t range = first; range < first + count; ++range) {
                ImGui::TableNextColumn();
                ImGui::TextColored(kLabel, "%d", range);
            }
            ImGui::TableNextRow();
            for (std::int32_t range = first; range < first + count; ++range) {
                ImGui::TableNextColumn();
                std::int32_t const damage = damages[static_cast<std::size_t>(range - 1)];
                if (damage < 1) {
                    ImGui::TextColored(kGrey, "-");
                } else {
                    ImGui::Text("%d", damage);
                }
            }
            // EndTable may only follow a BeginTable that returned true, while PopID and the step
            // to the next block run in either case.
            ImGui::EndTable();
        }
        ImGui::PopID();
        // The next block continues where this one stopped: after a block of 10 that began at 1, it
        // begins at 11.
        first += count;
    }
    ImGui::PopTextWrapPos();
}

// Takes any record with the three cost fields, here facilities and hulls. Components don't use it,
// as their cost comes from the mounted component.
game::Resources costOf(auto const& record) {
    return game::Resources{record.costMinerals, record.costOrganics, record.costRadioactives};
}

}  // namespace

ModeLook lookOf(ItemReportMode mode) noexcept {
    switch (mode) {
    case ItemReportMode::Popup: return ModeLook{96, 220, 100, 11};
    case ItemReportMode::Compact: return ModeLook{40, 200, 80, 8};
    default: return ModeLook{128, 220, 100, 13};
    }
}

// The value begins at the column, or 8 units after the label when the label is too long. With a
// column of 100, a label 60 wide puts the value at 100 and one 120 wide puts it at 128, all times
// the UI scale.
void labelLine(UiContext& ui, std::string_view label, std::string_view value, float column) {
    float const u = ui.uiScale();
    // Read before the label is drawn, because the column counts from here and not from the
    // window's edge; lines inside a group beside a picture rely on that.
    float const start = ImGui::GetCursorPosX();
    // The length is passed along because a string view need not end in a null character.
    ImGui::TextColored(kLabel, "%.*s", static_cast<int>(label.size()), label.data());
    float const labelWidth = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x / u;
    ImGui::SameLine();
    ImGui::SetCursorPosX(start + std::max(labelWidth + 8, column) * u);
    // Position 0 wraps at the right edge of the region. It is pushed after the label, so only the
    // value wraps.
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(value.data(), value.data() + value.size());
    ImGui::PopTextWrapPos();
}

void costLine(UiContext& ui, game::Resources const& cost, ItemReportMode mode) {
    float const start = ImGui::GetCursorPosX();
    ImGui::TextColored(kLabel, "Cost");
    ImGui::SameLine();
    // The same column as in labelLine, so the amounts line up with the values of the lines around
    // them.
    ImGui::SetCursorPosX(start + lookOf(mode).column * ui.uiScale());
    ui.resourceAmounts(cost, mode == ItemReportMode::Compact);
}

void title(UiContext& ui, std::string_view name) {
    // Without loaded fonts a null font is handed on. The PopFont at the end relies on this call
    // pushing one font in that case too.
    pushClassicFont(ui.painter(), ui.fonts != nullptr ? ui.fonts->button : nullptr, 17);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
}

void description(std::string_view text) {
    if (text.empty()) return;
    // The colour is pushed rather than given to TextColored, which would read a percent sign in
    // the text as a format.
    ImGui::PushStyleColor(ImGuiCol_Text, kGrey);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void separatedDescription(std::string_view text) {
    // Tested here as well as in description, since otherwise an empty text would leave a separator
    // with nothing below it.
    if (text.empty()) return;
    ImGui::Separator();
    description(text);
}

// Leaves a group open in which the caller writes the lines that belong to the picture; the caller
// must close it with EndGroup. The group is opened for an empty picture too, so callers need no
// special case.
void smallPicture(UiContext& ui, Picture const& picture) {
    float const u = ui.uiScale();
    if (!picture.empty()) {
        // Measured before the image is drawn, because drawing it moves the cursor.
        float const free = ImGui::GetContentRegionAvail().x / u;
        ui.image(picture, ImVec2(40, 40));
        // The text goes beside the picture only if 200 units remain after the 40 of the picture
        // and the gap of 10, so from a free width of 250 on; in a narrower area it goes below.
        if (free - 40 - 10 >= 200) ImGui::SameLine(0, 10 * u);
    }
    ImGui::BeginGroup();
}

// The result is a view into the empire's own data in the session state, so use it within the frame
// and don't store it. It is empty without a session or when the state lacks the empire.
std::string_view shipSetOf(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire != nullptr ? std::string_view(empire->race.style) : std::string_view();
}

// The index is used unchecked, so the caller must pass one that exists in rules.components. Cost,
// size, structure and supply come from the mounted component, so they already include what the
// mount does to them.
void componentBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::Component const& component = rules.components[item.index];
    game::DesignEntry const entry{static_cast<std::int32_t>(item.index), item.mount};
    game::MountedComponent const mounted = rules.mountedComponent(entry);
    // A mount index outside the list counts as no mount, which guards the lookup of the mount's
    // name below.
    bool const onMount = item.mount >= 0 && static_cast<std::size_t>(item.mount) < rules.mounts.size();
    float const column = lookOf(mode).column;

    Picture picture;
    if (ui.textures != nullptr) {
        if (mode != ItemReportMode::Compact) picture = ui.textures->componentPicture(component.picture);
        // The icon serves compact reports, and also the other modes when the large picture is
        // empty.
        if (picture.empty()) picture = ui.textures->componentIcon(component.picture);
    }
    // Opens the group that the EndGroup in either branch below closes.
    ui.reportPicture(picture, mode);
    title(ui, itemName(ui, item));
    // In a compact report the group ends before the description, so the text runs below the
    // picture over the full width; in the other modes it stays in the group with the title.
    if (mode == ItemReportMode::Compact) {
        ImGui::EndGroup();
        description(component.description);
    } else {
        description(component.description);
        ImGui::EndGroup();
    }

    costLine(ui, mounted.cost, mode);
    labelLine(ui, "Size", core::format("{} kT", mounted.tonnage), column);
    labelLine(ui, "Damage Resistance", std::to_string(mounted.structure), column);
    labelLine(ui, "Supplies Used", std::to_string(mounted.supply), column);
    labelLine(ui, "Vehicle Types", vehicleTypesText(component), column);
    if (onMount) labelLine(ui, "Mount Used", rules.mounts[static_cast<std::size_t>(item.mount)].longName, column);

    game::WeaponData const& weapon = component.weapon;
    // Compares by position, so this depends on the order of the enumerators: a weapon type added
    // outside these two ends gets no weapon lines.
    bool const isWeapon = weapon.type >= game::WeaponType::DirectFire && weapon.type <= game::WeaponType::PointDefense;
    if (isWeapon) {
        labelLine(ui, "Weapon Type", weaponTypeText(weapon), column);
        labelLine(ui, "Can Target", targetsText(weapon.targets), column);
        labelLine(ui, "Fire Rate", std::to_string(weapon.reloadRate), column);
        labelLine(ui, "Damage Type", weapon.damageType.empty() ? std::string("Normal") : weapon.damageType, column);
        if (weapon.type == game::WeaponType::Seeking) {
            labelLine(ui, "Seeker Dmg Res", std::to_string(weapon.seekerDamageResistance), column);
        }
        damageTable(rules, entry);
    }

    // The mount's shield percentage goes along for the ability texts; facilities and hulls have no
    // mount and pass 100.
    abilityLines(ui, component.abilities, mounted.shieldPercent);

    if (classicSettings().report_extras) {
        ImGui::Separator();
        ui.heading("Vastrel");
        labelLine(ui, "Group", component.generalGroup.empty() ? std::string("-") : component.generalGroup, column);
        // A limit of 0 or less gets no line.
        if (component.perVehicleLimit > 0) {
            labelLine(ui, "Limit", core::format("{} per vehicle", component.perVehicleLimit), column);
        }
        labelLine(ui, "Requires", requirementsText(rules, component.requirements), column);
        // The sign is always written, so 10 reads "+10%" and -10 reads "-10%"; a modifier of 0
        // gets no line.
        if (isWeapon && mounted.toHitModifier != 0) {
            labelLine(ui, "To Hit", core::format("{:+}%", mounted.toHitModifier), column);
        }
    }
}

// Follows the order of componentBody: picture and title in a group, then cost and the other lines.
// The index is used unchecked here as well.
void facilityBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::Facility const& facility = rules.facilities[item.index];
    float const column = lookOf(mode).column;
    Picture picture;
    if (ui.textures != nullptr) {
        if (mode != ItemReportMode::Compact) picture = ui.textures->facilityPicture(facility.picture);
        if (picture.empty()) picture = ui.textures->facilityIcon(facility.picture);
    }
    ui.reportPicture(picture, mode);
    title(ui, facility.name);
    if (!facility.group.empty()) labelLine(ui, "Group", facility.group, column);
    // Both an empty text and the word "None" stand for no restriction.
    if (!facility.restrictions.empty() && facility.restrictions != "None") {
        labelLine(ui, "Limit", facility.restrictions, column);
    }
    ImGui::EndGroup();
    costLine(ui, costOf(facility), mode);
    labelLine(ui, "Requires", requirementsText(rules, facility.requirements), column);
    abilityLines(ui, facility.abilities, 100);
    // Compact reports leave the description out here, whereas componentBody shows it in every
    // mode.
    if (mode != ItemReportMode::Compact) separatedDescription(facility.description);
}

void hullBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::Hull const& hull = rules.vehicleSizes[item.index];
    float const column = lookOf(mode).column;
    std::string_view const set = shipSetOf(ui);
    // Both branches open a group, which the EndGroup after the tonnage closes. A missing texture
    // cache gives an empty picture, and the lines are still written.
    if (mode == ItemReportMode::Compact) {
        smallPicture(ui, ui.textures != nullptr ? ui.textures->hullMini(set, hull, true, 1) : Picture{});
    } else {
        ui.reportPicture(ui.textures != nullptr ? ui.textures->hullPortrait(set, hull) : Picture{}, mode);
    }
    title(ui, hull.name);
    labelLine(ui, "Class", game::vehicleTypeName(hull.vehicleType), column);
    labelLine(ui, "Tonnage", core::format("{} kT", hull.tonnage), column);
    ImGui::EndGroup();
    costLine(ui, costOf(hull), mode);
    if (mode != ItemReportMode::Compact) labelLine(ui, "Requires", requirementsText(rules, hull.requirements), column);
    ImGui::Separator();
    ui.heading("Design Rules");
    for (std::string const& rule : hullRequirementTexts(hull)) {
        ImGui::Bullet();
        // Pushed after the bullet for each rule, so a long rule wraps at the right edge.
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(rule.c_str());
        ImGui::PopTextWrapPos();
    }
    abilityLines(ui, hull.abilities, 100);
    if (mode != ItemReportMode::Compact) separatedDescription(hull.description);
}

}  // namespace vastrel::client::classic::item_body
