// The manual the program carries, as the classic mode loads it: its 24
// pages in chapter order with no problem and no link that leads nowhere;
// every window a game can open, and the main window, finding the one page
// that explains it; each page found first by its own main term; and key
// chords written out only for the keys of the dialogs, which the player
// cannot rebind (every other key is pointed to in the Help window's
// Hotkeys tab, which shows the bindings in use).
#include "client/classic/captured_log.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/input/key_chord.h"
#include "learn/document.h"
#include "learn/inline_spans.h"
#include "learn/links.h"
#include "learn/manual_search.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr std::array<std::string_view, 24> kChapters{
    "getting-started",
    "main-window",
    "turns",
    "galaxy",
    "planets-and-colonies",
    "economy",
    "construction",
    "research",
    "ship-design",
    "ships-and-fleets",
    "logistics",
    "units",
    "combat",
    "combat-windows",
    "ground-combat-and-capture",
    "intelligence",
    "diplomacy",
    "events-and-stellar-manipulation",
    "score-and-victory",
    "computer-players-and-ministers",
    "multiplayer",
    "settings",
    "hotkeys",
    "glossary",
};

// Keys that close or confirm a box, move between fields or type: the same
// for every player, so a page may name them.
constexpr std::array<std::string_view, 4> kDialogKeys{"Escape", "Enter", "KeypadEnter", "Tab"};

// Loaded once for the suite, as the classic mode loads it, with its log.
class CarriedManual : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vastrel::test::TempFolder const installation;
        testing::CapturedLog const log;
        content_ = loadLearningContent({}, installation.path());
        log_ = log.text();
    }
    static void TearDownTestSuite() { content_.reset(); }

    static learn::Library& library() { return content_->library; }

    static inline std::unique_ptr<LearningContent> content_;
    static inline std::string log_;
};

TEST_F(CarriedManual, ItsChaptersLoadInOrderWithoutAProblemOrALinkThatLeadsNowhere) {
    EXPECT_NE(log_.find("Learning content (built in): 24 manual pages, "), std::string::npos) << log_;
    std::vector<std::string_view> slugs;
    for (learn::ManualPage const& page : library().manualPages) slugs.emplace_back(page.slug);
    EXPECT_EQ(slugs, std::vector<std::string_view>(kChapters.begin(), kChapters.end()));
    for (learn::Problem const& problem : library().problems) ADD_FAILURE() << problem.text();

    learn::Library checked = library();
    for (learn::Problem const& problem : learn::checkLinks(checked)) ADD_FAILURE() << problem.text();

    for (learn::ManualPage const& page : library().manualPages) {
        SCOPED_TRACE(page.slug);
        EXPECT_FALSE(page.document.title.empty());
        EXPECT_GE(page.sections.size(), 3u) << "a chapter has sections to jump to";
        EXPECT_FALSE(learn::linksOf(page.document.blocks).empty()) << "a chapter leads on";
    }
}

TEST_F(CarriedManual, EveryWindowAGameOpensFindsThePageThatNamesItAndOnlyThatOne) {
    std::vector<std::string_view> windows{"main"};
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) windows.push_back(screenSlug(static_cast<ScreenId>(kind)));
    for (std::string_view const window : windows) {
        SCOPED_TRACE(window);
        learn::ManualPage const* const page = library().pageForWindow(window);
        ASSERT_NE(page, nullptr) << "no page explains the window";
        std::vector<std::string> const& named = page->document.windows;
        EXPECT_NE(std::find(named.begin(), named.end(), window), named.end());
        std::size_t const naming =
            std::count_if(library().manualPages.begin(), library().manualPages.end(), [&](learn::ManualPage const& p) {
                return std::find(p.document.windows.begin(), p.document.windows.end(), window) !=
                       p.document.windows.end();
            });
        EXPECT_EQ(naming, 1u) << "the help of a window opens one page";
    }
}

