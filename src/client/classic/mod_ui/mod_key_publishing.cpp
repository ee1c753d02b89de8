/*
 * Lists the enabled mods' orders, panels and empire pages as keyboard actions, publishes that list
 * and tests its keys. Publishing happens once per interface build, guarded by the flag a rebuild
 * clears. A key test resolves the published list against the player's settings, keeps the result
 * for the frame and then searches by id. Both uses pair resolved entry i with action i, so neither
 * list may be reordered alone.
 */
#include "client/classic/mod_ui/mod_key_publishing.h"

#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/input/mod_keys.h"
#include "client/settings/settings.h"
#include "core/format.h"
#include "core/log.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

#include <imgui.h>

#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The bindings of the published actions as this frame resolved them.
struct PressedKeys {
    // No frame has the number -1, so this value forces the next test to resolve the bindings.
    int frame = -1;
    std::vector<ResolvedModKey> resolved;
};

PressedKeys& pressedKeys() {
    static PressedKeys kept;
    return kept;
}

}  // namespace

std::vector<ModKeyAction> modKeyActions(game::Rules const& rules) {
    std::vector<ModKeyAction> actions;
    // This reference outlives further modInterface calls in the loop, which is fine while neither
    // the language nor the enabled mods change within the function.
    ModInterface const& ui = modInterface(rules);
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        std::string const& modId = package.manifest.id;
        std::string const group = modDisplayName(rules, modId);
        if ((package.holds & mods::kHoldsRules) != 0) {
            for (mods::OrderDecl const& order : package.manifest.rules.orders) {
                mods::OrderStyle const* const style = ui.declarations.findOrderStyle(modId, order.name);
                // An order is listed even without a suggested key, so that the player can still
                // bind one; panels and pages without a key are left out. The middle part of an id
                // such as "ore:order:scrap" keeps it apart from a panel of the same name.
                actions.push_back({core::format("{}:order:{}", modId, order.name), group,
                                   modOrderLabel(rules, modId, order), style != nullptr ? style->key : std::string()});
            }
        }
        for (mods::PanelDecl const& panel : ui.declarations.panels) {
            if (panel.mod != modId || panel.key.empty()) continue;
            actions.push_back({core::format("{}:panel:{}", modId, panel.name), group,
                               "Show or hide the panel " + modPanelTitle(rules, panel), panel.key});
        }
        for (mods::EmpirePageDecl const& page : ui.declarations.empirePages) {
            if (page.mod != modId || page.key.empty()) continue;
            actions.push_back({core::format("{}:page:{}", modId, page.name), group,
                               "Empires: " + modPageTitle(rules, page), page.key});
        }
    }
    return actions;
}

void publishModKeyActions(game::Rules const& rules) {
    (void)modInterface(rules);
    // The lookup above must come first: a changed language or mod list clears the flag only when
    // it rebuilds.
    if (modActionsPublished()) return;
    std::vector<ModKeyAction> actions = modKeyActions(rules);
    Settings const& chosen = settings();
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(chosen.keys, chosen.mod_keys, actions);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (resolved[i].note.empty()) continue;
        core::logInfo("Interface: {} suggests {} for \"{}\": not used, {}", actions[i].modName,
                      actions[i].suggestedKey, actions[i].label, resolved[i].note);
    }
    // Moves the list away, so the logging above has to be finished with it.
    setModKeyBindings(std::move(actions));
    setModActionsPublished(true);
    // The bindings of the new list are worked out at the next test.
    pressedKeys().frame = -1;
}

bool modKeyActionPressed(std::string_view id) {
    PressedKeys& kept = pressedKeys();
    std::span<ModKeyAction const> const actions = modKeyBindings();
    int const frame = ImGui::GetFrameCount();
    // Comparing the sizes as well keeps resolved[i] below within range if the list was replaced.
    if (kept.frame != frame || kept.resolved.size() != actions.size()) {
        Settings const& chosen = settings();
        kept.resolved = resolveModKeyBindings(chosen.keys, chosen.mod_keys, actions);
        kept.frame = frame;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].id != id) continue;
        KeyBinding const& binding = kept.resolved[i].binding;
        return binding.primary.pressed() || binding.alternative.pressed();
    }
    return false;
}

}  // namespace vastrel::client::classic
