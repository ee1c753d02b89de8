// The reader of a lesson file, key by key; one pass reports every mistake.

#include "core/format.h"
#include "core/toml_text.h"
#include "learn/condition_reader.h"
#include "learn/key_chord.h"
#include "learn/lesson.h"
#include "learn/text_tokens.h"
#include "learn/toml_readers.h"
#include "learn/ui_tags.h"

#include <array>
#include <functional>

namespace vastrel::learn {
namespace {

// A tutorial is built from "step" tables; a training game has "objective", "page", "hint" and
// "fail" in their place. read() uses one flag to pick both the key list and the readers that run,
// so a key new to either kind belongs in its list here and in a reader below.
constexpr std::array<std::string_view, 7> kTutorialKeys{"title", "summary", "minutes", "setup", "step", "learned", "suggest"};
constexpr std::array<std::string_view, 10> kTrainingKeys{"title", "summary", "minutes", "setup", "objective",
                                                         "page",  "hint",    "fail",    "learned", "suggest"};
// Names written in a nested table are checked against its own list, so "text" may stand in several
// of them and each reader gives it its own meaning.
constexpr std::array<std::string_view, 3> kObjectiveKeys{"text", "when", "by_turn"};
constexpr std::array<std::string_view, 4> kPageKeys{"turn", "series", "title", "text"};
constexpr std::array<std::string_view, 3> kHintKeys{"title", "text", "when"};
constexpr std::array<std::string_view, 2> kFailKeys{"when", "text"};
constexpr std::array<std::string_view, 10> kStepKeys{"title", "text",        "highlight", "allow",  "show",
                                                     "right_click", "keys", "done",      "manual", "progress"};

// Walks a parsed table and fills the lesson as it goes. A mistake is added to the collector and
// reading continues with a default value, so after read() the lesson may be only partly filled;
// readLesson decides from the collector's count whether it may be used. The object holds three
// references and owns nothing, so the table, the lesson and the collector must outlive it.
class LessonReader {
public:
    LessonReader(FileProblems& problems, toml::table const& root, Lesson& lesson)
        : problems_(problems), root_(root), lesson_(lesson) {}

    // Expects lesson_.kind to be set already, since the kind decides which keys are accepted and
    // which tables are read.
    void read() {
        bool const tutorial = lesson_.kind == LessonKind::Tutorial;
        if (tutorial) {
            checkKeys(problems_, root_, "", kTutorialKeys);
        } else {
            checkKeys(problems_, root_, "", kTrainingKeys);
        }
        lesson_.title = readText(problems_, root_, "title", "the file", true).value_or("");
        lesson_.summary = readText(problems_, root_, "summary", "the file", false).value_or("");
        // The bounds 0 to 600 fit easily in 32 bits, so the cast loses nothing. A lesson without
        // "minutes" gets 0.
        lesson_.minutes = static_cast<std::int32_t>(readInteger(problems_, root_, "minutes", 0, 600).value_or(0));
        learned();
        suggest();
        if (toml::node const* setup = root_.get("setup")) readLessonSetup(problems_, *setup, lesson_.setup);
        if (tutorial) {
            steps();
        } else {
            objectives();
            pages();
            hints();
            failure();
        }
    }

private:
    void learned() {
        toml::node const* value = root_.get("learned");
        if (value == nullptr) return;
        toml::array const* list = value->as_array();
        if (list == nullptr) {
            problems_.add(value, "'learned' must be a list of short sentences, such as [\"Found a colony\"]");
            return;
        }
        // A bad entry is reported at its own place in the file and skipped, so one pass can name
        // several bad sentences.
        for (toml::node const& element : *list) {
            auto const* sentence = element.as_string();
            if (sentence == nullptr || sentence->get().empty()) {
                problems_.add(&element, "each of 'learned' must be a sentence");
                continue;
            }
            // A sentence with token problems is still stored. That does no harm to callers,
            // because a lesson with a counted problem is not returned by readLesson.
            for (std::string& message : tokenProblems(sentence->get())) problems_.add(&element, std::move(message));
            lesson_.learned.push_back(sentence->get());
        }
    }

    void suggest() {
        std::optional<std::string> text = readText(problems_, root_, "suggest", "the file", false);
        if (!text) return;
        // Only the form of the reference is checked here, as other lessons may not be loaded yet.
        // The text is kept as written; Library::nextLesson parses it again and yields null when no
        // such lesson exists.
        if (parseLessonRef(*text)) {
            lesson_.suggest = std::move(*text);
        } else {
            problems_.add(root_.get("suggest"), "'suggest' names a lesson as \"tutorial:<slug>\" or \"training:<slug>\"");
        }
    }

