/*
 * Reads a target out of split words and writes one back as text. readTarget takes the kind word,
 * the text and then any suffixes, and stops at the first word it does not know, so that a caller
 * can go on from there, as with the "to" of a drag. targetText writes the parts in that order and
 * leaves out those at their defaults. When readTarget fails, the index may have moved and the
 * target may be partly filled, so both count only after it returns true.
 */
#include "client/script/target.h"

#include "core/format.h"
#include "learn/ui_tags.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vastrel::client::script {
namespace {

constexpr float kLargestCoordinate = 100000;
constexpr std::uint32_t kLargestOccurrence = 10000;

struct KindWord {
    TargetKind kind;
    std::string_view word;
};

// Reading and writing share this table: a kind without an entry could not be read, and targetText
// would begin its text with a blank.
constexpr std::array<KindWord, 5> kKindWords{{
    {TargetKind::Tag, "tag"},
    {TargetKind::Item, "item"},
    {TargetKind::Sector, "sector"},
    {TargetKind::System, "system"},
    {TargetKind::Point, "at"},
}};

bool readNumber(std::string_view text, float& value) noexcept {
    // std::from_chars takes a minus sign but no plus, so "+4" reads as 4 only because the plus is
    // removed.
    if (text.starts_with('+')) text.remove_prefix(1);
    float read = 0;
    auto const [end, failure] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The number must fill the whole text: "12px" stops at the p and is refused.
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) return false;
    // std::from_chars also reads "inf" and "nan", and a NaN would pass the size comparison alone.
    if (!std::isfinite(read) || std::fabs(read) > kLargestCoordinate) return false;
    value = read;
    return true;
}

std::string numberText(float value) { return core::format("{}", value); }

}  // namespace

std::string_view targetKindWord(TargetKind kind) noexcept {
    for (KindWord const& entry : kKindWords) {
        if (entry.kind == kind) return entry.word;
    }
    return {};
}

bool readNumberPair(std::string_view text, float& x, float& y) noexcept {
    // The first comma divides the pair, so "1,2,3" leaves "2,3" for y, which readNumber refuses.
    // By then x is already set.
    std::size_t const comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return readNumber(text.substr(0, comma), x) && readNumber(text.substr(comma + 1), y);
}

bool readTarget(std::span<Word const> words, std::size_t& at, Target& target, std::string& error) {
    if (at >= words.size()) {
        error = "a target is missing (tag, item, sector, system or at)";
        return false;
    }
    KindWord const* kind = nullptr;
    for (KindWord const& entry : kKindWords) {
        // A kind word in quotes does not count.
        if (!words[at].quoted && words[at].text == entry.word) kind = &entry;
    }
    if (kind == nullptr) {
        error = core::format("'{}' is no target: a target begins with tag, item, sector, system or at", words[at].text);
        return false;
    }
    ++at;
    if (at >= words.size() || words[at].text.empty()) {
        error = core::format("'{}' needs {}", kind->word, kind->kind == TargetKind::Point ? "a point X,Y" : "a text");
        return false;
    }
    // Starts afresh, so that no occurrence or offset of an earlier target stays behind.
    target = Target{};
    target.kind = kind->kind;
    target.text = words[at].text;
    ++at;
    if (target.kind == TargetKind::Point && !readNumberPair(target.text, target.x, target.y)) {
        error = core::format("'at {}' is no point: write X,Y in layout units", target.text);
        return false;
    }
    // The point's text is rewritten from its numbers, so "+4,2" and "4,2" give equal targets.
    if (target.kind == TargetKind::Point) target.text = numberText(target.x) + "," + numberText(target.y);
    if (target.kind == TargetKind::Tag && !learn::isKnownUiTag(target.text) &&
        learn::findUiTag(target.text, true) == nullptr) {
        error = core::format("unknown UI tag '{}'", target.text);
        return false;
    }
    // A quoted word ends the target, even one that reads "#2". A suffix given twice is allowed,
    // and the later one holds.
    while (at < words.size() && !words[at].quoted) {
        std::string_view const word = words[at].text;
        if (word.size() > 1 && word.front() == '#') {
            std::uint32_t occurrence = 0;
            auto const [end, failure] = std::from_chars(word.data() + 1, word.data() + word.size(), occurrence);
            // "#2x" fails as it is not read to its end, "#0" as counting starts at 1, and "#-1" as
            // an unsigned number takes no sign.
            if (failure != std::errc{} || end != word.data() + word.size() || occurrence < 1 ||
                occurrence > kLargestOccurrence) {
                error = core::format("'{}' is no occurrence: write #1 to #{}", word, kLargestOccurrence);
                return false;
            }
            target.occurrence = occurrence;
            ++at;
        } else if (word == "offset") {
            if (at + 1 >= words.size() || !readNumberPair(words[at + 1].text, target.offsetX, target.offsetY)) {
                error = "'offset' needs DX,DY in layout units";
                return false;
            }
            at += 2;
        } else {
            break;
        }
    }
    return true;
}

std::string targetText(Target const& target) {
    std::string text(targetKindWord(target.kind));
    text += ' ';
    text +=
        target.kind == TargetKind::Point ? numberText(target.x) + "," + numberText(target.y) : quoteWord(target.text);
    if (target.occurrence != 1) text += core::format(" #{}", target.occurrence);
    // One part other than zero is enough to write both: 0 and 5 give "offset 0,5".
    if (target.offsetX != 0 || target.offsetY != 0) {
        text += " offset " + numberText(target.offsetX) + "," + numberText(target.offsetY);
    }
    return text;
}

}  // namespace vastrel::client::script
