/*
 * Holds one built interface for the enabled mods and answers label, title and icon lookups from
 * it. Each lookup passes through modInterface, which writes a key from the language and the
 * enabled packages and rebuilds only when that differs from the key held. The text lookups differ
 * just in how they spell the translation key and in what they fall back to. A rebuild destroys the
 * previous interface and clears the published flag, which tells the key publishing to run again.
 */
#include "client/classic/mod_ui/mod_interface.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"
#include "mods/ui_merge.h"
#include "mods/ui_text_keys.h"

#include <filesystem>
#include <memory>
#include <span>
#include <type_traits>

namespace vastrel::client::classic {
namespace {

// The key always describes the build that current points at, so the two change together; current
// is null until the first lookup.
struct InterfaceCache {
    std::string key;
    std::unique_ptr<ModInterface> current;
    bool actionsPublished = false;
    // Only ever counts up, once per finished build.
    std::size_t builds = 0;
};

InterfaceCache& cache() {
    static InterfaceCache made;
    return made;
}

// A path of 10 units adds 10 bytes where a unit is a char and 20 where it is a two-byte wchar_t.
// The wide form brings zero bytes into the key, so it must be compared by its length and never as
// a C string.
void appendPath(std::string& key, std::filesystem::path const& path) {
    // The path's own units as bytes: the key is only compared, and the
    // lookups that find nothing changed must not allocate.
    std::filesystem::path::string_type const& units = path.native();
    key.append(reinterpret_cast<char const*>(units.data()), units.size() * sizeof(units[0]));
}

// Language "de" and a package "ore" of identity "a1" from /m/ore give "de|ore@a1:/m/ore". The
// packages' order counts, so swapping two mods also makes a new key, while a file changed under
// the same id, identity and path does not.
void buildKey(std::string& key, game::Rules const& rules) {
    key.clear();
    key += classicSettings().language;
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        key += '|';
        key += package.manifest.id;
        key += '@';
        key += package.identity;
        key += ':';
        appendPath(key, package.source);
    }
}

// The gap check is handed the finished declarations and texts, so it has to run last. Problems are
// logged and do not stop the build, which means each is reported once per build and not once per
// frame.
std::unique_ptr<ModInterface> buildInterface(game::Rules const& rules) {
    std::span<mods::Package const> const packages = mods::enabledPackages(rules);
    auto made = std::make_unique<ModInterface>();
    made->declarations = mods::readUiDeclarations(packages);
    for (mods::Package const& package : packages) made->texts.addMod(package);
    made->texts.setLanguage(classicSettings().language);
    for (mods::UiProblem const& problem : made->declarations.problems) core::logWarn("Interface: {}", problem.message);
    for (std::string const& problem : made->texts.problems) core::logWarn("Interface: {}", problem);
    for (mods::Package const& package : packages) {
        for (std::string const& gap : mods::translationGaps(package, made->declarations, made->texts))
            core::logWarn("Interface: {}", gap);
    }
    return made;
}

std::string orFallback(std::string const& text, std::string const& otherwise) {
    return text.empty() ? otherwise : text;
}

// A row's or page column's key part: its name, else its 1-based place.
std::string positionalId(std::string const& name, std::size_t index) {
    // An unnamed entry at index 2 is keyed "3", so putting another in front of it moves its
    // translation to "4".
    return name.empty() ? core::format("{}", index + 1) : name;
}

}  // namespace

ModInterface const& modInterface(game::Rules const& rules) {
    InterfaceCache& held = cache();
    // One buffer for every lookup: once it has grown, a lookup with nothing
    // changed allocates nothing.
    static std::string key;
    buildKey(key, rules);
    // The pointer test makes the very first lookup build even if the new key happens to equal the
    // cache's initial empty one.
    if (held.current && key == held.key) return *held.current;
    // The old interface dies at this assignment, after the new one is complete. Should the build
    // throw, the old interface and its key both stay, and the next lookup tries again.
    held.current = buildInterface(rules);
    held.key = key;
    held.actionsPublished = false;
    ++held.builds;
    return *held.current;
}