    void objectives() {
        for (toml::table const* table : readTables(problems_, root_, "objective")) {
            constexpr std::string_view kWhere = "an [[objective]]";
            checkKeys(problems_, *table, kWhere, kObjectiveKeys);
            // The entry is added before its fields are read, so an objective with mistakes still
            // counts as one, and the check after the loop speaks up only when no table was read at
            // all.
            Objective& objective = lesson_.objectives.emplace_back();
            objective.line = lineOf(*table);
            objective.text = readText(problems_, *table, "text", kWhere, true).value_or("");
            objective.when = readConditionValue(problems_, *table, "when", kWhere, true).value_or(Condition{});
            // Without "by_turn" the field is left untouched, which keeps "no deadline given" apart
            // from a deadline of turn 0.
            if (auto const turn = readInteger(problems_, *table, "by_turn", 0, 100000)) {
                objective.byTurn = static_cast<std::int32_t>(*turn);
            }
        }
        if (lesson_.objectives.empty()) problems_.add(&root_, "a training game needs at least one [[objective]]");
    }

    void pages() {
        for (toml::table const* table : readTables(problems_, root_, "page")) {
            constexpr std::string_view kWhere = "a [[page]]";
            checkKeys(problems_, *table, kWhere, kPageKeys);
            LessonPage& page = lesson_.pages.emplace_back();
            page.line = lineOf(*table);
            // A page without "turn" gets turn 0, the lowest value the range accepts.
            page.turn = static_cast<std::int32_t>(readInteger(problems_, *table, "turn", 0, 100000).value_or(0));
            page.series = readText(problems_, *table, "series", kWhere, false).value_or("");
            page.title = readText(problems_, *table, "title", kWhere, true).value_or("");
            page.text = readMarkdown(problems_, *table, "text", kWhere, true);
        }
    }

    void hints() {
        for (toml::table const* table : readTables(problems_, root_, "hint")) {
            constexpr std::string_view kWhere = "a [[hint]]";
            checkKeys(problems_, *table, kWhere, kHintKeys);
            Hint& hint = lesson_.hints.emplace_back();
            hint.line = lineOf(*table);
            // Assigned only when the file gives a title, so that whatever title a new Hint starts
            // with stays in place otherwise.
            if (auto title = readText(problems_, *table, "title", kWhere, false)) hint.title = std::move(*title);
            hint.text = readMarkdown(problems_, *table, "text", kWhere, true);
            hint.when = readConditionValue(problems_, *table, "when", kWhere, true).value_or(Condition{});
        }
    }

    void failure() {
        // Unlike objectives, pages and hints, "fail" is a single table. Without it lesson_.failure
        // stays empty, and a training game is accepted without one.
        toml::node const* value = root_.get("fail");
        if (value == nullptr) return;
        toml::table const* table = value->as_table();
        if (table == nullptr) {
            problems_.add(value, "[fail] must be a table");
            return;
        }
        constexpr std::string_view kWhere = "[fail]";
        checkKeys(problems_, *table, kWhere, kFailKeys);
        // Engages the optional before the fields are read, so the failure exists even if its
        // condition turns out wrong; the condition then falls back to an empty Condition.
        Failure& failure = lesson_.failure.emplace();
        failure.line = lineOf(*table);
        failure.when = readConditionValue(problems_, *table, "when", kWhere, true).value_or(Condition{});
        failure.text = readMarkdown(problems_, *table, "text", kWhere, false);
    }

    // A list of strings, or one string for a list of one; each entry that
    // `check` passes (adding its own problem otherwise) is kept.
    void stringList(toml::table const& table, std::string_view key,
                    std::function<bool(toml::node const&, std::string const&)> const& check,
                    std::vector<std::string>& into) {
        toml::node const* value = table.get(key);
        if (value == nullptr) return;
        // Both accepted forms go through this one function, so they give the same messages: keys =
        // 5 and keys = [5] each report that 'keys' takes strings.
        auto const entry = [&](toml::node const& element) {
            auto const* text = element.as_string();
            if (text == nullptr) {
                problems_.add(&element, core::format("'{}' takes strings", key));
                return;
            }
            if (check(element, text->get())) into.push_back(text->get());
        };
        // Entries are appended in file order and duplicates are kept. An empty list adds nothing
        // and is no problem.
        if (toml::array const* list = value->as_array()) {
            for (toml::node const& element : *list) entry(element);
        } else {
            entry(*value);
        }
    }

