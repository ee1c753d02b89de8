// The references of lesson step texts: bold names, capitalised runs and the
// area phrases, over texts as lesson authors write them.
#include "learn/text_references.h"

#include "learn/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::learn {
namespace {

// Parses a step text as Markdown and collects the names it refers to, then compares them with the
// expected list. Bold names, capitalised runs and fixed area phrases end up in one list, which
// keeps the first spelling of a name and drops a later one that differs only in case. The
// remaining tests take the parts one by one: the area table, the word splitter, the stop words and
// the adding of a single reference.
TextReferences referencesOf(std::string const& markdown) {
    return textReferences(parseDocument(markdown, "step.md", false).blocks);
}

TEST(TextReferences, StepTexts) {
    struct Case {
        char const* text;
        std::vector<std::string> references;
    };
    // A capital at the start of a sentence proves nothing, so "Fleets are listed here." gives no
    // name while "Here, Fleets" does. One connector may join capitalised words, as in "Build Queue
    // of Ships". Headings and list items are searched; quotes and tables are not.
    Case const cases[] = {
        {"Click **the Design** button", {"Design"}},
        {"**Next**", {"Next"}},
        {"**next**", {}},
        // Five bold words are never one name: only their capitalised runs.
        {"**Then pick the Attack Ship here**", {"Attack Ship"}},
        {"**Open Design Screen For Ships**", {"Design Screen For Ships"}},
        {"Press `F1` to open **Help**", {"Help"}},
        {"**Press `F1`**", {}},
        {"Open the Design Screen. Then pick Attack Ship.", {"Design Screen", "Attack Ship"}},
        {"Fleets are listed here.", {}},
        {"Here, Fleets are listed.", {"Fleets"}},
        {"Use the Build Queue of Ships window", {"Build Queue of Ships"}},
        {"Use the Build Queue of the Ships window", {"Build Queue", "Ships"}},
        // Two connectors in a row end the run; the next word starts another.
        {"the Build Queue of to Ships", {"Build Queue", "Ships"}},
        {"Look at the report panel", {"report panel", "the report"}},
        {"Sort the columns", {"column"}},
        {"Press **Design** and then the design", {"Design"}},
        {"Open **design**, then **Design**", {"Design"}},
        {"**Design** and **design**", {"Design"}},
        {"**X** is one letter", {}},
        {"> Open the Design Screen. Click the Ships button.", {}},
        {"| Design Screen |\n|---|\n| Attack Ship |", {}},
        {"# The Design Screen\n\n- Pick the Attack Ship\n- Open the status bar",
         {"Design Screen", "Attack Ship", "status bar"}},
        {"Build a **{design:Attack Ship}**", {"{design:Attack Ship}"}},
    };
    for (Case const& c : cases) {
        // Puts the text into the failure message, as the expectation alone would not tell which
        // case failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(referencesOf(c.text), c.references);
    }
}

TEST(TextReferences, AreaVocabularyInItsOrder) {
    auto const words = areaWords();
    // The size must hold before the entries up to 22 are read.
    ASSERT_EQ(words.size(), 23u);
    EXPECT_EQ(words[0].phrase, "report panel");
    EXPECT_EQ(words[4].tags, (std::vector<std::string_view>{"status:empire", "status:date", "status:resources"}));
    EXPECT_EQ(words[11].tags, (std::vector<std::string_view>{"*tabs"}));
    EXPECT_EQ(words[22].phrase, "projects are listed below");
    EXPECT_EQ(words[22].tags, (std::vector<std::string_view>{"research:queue"}));
    // Built once: the same table on every call.
    EXPECT_EQ(areaWords().data(), words.data());
}

TEST(TextReferences, WordsAndStopWords) {
    EXPECT_EQ(textWords("Build 2 Attack-Ships, now!"),
              (std::vector<std::string>{"build", "2", "attack", "ships", "now"}));
    EXPECT_TRUE(textWords(" -- ").empty());
    EXPECT_TRUE(isStopWord("THE"));
    EXPECT_TRUE(isStopWord("key"));
    EXPECT_FALSE(isStopWord("design"));
    // The whole string is compared, without trimming, though case does not matter.
    EXPECT_FALSE(isStopWord("the "));

    // Spaces and brackets are trimmed, and "design" repeats "Design". "é" is two bytes but one
    // letter and too short, so length is counted in letters.
    TextReferences list;
    addReference(list, " (Design) ");
    addReference(list, "design");
    addReference(list, "é");
    addReference(list, "éé");
    addReference(list, "!");
    EXPECT_EQ(list, (TextReferences{"Design", "éé"}));
}

}  // namespace
}  // namespace vastrel::learn
