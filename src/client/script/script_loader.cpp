// Reading input-script files: one step a line, every mistake a problem at
// its line, and a script with any problem refused whole, since a script
// that plays on past a step it misread checks nothing.
#include "client/input/hit_test.h"
#include "client/script/input_script.h"
#include "client/script/script_options.h"
#include "client/script/script_words.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/utf8.h"
#include "learn/condition_reader.h"
#include "learn/window_vocabulary.h"

#include <array>
#include <charconv>
#include <limits>
#include <span>
#include <utility>

namespace vastrel::client::script {
namespace {

// A shared file full of mistakes is reported in part.
constexpr std::size_t kMostProblems = 50;
// Bounds a wheel step in both directions: pointerStep accepts -100 to 100 and refuses 0 by a test
// of its own.
constexpr std::int32_t kMostWheelNotches = 100;
// Counted in bytes and before screenshotStep appends ".png", so a stored name can be up to 204
// bytes long.
constexpr std::size_t kLongestScreenshotName = 200;

// Reads a whole decimal number from `least` to `most`, both allowed. `value` is written only on
// success, so a caller's default, such as a step's frame limit, survives a refused text.
bool readWhole(std::string_view text, std::int32_t least, std::int32_t most, std::int32_t& value) noexcept {
    // std::from_chars takes a minus sign but no plus, so the plus is dropped here: "+3" reads as
    // 3.
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int32_t read = 0;
    auto const [end, failure] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The end must be the end of the text, or "12x" would pass as 12. A number too large for 32
    // bits comes back as a failure, not as a wrapped value.
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) return false;
    if (read < least || read > most) return false;
    value = read;
    return true;
}

// Compares without regard to case: setting bit 0x20 turns an ASCII capital into its small letter,
// so "map.PNG" counts as having the extension already.
bool endsWithPng(std::string_view name) noexcept {
    if (name.size() < 4) return false;
    std::string_view const end = name.substr(name.size() - 4);
    return end[0] == '.' && (end[1] | 0x20) == 'p' && (end[2] | 0x20) == 'n' && (end[3] | 0x20) == 'g';
}

// A screenshot goes into the output folder and nowhere else.
bool isPlainFileName(std::string_view name) noexcept {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "../a".
    if (name.empty() || name.size() > kLongestScreenshotName || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char const c : name) {
        // Both slashes and the colon are refused on every platform, so a script is accepted or
        // refused alike wherever it is read, and a Windows drive such as "C:" cannot lead a name.
        if (c == '/' || c == '\\' || c == ':') return false;
    }
    return name != ".";
}

// The bare word `word` stands at `at`.
bool isKeyWord(std::span<Word const> words, std::size_t at, std::string_view word) noexcept {
    // The bounds test comes first, so callers may ask about a position past the last word and get
    // false. A quoted word never matches, which lets a script write "to" or "if" in quotes as
    // plain text.
    return at < words.size() && !words[at].quoted && words[at].text == word;
}

// Ties the first word of a line to the kind of step it starts.
struct StepWord {
    std::string_view word;
    StepKind kind;
};

// Three kinds are absent: ExpectScreen, ExpectWindow and ExpectHit all start with "expect", and
// expectStep picks among them from the words that follow. A new step word needs an entry here, the
// array's size raised and a case in readStep.
constexpr std::array<StepWord, 18> kStepWords{{
    {"click", StepKind::Click},
    {"double-click", StepKind::DoubleClick},
    {"right-click", StepKind::RightClick},
    {"middle-click", StepKind::MiddleClick},
    {"drag", StepKind::Drag},
    {"wheel", StepKind::Wheel},
    {"key", StepKind::Key},
    {"text", StepKind::Text},
    {"wait", StepKind::Wait},
    {"wait-step", StepKind::WaitStep},
    {"wait-turn", StepKind::WaitTurn},
    {"wait-until", StepKind::WaitUntil},
    {"expect", StepKind::Expect},
    {"screenshot", StepKind::Screenshot},
    {"log", StepKind::Log},
    {"audit", StepKind::Audit},
    {"wait-idle", StepKind::WaitIdle},
    {"close-window", StepKind::CloseWindow},
}};

// Reads one script and is then spent, because read() moves the result out. Each line goes through
// readLine to readStep and on to a method for its kind; these return false once they have reported
// a problem, and the step is then dropped while reading goes on, so one pass reports many
// mistakes.
class Reader {
public:
    Reader(std::filesystem::path const& file, std::vector<learn::Problem>& problems)
        : fileText_(core::pathToUtf8(file)), problems_(problems) {
        script_.file = file;
        script_.name = core::pathToUtf8(file.filename().stem());
        // The stem is empty when the path has no file name, as with one that ends in a slash; the
        // script still gets a name.
        if (script_.name.empty()) script_.name = "input-script";
    }

