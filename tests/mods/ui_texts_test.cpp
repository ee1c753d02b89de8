// The mods' translations: which text/ files are read under which language,
// what refuses a file, and the lookup through the chosen language, its
// base, English and the caller's fallback.
#include "mods/ui_texts.h"

#include "core/build_platform.h"
#include "mods/manifest.h"
#include "package_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using testing::ModFile;
using testing::writeModFolder;
using Texts = std::vector<std::string>;
using Languages = std::map<std::string, TextTable, std::less<>>;

// The shared tail of the refusals for a file whose name is no language. A case puts "mod m: " and
// the path before it, so the wording is held in one place. It has to stand above kCases, which
// reads it while the file's globals are initialized from top to bottom.
std::string const kLanguageName =
    ": the file's name should be a language: \"en.toml\", \"fr.toml\", \"pt-br.toml\"";

// One mod folder and what UiTexts should hold after taking it in. Texts and problems are both
// compared whole, so an extra problem or another order of problems fails the case.
struct TranslationCase {
    char const* name;
    std::vector<ModFile> files;
    // Empty stands both for a mod with no entry and for one with an entry but no languages; the
    // test body treats the two alike.
    Languages texts;  // of the mod "m"
    Texts problems;
};

// 300 bytes, over the 256 a key may hold. Under [short] the limit applies to the whole dotted key:
// 5 bytes, a dot and 300 more give the 306 that the last case expects.
std::string longKey() { return std::string(300, 'k'); }

// Problems are expected in the order of the file names, not in the order a case writes its files:
// e.toml, en-x.toml, english.toml. One bad value costs the whole file its texts, as the good 'a'
// of fr.toml goes with 'count', but de.toml beside it still loads. Files that should be passed
// over hold "a = 1", which would be reported if they were read, so an empty problem list shows
// that they were not.
std::vector<TranslationCase> const kCases{
    {"TagsAreLowerCased",
     {{"text/pt-BR.toml", "a = \"um\""}, {"text/EN.TOML", "a = \"one\""}},
     {{"en", {{"a", "one"}}}, {"pt-br", {{"a", "um"}}}},
     {}},
    {"NamesThatAreNoLanguage",
     {{"text/english.toml", "a = \"x\""}, {"text/e.toml", "a = \"x\""}, {"text/en-x.toml", "a = \"x\""}},
     {},
     {"mod m: text/e.toml" + kLanguageName, "mod m: text/en-x.toml" + kLanguageName,
      "mod m: text/english.toml" + kLanguageName}},
    {"LongerTagsAndTheOtherSeparator",
     {{"text/zh-hans.toml", "a = \"1\""}, {"text/en_gb.toml", "a = \"2\""}, {"text/ast.toml", "a = \"3\""}},
     {{"ast", {{"a", "3"}}}, {"en_gb", {{"a", "2"}}}, {"zh-hans", {{"a", "1"}}}},
     {}},
    {"AValueThatIsNoTextRefusesTheFile",
     {{"text/fr.toml", "a = \"x\"\ncount = 3\n"}, {"text/de.toml", "b = \"y\"\n"}},
     {{"de", {{"b", "y"}}}},
     {"mod m: text/fr.toml:2: 'count' should be text in quotes"}},
    {"EveryValueOfAnotherKindIsReported",
     {{"text/fr.toml", "a = 1.5\nb = true\nc = 1979-05-27\nd = [\"x\"]\n[[e]]\nf = \"y\"\n[g]\nh = 2\n"}},
     {},
     {"mod m: text/fr.toml:1: 'a' should be text in quotes", "mod m: text/fr.toml:2: 'b' should be text in quotes",
      "mod m: text/fr.toml:3: 'c' should be text in quotes", "mod m: text/fr.toml:4: 'd' should be text in quotes",
      "mod m: text/fr.toml:5: 'e' should be text in quotes",
      "mod m: text/fr.toml:8: 'g.h' should be text in quotes"}},
    {"AControlCharacterIsRefusedBeforeTheParser",
     {{"text/fr.toml", "a = \"x\"\nb = \"\x01\"\n"}},
     {},
     {"mod m: text/fr.toml:2: TOML allows no control characters but tab and line ends"}},
    {"FilesElsewhereArePassedOver", {{"text/sub/fr.toml", "a = 1"}, {"text/fr.txt", "a = 1"}}, {}, {}},
    // Alone in the mod: where names are not case-sensitive, a text/ made
    // first would take the file in.
    {"AFolderNamedInCapitalsIsPassedOver", {{"TEXT/de.toml", "a = 1"}}, {}, {}},
    {"AnEmptyFileStillOffersItsLanguage", {{"text/it.toml", ""}}, {{"it", {}}}, {}},
    {"KeysLongerThanAnyTheClientAsks",
     {{"text/fr.toml", "[" + longKey() + "]\na = \"x\"\n[short]\n" + longKey() + " = \"y\"\n"}},
     {},
     {"mod m: text/fr.toml:1: a key may hold at most 256 bytes; this one holds 300",
      "mod m: text/fr.toml:4: a key may hold at most 256 bytes; this one holds 306"}},
};

