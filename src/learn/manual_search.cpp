/*
 * Searches the manual's prepared sections and checks that links, window ids, manual references and
 * suggested lessons lead somewhere. A search splits the query into lowered words, tests them
 * against each section's lowered text and cuts a snippet from the original. Link checks share one
 * template, checkLinkIn, which takes its pages either from plain scans, for a single link, or from
 * an index built for a whole library. checkLinks walks pages, then tutorials, then training games,
 * and appends what it finds to the library's problems at the end.
 */
#include "learn/manual_search.h"

#include "core/format.h"
#include "core/utf8.h"
#include "learn/links.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace vastrel::learn {
namespace {

bool isSearchBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> wordsOf(std::string_view query) {
    // Lowered just as SearchSection::search is, so the comparison can be byte for byte.
    std::string const lowered = lowerAscii(query);
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < lowered.size()) {
        while (i < lowered.size() && isSearchBlank(lowered[i])) ++i;
        std::size_t const start = i;
        while (i < lowered.size() && !isSearchBlank(lowered[i])) ++i;
        // Trailing blanks end the loop with an empty word, which is dropped here.
        if (i > start) words.push_back(lowered.substr(start, i - start));
    }
    return words;
}

// The word must occur in section.search; searchManual calls this only after finding every word.
// Offsets found in the lowered text are used on the original, which works because lowering keeps
// the byte count.
std::string snippetOf(SearchSection const& section, std::string_view firstWord) {
    std::string const text = section.title + "\n" + section.text;
    constexpr std::size_t kBefore = 40;
    constexpr std::size_t kAfter = 80;
    std::size_t const at = section.search.find(firstWord);
    // Begins up to 40 bytes before the match, moved to a character's start. A match at byte 100
    // asks for byte 60; one at byte 40 or less takes the text from its beginning.
    std::size_t const start = at <= kBefore ? 0 : core::utf8CharacterStart(text, at - kBefore);
    std::size_t const wanted = at + firstWord.size() + kAfter;
    std::size_t const end = wanted < text.size() ? core::utf8CharacterStart(text, wanted) : text.size();
    std::string snippet = text.substr(start, end - start);
    std::replace(snippet.begin(), snippet.end(), '\n', ' ');
    // The dots mark a cut, so they appear only on a side where text was left out.
    if (start != 0) snippet = "..." + snippet;
    if (end != text.size()) snippet += "...";
    return snippet;
}

// Looks pages and sections up by scanning, for one link at a time.
struct DirectPages {
    Library const& library;

    [[nodiscard]] ManualPage const* page(std::string_view slug) const { return library.findPage(slug); }
    [[nodiscard]] bool hasSection(ManualPage const& page, std::string_view anchor) const {
        // Gathers the page's anchors anew on each call, which is fine for one link but not for a
        // whole library.
        std::vector<std::string> const anchors = anchorsOf(page.document.blocks);
        return std::find(anchors.begin(), anchors.end(), anchor) != anchors.end();
    }
};

// The same answers for a whole library's links: the pages by slug and each
// page's sections gathered once, when a link first asks for them, so that
// checking every link costs no more than reading them.
class IndexedPages {
public:
    explicit IndexedPages(Library const& library) {
        // Keys are views of the pages' own slugs and values point at the pages, so manualPages
        // must not change while the index lives. With duplicate slugs emplace ignores the later
        // page, as findPage does.
        for (ManualPage const& page : library.manualPages) pages_.emplace(page.slug, &page);  // the first keeps its slug
    }

    [[nodiscard]] ManualPage const* page(std::string_view slug) const {
        auto const found = pages_.find(slug);
        return found == pages_.end() ? nullptr : found->second;
    }
    [[nodiscard]] bool hasSection(ManualPage const& page, std::string_view anchor) const {
        // Inserts an empty set on the first question about a page; `added` tells that it still
        // needs filling. A page without headings keeps its empty set and is not read again.
        auto [entry, added] = sections_.try_emplace(&page);
        if (added) {
            for (std::string& section : anchorsOf(page.document.blocks)) entry->second.insert(std::move(section));
        }
        return entry->second.find(anchor) != entry->second.end();
    }

private:
    // Lets find() take a string_view without building a string for each lookup.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

    std::unordered_map<std::string_view, ManualPage const*> pages_;
    // Mutable because hasSection fills it on demand while being const.
    mutable std::unordered_map<ManualPage const*, TextSet> sections_;
};