    // Walks the text line by line and hands the script out only if no line had a problem.
    std::optional<InputScript> read(std::string_view text) {
        // Skips a UTF-8 byte order mark, which would otherwise become part of the first line's
        // keyword.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        std::int32_t number = 0;
        // The limit is tested between lines, and one options line can report several problems, so
        // the count may end a little above it.
        while (!text.empty() && problemCount_ < kMostProblems) {
            std::size_t const end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The last line may lack a line break: `end` is then npos, the line is all that was
            // left, and the text becomes empty, which ends the loop.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Lets files with Windows line ends through; the carriage return would otherwise stay
            // in the line for the control character check.
            if (line.ends_with('\r')) line.remove_suffix(1);
            // Blank lines and comments are counted too, so the number matches what an editor
            // shows.
            ++number;
            readLine(line, number);
        }
        // Text is left over only when the problem limit stopped the loop. If the last allowed
        // problem falls on the last line, nothing was skipped and this message is not added.
        if (!text.empty()) {
            problems_.push_back(
                learn::Problem{fileText_, number, "too many problems: the rest of the script was not read"});
        }
        // Asks this reader's own count, not whether `problems_` is empty, since the caller's list
        // may already hold problems from elsewhere.
        if (problemCount_ > 0) return std::nullopt;
        return std::move(script_);
    }

private:
    // Reports and counts in one go. Code that appends to `problems_` by another way must raise
    // `problemCount_` itself, or a faulty script would be returned as good.
    void problem(std::int32_t line, std::string message) {
        problems_.push_back(learn::Problem{fileText_, line, std::move(message)});
        ++problemCount_;
    }

    void readLine(std::string_view line, std::int32_t number) {
        // Runs before comments are recognised, so a comment line with such bytes is a problem as
        // well.
        if (!core::isValidUtf8(line) || !core::isFreeOfControlCharacters(line)) {
            problem(number, "the line holds a control character or bytes that are not UTF-8");
            return;
        }
        std::string_view const trimmed = trimBlanks(line);
        if (trimmed.empty() || trimmed.starts_with('#')) return;
        Keyword const keyword = splitKeyword(trimmed);
        if (keyword.word == "options") {
            readOptions(keyword.rest, number);
            return;
        }
        StepWord const* known = nullptr;
        for (StepWord const& entry : kStepWords) {
            // The words in the table are distinct, so going on after a match cannot change the
            // result.
            if (entry.word == keyword.word) known = &entry;
        }
        if (known == nullptr) {
            problem(number, core::format("unknown step '{}'", keyword.word));
            return;
        }
        Step step;
        step.kind = known->kind;
        step.line = number;
        // Keeps the line without its surrounding blanks but otherwise as written, for messages
        // while the script runs.
        step.source = std::string(trimmed);
        if (readStep(step, keyword.rest)) script_.steps.push_back(std::move(step));
        // Set even when the step was refused, so an options line below a faulty step is still
        // reported as coming too late.
        seenStep_ = true;
    }