// Carries nothing but the parameter: folder and UiTexts are built anew in the test body, so no
// case sees the texts of another.
class TranslationFiles : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TranslationFiles, OfOneMod) {
    TranslationCase const& c = GetParam();
    test::TempFolder temp;
    UiTexts texts;
    // The first "m" names the folder, the second is the id under which the texts are stored; a
    // later test gives the two different values.
    texts.addMod(writeModFolder(temp, "m", "m", c.files));
    EXPECT_EQ(texts.problems, c.problems);
    Languages const none;
    auto const found = texts.texts.find("m");
    // A mod whose files were all refused or passed over may have no entry, so a missing one is
    // compared as an empty map instead of dereferencing end().
    EXPECT_EQ(found == texts.texts.end() ? none : found->second, c.texts);
}

// Two files of one folder whose names differ in case alone: only where
// file names are case-sensitive.
std::vector<TranslationCase> withCaseOnlyNames(std::vector<TranslationCase> cases) {
    // Elsewhere the second of two such names could overwrite the first file, and the case would no
    // longer test two files. The parameter is a copy, so kCases itself stays as it is.
    if (core::kBuildPlatform != core::Platform::Linux) return cases;
    // Both names lower to "fr", so their tables are merged key by key: the later file replaces
    // order.move.label, while order.move.other survives from the first. A nested table and a
    // dotted key must flatten to the same key for this to work.
    cases.push_back({"NestedTablesAndDottedKeysAreOneKey",
                     // text/FR.toml comes first in the file list, so text/fr.toml wins.
                     {{"text/FR.toml", "[order.move]\nlabel = \"Table\"\nother = \"kept\"\n"},
                      {"text/fr.toml", "order.move.label = \"Dotted\"\n"}},
                     {{"fr", {{"order.move.label", "Dotted"}, {"order.move.other", "kept"}}}},
                     {}});
    cases.push_back({"FilesElsewhereAreCaseSensitive",
                     {{"text/sub/fr.toml", "a = 1"}, {"text/fr.txt", "a = 1"}, {"TEXT/de.toml", "a = 1"}},
                     {},
                     {}});
    return cases;
}

// The lambda names each test after its case. gtest needs these names to be unique and made of
// letters, digits and underscores, so a new case cannot have spaces or dashes in its name.
INSTANTIATE_TEST_SUITE_P(Cases, TranslationFiles, ::testing::ValuesIn(withCaseOnlyNames(kCases)),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Translations, ASyntaxErrorNamesFileAndLine) {
    test::TempFolder temp;
    UiTexts texts;
    texts.addMod(writeModFolder(temp, "m", "m", {{"text/fr.toml", "a = \"x\"\nb =\n"}}));
    // An assertion, because the next check reads problems[0].
    ASSERT_EQ(texts.problems.size(), 1U);
    EXPECT_TRUE(texts.problems[0].starts_with("mod m: text/fr.toml:2: ")) << texts.problems[0];
    EXPECT_TRUE(texts.texts.empty());
}

TEST(Translations, ALargeFileIsRefusedUnread) {
    // Six bytes over kMaxManifestBytes: five for the key, equals sign and opening quote, one for
    // the closing quote. The text is otherwise valid TOML, so its size is the one reason to refuse
    // it.
    std::string const text = "a = \"" + std::string(kMaxManifestBytes, 'x') + "\"";
    TextsResult const read = readTextsFile(text, "text/fr.toml");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), (Texts{"text/fr.toml: a translation file may hold at most 1048576 bytes; this one "
                                   "holds " +
                                   std::to_string(text.size())}));
}