// Pages must offer page(slug) and hasSection(page, anchor); DirectPages and IndexedPages both do,
// so one link gets the same answer and message by either way.
template <typename Pages>
std::optional<std::string> checkLinkIn(Pages const& pages, std::string_view text, std::string_view currentPage) {
    Link const link = parseLink(text);
    switch (link.kind) {
    case LinkKind::Page: {
        // A link such as "#mines" means the page it stands on. A lesson passes an empty
        // currentPage, so there the lookup is for an empty slug.
        std::string_view const slug = link.target.empty() ? currentPage : std::string_view(link.target);
        ManualPage const* page = pages.page(slug);
        if (page == nullptr) return core::format("no manual page '{}'", slug);
        if (!link.anchor.empty() && !pages.hasSection(*page, link.anchor)) {
            return core::format("the page '{}' has no section '{}'", slug, link.anchor);
        }
        return std::nullopt;
    }
    case LinkKind::Window: {
        WindowInfo const* window = findWindow(link.target);
        if (window == nullptr) return core::format("unknown window id '{}'", link.target);
        if (!window->openable) return core::format("the window '{}' cannot be opened from a link", link.target);
        return std::nullopt;
    }
    case LinkKind::Help:
        if (!isHelpTab(link.target)) return core::format("unknown Help tab '{}'", link.target);
        return std::nullopt;
    // Web addresses are accepted by their form; nothing is fetched.
    case LinkKind::Web: return std::nullopt;
    case LinkKind::Invalid: break;
    }
    return core::format("'{}' is not a link Vastrel understands", text);
}

void addLinkProblems(IndexedPages const& pages, std::vector<MarkdownBlock> const& blocks, std::string const& file,
                     std::string_view currentPage, std::vector<Problem>& problems) {
    for (LinkRef const& link : linksOf(blocks)) {
        if (std::optional<std::string> error = checkLinkIn(pages, link.target, currentPage)) {
            problems.push_back(Problem{file, link.line, std::move(*error)});
        }
    }
}

void addSuggestProblems(Library const& library, std::vector<Lesson> const& lessons, std::vector<Problem>& problems) {
    for (Lesson const& lesson : lessons) {
        if (lesson.suggest.empty()) continue;
        std::optional<LessonRef> const ref = parseLessonRef(lesson.suggest);
        // An unreadable reference and one to a lesson that does not exist both leave null and
        // share one message.
        Lesson const* named = ref ? library.findLesson(ref->kind, ref->id) : nullptr;
        if (named == nullptr) {
            problems.push_back(Problem{lesson.sourcePath, 0, core::format("'suggest' names no lesson: '{}'", lesson.suggest)});
        } else if (ref->kind == lesson.kind && ref->id == lesson.id) {
            problems.push_back(Problem{lesson.sourcePath, 0, "'suggest' names the lesson itself"});
        }
    }
}

}  // namespace

std::vector<SearchHit> searchManual(Library const& library, std::string_view query, std::size_t limit) {
    std::vector<SearchHit> hits;
    std::vector<std::string> const words = wordsOf(query);
    // Without this, all_of over no words would be true and every section would match.
    if (words.empty()) return hits;
    for (ManualPage const& page : library.manualPages) {
        for (SearchSection const& section : page.searchSections) {
            // Tested before each section, so a limit of 0 gives no hits.
            if (hits.size() >= limit) return hits;
            bool const all = std::all_of(words.begin(), words.end(), [&](std::string const& word) {
                return section.search.find(word) != std::string::npos;
            });
            if (all) hits.push_back(SearchHit{&page, section.anchor, section.title, snippetOf(section, words.front())});
        }
    }
    return hits;
}

std::optional<std::string> checkLink(Library const& library, std::string_view text, std::string_view currentPage) {
    return checkLinkIn(DirectPages{library}, text, currentPage);
}

std::vector<Problem> checkLinks(Library& library) {
    std::vector<Problem> problems;
    // Holds pointers into library.manualPages; the only change made to the library below is to its
    // problems.
    IndexedPages const pages(library);
    for (ManualPage const& page : library.manualPages) {
        addLinkProblems(pages, page.document.blocks, page.file, page.slug, problems);
        for (std::string const& window : page.document.windows) {
            // "main" stands for the main screen and is accepted without asking the vocabulary.
            if (window != "main" && findWindow(window) == nullptr) {
                problems.push_back(Problem{page.file, 2, core::format("unknown window id '{}' in the front matter", window)});
            }
        }
    }
    for (Lesson const& tutorial : library.tutorials) {
        for (Step const& step : tutorial.steps) {
            addLinkProblems(pages, step.text, tutorial.sourcePath, {}, problems);
            if (step.manual.empty()) continue;
            // The kind is tested first because checkLinkIn would accept a web address or an
            // openable window, which a step's manual reference may not be.
            if (parseLink(step.manual).kind != LinkKind::Page) {
                problems.push_back(Problem{tutorial.sourcePath, step.line,
                                           "'manual' names a manual page: \"slug\" or \"slug#anchor\""});
            } else if (std::optional<std::string> error = checkLinkIn(pages, step.manual, {})) {
                problems.push_back(Problem{tutorial.sourcePath, step.line, std::move(*error)});
            }
        }
    }
    for (Lesson const& game : library.trainingGames) {
        for (LessonPage const& page : game.pages) addLinkProblems(pages, page.text, game.sourcePath, {}, problems);
        for (Hint const& hint : game.hints) addLinkProblems(pages, hint.text, game.sourcePath, {}, problems);
        if (game.failure) addLinkProblems(pages, game.failure->text, game.sourcePath, {}, problems);
    }
    addSuggestProblems(library, library.tutorials, problems);
    addSuggestProblems(library, library.trainingGames, problems);
    // Appends without looking for duplicates, so a second call on the same library would list the
    // same problems twice.
    library.problems.insert(library.problems.end(), problems.begin(), problems.end());
    return problems;
}

}  // namespace vastrel::learn
