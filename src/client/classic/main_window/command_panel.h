#pragma once
// The command panel's fixed tables and the small rules of its order strip:
// the twelve command buttons (eleven windows and End Turn) with their
// pictures and key actions, the strip's 40 slots placing the learning
// vocabulary's order buttons (learn::orderButtons) on the tiles of the
// orders sheet, which arrow of the pager lists a slot of another page, and
// the key hint of an action. The panel itself is MainWindow::drawCommandPanel
// (command_panel_drawing.cpp).

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/order_kinds.h"
#include "client/input/key_actions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct CommandButton {
    std::string_view label;
    std::int32_t picture = 0;         // the column of the main buttons' sheet
    std::optional<ScreenId> window;   // none: End Turn
    KeyAction action = KeyAction::Help;
};

// The twelve in the panel's order, End Turn last.
[[nodiscard]] std::span<CommandButton const> commandButtons() noexcept;

inline constexpr std::size_t kStripSlots = 40;
// The row of learn::orderButtons that is the mods' button.
inline constexpr std::size_t kModsButton = 39;

// One slot of the strip: the row of learn::orderButtons it shows (the
// order of that number, or kModsButton) and its tile on the orders sheet.
struct StripSlot {
    std::size_t button = 0;
    std::int32_t block = 0;
    std::int32_t column = 0;
};

// Slot i is 2 x column + row (row 0 top).
[[nodiscard]] std::span<StripSlot const, kStripSlots> stripSlots() noexcept;

// The order a slot shows; none for the mods' button.
[[nodiscard]] std::optional<OrderId> slotOrder(StripSlot const& slot) noexcept;

// "order:" and the slug of the slot's button.
[[nodiscard]] std::string slotLabel(StripSlot const& slot);
// The slug alone.
[[nodiscard]] std::string_view slotSlug(StripSlot const& slot) noexcept;

// The tile states of the orders sheet, one 34-pixel row each.
enum class TileState : std::int32_t { Normal = 0, Hovered = 1, On = 2, Unavailable = 3 };

[[nodiscard]] constexpr TileState tileState(bool available, bool switchedOn, bool hovered) noexcept {
    if (!available) return TileState::Unavailable;
    if (switchedOn) return TileState::On;
    return hovered ? TileState::Hovered : TileState::Normal;
}

// Whether a slot on `page` is listed on the back arrow while `shown` is the
// page shown: when going back reaches it sooner, that is when it lies more
// than half of the pages ahead.
[[nodiscard]] constexpr bool listedOnBackArrow(std::int32_t page, std::int32_t shown, std::int32_t pages) noexcept {
    return pages > 0 && pages / 2 < (page + pages - shown) % pages;
}

// The labels the two pager arrows carry for the slots the shown page lacks,
// in slot order.
struct PagerLabels {
    std::vector<std::string> back;
    std::vector<std::string> forward;
};
[[nodiscard]] PagerLabels pagerLabels(ClassicLayout const& layout, std::int32_t shown);

// The hint of the action's first chord: "(Ctrl Shift M)", "(Key M)"; empty
// when it has no key.
[[nodiscard]] std::string keyHintText(KeyBindings const& bindings, KeyAction action);

}  // namespace vastrel::client::classic