    // Splits the line into options and keeps those an input script may set. The checks for order
    // and for refused options do not stop the reading, so that one pass reports them together.
    void readOptions(std::string_view rest, std::int32_t number) {
        if (seenOptions_) {
            problem(number, "a script has one options line");
            return;
        }
        // Set before the words are read, so a second options line is refused even when the first
        // one had a mistake.
        seenOptions_ = true;
        if (seenStep_) problem(number, "the options line comes before the first step");
        std::string error;
        std::optional<std::vector<Word>> const words = splitWords(rest, error);
        if (!words) {
            problem(number, error);
            return;
        }
        for (Word const& word : *words) {
            // An empty answer means the option is allowed; otherwise the answer is the text to
            // name in the problem. Each refused option gets a problem of its own.
            std::string const refused = refusedScriptOption(word.text);
            if (refused.empty()) {
                script_.options.push_back(word.text);
                continue;
            }
            problems_.push_back(
                learn::Problem{fileText_, number, core::format("{} cannot be set by an input script", refused)});
            ++problemCount_;
        }
    }

    // The words of a step that takes words; nothing after a problem.
    std::optional<std::vector<Word>> words(Step const& step, std::string_view rest) {
        std::string error;
        std::optional<std::vector<Word>> split = splitWords(rest, error);
        if (!split) problem(step.line, error);
        return split;
    }

    bool noMoreWords(Step const& step, std::span<Word const> words, std::size_t at) {
        // The closing check of most steps: `at` is the first word not yet used, and anything from
        // there on is refused, so "wait 5 6" fails at '6' and is not read as "wait 5".
        if (at >= words.size()) return true;
        problem(step.line, core::format("'{}' is not understood here", words[at].text));
        return false;
    }

    // "within N" after what a wait waits for.
    bool frameLimit(Step& step, std::span<Word const> words, std::size_t at) {
        // Without "within" the step keeps kDefaultFrameLimit. In "wait-turn 3 within 900" the
        // caller passes 1 for `at`, the number is read from word 2, and `at` ends at 3, past the
        // last word.
        if (isKeyWord(words, at, "within")) {
            if (at + 1 >= words.size() || !readWhole(words[at + 1].text, 1, kLargestFrameCount, step.frameLimit)) {
                problem(step.line, core::format("'within' needs a number of frames from 1 to {}", kLargestFrameCount));
                return false;
            }
            at += 2;
        }
        return noMoreWords(step, words, at);
    }

    // The condition of a wait-until or an expect; a wait-until may end in
    // "within N".
    bool condition(Step& step, std::string_view text) {
        // Works on the raw text, not on split words, because the condition has a syntax of its
        // own. For "turn = 3 within 50" `count` is "50" and `head` is "turn = 3 within"; for "turn
        // = 3" `head` is "turn =", so the 3 stays part of the condition.
        std::size_t const lastBlank = text.find_last_of(" \t");
        std::string_view const count = lastBlank == std::string_view::npos ? text : text.substr(lastBlank + 1);
        std::string_view const head =
            lastBlank == std::string_view::npos ? std::string_view{} : trimBlanks(text.substr(0, lastBlank));
        // "within" must be a word by itself, at the start of `head` or after a blank, so a longer
        // word that ends in it is not taken for the limit.
        bool const limited = !count.empty() && count.find_first_not_of("+0123456789") == std::string_view::npos &&
                             (head == "within" || head.ends_with(" within") || head.ends_with("\twithin"));
        if (limited) {
            if (step.kind != StepKind::WaitUntil) {
                problem(step.line, "'expect' checks at once: 'within' belongs to wait-until");
                return false;
            }
            if (!readWhole(count, 1, kLargestFrameCount, step.frameLimit)) {
                problem(step.line, core::format("'within' needs a number of frames from 1 to {}", kLargestFrameCount));
                return false;
            }
            // Cuts "within" off the end of `head`, leaving "turn = 3" from the example above.
            text = trimBlanks(head.substr(0, head.size() - std::string_view("within").size()));
        }
        if (text.empty()) {
            problem(step.line, "a condition is missing, such as turn = 3 or { colonies = 2, ships = 4 }");
            return false;
        }
        // Stores the condition without its limit, which lives in `frameLimit`.
        step.text = std::string(text);
        // The condition parser appends to the shared list directly, so its problems are counted by
        // how much the list has grown.
        std::size_t const before = problems_.size();
        std::optional<learn::Condition> read = learn::parseConditionText(text, fileText_, step.line, problems_);
        problemCount_ += problems_.size() - before;
        if (!read) return false;
        step.condition = std::move(*read);
        return true;
    }

