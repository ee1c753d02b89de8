// The content library: kinds and slugs from file names, every problem of a
// load, the lookups, manual pages with their sections, the search and the
// link checks.
#include "learn/library.h"
#include "learn/manual_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace vastrel::learn {
namespace {

constexpr std::string_view kStep = "title = \"T\"\n[[step]]\ntitle = \"S\"\ntext = \"x\"\n";
constexpr std::string_view kGame = "title = \"G\"\n[[objective]]\ntext = \"o\"\nwhen = { turn = 1 }\n";

// Turns problems into the strings the tests compare. A problem of a whole file reads "path:
// message", and one with a place reads "path:line: message".
std::vector<std::string> texts(std::vector<Problem> const& problems) {
    std::vector<std::string> out;
    for (Problem const& problem : problems) out.push_back(problem.text());
    return out;
}

// Loads a library from names and texts in memory. The "m/" is put before each name in the problem
// texts. The source is gone when the function returns, so the tests also depend on the library
// keeping its own copy of what it needs.
Library load(std::vector<std::pair<std::string, std::string>> const& files) {
    MemorySource source("m/");
    for (auto const& [name, text] : files) source.add(name, text);
    return loadLibrary(source);
}

TEST(LibraryLoad, TheFixtureFolderLoadsAndChecksClean) {
    DirectorySource const source(std::filesystem::path(VASTREL_TEST_DATA) / "learn");
    // Not const, because checkLinks adds what it finds to the library's own list. The emptiness
    // check after it therefore covers both the loading and the links.
    Library library = loadLibrary(source);
    std::vector<Problem> const found = checkLinks(library);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(library.problems.empty()) << texts(library.problems).front();
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(library.manualPages.size(), 4u);
    EXPECT_EQ(library.manualPages[0].slug, "getting-started");
    EXPECT_EQ(library.manualPages[3].slug, "combat");
    // The origin is the same for the files of one folder, so asking the source with an empty name
    // gives the value that each page and lesson carries.
    EXPECT_EQ(library.manualPages[3].origin, source.origin(""));
    ASSERT_EQ(library.tutorials.size(), 1u);
    EXPECT_EQ(library.tutorials[0].id, "first-steps");
    EXPECT_EQ(library.tutorials[0].origin, source.origin(""));
    ASSERT_EQ(library.trainingGames.size(), 1u);
    // The lookups return pointers into the library's own vectors, and the tests compare addresses.
    // Such a pointer must not be used after the library is destroyed or its vectors change.
    EXPECT_EQ(library.nextLesson(library.tutorials[0]), &library.trainingGames[0]);
    EXPECT_EQ(library.pageForWindow("main"), &library.manualPages[0]);
    EXPECT_EQ(library.pageForWindow("planets"), &library.manualPages[2]);
    // A window that no page names gives a null pointer, which a caller has to expect.
    EXPECT_EQ(library.pageForWindow("log"), nullptr);
}

TEST(LibraryLoad, KindsByExactBytes) {
    // Folder and extension are compared byte for byte, so "Manual/", ".MD" and ".TOML" do not
    // count. The README.md at the top is passed over without a problem. A page in a deeper folder
    // does count, and its slug drops the folders: "manual/deeper/page.md" becomes "page".
    Library const library = load({
        {"README.md", "read me"},
        {"Manual/x.md", "# X"},
        {"manual/x.MD", "# X"},
        {"tutorials/a.TOML", std::string(kStep)},
        {"manual/notes.txt", "x"},
        {"manual/deeper/page.md", "# Deep"},
        {"tutorials/01-a.toml", std::string(kStep)},
        {"training/01-a.toml", std::string(kGame)},
    });
    std::string const notAKind = "not a manual page (manual/*.md) or lesson (tutorials/*.toml, training/*.toml)";
    // The order is by the bytes of the name and not the order of adding: capital letters sort
    // before small ones, so "Manual" comes before "manual", and "notes.txt" comes before "x.MD".
    EXPECT_EQ(texts(library.problems), (std::vector<std::string>{"m/Manual/x.md: " + notAKind, "m/manual/notes.txt: " + notAKind,
                                                                 "m/manual/x.MD: " + notAKind,
                                                                 "m/tutorials/a.TOML: " + notAKind}));
    ASSERT_EQ(library.manualPages.size(), 1u);
    EXPECT_EQ(library.manualPages[0].slug, "page");
    EXPECT_EQ(library.tutorials.size(), 1u);
    EXPECT_EQ(library.trainingGames.size(), 1u) << "a tutorial and a training game may share a slug";
    // Files from memory carry the origin "built in", whatever prefix their source was given.
    EXPECT_EQ(library.tutorials[0].origin, "built in");
}

TEST(LibraryLoad, SlugsAreTakenOncePerKind) {
    // The number before the hyphen is not part of the slug, so 01-intro and 02-intro both claim
    // "intro", and the first in name order gets it. The page "01-intro" and the tutorial
    // "01-intro" do not collide, since each kind has its own slugs.
    Library const library = load({
        {"tutorials/01-intro.toml", "title = 1"},
        {"tutorials/02-intro.toml", std::string(kStep)},
        {"manual/01-intro.md", "# Intro"},
        {"manual/02-intro.md", "# Intro again"},
        {"manual/03-untitled.md", "text"},
    });
    EXPECT_EQ(texts(library.problems),
              (std::vector<std::string>{"m/manual/02-intro.md: another file already has the slug 'intro'",
                                        "m/manual/03-untitled.md:1: a manual page starts with a '#' title",
                                        "m/tutorials/01-intro.toml:1: 'title' must be a string",
                                        "m/tutorials/01-intro.toml:1: a tutorial needs at least one [[step]]",
                                        "m/tutorials/02-intro.toml: another file already has the slug 'intro'"}));
    // The first tutorial failed to read but still holds its slug, so the second is refused as well
    // and none is left. Otherwise a mistake in one file would quietly put another in its place.
    EXPECT_TRUE(library.tutorials.empty());
    // A manual page with a problem is kept, unlike a lesson: the untitled page is in the library
    // although it was reported. The refused page is the one whose slug was taken.
    ASSERT_EQ(library.manualPages.size(), 2u);
    EXPECT_EQ(library.manualPages[1].slug, "untitled");
}

// A memory source that tells which names were read.
class ReadCounting final : public Source {
public:
    MemorySource texts{"m/"};
    // Mutable because read() is const in the Source interface but has to record its calls.
    mutable std::vector<std::string> reads;