TEST_F(CarriedManual, EachPageIsTheFirstFoundByItsMainTerm) {
    struct Case {
        std::string_view term;
        std::string_view page;
    };
    Case const cases[] = {
        {"installed copy", "getting-started"},
        {"report area", "main-window"},
        {"simultaneous", "turns"},
        {"warp point", "galaxy"},
        {"colony type", "planets-and-colonies"},
        {"treasury", "economy"},
        {"space yard", "construction"},
        {"tech tree", "research"},
        {"hull", "ship-design"},
        {"fleet transfer", "ships-and-fleets"},
        {"resupply depot", "logistics"},
        {"fighters", "units"},
        {"point defense", "combat"},
        {"tactical combat orders", "combat-windows"},
        {"militia", "ground-combat-and-capture"},
        {"espionage", "intelligence"},
        {"treaty", "diplomacy"},
        {"stellar manipulation", "events-and-stellar-manipulation"},
        {"finale", "score-and-victory"},
        {"individual ministers", "computer-players-and-ministers"},
        {"host key", "multiplayer"},
        {"portable copy", "settings"},
        {"rebind", "hotkeys"},
        {"glossary", "glossary"},
    };
    ASSERT_EQ(std::size(cases), kChapters.size());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.term);
        std::vector<learn::SearchHit> const hits = learn::searchManual(library(), c.term, 50);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().page->slug, c.page) << hits.front().title;
    }
}

// The words of a text as a reader would copy them: cut at blanks, with the
// punctuation around a word dropped (a '+' inside it stays).
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        auto const edge = [](char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0 && c != '+'; };
        std::size_t first = 0;
        std::size_t last = word.size();
        while (first < last && edge(word[first])) ++first;
        while (last > first && edge(word[last - 1])) --last;
        if (last > first) words.push_back(word.substr(first, last - first));
        word.clear();
    };
    for (char const c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            flush();
        } else {
            word.push_back(c);
        }
    }
    flush();
    return words;
}

// A chord as a page would write one: a key with modifiers, a function key,
// or any key name set apart as code. Plain words that happen to be key
// names ("End Turn", "Delete Game", the letter "A") are text.
bool writesAChord(std::string_view word, bool code) {
    std::optional<KeyChord> const chord = parseKeyChord(word);
    if (!chord || chord->empty()) return false;
    if (code || word.find('+') != std::string_view::npos) return true;
    return word.size() >= 2 && word[0] == 'F' && std::isdigit(static_cast<unsigned char>(word[1])) != 0;
}

void collectSpans(std::vector<learn::MarkdownBlock> const& blocks, std::vector<learn::Span>& spans) {
    auto const add = [&spans](std::vector<learn::Span> const& run) { spans.insert(spans.end(), run.begin(), run.end()); };
    for (learn::MarkdownBlock const& block : blocks) {
        add(block.spans);
        for (learn::ListItem const& item : block.list.items) {
            add(item.spans);
            for (learn::MarkdownList const& nested : item.children) {
                for (learn::ListItem const& inner : nested.items) add(inner.spans);
            }
        }
        for (learn::TableCell const& cell : block.header) add(cell);
        for (learn::TableRow const& row : block.rows) {
            for (learn::TableCell const& cell : row) add(cell);
        }
        collectSpans(block.children, spans);
    }
}

TEST_F(CarriedManual, ChordsAreWrittenOnlyForTheDialogKeys) {
    ASSERT_TRUE(writesAChord("Ctrl+S", false)) << "the detector itself";
    ASSERT_TRUE(writesAChord("F12", false));
    ASSERT_TRUE(writesAChord("Space", true));
    ASSERT_FALSE(writesAChord("End", false));
    ASSERT_FALSE(writesAChord("A", false));
    ASSERT_FALSE(writesAChord("Fleet", false));

    for (learn::ManualPage const& page : library().manualPages) {
        SCOPED_TRACE(page.slug);
        std::vector<learn::Span> spans;
        collectSpans(page.document.blocks, spans);
        ASSERT_FALSE(spans.empty());
        for (learn::Span const& span : spans) {
            for (std::string const& word : wordsOf(span.text)) {
                if (!writesAChord(word, span.code)) continue;
                EXPECT_NE(std::find(kDialogKeys.begin(), kDialogKeys.end(), word), kDialogKeys.end())
                    << "'" << word << "' can be rebound: point to help:hotkeys instead";
            }
        }
    }
    learn::ManualPage const* const hotkeys = library().findPage("hotkeys");
    ASSERT_NE(hotkeys, nullptr);
    std::vector<learn::LinkRef> const links = learn::linksOf(hotkeys->document.blocks);
    EXPECT_TRUE(std::any_of(links.begin(), links.end(), [](learn::LinkRef const& l) { return l.target == "help:hotkeys"; }))
        << "the keys in use are the Help window's";
}

}  // namespace
}  // namespace vastrel::client::classic