    // Sends the step to the reader for its kind. True means the step is complete and may join the
    // script.
    bool readStep(Step& step, std::string_view rest) {
        switch (step.kind) {
        case StepKind::Click:
        case StepKind::DoubleClick:
        case StepKind::RightClick:
        case StepKind::MiddleClick:
        case StepKind::Drag:
        case StepKind::Wheel: return pointerStep(step, rest);
        case StepKind::Key: return keyStep(step, rest);
        case StepKind::Text: return textStep(step, rest);
        case StepKind::Wait: return waitStep(step, rest);
        case StepKind::WaitStep:
        case StepKind::WaitTurn: return progressWait(step, rest);
        case StepKind::WaitUntil: return condition(step, rest);
        case StepKind::Expect:
        case StepKind::ExpectScreen:
        case StepKind::ExpectWindow:
        case StepKind::ExpectHit: return expectStep(step, rest);
        case StepKind::Screenshot: return screenshotStep(step, rest);
        case StepKind::Log:
            if (rest.empty()) {
                problem(step.line, "'log' needs the text to write");
                return false;
            }
            // The rest of the line is stored as it stands and not split into words, so quotes in
            // it are logged too.
            step.text = std::string(rest);
            return true;
        case StepKind::WaitIdle: {
            std::optional<std::vector<Word>> const split = words(step, rest);
            // Takes no argument, so "within" may come as the first word.
            return split && frameLimit(step, *split, 0);
        }
        case StepKind::CloseWindow: return closeStep(step, rest);
        case StepKind::Audit:
            if (!rest.empty()) {
                problem(step.line, core::format("'{}' is not understood here", rest));
                return false;
            }
            return true;
        }
        return false;
    }

    // A target read at `at`, or a problem.
    bool target(Step const& step, std::span<Word const> words, std::size_t& at, Target& into) {
        // On success `at` has moved past the target's words, so the caller goes on with the word
        // after it.
        std::string error;
        if (readTarget(words, at, into, error)) return true;
        problem(step.line, error);
        return false;
    }

    // A click of any kind on a target, a drag from one target to another
    // ("to") or a wheel turn on a target ("by N").
    bool pointerStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        // A view into `split`, which must outlive it; both last until the method returns.
        std::span<Word const> const all = *split;
        std::size_t at = 0;
        if (!target(step, all, at, step.target)) return false;
        if (step.kind == StepKind::Drag) {
            if (!isKeyWord(all, at, "to")) {
                problem(step.line, "a drag is written drag TARGET to TARGET");
                return false;
            }
            ++at;
            if (!target(step, all, at, step.to)) return false;
        } else if (step.kind == StepKind::Wheel) {
            // The range lets 0 through, so it is refused separately. The tests run left to right,
            // so the number is looked up only once it is known to exist, and `amount` is compared
            // only after it was read.
            if (!isKeyWord(all, at, "by") || at + 1 >= all.size() ||
                !readWhole(all[at + 1].text, -kMostWheelNotches, kMostWheelNotches, step.amount) || step.amount == 0) {
                problem(step.line, core::format("a wheel turn is written wheel TARGET by N, N from -{} to {} and not 0 "
                                                "(up is positive)",
                                                kMostWheelNotches, kMostWheelNotches));
                return false;
            }
            at += 2;
        }
        // Comes last for every pointer step, after a drag's "to TARGET" or a wheel's "by N", as in
        // "wheel TARGET by -3 if shown".
        if (isKeyWord(all, at, "if")) {
            if (!isKeyWord(all, at + 1, "shown")) {
                problem(step.line, "a step done only when its target is there ends in 'if shown'");
                return false;
            }
            step.ifShown = true;
            at += 2;
        }
        return noMoreWords(step, all, at);
    }