    std::vector<std::string> list() const override { return texts.list(); }
    std::optional<std::string> read(std::string_view name) const override {
        // The name is copied into a string before the call goes on, as the view may not outlive
        // the call, and a read that fails would be recorded too.
        reads.emplace_back(name);
        return texts.read(name);
    }
    std::string origin(std::string_view name) const override { return texts.origin(name); }
    std::string filePath(std::string_view name) const override { return texts.filePath(name); }
};

// Only files of a kind are read: a folder of other files costs no reading.
TEST(LibraryLoad, OnlyFilesOfAKindAreRead) {
    ReadCounting source;
    source.texts.add("README.md", std::string(1000, 'x'));
    source.texts.add("photos/a.jpg", std::string(1000, 'x'));
    source.texts.add("manual/notes.txt", "x");
    source.texts.add("manual/a.md", "# A");
    source.texts.add("tutorials/01-a.toml", std::string(kStep));
    Library const library = loadLibrary(source);
    // The names are compared in order, so this also fixes that files are read one time each and
    // sorted by name. The two files reported below were judged by name alone.
    EXPECT_EQ(source.reads, (std::vector<std::string>{"manual/a.md", "tutorials/01-a.toml"}));
    std::string const notAKind = "not a manual page (manual/*.md) or lesson (tutorials/*.toml, training/*.toml)";
    EXPECT_EQ(texts(library.problems),
              (std::vector<std::string>{"m/manual/notes.txt: " + notAKind, "m/photos/a.jpg: " + notAKind}));
    EXPECT_EQ(library.manualPages.size(), 1u);
    EXPECT_EQ(library.tutorials.size(), 1u);
}

TEST(LibraryLoad, EmptyAndUnreadable) {
    Library const empty = load({});
    EXPECT_TRUE(empty.manualPages.empty());
    EXPECT_TRUE(empty.problems.empty());

    namespace fs = std::filesystem;
    fs::path const root = fs::path(::testing::TempDir()) / "vastrel_learn_unreadable";
    // Clears what an interrupted earlier run may have left, so the folder holds just the one page
    // written below.
    fs::remove_all(root);
    fs::create_directories(root / "manual");
    // One byte over the limit is enough to refuse the file. The stream is a temporary that closes
    // at the end of this statement, so the bytes are on disk before the library is loaded.
    std::ofstream(root / "manual" / "big.md", std::ios::binary) << std::string(kMaxLearningFileBytes + 1, 'x');
    Library const big = loadLibrary(DirectorySource(root));
    // An oversized file is not cut short and read in part: it gives one problem without a line,
    // carrying the path on disk.
    EXPECT_EQ(texts(big.problems), std::vector<std::string>{(root / "manual/big.md").string() + ": could not be read"});
    fs::remove_all(root);
}

TEST(LibraryLoad, AFileKeepsItsFirstHundredProblems) {
    std::string page = "# Page\n";
    for (int i = 0; i < 300; ++i) page += "\n#### deep " + std::to_string(i) + "\n";
    std::string tutorial = std::string(kStep);
    for (int i = 0; i < 250; ++i) tutorial += "k" + std::to_string(i) + " = 1\n";
    Library const library = load({{"manual/deep.md", page}, {"manual/ok.md", "#### h\n"}, {"tutorials/01-keys.toml", tutorial}});
    std::vector<std::string> const found = texts(library.problems);
    // The 300 problems of the first page become 100 and a line for the other 200. The small page
    // keeps its 2, and the tutorial's 250 become 100 and a line for 150. The limit is per file, so
    // a bad file does not hide the problems of the next one.
    ASSERT_EQ(found.size(), 101u + 2u + 101u);
    EXPECT_EQ(found[0], "m/manual/deep.md:3: only #, ## and ### headings are used; this one is shown as ###");
    EXPECT_EQ(found[99], "m/manual/deep.md:201: only #, ## and ### headings are used; this one is shown as ###");
    EXPECT_EQ(found[100], "m/manual/deep.md: and 200 more problems");
    EXPECT_EQ(found[101], "m/manual/ok.md:1: only #, ## and ### headings are used; this one is shown as ###");
    EXPECT_EQ(found[102], "m/manual/ok.md:1: a manual page starts with a '#' title");
    EXPECT_EQ(found[203], "m/tutorials/01-keys.toml: and 150 more problems");
    ASSERT_EQ(library.manualPages.size(), 2u);
    // The page's own list is cut in the same way as the library's and also ends with the summary
    // line.
    EXPECT_EQ(library.manualPages[0].document.problems.size(), 101u);
}

TEST(LibraryLookups, LessonsInOrderAndBySuggest) {
    // Put in front of the step, since 'suggest' is a root key.
    std::string const suggesting = "suggest = \"training:land-rush\"\n" + std::string(kStep);
    Library const library = load({
        {"tutorials/01-a.toml", std::string(kStep)},
        {"tutorials/02-b.toml", suggesting},
        {"tutorials/03-c.toml", std::string(kStep)},
        {"training/01-land-rush.toml", std::string(kGame)},
    });
    ASSERT_EQ(library.tutorials.size(), 3u);
    EXPECT_EQ(library.findLesson(LessonKind::Tutorial, "b"), &library.tutorials[1]);
    EXPECT_EQ(library.findLesson(LessonKind::Training, "b"), nullptr);
    EXPECT_EQ(library.lessonAfter(LessonKind::Tutorial, "a"), &library.tutorials[1]);
    EXPECT_EQ(library.lessonAfter(LessonKind::Tutorial, "c"), nullptr);
    // An unknown slug gives null, the same answer as for the last lesson, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(library.lessonAfter(LessonKind::Tutorial, "z"), nullptr);
    // Without a suggestion the next lesson is the following one of the same kind, so a leads to b.
    // With one, the suggestion wins: b leads to the training game although c comes after it. The
    // lone training game has nothing to follow.
    EXPECT_EQ(library.nextLesson(library.tutorials[0]), &library.tutorials[1]);
    EXPECT_EQ(library.nextLesson(library.tutorials[1]), &library.trainingGames[0]);
    EXPECT_EQ(library.nextLesson(library.trainingGames[0]), nullptr);

    // The same tutorial without the game it suggests: a suggestion that cannot be found gives null
    // and not an error.
    Library const without = load({{"tutorials/02-b.toml", suggesting}});
    EXPECT_EQ(without.nextLesson(without.tutorials.at(0)), nullptr);
}

TEST(ManualPages, Sections) {
    // Without headings below the title there is nothing to list as a section, but the text must
    // still be found, so one search section with an empty anchor covers the page.
    ManualPage const flat = buildManualPage("flat", "f.md", "o", "# Flat\n\nJust text.\n\n- and a list");
    EXPECT_TRUE(flat.sections.empty());
    ASSERT_EQ(flat.searchSections.size(), 1u);
    // The last field is what the search looks through: the title, a newline and the text, all in
    // small letters. The text before it keeps its capitals for the snippets. List marks are
    // dropped and each block ends with a newline.
    EXPECT_EQ(flat.searchSections[0], (SearchSection{"", "Flat", "Just text.\nand a list\n", "flat\njust text.\nand a list\n"}));

    ManualPage const page =
        buildManualPage("p", "p.md", "o", "Intro without a title.\n## Ölgemälde ÄB\ntext\n### Deep\nmore\n# Late\n> tip");
    // The title comes from the '#' heading even though it stands after other text. That heading is
    // no section and starts no new search section, so "tip" below it still belongs to "Deep".
    EXPECT_EQ(page.document.title, "Late");
    ASSERT_EQ(page.sections.size(), 2u);
    EXPECT_EQ(page.sections[0].level, 2);
    EXPECT_EQ(page.sections[1], (ManualSection{"deep", "Deep", 3}));
    // One more than the two sections, because the text before the first '##' has its own entry
    // with an empty anchor.
    ASSERT_EQ(page.searchSections.size(), 3u);
    EXPECT_EQ(page.searchSections[0].anchor, "");
    EXPECT_EQ(page.searchSections[0].text, "Intro without a title.\n");
    // Only ASCII letters are lowered: the B becomes b, while the bytes of the accented capitals
    // stay as they are. The literal is split before the b because b is a hex digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(page.searchSections[1].search, "\xc3\x96lgem\xc3\xa4lde \xc3\x84""b\ntext\n");
    EXPECT_EQ(page.searchSections[2].text, "more\ntip\n\n");
    ManualPage const untitled = buildManualPage("u", "u.md", "o", "text");
    // A page without a title still has the newline that separates title and text, so a search
    // string can begin with it.
    EXPECT_TRUE(untitled.searchSections[0].search.starts_with("\n"));
}

class Search : public ::testing::Test {
protected:
    // The filler is 12 times 7 bytes, 84 on each side of "settlers", which makes the text too long
    // for a snippet at both ends. In the second page the run of x, the two-byte letter and the run
    // of y place the start of a snippet exactly inside that letter.
    Search() {
        std::string filler;
        for (int i = 0; i < 12; ++i) filler += "filler ";
        library = load({
            {"manual/01-first.md", "# First Page\n\nIntro about Colonies and ships.\n\n## Colony ships\n\nThey carry " + filler +
                                       "settlers to new worlds, far away from home and further beyond " + filler + "\n"},
            {"manual/02-second.md", "# Second\n\n## Caf\xc3\xa9\n\n" + std::string(38, 'x') + "\xc3\xa9" + std::string(39, 'y') + "colonies"},
        });
    }
    Library library;
};

TEST_F(Search, WordsInAnyOrderAndInsideWords) {
    // A query of blanks has no words and finds nothing, instead of matching every section.
    EXPECT_TRUE(searchManual(library, " \t\n", 50).empty());
    // Every word has to occur in the same section, in any order and case, and also as part of a
    // longer word. The first page matches with "Colonies" and "ships" in its opening and again
    // under "Colony ships". The section on the second page has "colonies" but no ships, so there
    // are two hits.
    std::vector<SearchHit> const hits = searchManual(library, "SHIPS colon", 50);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].page, &library.manualPages[0]);
    EXPECT_EQ(hits[0].anchor, "");
    EXPECT_EQ(hits[0].title, "First Page");
    EXPECT_EQ(hits[1].anchor, "colony-ships");
    EXPECT_EQ(searchManual(library, "colon", 50).size(), 3u);
    // The last argument caps the number of hits: three sections match and two come back.
    EXPECT_EQ(searchManual(library, "colon", 2).size(), 2u);
    std::vector<SearchHit> const title = searchManual(library, "second", 50);
    ASSERT_EQ(title.size(), 1u);
    // The word is found in the title, and the section has no text below it. The snippet is then
    // the title itself, and the newline after it shows as a space.
    EXPECT_EQ(title[0].snippet, "Second ");
}

