#pragma once
// A lesson: one tutorial (steps that lead the player through the client) or
// one training game (a short game with objectives, briefing pages, hints and
// a failure rule), read from a TOML file of a learning source.

#include "learn/condition.h"
#include "learn/lesson_setup.h"
#include "learn/markdown_blocks.h"
#include "learn/problem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

enum class LessonKind : std::uint8_t { Tutorial = 0, Training = 1 };

// "tutorial:<slug>" or "training:<slug>".
struct LessonRef {
    LessonKind kind = LessonKind::Tutorial;
    std::string id;

    friend bool operator==(LessonRef const&, LessonRef const&) = default;
};

// "tutorial" for a tutorial, "training" for any other value.
[[nodiscard]] std::string_view lessonKindName(LessonKind kind) noexcept;
// Byte for byte, nothing trimmed; the prefix alone names nothing.
[[nodiscard]] std::optional<LessonRef> parseLessonRef(std::string_view text);
// The id of a learning file: the name after the last '/' or '\', without its
// last extension and without a leading "<digits>-" ("01-first-steps.toml"
// gives "first-steps").
[[nodiscard]] std::string fileSlug(std::string_view fileName);

struct Step {
    std::int32_t line = 0;  // of the step's table
    std::string title;
    std::vector<MarkdownBlock> text;
    std::vector<std::string> highlight;   // UI tags outlined
    std::vector<std::string> allow;       // further UI tags that may be used
    std::vector<std::string> show;        // UI tags on view for reading only
    std::vector<std::string> rightClick;  // UI tags that may be right-clicked
    std::vector<std::string> keys;        // key chords that may be pressed
    std::optional<Condition> done;        // what finishes the step
    std::string manual;                   // "slug" or "slug#anchor"
    std::vector<std::uint8_t> progress;   // condition key codes that count

    friend bool operator==(Step const&, Step const&) = default;
};

struct Objective {
    std::int32_t line = 0;
    std::string text;  // plain text
    Condition when;
    std::optional<std::int32_t> byTurn;

    friend bool operator==(Objective const&, Objective const&) = default;
};

struct LessonPage {
    std::int32_t line = 0;
    std::int32_t turn = 0;
    std::string series;
    std::string title;
    std::vector<MarkdownBlock> text;

    friend bool operator==(LessonPage const&, LessonPage const&) = default;
};

struct Hint {
    std::int32_t line = 0;
    std::string title = "Hint";
    std::vector<MarkdownBlock> text;
    Condition when;

    friend bool operator==(Hint const&, Hint const&) = default;
};

struct Failure {
    std::int32_t line = 0;  // of the [fail] table
    Condition when;
    std::vector<MarkdownBlock> text;

    friend bool operator==(Failure const&, Failure const&) = default;
};

struct Lesson {
    LessonKind kind = LessonKind::Tutorial;
    std::string id;          // set by the content library from the file name
    std::string sourcePath;  // the file as problems name it
    std::string origin;      // set by the content library
    std::string title;
    std::string summary;
    std::int32_t minutes = 0;  // 0 to 600
    LessonSetup setup;
    std::vector<Step> steps;  // tutorials
    std::vector<Objective> objectives;  // training games, as the next three
    std::vector<LessonPage> pages;
    std::vector<Hint> hints;
    std::optional<Failure> failure;
    std::vector<std::string> learned;  // short sentences, in file order
    std::string suggest;               // the lesson to offer next, as written

    friend bool operator==(Lesson const&, Lesson const&) = default;
};

// One lesson file of the kind. Every problem is appended to `problems`, and
// the lesson comes only from a file without any. The text is read whole:
// its caller bounds its size.
[[nodiscard]] std::optional<Lesson> readLesson(std::string_view text, std::string_view filePath, LessonKind kind,
                                               std::vector<Problem>& problems);

}  // namespace vastrel::learn
