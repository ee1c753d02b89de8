/*
 * Loads manual pages and lessons from a source into one Library and answers lookups in it. Each
 * listed name is sorted by folder and ending, read, given a slug that must be unique within its
 * kind, and then built as a page or parsed as a lesson. A file that fails adds problems to the
 * shared list and loading moves on, so a Library always comes back, perhaps with fewer entries.
 * The lookups search the vectors in loading order and return pointers into them, which stay good
 * only while those vectors are unchanged.
 */
#include "learn/library.h"

#include "core/format.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace vastrel::learn {
namespace {

enum class FileKind { Page, Tutorial, Training };

// Only the start and the end of the name count, so "manual/ships/hulls.md" in a deeper folder is a
// page too. The comparison is case-sensitive: "manual/hulls.MD" has no kind.
std::optional<FileKind> kindOf(std::string_view name) {
    if (name.size() >= 7 && name.starts_with("manual/") && name.ends_with(".md")) return FileKind::Page;
    if (name.size() >= 10 && name.starts_with("tutorials/") && name.ends_with(".toml")) return FileKind::Tutorial;
    if (name.size() >= 9 && name.starts_with("training/") && name.ends_with(".toml")) return FileKind::Training;
    return std::nullopt;
}

// A hostile file can hold a problem on every line; the first ones are what
// an author needs, and the library keeps no more of a file than these.
constexpr std::size_t kMaxProblemsPerFile = 100;

// Trims only the problems from firstOfFile onward, so those of earlier files survive. With 40
// earlier problems and 250 from this file, the list shrinks from 290 to 140 and gains one line
// saying "and 150 more problems".
void capProblems(std::vector<Problem>& problems, std::size_t firstOfFile, std::string const& file) {
    std::size_t const found = problems.size() - firstOfFile;
    if (found <= kMaxProblemsPerFile) return;
    problems.resize(firstOfFile + kMaxProblemsPerFile);
    problems.push_back(Problem{file, 0, core::format("and {} more problems", found - kMaxProblemsPerFile)});
}

std::vector<Lesson> const& lessonsOf(Library const& library, LessonKind kind) {
    return kind == LessonKind::Tutorial ? library.tutorials : library.trainingGames;
}

}  // namespace

Library loadLibrary(Source const& source) {
    Library library;
    std::set<std::pair<FileKind, std::string>> taken;
    for (std::string const& name : source.list()) {
        std::string const file = source.filePath(name);
        // The kind first: a folder given by the player may hold any number
        // of other files, and only files of a kind are worth reading.
        std::optional<FileKind> const kind = kindOf(name);
        if (!kind) {
            // A stray file at the top level is passed over silently; one inside a folder is
            // reported, since it may be a misplaced page or lesson.
            if (name.find('/') != std::string::npos) {
                library.problems.push_back(
                    Problem{file, 0, "not a manual page (manual/*.md) or lesson (tutorials/*.toml, training/*.toml)"});
            }
            continue;
        }
        std::optional<std::string> const text = source.read(name);
        if (!text) {
            library.problems.push_back(Problem{file, 0, "could not be read"});
            continue;
        }
        std::string slug = fileSlug(name);
        // The kind is part of the key, so a tutorial and a page may share a slug. The first file
        // listed wins, and it holds the slug even if its lesson is then refused; a file that could
        // not be read never claims one. The slug is copied into the set, which leaves it free to
        // be moved from below.
        if (!taken.emplace(*kind, slug).second) {
            library.problems.push_back(Problem{file, 0, core::format("another file already has the slug '{}'", slug)});
            continue;
        }
        if (*kind == FileKind::Page) {
            ManualPage page = buildManualPage(std::move(slug), file, source.origin(name), *text);
            capProblems(page.document.problems, 0, file);  // the page keeps its own list too
            library.problems.insert(library.problems.end(), page.document.problems.begin(), page.document.problems.end());
            // Unlike a lesson with mistakes, a page without a title is reported and still added.
            if (page.document.title.empty()) {
                library.problems.push_back(Problem{file, 1, "a manual page starts with a '#' title"});
            }
            library.manualPages.push_back(std::move(page));
            continue;
        }
        LessonKind const lessonKind = *kind == FileKind::Tutorial ? LessonKind::Tutorial : LessonKind::Training;
        // Taken before the call because readLesson appends to the shared list. The cap then runs
        // before the test for a lesson, so that refused files are trimmed too.
        std::size_t const firstOfFile = library.problems.size();
        std::optional<Lesson> lesson = readLesson(*text, file, lessonKind, library.problems);
        capProblems(library.problems, firstOfFile, file);
        if (!lesson) continue;
        lesson->id = std::move(slug);
        lesson->origin = source.origin(name);
        (lessonKind == LessonKind::Tutorial ? library.tutorials : library.trainingGames).push_back(std::move(*lesson));
    }
    return library;
}

ManualPage const* Library::findPage(std::string_view slug) const {
    auto const it = std::find_if(manualPages.begin(), manualPages.end(), [&](ManualPage const& page) { return page.slug == slug; });
    return it == manualPages.end() ? nullptr : &*it;
}

Lesson const* Library::findLesson(LessonKind kind, std::string_view id) const {
    std::vector<Lesson> const& lessons = lessonsOf(*this, kind);
    auto const it = std::find_if(lessons.begin(), lessons.end(), [&](Lesson const& lesson) { return lesson.id == id; });
    return it == lessons.end() ? nullptr : &*it;
}

// Gives null both for an unknown id and for the last lesson of its kind.
Lesson const* Library::lessonAfter(LessonKind kind, std::string_view id) const {
    std::vector<Lesson> const& lessons = lessonsOf(*this, kind);
    auto const it = std::find_if(lessons.begin(), lessons.end(), [&](Lesson const& lesson) { return lesson.id == id; });
    if (it == lessons.end() || std::next(it) == lessons.end()) return nullptr;
    return &*std::next(it);
}

// A suggestion replaces the usual order and may lead to the other kind of lesson. If it names a
// lesson that was not loaded, the answer is null, not the lesson that follows.
Lesson const* Library::nextLesson(Lesson const& lesson) const {
    if (lesson.suggest.empty()) return lessonAfter(lesson.kind, lesson.id);
    std::optional<LessonRef> const ref = parseLessonRef(lesson.suggest);
    return ref ? findLesson(ref->kind, ref->id) : nullptr;
}

// When several pages list the same window, the one loaded first is returned.
ManualPage const* Library::pageForWindow(std::string_view window) const {
    for (ManualPage const& page : manualPages) {
        auto const& windows = page.document.windows;
        if (std::find(windows.begin(), windows.end(), window) != windows.end()) return &page;
    }
    return nullptr;
}

}  // namespace vastrel::learn