TEST_F(Search, Snippets) {
    std::vector<SearchHit> const far = searchManual(library, "settlers", 50);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_TRUE(far[0].snippet.starts_with("...")) << far[0].snippet;
    EXPECT_TRUE(far[0].snippet.ends_with("...")) << far[0].snippet;
    // Line breaks become spaces, so a snippet fits on one line.
    EXPECT_EQ(far[0].snippet.find('\n'), std::string::npos);
    // The start falls inside the two bytes of an accented letter: it moves
    // back to the letter's first byte.
    std::vector<SearchHit> const accented = searchManual(library, "colonies", 50);
    ASSERT_EQ(accented.size(), 2u);
    std::string const& snippet = accented[1].snippet;
    // The snippet starts 40 bytes before the match. The 39 letters y take up 39 of them, and the
    // fortieth is the second byte of the accented letter. The dots stand for the x run left out in
    // front, and there are none at the end because the text ends there.
    EXPECT_EQ(snippet, "...\xc3\xa9" + std::string(39, 'y') + "colonies ") << snippet;
}

TEST(LinkChecks, EachKindOfLink) {
    Library const library = load({
        {"manual/01-start.md", "# Start\n\n## Learning the game\n\ntext"},
        {"manual/02-settings.md", "# Settings\n\n> ## Mods\n"},
    });
    struct Case {
        std::string_view link;
        std::string_view page;
        std::optional<std::string> error;
    };
    // The third argument of checkLink is the page the link stands on, needed when a link is just
    // "#section". With an empty page such a link has nothing to refer to and is refused. A heading
    // inside a quote is a link target too, so "settings#mods" passes. A window that exists but
    // cannot be opened gets a different message from an unknown one.
    Case const cases[] = {
        {"#learning-the-game", "start", std::nullopt},
        {"#learning-the-game", "", "no manual page ''"},
        {"#nothing", "start", "the page 'start' has no section 'nothing'"},
        {"settings#mods", "", std::nullopt},
        {"settings", "", std::nullopt},
        {"nowhere#x", "", "no manual page 'nowhere'"},
        {"window:empires", "", std::nullopt},
        {"window:tactical-combat", "", "the window 'tactical-combat' cannot be opened from a link"},
        {"window:nothing", "", "unknown window id 'nothing'"},
        {"help:weapons", "", std::nullopt},
        {"help:Weapons", "", "unknown Help tab 'Weapons'"},
        {"https://example.org", "", std::nullopt},
        {"two words", "", "'two words' is not a link Vastrel understands"},
    };
    for (Case const& c : cases) EXPECT_EQ(checkLink(library, c.link, c.page), c.error) << c.link;
}