// Uses a string of its own and leaves the cache alone, so asking for the key never causes a build.
std::string modInterfaceKey(game::Rules const& rules) {
    std::string key;
    buildKey(key, rules);
    return key;
}

std::size_t modInterfaceBuilds() noexcept { return cache().builds; }
bool modActionsPublished() noexcept { return cache().actionsPublished; }
void setModActionsPublished(bool published) noexcept { cache().actionsPublished = published; }

std::string modText(game::Rules const& rules, std::string_view modId, std::string_view key,
                    std::string_view fallback) {
    return modInterface(rules).texts.text(modId, key, fallback);
}

// An order "scrap" without a label is looked up as "order.scrap.label" and falls back to "scrap".
std::string modOrderLabel(game::Rules const& rules, std::string_view modId, mods::OrderDecl const& order) {
    return modText(rules, modId, core::format("order.{}.label", order.name), orFallback(order.label, order.name));
}

// The name does not stand in for a missing description; the fallback is then empty.
std::string modOrderDescription(game::Rules const& rules, std::string_view modId, mods::OrderDecl const& order) {
    return modText(rules, modId, core::format("order.{}.description", order.name), order.description);
}

std::string modOptionLabel(game::Rules const& rules, std::string_view modId, mods::OptionDecl const& option) {
    return modText(rules, modId, core::format("option.{}.label", option.name), orFallback(option.label, option.name));
}

std::string modOptionDescription(game::Rules const& rules, std::string_view modId, mods::OptionDecl const& option) {
    return modText(rules, modId, core::format("option.{}.description", option.name), option.description);
}

std::string modPanelTitle(game::Rules const& rules, mods::PanelDecl const& panel) {
    // The mod's name is itself looked up in its texts, so an untitled panel still follows the
    // language.
    std::string const fallback = panel.title.empty() ? modDisplayName(rules, panel.mod) : panel.title;
    return modText(rules, panel.mod, core::format("panel.{}.title", panel.name), fallback);
}

std::string modPanelRowLabel(game::Rules const& rules, mods::PanelDecl const& panel, mods::PanelRowDecl const& row,
                             std::size_t index) {
    // The second row of panel "status", if unnamed, has the key "panel.status.2". The fallback is
    // the bare label, without the name behind it.
    return modText(rules, panel.mod, core::format("panel.{}.{}", panel.name, positionalId(row.name, index)),
                   row.label);
}

std::string modColumnLabel(game::Rules const& rules, mods::ColumnDecl const& column) {
    return modText(rules, column.mod, core::format("column.{}.label", column.name),
                   orFallback(column.label, column.name));
}

std::string modPageTitle(game::Rules const& rules, mods::EmpirePageDecl const& page) {
    return modText(rules, page.mod, core::format("page.{}.title", page.name), orFallback(page.title, page.name));
}

std::string modPageColumnLabel(game::Rules const& rules, mods::EmpirePageDecl const& page,
                               mods::ColumnDecl const& column, std::size_t index) {
    return modText(rules, page.mod, core::format("page.{}.{}", page.name, positionalId(column.name, index)),
                   column.label);
}

Picture modOrderIcon(UiContext& ui, std::string_view modId, std::string_view orderName) {
    // Each pointer is tested before the lines below follow it; a context without pictures also
    // gives the empty one.
    if (ui.session == nullptr || ui.session->rules == nullptr || ui.textures == nullptr) return Picture{};
    mods::OrderStyle const* const style =
        modInterface(*ui.session->rules).declarations.findOrderStyle(modId, orderName);
    if (style == nullptr || style->icon.empty()) return Picture{};
    return ui.textures->picture(style->icon, false);
}

}  // namespace vastrel::client::classic
