#pragma once
// The client's one door to what the enabled mods declare for the interface:
// their merged ui/*.toml declarations and their translations for the
// language the player chose, kept in one process-wide cache that rebuilds
// itself whenever the language or the enabled mods change, and the lookups
// every mod-made name goes through (a key in the mod's translations, else
// the mod's own words). The game's own windows stay in English. Main thread
// only; the cache is never locked.

#include "client/textures/picture.h"
#include "mods/rules_decls.h"
#include "mods/ui_declarations.h"
#include "mods/ui_texts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

// Owned by the cache and replaced whole, never copied.
struct ModInterface {
    ModInterface() = default;
    ModInterface(ModInterface const&) = delete;
    ModInterface& operator=(ModInterface const&) = delete;

    mods::UiDeclarations declarations;
    mods::UiTexts texts;
};

// The interface of the rules' enabled mods in the classic settings'
// language; valid until a lookup finds another key, so callers use it within
// one frame.
[[nodiscard]] ModInterface const& modInterface(game::Rules const& rules);
// The cache's key for the rules: the language as stored, then "|{}@{}:{}"
// of id, identity and source path per enabled package in load order.
[[nodiscard]] std::string modInterfaceKey(game::Rules const& rules);
// How often the cache was built in this process, for checks that nothing
// was read again.
[[nodiscard]] std::size_t modInterfaceBuilds() noexcept;
// Whether the keyboard actions of the current interface were published; a
// rebuild clears it.
[[nodiscard]] bool modActionsPublished() noexcept;
void setModActionsPublished(bool published) noexcept;

// The mod's text for the key in the chosen language, its base language or
// English; else the fallback.
[[nodiscard]] std::string modText(game::Rules const& rules, std::string_view modId, std::string_view key,
                                  std::string_view fallback);

[[nodiscard]] std::string modOrderLabel(game::Rules const& rules, std::string_view modId,
                                        mods::OrderDecl const& order);
[[nodiscard]] std::string modOrderDescription(game::Rules const& rules, std::string_view modId,
                                              mods::OrderDecl const& order);
[[nodiscard]] std::string modOptionLabel(game::Rules const& rules, std::string_view modId,
                                         mods::OptionDecl const& option);
[[nodiscard]] std::string modOptionDescription(game::Rules const& rules, std::string_view modId,
                                               mods::OptionDecl const& option);
// Without a title of its own a panel is named after its mod.
[[nodiscard]] std::string modPanelTitle(game::Rules const& rules, mods::PanelDecl const& panel);
// `index` counts from 0; a row without a name is keyed by its 1-based place.
[[nodiscard]] std::string modPanelRowLabel(game::Rules const& rules, mods::PanelDecl const& panel,
                                           mods::PanelRowDecl const& row, std::size_t index);
[[nodiscard]] std::string modColumnLabel(game::Rules const& rules, mods::ColumnDecl const& column);
[[nodiscard]] std::string modPageTitle(game::Rules const& rules, mods::EmpirePageDecl const& page);
[[nodiscard]] std::string modPageColumnLabel(game::Rules const& rules, mods::EmpirePageDecl const& page,
                                             mods::ColumnDecl const& column, std::size_t index);

// The order style's icon from the context's pictures; the empty picture
// without a style, an icon or a session.
[[nodiscard]] Picture modOrderIcon(UiContext& ui, std::string_view modId, std::string_view orderName);

}  // namespace vastrel::client::classic