TEST(LinkChecks, ManyLinksAndSectionsCostNoMoreThanReadingThem) {
    // 40,000 sections and as many links to them on one page, and links from
    // a second page: a check that scans the sections for each link takes tens
    // of seconds here.
    constexpr int kCount = 40000;
    std::string page = "# Many\n\n";
    std::string links;
    for (int i = 0; i < kCount; ++i) page += "## s" + std::to_string(i) + "\n";
    // Each line has two links, one within the page and one that names it by slug. The first run
    // from the last section to the first and the second from the first to the last, so a scan from
    // either end would be slow for one half of them.
    for (int i = 0; i < kCount; ++i) links += "[a](#s" + std::to_string(kCount - 1 - i) + ") [b](many#s" + std::to_string(i) + ")\n";
    Library library = load({
        {"manual/many.md", page + "\n" + links + "\n[c](#s" + std::to_string(kCount) + ")\n"},
        {"manual/other.md", "# Other\n\n[d](many#s7) [e](many#nothing) [f](nowhere#s1)\n"},
    });
    ASSERT_TRUE(library.problems.empty()) << texts(library.problems).front();
    // The clock starts after loading, so the limit applies to the link check and not to building
    // the pages. A steady clock is not moved by changes of the system time.
    auto const started = std::chrono::steady_clock::now();
    std::vector<std::string> const found = texts(checkLinks(library));
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(found, (std::vector<std::string>{
                         "m/manual/many.md:" + std::to_string(2 * kCount + 5) + ": the page 'many' has no section 's" +
                             std::to_string(kCount) + "'",
                         "m/manual/other.md:3: the page 'many' has no section 'nothing'",
                         "m/manual/other.md:3: no manual page 'nowhere'",
                     }));
    // A wide margin, so that a slow machine passes while a check that scans the sections for each
    // link does not.
    EXPECT_LT(seconds, 5.0);
}

