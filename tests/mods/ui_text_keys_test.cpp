// The keys a mod's words are looked up under, and what a check says about
// translation files that give keys no text uses or leave out texts.
#include "mods/ui_text_keys.h"

#include "mods/ui_merge.h"
#include "package_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using testing::writeModFolder;
using Texts = std::vector<std::string>;

// "survey" has its own label and description, while "hide" and its argument have neither. Together
// they cover texts with words of their own and texts that fall back to a name.
std::string const kOrders = "[[rules.orders]]\nname = \"survey\"\nlabel = \"Survey\"\ndescription = \"Looks around.\"\n"
                            "[[rules.orders]]\nname = \"hide\"\n"
                            "[[rules.orders.args]]\nname = \"turns\"\ntype = \"int\"\n";
std::string const kColumn = "[[column]]\nname = \"crew\"\nlist = \"ships\"\nlabel = \"Crew\"\nfield = \"name\"\n";

struct GapCase {
    char const* what;
    // Just the translation files; the test adds the column file and the manifest's orders to each
    // case.
    std::vector<testing::ModFile> files;
    // The complete list in order: for one file, keys that no text uses come before texts that are
    // left out.
    Texts gaps;
};

// The misspelt case gives one unused key and four missing texts; the column is translated and so
// not listed. The missing description of "hide" is not reported, as it has no words to fall back
// on, and neither is a missing mod.name.
TEST(TranslationGaps, KeysNoTextUsesAndTextsALanguageLeavesOut) {
    std::vector<GapCase> const cases{
        {"every text translated",
         {{"text/fr.toml", "[order.survey]\nlabel = \"Sonder\"\ndescription = \"Regarde.\"\n[order.hide]\n"
                           "label = \"Cacher\"\narg.turns = \"Tours\"\n[column.crew]\nlabel = \"Équipage\"\n"}},
         {}},
        {"a misspelt key and the texts it leaves out",
         {{"text/fr.toml", "[order.servey]\nlabel = \"Sonder\"\n[column.crew]\nlabel = \"Équipage\"\n"}},
         {"mod m: text/fr.toml: 'order.servey.label' is no key of the mod's texts, so it is never shown (check its "
          "spelling against the names in mod.toml and ui/)",
          "mod m: text/fr.toml has no 'order.survey.label': the mod's own words \"Survey\" are shown",
          "mod m: text/fr.toml has no 'order.survey.description': the mod's own words \"Looks around.\" are shown",
          "mod m: text/fr.toml has no 'order.hide.label': the mod's own words \"hide\" are shown",
          "mod m: text/fr.toml has no 'order.hide.arg.turns': the mod's own words \"turns\" are shown"}},
        {"English leaves out what it likes: the mod's own words are English",
         {{"text/en.toml", "order.survey.label = \"Look\"\nunused = \"x\"\n"}},
         {"mod m: text/en.toml: 'unused' is no key of the mod's texts, so it is never shown (check its spelling "
          "against the names in mod.toml and ui/)"}},
        {"no translations", {}, {}},
    };
    for (GapCase const& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        // A copy, because the case is const and the column file has to be added.
        std::vector<testing::ModFile> files = c.files;
        files.push_back({"ui/columns.toml", kColumn});
        Package const package = writeModFolder(temp, "m", "m", files, kOrders);
        UiDeclarations const declarations = readUiDeclarations(std::span<Package const>(&package, 1));
        // Stops here if the shared texts do not parse, as the gaps would then be judged against
        // incomplete declarations. front() is evaluated just on failure, when the list has an
        // entry.
        ASSERT_TRUE(declarations.problems.empty()) << declarations.problems.front().message;
        UiTexts texts;
        // The translations must be loaded before translationGaps can compare them with the keys.
        texts.addMod(package);
        EXPECT_EQ(translationGaps(package, declarations, texts), c.gaps);
    }
}

// Keys come in a fixed order: the mod's name, then each order with its label, description and
// arguments, then the columns.
TEST(TranslationGaps, TheKeysAreThoseTheClientLooksUp) {
    test::TempFolder temp;
    Package const package = writeModFolder(temp, "m", "m", {{"ui/columns.toml", kColumn}}, kOrders);
    UiDeclarations const declarations = readUiDeclarations(std::span<Package const>(&package, 1));
    Texts keys;
    // Key and fallback are joined so that one comparison checks both. An empty fallback still
    // shows, as in "order.hide.description=".
    for (TextKey const& key : modTextKeys(package, declarations)) keys.push_back(key.key + "=" + key.fallback);
    EXPECT_EQ(keys, (Texts{"mod.name=m", "order.survey.label=Survey", "order.survey.description=Looks around.",
                           "order.hide.label=hide", "order.hide.description=", "order.hide.arg.turns=turns",
                           "column.crew.label=Crew"}));
}

}  // namespace
}  // namespace vastrel::mods
