/*
 * Collects the likely names in a step's text into one list without duplicates. Spans are grouped
 * into bold and plain chunks; short bold chunks are taken as names nearly whole, while the others
 * are searched for runs of capitalised words, and both ways end in addReference, which trims and
 * drops repeats. The same pass gathers the plain text of all the spans it reads, which is searched
 * for the area phrases last, so a name already found keeps its place and spelling.
 */
#include "learn/text_references.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace vastrel::learn {
namespace {

// Entries are lower case, and the array size must equal their number: a larger one would leave
// empty entries, and an empty word would then count as a stop word. Several connectors are listed
// too, which lets flush strip "Click on" from the front of a run.
constexpr std::array<std::string_view, 91> kStopWords{
    "a",     "add",    "after",   "an",     "and",   "any",   "at",      "before", "both",    "but",
    "check", "choose", "click",   "close",  "each",  "end",   "every",   "find",   "first",   "fix",
    "for",   "from",   "give",    "here",   "how",   "if",    "in",      "it",     "its",     "later",
    "look",  "move",   "name",    "no",     "now",   "on",    "once",    "one",    "only",    "open",
    "or",    "out",    "pick",    "play",   "point", "press", "propose", "read",   "right",   "select",
    "send",  "set",    "so",      "some",   "start", "switch", "that",   "the",    "their",   "then",
    "there", "these",  "this",    "those",  "three", "to",    "try",     "turn",   "two",     "type",
    "up",    "use",    "watch",   "what",   "when",  "while", "with",    "without", "you",    "your",
    "welcome", "well", "done",    "green",  "red",   "other", "another", "more",   "most",    "less",
    "key",
};

// A code span stands for a key to press, never for a name.
constexpr std::string_view kCodeWord = "KEY";

// Works on ASCII alone and ignores the locale, so the bytes of a multi-byte UTF-8 character pass
// through unchanged.
[[nodiscard]] constexpr char lowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
[[nodiscard]] constexpr bool isCapital(char c) noexcept { return c >= 'A' && c <= 'Z'; }
[[nodiscard]] constexpr bool isWordCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || isCapital(c) || (c >= '0' && c <= '9');
}
[[nodiscard]] constexpr bool isTrimmed(char c) noexcept {
    return c == ' ' || c == '!' || c == '"' || c == '(' || c == ')' || c == ',' || c == '.' || c == ':' ||
           c == ';' || c == '?';
}
// Narrower than isTrimmed: a quotation mark or an opening parenthesis is trimmed from a word but
// does not end the run it belongs to.
[[nodiscard]] constexpr bool endsPhrase(char c) noexcept {
    return c == '!' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

[[nodiscard]] std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

[[nodiscard]] bool equalIgnoringCase(std::string_view a, std::string_view b) noexcept {
    // Given both ends, std::equal also reports texts of different length as unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

[[nodiscard]] std::string_view trimmed(std::string_view text) noexcept {
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

// Code points, so that one accented letter is one character.
[[nodiscard]] std::size_t characterCount(std::string_view text) noexcept {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, of which
    // only C3 counts.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

[[nodiscard]] bool isConnector(std::string_view word) noexcept {
    return word == "&" || word == "for" || word == "of" || word == "on" || word == "to";
}

// Runs of capitalised words, joined by at most one connector ("Build Queue
// of Ships"); a capitalised word alone at a sentence's start is no name.
class CapitalisedRuns {
public:
    explicit CapitalisedRuns(TextReferences& list) : list_(list) {}

    // Each call begins as if at a sentence's start, so a lone capitalised word opening a chunk is
    // dropped even when the chunk follows bold text in mid-sentence.
    void scan(std::string_view text) {
        bool sentenceStart = true;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t const end = text.find_first_of(" \n\r", at);
            std::string_view const raw = text.substr(at, end == std::string_view::npos ? end : end - at);
            at = end == std::string_view::npos ? text.size() : end + 1;
            if (raw.empty()) continue;
            char const last = raw.back();
            // Has to be read from the raw word, since trimming removes the very punctuation it
            // looks for.
            bool const ends = endsPhrase(last);
            word(trimmed(raw), sentenceStart);
            if (ends) flush();
            // A comma or closing parenthesis ends the run but starts no sentence. In "Fleets,
            // Ships" the first word is dropped as a sentence's start, and "Ships" is kept.
            sentenceStart = ends && last != ',' && last != ')';
        }
        flush();
    }

private:
    void word(std::string_view text, bool sentenceStart) {
        bool const capitalised = !text.empty() && isCapital(text.front()) && text != kCodeWord;
        if (capitalised) {
            if (run_.empty()) {
                runAtSentenceStart_ = sentenceStart;
            } else if (connector_) {
                // A connector joins the run only once a capitalised word follows it, so "Queue of
                // ships" gives "Queue" and not "Queue of".
                run_.emplace_back(*connector_);
            }
            connector_.reset();
            run_.emplace_back(text);
            return;
        }
        // A second connector in a row ends the run, as does any other word without a capital, the
        // code word, or a piece that was nothing but punctuation.
        if (run_.empty() || !isConnector(text) || connector_) {
            flush();
        } else {
            connector_ = text;
        }
    }

    void flush() {
        std::size_t first = 0;
        // Leading stop words are commands rather than parts of a name. Removing one also shows
        // that the rest did not open the sentence, so "Open Research" yields "Research", while
        // "Research opens" yields nothing.
        while (first < run_.size() && isStopWord(run_[first])) {
            ++first;
            runAtSentenceStart_ = false;
        }
        std::size_t const left = run_.size() - first;
        if (left > 0 && !(left == 1 && runAtSentenceStart_)) {
            std::string joined;
            for (std::size_t i = first; i < run_.size(); ++i) {
                if (!joined.empty()) joined += ' ';
                joined += run_[i];
            }
            addReference(list_, joined);
        }
        // The state is cleared even when nothing was added, or the next run would inherit this
        // one's words.
        run_.clear();
        connector_.reset();
        runAtSentenceStart_ = false;
    }

    TextReferences& list_;
    // Views into the text given to scan; its closing flush empties them before that text can go
    // away.
    std::vector<std::string_view> run_;
    std::optional<std::string_view> connector_;
    bool runAtSentenceStart_ = false;
};

void boldCandidate(TextReferences& list, std::string_view text) {
    std::string_view rest = trimmed(text);
    if (std::size_t const space = rest.find(' '); space != std::string_view::npos) {
        // Only one leading stop word is taken off, so "the Build Queue" becomes "Build Queue".
        if (isStopWord(rest.substr(0, space))) rest = trimmed(rest.substr(space + 1));
    }
    if (rest.empty()) return;
    // With a capital or a brace in front the text is kept whole, lower-case words included: "Build
    // queue" stays one name. Other text is scanned for runs, so "new Fleet List" gives "Fleet
    // List".
    if (isCapital(rest.front()) || rest.front() == '{') {
        if (isStopWord(rest) || rest.find(kCodeWord) != std::string_view::npos) return;
        addReference(list, rest);
        return;
    }
    CapitalisedRuns(list).scan(rest);
}

struct Chunk {
    std::string text;
    bool bold = false;
};

void readRuns(std::vector<Span> const& spans, TextReferences& list, std::string& joined) {
    std::vector<Chunk> chunks;
    for (Span const& span : spans) {
        joined += span.text;
        // Neighbouring spans of equal boldness share a chunk, so a name split over two spans is
        // still read as one.
        if (chunks.empty() || chunks.back().bold != span.bold) chunks.push_back(Chunk{{}, span.bold});
        chunks.back().text += span.code ? std::string(kCodeWord) : span.text;
    }
    // Keeps the last word of one paragraph or item from fusing with the first of the next.
    joined += ' ';
    for (Chunk const& chunk : chunks) {
        // Longer bold text is read as a sentence. Words are counted by textWords, so a hyphenated
        // word counts as two.
        if (chunk.bold && textWords(chunk.text).size() <= 4) {
            boldCandidate(list, chunk.text);
        } else {
            CapitalisedRuns(list).scan(chunk.text);
        }
    }
}

}  // namespace

std::span<AreaWord const> areaWords() {
    // Built once and kept for the whole run, so the returned span stays valid. Phrases must be
    // lower case to be found in the lowered text, and one may contain another: "in the list" also
    // reports "the list".
    static std::vector<AreaWord> const words{
        {"report panel", {"panel:report"}},
        {"the report", {"panel:report"}},
        {"system view", {"panel:system"}},
        {"galaxy panel", {"panel:galaxy"}},
        {"status bar", {"status:empire", "status:date", "status:resources"}},
        {"command buttons", {"panel:commands"}},
        {"command button", {"command:*"}},
        {"order buttons", {"panel:orders"}},
        {"ship arrows", {"cycle:ship"}},
        {"colony arrows", {"cycle:colony"}},
        {"selectors", {"cycle:ship", "cycle:fleet", "cycle:colony"}},
        {"the tabs", {"*tabs"}},
        {"its tabs", {"*tabs"}},
        {"the list", {"*list"}},
        {"in the list", {"*list"}},
        {"on the right", {"*right"}},
        {"title strip", {"*title", "research:points"}},
        {"top line", {"research:points", "*title"}},
        {"column", {"*column"}},
        {"the map", {"tactical-combat:map", "panel:system"}},
        {"portrait", {"empires:list"}},
        {"the strip above", {"create-design:on-design"}},
        {"projects are listed below", {"research:queue"}},
    };
    return words;
}

std::vector<std::string> textWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !isWordCharacter(text[at])) ++at;
        // Anything but an ASCII letter or digit separates words, so "don't" gives "don" and "t".
        std::size_t const begin = at;
        while (at < text.size() && isWordCharacter(text[at])) ++at;
        if (at > begin) words.push_back(lowered(text.substr(begin, at - begin)));
    }
    return words;
}