    bool keyStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        if (split->empty()) {
            problem(step.line, "'key' needs a key, such as F12, Ctrl+S or Escape");
            return false;
        }
        std::optional<KeyChord> const chord = parseKeyChord((*split)[0].text);
        // A chord that parses but holds no key is refused as well, since the step would have
        // nothing to press.
        if (!chord || chord->empty()) {
            problem(step.line, core::format("unknown key '{}' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", "
                                            "\"Escape\")",
                                            (*split)[0].text));
            return false;
        }
        step.chord = *chord;
        return noMoreWords(step, *split, 1);
    }

    bool textStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        if (split->empty()) {
            problem(step.line, "'text' needs the text to type, in quotes when it holds blanks");
            return false;
        }
        // Types one word only: text with blanks needs quotes, or its second word is refused below.
        // Only the word's presence is checked, not that it holds any characters.
        step.text = (*split)[0].text;
        return noMoreWords(step, *split, 1);
    }

    bool waitStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        // The number here is how long to wait and goes into `amount`; a plain wait takes no
        // "within".
        if (split->empty() || !readWhole((*split)[0].text, 1, kLargestFrameCount, step.amount)) {
            problem(step.line, core::format("'wait' needs a number of frames from 1 to {}", kLargestFrameCount));
            return false;
        }
        return noMoreWords(step, *split, 1);
    }

    bool progressWait(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        std::string_view const what = step.kind == StepKind::WaitStep ? "a lesson step" : "a turn";
        // The upper bound is that of the type, not the frame limit, because this counts lesson
        // steps or turns. How many frames to wait for it is set by "within".
        if (split->empty() || !readWhole((*split)[0].text, 1, std::numeric_limits<std::int32_t>::max(), step.amount)) {
            problem(step.line, core::format("'{}' needs {} from 1",
                                            step.kind == StepKind::WaitStep ? "wait-step" : "wait-turn", what));
            return false;
        }
        return frameLimit(step, *split, 1);
    }

    // Settles which of the four expect kinds the line is and changes `step.kind` to match; until
    // then it is Expect, from the table. "expect window log" checks for an open window, while
    // "expect window = log" is read as a condition.
    bool expectStep(Step& step, std::string_view rest) {
        Keyword const what = splitKeyword(rest);
        bool const screen = what.word == "screen";
        bool const window = what.word == "window";
        // "window = ..." is a condition's key.
        if ((screen || window) && !what.rest.starts_with('=')) {
            std::optional<std::vector<Word>> const split = words(step, what.rest);
            if (!split) return false;
            if (split->empty()) {
                problem(step.line, screen ? "'expect screen' needs front or game" : "'expect window' needs a window");
                return false;
            }
            step.text = (*split)[0].text;
            if (screen) {
                step.kind = StepKind::ExpectScreen;
                if (step.text != "front" && step.text != "game") {
                    problem(step.line, core::format("unknown screen '{}': a screen is front or game", step.text));
                    return false;
                }
            } else {
                step.kind = StepKind::ExpectWindow;
                // Window names are checked while loading, so a misspelt one is reported with its
                // line before any step has run.
                if (learn::findWindow(step.text) == nullptr) {
                    problem(step.line, core::format("unknown window '{}'", step.text));
                    return false;
                }
            }
            return noMoreWords(step, *split, 1);
        }
        if (what.word == "hit" && !what.rest.starts_with('=')) return hitStep(step, what.rest);
        step.kind = StepKind::Expect;
        // Passes the whole rest, not `what.rest`, because the first word is the condition's key.
        return condition(step, rest);
    }

    // "expect hit X,Y NAME": what a press at that point of the window (in
    // window coordinates, where the resize edges are) does to the window.
    bool hitStep(Step& step, std::string_view rest) {
        step.kind = StepKind::ExpectHit;
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        if (split->size() < 2) {
            problem(step.line, "'expect hit' is written expect hit X,Y NAME, the point in window coordinates and "
                               "NAME such as drag or resize-left");
            return false;
        }
        Target& point = step.target;
        // Filled in by hand and not through readTarget, so that only a bare pair of numbers is
        // taken here, never a label or a tag.
        point.kind = TargetKind::Point;
        point.text = (*split)[0].text;
        if (!readNumberPair(point.text, point.x, point.y)) {
            problem(step.line, core::format("'{}' is no point: write X,Y in window coordinates", point.text));
            return false;
        }
        step.text = (*split)[1].text;
        // The name is only checked here; the step keeps it as text.
        if (!parseHitTestName(step.text)) {
            problem(step.line, core::format("unknown hit-test result '{}' (normal, drag, resize-top-left, resize-top, "
                                            "resize-top-right, resize-right, resize-bottom-right, resize-bottom, "
                                            "resize-bottom-left or resize-left)",
                                            step.text));
            return false;
        }
        return noMoreWords(step, *split, 2);
    }

    // "close-window ID", perhaps "within N": the frames it waits for the
    // window to close.
    bool closeStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        if (split->empty()) {
            problem(step.line, "'close-window' needs a window, such as log");
            return false;
        }
        step.text = (*split)[0].text;
        if (learn::findWindow(step.text) == nullptr) {
            problem(step.line, core::format("unknown window '{}'", step.text));
            return false;
        }
        // The window's name is word 0, so the limit is looked for from word 1.
        return frameLimit(step, *split, 1);
    }

    bool screenshotStep(Step& step, std::string_view rest) {
        std::optional<std::vector<Word>> const split = words(step, rest);
        if (!split) return false;
        // An empty line is tested first, and the message then shows an empty name, as there is no
        // first word to quote.
        if (split->empty() || !isPlainFileName((*split)[0].text)) {
            problem(step.line, core::format("'{}' names no file of the output folder: a screenshot's name has no "
                                            "folders and no '..'",
                                            split->empty() ? std::string() : (*split)[0].text));
            return false;
        }
        step.text = (*split)[0].text;
        // "map" becomes "map.png" and "map.jpg" becomes "map.jpg.png"; "map.PNG" stays as written.
        if (!endsWithPng(step.text)) step.text += ".png";
        return noMoreWords(step, *split, 1);
    }

    std::string fileText_;
    std::vector<learn::Problem>& problems_;
    // Problems found by this reader alone, which decide whether the script is refused and when
    // reading stops.
    std::size_t problemCount_ = 0;
    InputScript script_;
    bool seenOptions_ = false;
    bool seenStep_ = false;
};

}  // namespace

