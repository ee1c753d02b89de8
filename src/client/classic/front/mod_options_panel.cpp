// The Mod Options panel and its summary line. Labels and names are drawn
// as text, never as a format, since they come from the mods.
#include "client/classic/front/front_screen.h"
#include "client/classic/front/panel_parts.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"
#include "mods/mod_options.h"

#include <algorithm>
#include <cfloat>
#include <string>

namespace vastrel::client::classic {
namespace {

// ImGui's current font stands in for a missing one, so callers can measure and draw with the
// result without checking it.
ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// Stores a value as the engine checks it; a refused value is no change.
bool storeOption(game::GameOptions& options, std::span<mods::DeclaredOption const> declared,
                 mods::DeclaredOption const& option, std::int64_t value) {
    // The setter's result is empty when the value was taken, so true here means the option now
    // holds the value.
    return mods::setOptionValue(options.mod_options, declared, mods::optionKey(option), value).empty();
}

// The text goes straight into the window's draw list and does not move ImGui's cursor, so callers
// reserve its space themselves. Both ends are passed because a string_view need not end in a zero.
void drawLine(ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view text) {
    ImGui::GetWindowDrawList()->AddText(font, size, at, colour, text.data(), text.data() + text.size());
}

}  // namespace

bool hasModOptions(game::Rules const& rules) { return !mods::declaredOptions(rules).empty(); }

std::string modOptionsSummary(game::Rules const& rules, game::GameOptions const& options) {
    std::string summary;
    for (mods::DeclaredOption const& option : mods::declaredOptions(rules)) {
        std::int64_t const value = mods::optionValue(options.mod_options, option);
        std::string const shown = option.decl.isSwitch ? (value != 0 ? "on" : "off") : std::to_string(value);
        // An empty summary marks the first option, which gets the prefix; later ones get a comma.
        // A switch at 1 and a number at 5 could read "Mod options: Fog on, Range 5". With no
        // declared options the result stays empty.
        summary += core::format("{}{} {}", summary.empty() ? "Mod options: " : ", ", modOptionLabel(rules, option),
                                shown);
    }
    return summary;
}

bool drawModOptionsPanel(MenuPopup& popup, MenuContext const& context, game::Rules const& rules,
                         game::GameOptions& options, bool readOnly) {
    if (!beginPanel(popup, context, "Mod Options##modoptions", ImVec2(540, 420), "Mod Options")) return false;
    // Turns the panel's own units into ImGui's: a scale of 3 at 2 pixels per point gives 1.5, so
    // 10 units become 15.
    float const s = context.scale / context.pixelsPerPoint;
    float const h = panelIntro(context,
                               readOnly ? "The game's options that its mods declare, as the host set them."
                                        : "The game's options that its mods declare. They are part of the game: "
                                          "every player of it has the same.",
                               520);
    // The list starts below the intro but never above 64: an intro height of 15 gives 64, one of
    // 40 gives 84. Its lower edge stays at 370, so a longer intro leaves less room for rows.
    float const top = std::max(h + 44, 64.0f);
    ImVec2 const box = ImGui::GetWindowPos();
    auto const at = [&](float x, float y) { return ImVec2(box.x + x * s, box.y + y * s); };
    Painter const painter = context.painter();
    outlineRect(context.scale, context.pixelsPerPoint, ImGui::GetWindowDrawList(), at(10, top), at(530, 370),
                kFrameInnerColor);
    ImFont* const body = fontOr(context.fonts != nullptr ? context.fonts->body : nullptr);
    ImFont* const heading = fontOr(context.fonts != nullptr ? context.fonts->button : nullptr);

    std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(rules);
    bool changed = false;
    ImGui::SetCursorScreenPos(at(11, top + 1));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    beginRows(painter, "##modoptionrows", ImVec2(518 * s, (370 - top - 2) * s), 17, 0, false);
    for (std::size_t i = 0; i < declared.size(); ++i) {
        mods::DeclaredOption const& option = declared[i];
        // The widgets below have the same labels in each row, so the index keeps their ImGui ids
        // apart.
        ImGui::PushID(static_cast<int>(i));
        // A heading is drawn whenever the mod differs from the row before, so a mod gets a single
        // heading only if its options stand together. The test for the first row comes first
        // because it has no predecessor to read.
        if (i == 0 || declared[i - 1].modId != option.modId) {
            std::string const name = modDisplayName(rules, option.modId);
            ImVec2 const c = ImGui::GetCursorScreenPos();
            drawLine(heading, 17 * s, c, kLabelColor, name);
            script::recordTag(name, c, ImVec2(c.x + heading->CalcTextSizeA(17 * s, FLT_MAX, 0, name.c_str()).x,
                                              c.y + 17 * s));
            // Reserves the heading's height, which the draw list call above did not.
            ImGui::Dummy(ImVec2(1, 17 * s));
        }
        std::string const label = modOptionLabel(rules, option);
        std::string const description = modOptionDescription(rules, option);
        std::int64_t const value = mods::optionValue(options.mod_options, option);
        ImVec2 const c = ImGui::GetCursorScreenPos();
        drawLine(body, 13 * s, ImVec2(c.x + 4 * s, c.y + 3 * s), kTitleTextColor, label);
        ImGui::SetCursorScreenPos(ImVec2(c.x + 330 * s, c.y));
        if (readOnly) {
            std::string const shown = option.decl.isSwitch ? (value != 0 ? "On" : "Off") : std::to_string(value);
            ImGui::TextUnformatted(shown.c_str());
            script::recordItem(core::format("mod-option:{}:{}", label, shown), c,
                               ImVec2(c.x + 500 * s, c.y + 20 * s));
        } else if (option.decl.isSwitch) {
            ImVec2 const min = ImGui::GetCursorScreenPos();
            ImVec2 const max(min.x + 160 * s, min.y + 18 * s);
            // The option is stored only on a press, and a refused value does not count as a
            // change.
            if (ImGui::InvisibleButton("##switch", ImVec2(160 * s, 18 * s)) &&
                storeOption(options, declared, option, value != 0 ? 0 : 1)) {
                changed = true;
            }
            // Read again after the press, so the icon shows the new state in this frame, or the
            // old one if the value was refused.
            bool const on = mods::optionValue(options.mod_options, option) != 0;
            context.onOffIcon(ImGui::GetWindowDrawList(), ImVec2(min.x + 9 * s, min.y + 9 * s), on);
            drawLine(body, 13 * s, ImVec2(min.x + 21 * s, min.y + 2 * s), kTitleTextColor, on ? "On" : "Off");
            script::recordItem(core::format("mod-option:{}", label), min, max);
            script::recordItem(core::format("mod-option-value:{}:{}", label, on ? "On" : "Off"), min, max);
        } else {
            std::int64_t edited = value;
            ImGui::SetNextItemWidth(160 * s);
            if (ImGui::InputScalar("##value", ImGuiDataType_S64, &edited)) {
                // With limits 1 and 10, a typed 50 is held to 10. The inner max keeps the upper
                // bound from falling below the lower one, which std::clamp does not allow.
                std::int64_t const held = std::clamp(edited, option.decl.min, std::max(option.decl.min, option.decl.max));
                if (storeOption(options, declared, option, held)) changed = true;
            }
            ImVec2 const min = ImGui::GetItemRectMin();
            ImVec2 const max = ImGui::GetItemRectMax();
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", core::format("{} to {}", option.decl.min, option.decl.max).c_str());
            script::recordItem(core::format("mod-option:{}", label), min, max);
            script::recordItem(
                core::format("mod-option-value:{}:{}", label, mods::optionValue(options.mod_options, option)), min,
                max);
        }
        // Goes on at a fixed distance below the row's top, whichever of the three kinds of value
        // was drawn.
        ImGui::SetCursorScreenPos(ImVec2(c.x, c.y + 22 * s));
        if (!description.empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
            // The wrap position counts from the window's left edge, so the cursor's own position
            // is added to the width.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 490 * s);
            ImGui::TextUnformatted(description.c_str());
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
        }
        ImGui::Dummy(ImVec2(1, 4 * s));
        ImGui::PopID();
    }
    endRows(painter);
    ImGui::PopStyleVar();

    if (!readOnly && panelButton(context, ImVec2(12, 384), ImVec2(200, 26), "Restore Defaults")) {
        for (mods::DeclaredOption const& option : declared) {
            (void)storeOption(options, declared, option, option.decl.defaultValue);
        }
        // Reported as a change even when the options already stood at their defaults.
        changed = true;
    }
    // Edits went into the options as they were made, so Done only closes the panel and has nothing
    // to apply.
    closePanelOn(popup, panelButton(context, ImVec2(328, 384), ImVec2(200, 26), "Done"));
    return !readOnly && changed;
}

}  // namespace vastrel::client::classic
