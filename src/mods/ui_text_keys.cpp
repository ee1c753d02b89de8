/*
 * Builds the list of text keys one mod answers to and compares it with the translations loaded for
 * that mod. modTextKeys walks the manifest and then the shared declarations, pairing each key with
 * the words shown when no translation has it. translationGaps takes that list twice: as a set, to
 * find translated keys that match nothing, and in order, to find texts a language leaves out. A
 * key format changed here therefore changes both the keys and the warnings.
 */
#include "mods/ui_text_keys.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "mods/order_arguments.h"

#include <algorithm>
#include <set>

namespace vastrel::mods {

namespace {

// Gives label keys a fallback from the name. Descriptions skip this and may stay empty, which
// translationGaps takes as nothing to translate.
std::string orName(std::string const& text, std::string const& name) { return text.empty() ? name : text; }

// A row or page column without a name is known by its place, from 1.
std::string positionalId(std::string const& name, std::size_t index) {
    // Adding or moving rows shifts these places, so a translation under a number then belongs to
    // another row. Rows named "", "gold", "" in panel "trade" give panel.trade.1, panel.trade.gold
    // and panel.trade.3.
    return name.empty() ? core::format("{}", index + 1) : name;
}

}  // namespace

std::vector<TextKey> modTextKeys(Package const& package, UiDeclarations const& declarations) {
    std::string const& id = package.manifest.id;
    std::string const displayName = package.manifest.name.empty() ? id : package.manifest.name;
    std::vector<TextKey> keys{{"mod.name", displayName}};
    for (OrderDecl const& order : package.manifest.rules.orders) {
        keys.push_back({core::format("order.{}.label", order.name), orName(order.label, order.name)});
        keys.push_back({core::format("order.{}.description", order.name), order.description});
        for (ArgumentStep const& step : argumentSteps(order, declarations.findOrderStyle(id, order.name))) {
            keys.push_back({core::format("order.{}.arg.{}", order.name, step.name), step.label});
        }
    }
    for (OptionDecl const& option : package.manifest.rules.options) {
        keys.push_back({core::format("option.{}.label", option.name), orName(option.label, option.name)});
        keys.push_back({core::format("option.{}.description", option.name), option.description});
    }
    // The declarations can hold those of several mods, so panels, columns and pages are each
    // filtered by mod id.
    for (PanelDecl const& panel : declarations.panels) {
        if (panel.mod != id) continue;
        // A panel with neither rows nor title gets no title key, so a translation of its title is
        // reported as unknown. With rows but no title, the mod's display name stands in.
        if (!panel.rows.empty() || !panel.title.empty()) {
            keys.push_back({core::format("panel.{}.title", panel.name), panel.title.empty() ? displayName : panel.title});
        }
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            keys.push_back({core::format("panel.{}.{}", panel.name, positionalId(panel.rows[i].name, i)),
                            panel.rows[i].label});
        }
        // A button without a label of its own shows its order's.
        for (ButtonDecl const& button : panel.buttons) {
            if (!button.label.empty())
                keys.push_back({core::format("button.{}.{}", panel.name, button.order), button.label});
        }
    }
    for (ColumnDecl const& column : declarations.columns) {
        if (column.mod == id)
            keys.push_back({core::format("column.{}.label", column.name), orName(column.label, column.name)});
    }
    for (EmpirePageDecl const& page : declarations.empirePages) {
        if (page.mod != id) continue;
        keys.push_back({core::format("page.{}.title", page.name), orName(page.title, page.name)});
        for (std::size_t i = 0; i < page.columns.size(); ++i) {
            keys.push_back({core::format("page.{}.{}", page.name, positionalId(page.columns[i].name, i)),
                            page.columns[i].label});
        }
    }
    return keys;
}

std::vector<std::string> translationGaps(Package const& package, UiDeclarations const& declarations,
                                         UiTexts const& texts) {
    std::vector<std::string> gaps;
    std::string const& id = package.manifest.id;
    auto const translated = texts.texts.find(id);
    // A mod without any translation file gets no warnings, rather than one for each of its texts.
    if (translated == texts.texts.end()) return gaps;
    std::vector<TextKey> const keys = modTextKeys(package, declarations);
    std::set<std::string, std::less<>> known;
    for (TextKey const& key : keys) known.insert(key.key);
    auto const shown = [](std::string const& text) { return core::escapeControlCharacters(text); };
    for (auto const& [tag, table] : translated->second) {
        for (auto const& [key, text] : table) {
            // This check covers English too, since a misspelt key goes unseen in any language.
            if (known.contains(key)) continue;
            gaps.push_back(core::format(
                "mod {}: text/{}.toml: '{}' is no key of the mod's texts, so it is never shown (check its spelling "
                "against the names in mod.toml and ui/)",
                id, tag, shown(key)));
        }
        // The mod's own words are taken to be English, and its name often
        // stays as it is in every language.
        if (tag == "en") continue;
        // Each table is compared by itself, and "en-gb" is compared too, since the exemption above
        // is for the exact tag "en". An entry with an empty text counts as translated, because
        // just the key's presence is asked.
        for (TextKey const& key : keys) {
            if (key.fallback.empty() || key.key == "mod.name" || table.contains(key.key)) continue;
            gaps.push_back(core::format("mod {}: text/{}.toml has no '{}': the mod's own words \"{}\" are shown",
                                        id, tag, key.key, shown(key.fallback)));
        }
    }
    return gaps;
}

}  // namespace vastrel::mods