std::optional<InputScript> parseInputScript(std::string_view text, std::filesystem::path const& file,
                                            std::vector<learn::Problem>& problems) {
    // A new reader for each text, so line numbers, counts and the options check start afresh.
    return Reader(file, problems).read(text);
}

std::optional<InputScript> loadInputScript(std::filesystem::path const& file, std::vector<learn::Problem>& problems) {
    if (file.empty()) {
        problems.push_back(learn::Problem{"", 0, "an input script needs a file name: --input-script=FILE"});
        return std::nullopt;
    }
    auto const bytes = core::readFileBytes(file, core::kSmallFileLimit);
    if (!bytes) {
        // The reader's text names the file first; the problem names it once.
        std::string const name = core::pathToUtf8(file);
        std::string_view why = bytes.error();
        // With name "a.txt", the text "a.txt: no access" becomes "no access"; the 2 is the colon
        // and the blank. A text that starts otherwise is kept whole.
        if (why.starts_with(name + ": ")) why.remove_prefix(name.size() + 2);
        problems.push_back(learn::Problem{name, 0, core::format("cannot be read: {}", why)});
        return std::nullopt;
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    // The view borrows the bytes read above, which last until the return; the script copies the
    // texts it keeps into strings of its own.
    return parseInputScript(std::string_view(reinterpret_cast<char const*>(content.data()), content.size()), file,
                            problems);
}

}  // namespace vastrel::client::script