// Each key is missing from one more step of the lookup: "one" is in every file, "two" not in
// pt-br, "three" not in pt either, "four" nowhere. The en-gb file is a decoy, since a sibling of
// English must not answer for it.
TEST(Translations, LookupThroughLanguageBaseEnglishAndFallback) {
    test::TempFolder temp;
    UiTexts texts;
    texts.addMod(writeModFolder(temp, "a", "a",
                                {{"text/pt-br.toml", "one = \"pt-br\""},
                                 {"text/pt.toml", "one = \"pt\"\ntwo = \"pt\""},
                                 {"text/en.toml", "one = \"en\"\ntwo = \"en\"\nthree = \"en\""},
                                 {"text/en-gb.toml", "one = \"en-gb\"\ntwo = \"en-gb\"\nthree = \"en-gb\""}}));
    // English is the choice before any call of setLanguage.
    EXPECT_EQ(texts.language, "en");
    texts.setLanguage("PT-BR");
    EXPECT_EQ(texts.language, "pt-br");
    EXPECT_EQ(texts.text("a", "one", "own"), "pt-br");
    EXPECT_EQ(texts.text("a", "two", "own"), "pt");
    EXPECT_EQ(texts.text("a", "three", "own"), "en");
    EXPECT_EQ(texts.text("a", "four", "own"), "own");
    // No package has the id "b", so the fallback answers; the texts of mod "a" must not leak into
    // another mod.
    EXPECT_EQ(texts.text("b", "one", "own"), "own");
    // en_gb is not en-gb: only English and the fallback serve it.
    texts.setLanguage("en_gb");
    EXPECT_EQ(texts.text("a", "one", "own"), "en");
    EXPECT_EQ(texts.text("a", "four", "own"), "own");
    // An empty choice goes back to English and does not keep the language set before.
    texts.setLanguage("");
    EXPECT_EQ(texts.language, "en");
}

TEST(Translations, LanguagesOfAllModsAndALaterPackageOfTheSameMod) {
    test::TempFolder temp;
    UiTexts texts;
    texts.addMod(writeModFolder(temp, "one", "one", {{"text/fr.toml", "a = \"1\"\nb = \"1\""}}));
    texts.addMod(writeModFolder(temp, "two", "two", {{"text/de.toml", "a = \"2\""}, {"text/fr.toml", "a = \"2\""}}));
    // Another folder with the id "one". Its texts lie over the earlier ones key by key: "b"
    // becomes "3", while "a", which it lacks, stays "1".
    texts.addMod(writeModFolder(temp, "again", "one", {{"text/fr.toml", "b = \"3\""}}));
    // An empty id makes a classic package here. Its translations are passed over without a
    // problem, which is why "es" is missing from the languages below.
    Package classic = writeModFolder(temp, "classic", "", {{"text/es.toml", "a = \"4\""}});
    ASSERT_TRUE(classic.classic);
    texts.addMod(classic);
    // Sorted, and "fr" comes once though two mods offer it.
    EXPECT_EQ(texts.languages(), (Texts{"de", "fr"}));
    texts.setLanguage("fr");
    EXPECT_EQ(texts.text("one", "a", ""), "1");
    EXPECT_EQ(texts.text("one", "b", ""), "3");
    EXPECT_TRUE(texts.problems.empty());
}

TEST(Translations, LanguageTags) {
    // Accepted are two or three lower-case letters, alone or followed by '-' or '_' and a second
    // part of two to eight letters or digits.
    for (char const* tag : {"en", "ast", "pt-br", "pt_br", "zh-hans", "en-12345678", "de-1a"}) {
        EXPECT_TRUE(isLanguageTag(tag)) << tag;
    }
    // The near misses: a second part of one or nine characters, an empty or a third part, a digit
    // in the first. Capitals fail here too, so names such as EN.TOML have to be lowered before
    // this check.
    for (char const* tag : {"", "e", "engl", "EN", "en-", "en-x", "en-123456789", "en-GB", "en--gb", "zh-hans-cn",
                            "e1", "-en"}) {
        EXPECT_FALSE(isLanguageTag(tag)) << tag;
    }
}

}  // namespace
}  // namespace vastrel::mods