    void steps() {
        // These checks share one contract with stringList: return true to keep the entry, or add a
        // problem and return false. Returning false without adding one would drop the entry
        // silently and let the lesson load without it.
        auto const uiTag = [&](toml::node const& at, std::string const& tag) {
            if (isKnownUiTag(tag)) return true;
            problems_.add(&at, core::format("unknown UI tag '{}'", tag));
            return false;
        };
        // Runs uiTag first, so an unknown tag gets just the "unknown UI tag" message and is not
        // looked up as an option as well.
        auto const shownTag = [&](toml::node const& at, std::string const& tag) {
            if (!uiTag(at, tag)) return false;
            // A null result means the tag is no option, which is what "show" wants; a tag that is
            // found belongs under "allow".
            if (findUiTag(tag, false) == nullptr) return true;
            problems_.add(&at, core::format("'show' names parts to read, not the option '{}' (allow it instead)", tag));
            return false;
        };
        auto const keyChord = [&](toml::node const& at, std::string const& chord) {
            if (isKeyChord(chord)) return true;
            problems_.add(&at, core::format("unknown key '{}' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", \"Escape\")",
                                            chord));
            return false;
        };
        auto const progressKey = [&](toml::node const& at, std::string const& name) {
            ConditionKeyInfo const* key = findConditionKey(name);
            // Three things are needed to show a figure: the key exists, its value is a number, and
            // it has a label to print beside it. A key that fails one of them is refused here,
            // while the file's position is still known.
            if (key != nullptr && key->valueKind == ConditionValueKind::Number && !key->label.empty()) return true;
            problems_.add(&at, core::format("'progress' lists condition keys that count, such as \"turns_passed\" or "
                                            "\"battle_turn\", not '{}'",
                                            name));
            return false;
        };

        for (toml::table const* table : readTables(problems_, root_, "step")) {
            constexpr std::string_view kWhere = "a [[step]]";
            checkKeys(problems_, *table, kWhere, kStepKeys);
            // As with objectives, the step is added first, so a file whose steps all have mistakes
            // is not also told that it has none. The reference stays good through the loop body
            // because no other step is added there.
            Step& step = lesson_.steps.emplace_back();
            step.line = lineOf(*table);
            step.title = readText(problems_, *table, "title", kWhere, true).value_or("");
            step.text = readMarkdown(problems_, *table, "text", kWhere, true);
            stringList(*table, "highlight", uiTag, step.highlight);
            stringList(*table, "allow", uiTag, step.allow);
            stringList(*table, "show", shownTag, step.show);
            stringList(*table, "right_click", uiTag, step.rightClick);
            stringList(*table, "keys", keyChord, step.keys);
            // Names are gathered in a local list first because the step stores key numbers, not
            // the names that stringList collects.
            std::vector<std::string> progress;
            stringList(*table, "progress", progressKey, progress);
            for (std::string const& name : progress) {
                // The pointer cannot be null here: a name reaches this list only after progressKey
                // found it with the same lookup. Loosening that check would make this line
                // dereference null.
                step.progress.push_back(static_cast<std::uint8_t>(findConditionKey(name)->key));
            }
            // A step may leave out "done"; its condition then keeps its initial state and no
            // problem is added.
            if (toml::node const* done = table->get("done")) step.done = readCondition(problems_, *done);
            step.manual = readText(problems_, *table, "manual", kWhere, false).value_or("");
        }
        if (lesson_.steps.empty()) problems_.add(&root_, "a tutorial needs at least one [[step]]");
    }

    FileProblems& problems_;
    toml::table const& root_;
    Lesson& lesson_;
};

}  // namespace

// Works in three stages: a check of the raw text, the TOML parse, then the reading of keys. Either
// of the first two ends the work with a single problem, since there is no table to go on with; the
// third gathers as many as it finds. The result is a whole lesson or nothing. Its id and origin
// are not set here; loadLibrary fills them in.
std::optional<Lesson> readLesson(std::string_view text, std::string_view filePath, LessonKind kind,
                                 std::vector<Problem>& problems) {
    // Comes before the parse, so text refused here never reaches the TOML parser.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        problems.push_back(Problem{std::string(filePath), static_cast<std::int32_t>(problem->line),
                                   std::string(problem->message)});
        return std::nullopt;
    }
    toml::table root;
    try {
        root = toml::parse(text, filePath);
    } catch (toml::parse_error const& error) {
        // A syntax error arrives as an exception and is turned into an ordinary problem with its
        // line, so one broken file does not stop the loading of the others.
        problems.push_back(Problem{std::string(filePath), static_cast<std::int32_t>(error.source().begin.line),
                                   std::string(error.description())});
        return std::nullopt;
    }
    FileProblems collector{filePath, problems};
    Lesson lesson;
    lesson.kind = kind;
    lesson.sourcePath = std::string(filePath);
    LessonReader(collector, root, lesson).read();
    // The collector is made anew for each call, so its count concerns this file alone. Testing
    // whether `problems` is empty would be wrong: the caller passes one vector for many files, and
    // an earlier file's mistakes would reject this lesson.
    if (collector.count != 0) return std::nullopt;
    return lesson;
}

}  // namespace vastrel::learn