bool isStopWord(std::string_view word) {
    return std::any_of(kStopWords.begin(), kStopWords.end(),
                       [word](std::string_view stop) { return equalIgnoringCase(stop, word); });
}

void addReference(TextReferences& list, std::string_view text) {
    std::string_view const kept = trimmed(text);
    if (characterCount(kept) < 2) return;
    // The first spelling wins: after "Fleet List", a later "FLEET LIST" is dropped.
    if (std::any_of(list.begin(), list.end(), [kept](std::string const& had) { return equalIgnoringCase(had, kept); })) {
        return;
    }
    list.emplace_back(kept);
}

TextReferences textReferences(std::vector<MarkdownBlock> const& blocks) {
    TextReferences list;
    std::string joined;
    for (MarkdownBlock const& block : blocks) {
        switch (block.kind) {
        case BlockKind::Heading:
        case BlockKind::Paragraph: readRuns(block.spans, list, joined); break;
        case BlockKind::List:
            for (ListItem const& item : block.list.items) readRuns(item.spans, list, joined);
            break;
        case BlockKind::Table:
        case BlockKind::TipBox: break;
        }
    }
    std::string const lower = lowered(joined);
    for (AreaWord const& area : areaWords()) {
        // A plain substring search, so "column" is also found inside "columns".
        if (lower.find(area.phrase) != std::string::npos) addReference(list, area.phrase);
    }
    return list;
}

}  // namespace vastrel::learn
