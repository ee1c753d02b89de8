#pragma once
// The keys under which the client looks up a mod's words in its
// translations (the mod's name, its orders, their arguments and options,
// its panels, buttons, list columns and empire pages), each with the mod's own words shown when no
// translation has it; and the gaps between those keys and what a mod's
// translation files give, which fall back or go unseen without a word.

#include "mods/package.h"
#include "mods/ui_declarations.h"
#include "mods/ui_texts.h"

#include <string>
#include <vector>

namespace vastrel::mods {

struct TextKey {
    std::string key;       // such as "order.survey.label"
    std::string fallback;  // the mod's own words; may be empty
};

// The mod's keys, in the order of its manifest and then of its
// declarations (only those of `declarations` that the mod made).
[[nodiscard]] std::vector<TextKey> modTextKeys(Package const& package, UiDeclarations const& declarations);

// "mod {}: ..." warnings: a key of a translation file that no text of the
// mod uses, and, for each language other than English that the mod
// translates into, a text with words of its own (other than its name) that
// the language leaves out.
[[nodiscard]] std::vector<std::string> translationGaps(Package const& package, UiDeclarations const& declarations,
                                                       UiTexts const& texts);

}  // namespace vastrel::mods