TEST(LinkChecks, TheWholeLibraryInOrder) {
    std::string const tutorial = "suggest = \"tutorial:self\"\n" + std::string(kStep) +
                                 "manual = \"window:empires\"\n"
                                 "[[step]]\ntitle = \"S2\"\ntext = \"[a](#top)\"\nmanual = \"start#none\"\n";
    std::string const game = "suggest = \"training:nothing\"\n" + std::string(kGame) +
                             "[[page]]\ntitle = \"P\"\ntext = \"[p](nope)\"\n"
                             "[[hint]]\ntext = \"[h](help:x)\"\nwhen = { turn = 2 }\n[fail]\nwhen = { turn = 9 }\n"
                             "text = \"[f](window:x)\"\n";
    Library library = load({
        {"manual/01-start.md", "---\nwindows: main, nowhere\n---\n# Start\n\n[bad](page:x) and [ok](#start)\n"},
        {"tutorials/01-self.toml", tutorial},
        {"training/01-game.toml", game},
    });
    ASSERT_TRUE(library.problems.empty()) << texts(library.problems).front();
    std::vector<std::string> const expected{
        "m/manual/01-start.md:6: 'page:x' is not a link Vastrel understands",
        "m/manual/01-start.md:2: unknown window id 'nowhere' in the front matter",
        "m/tutorials/01-self.toml:3: 'manual' names a manual page: \"slug\" or \"slug#anchor\"",
        "m/tutorials/01-self.toml:9: no manual page ''",
        "m/tutorials/01-self.toml:7: the page 'start' has no section 'none'",
        "m/training/01-game.toml:8: no manual page 'nope'",
        "m/training/01-game.toml:10: unknown Help tab 'x'",
        "m/training/01-game.toml:14: unknown window id 'x'",
        "m/tutorials/01-self.toml: 'suggest' names the lesson itself",
        "m/training/01-game.toml: 'suggest' names no lesson: 'training:nothing'",
    };
    EXPECT_EQ(texts(checkLinks(library)), expected);
    // checkLinks returns what it found and also adds it to the library. The two lists are equal
    // only because the library had no problems before, which the ASSERT above makes sure of.
    EXPECT_EQ(texts(library.problems), expected);
}

}  // namespace
}  // namespace vastrel::learn
