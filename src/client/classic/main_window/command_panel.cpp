/*
 * Holds the constant tables of the command buttons and of the order strip's slots, and derives
 * what the panel shows from them. A slot stores a row number of learn::orderButtons; slotOrder and
 * slotSlug both read that number, slotLabel builds on slotSlug, and pagerLabels shares out the
 * labels of slots on other pages between the two arrows. keyHintText separately turns a key
 * binding into the text of a hint.
 */
#include "client/classic/main_window/command_panel.h"

#include "core/format.h"
#include "learn/ui_tags.h"

#include <array>

namespace vastrel::client::classic {
namespace {

// The number is the picture's column, not the position: Designs stands second but uses column 4.
// The drawing puts the first six in the upper row.
constexpr std::array<CommandButton, 12> kCommandButtons{{
    {"Game Menu", 0, ScreenId::GameMenu, KeyAction::GameMenu},
    {"Designs", 4, ScreenId::Designs, KeyAction::Designs},
    {"Planets", 2, ScreenId::Planets, KeyAction::Planets},
    {"Colonies", 1, ScreenId::Colonies, KeyAction::Colonies},
    {"Ships\\Units", 3, ScreenId::Ships, KeyAction::Ships},
    {"Construction Queues", 9, ScreenId::Queues, KeyAction::Queues},
    {"Research", 6, ScreenId::Research, KeyAction::Research},
    {"Empires", 7, ScreenId::Empires, KeyAction::Empires},
    {"Log", 8, ScreenId::Log, KeyAction::Log},
    {"Empire Status", 5, ScreenId::EmpireStatus, KeyAction::EmpireStatus},
    {"Help", 10, ScreenId::Help, KeyAction::Help},
    {"End Turn", 11, std::nullopt, KeyAction::EndTurn},
}};

// Column by column, top then bottom. The orders keep their own numbers but
// for the mods' button, which takes the top of column 17 and moves Toggle
// Minister Control below it.
constexpr std::array<StripSlot, kStripSlots> kSlots{{
    {0, 0, 0},   {1, 0, 5},   {2, 0, 1},   {3, 0, 2},   {4, 0, 4},   {5, 0, 6},   {6, 0, 8},
    {7, 0, 9},   {8, 0, 10},  {9, 0, 11},  {10, 2, 10}, {11, 2, 9},  {12, 0, 19}, {13, 0, 20},
    {14, 0, 15}, {15, 0, 16}, {16, 0, 12}, {17, 0, 3},  {18, 0, 13}, {19, 0, 14}, {20, 1, 5},
    {21, 2, 0},  {22, 0, 18}, {23, 1, 0},  {24, 2, 1},  {25, 1, 11}, {26, 1, 18}, {27, 1, 17},
    {28, 1, 21}, {29, 1, 22}, {30, 1, 12}, {31, 1, 13}, {32, 1, 3},  {33, 2, 2},  {kModsButton, 2, 8},
    {34, 0, 22}, {35, 2, 4},  {36, 2, 5},  {37, 2, 6},  {38, 2, 7},
}};

}  // namespace

std::span<CommandButton const> commandButtons() noexcept { return kCommandButtons; }

std::span<StripSlot const, kStripSlots> stripSlots() noexcept { return kSlots; }

std::optional<OrderId> slotOrder(StripSlot const& slot) noexcept {
    // Rows below kOrderCount are order numbers, which keeps the cast in range; the mods' button
    // has none.
    if (slot.button >= kOrderCount) return std::nullopt;
    return static_cast<OrderId>(slot.button);
}

std::string_view slotSlug(StripSlot const& slot) noexcept {
    std::span<learn::OrderButton const> const buttons = learn::orderButtons();
    // A row past the vocabulary gives an empty slug instead of reading beyond the list.
    return slot.button < buttons.size() ? buttons[slot.button].slug : std::string_view{};
}

std::string slotLabel(StripSlot const& slot) { return core::format("order:{}", slotSlug(slot)); }

PagerLabels pagerLabels(ClassicLayout const& layout, std::int32_t shown) {
    PagerLabels labels;
    for (std::size_t i = 0; i < kStripSlots; ++i) {
        OrderSlot const at = orderSlot(layout, static_cast<std::int32_t>(i));
        if (at.page == shown) continue;
        // With four pages and page 0 shown, page 3 goes to the back arrow (2 < 3), while pages 1
        // and 2 go forward.
        std::vector<std::string>& list =
            listedOnBackArrow(at.page, shown, layout.orderPages) ? labels.back : labels.forward;
        list.push_back(slotLabel(kSlots[i]));
    }
    return labels;
}

std::string keyHintText(KeyBindings const& bindings, KeyAction action) {
    KeyChord const& chord = bindings[action].primary;
    if (chord.empty()) return {};
    std::string held;
    if (chord.ctrl) held += "Ctrl ";
    if (chord.shift) held += "Shift ";
    if (chord.alt) held += "Alt ";
    // "Key" stands in only when no modifier is held.
    if (held.empty()) held = "Key ";
    // The chord is rebuilt from its key alone because the modifiers are already in the text.
    return core::format("({}{})", held, keyChordName(KeyChord{chord.key}));
}

}  // namespace vastrel::client::classic
