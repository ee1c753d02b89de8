#include "learn/inline_spans.h"

#include "learn/text_blanks.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::learn {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool isAsciiPunctuation(char c) noexcept {
    bool const printable = c > ' ' && c <= '~';
    bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool const digit = c >= '0' && c <= '9';
    return printable && !letter && !digit;
}

// Where each mark stands, so that every "is there a later one" question is
// a binary search instead of a scan, and where the bracket search from each
// opening bracket ends, worked out once from the right. A text of many marks
// then takes near-linear time, however they nest.
class MarkIndex {
public:
    explicit MarkIndex(std::string_view text) : text_(text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            switch (text[i]) {
            case '*':
                stars_.push_back(i);
                if (i + 1 < text.size() && text[i + 1] == '*') pairs_.push_back(i);
                break;
            case '`':
                backticks_.push_back(i);
                specials_.push_back(i);
                break;
            case ')': closeParens_.push_back(i); break;
            case '[':
            case ']':
            case '\\': specials_.push_back(i); break;
            default: break;
            }
        }
        bracketEnds_.assign(specials_.size(), kNone);
        for (std::size_t k = specials_.size(); k-- > 0;) bracketEnds_[k] = walkEnd(specials_[k]);
    }

    [[nodiscard]] std::size_t nextStar(std::size_t from) const { return next(stars_, from); }
    // An asterisk at or after `from` whose next byte is an asterisk.
    [[nodiscard]] std::size_t nextPair(std::size_t from) const { return next(pairs_, from); }
    [[nodiscard]] std::size_t nextBacktick(std::size_t from) const { return next(backticks_, from); }
    [[nodiscard]] std::size_t nextCloseParen(std::size_t from) const { return next(closeParens_, from); }

    // The bracket that closes the one at `open`: brackets nest, a backslash
    // skips the byte after it and a back-quote jumps to the next one. The
    // search is the same from wherever it starts, so its end is the same for
    // a label as for the whole text; a label only refuses an end beyond it.
    [[nodiscard]] std::size_t closingBracket(std::size_t open) const { return endFrom(open + 1); }

private:
    static std::size_t next(std::vector<std::size_t> const& positions, std::size_t from) {
        auto const it = std::lower_bound(positions.begin(), positions.end(), from);
        return it == positions.end() ? kNone : *it;
    }

    // The first unmatched closing bracket on the walk from `from`.
    [[nodiscard]] std::size_t endFrom(std::size_t from) const {
        auto const it = std::lower_bound(specials_.begin(), specials_.end(), from);
        return it == specials_.end() ? kNone : bracketEnds_[static_cast<std::size_t>(it - specials_.begin())];
    }

    // Only ever asks about positions after `at`, whose ends are known.
    [[nodiscard]] std::size_t walkEnd(std::size_t at) const {
        switch (text_[at]) {
        case ']': return at;
        case '[': {
            std::size_t const inner = endFrom(at + 1);
            return inner == kNone ? kNone : endFrom(inner + 1);
        }
        case '\\': return endFrom(at + 2);
        default: {  // a back-quote
            std::size_t const partner = nextBacktick(at + 1);
            return partner == kNone ? kNone : endFrom(partner + 1);
        }
        }
    }

    std::string_view text_;
    std::vector<std::size_t> stars_;
    std::vector<std::size_t> pairs_;
    std::vector<std::size_t> backticks_;
    std::vector<std::size_t> closeParens_;
    std::vector<std::size_t> specials_;  // '[', ']', '\\' and '`'
    std::vector<std::size_t> bracketEnds_;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text), marks_(text), end_(text.size()) {}

    std::vector<Span> run() {
        std::size_t p = 0;
        while (true) {
            if (p >= end_) {
                flush();
                if (labels_.empty()) break;
                // The label's own marks do not carry over past its link.
                Label& label = labels_.back();
                end_ = label.end;
                p = label.resume;
                style_ = std::move(label.style);
                labels_.pop_back();
                continue;
            }
            p = step(p);
        }
        return std::move(spans_);
    }

private:
    // A link's label is scanned like the text around it, with the link as
    // its style; the labels being scanned wait here, innermost last, so that
    // nesting costs no stack.
    struct Label {
        std::size_t end;     // of the text around the label
        std::size_t resume;  // after the link's closing parenthesis
        InlineStyle style;   // around the link
    };

    [[nodiscard]] bool later(std::size_t position) const { return position != kNone && position < end_; }

    std::size_t step(std::size_t p) {
        char const c = text_[p];
        if (c == '*') {
            if (p + 1 < end_ && text_[p + 1] == '*') return pair(p);
            return single(p);
        }
        if (c == '`') {
            std::size_t const close = marks_.nextBacktick(p + 1);
            if (!later(close)) return plain(p);
            flush();
            add(Span{std::string(text_.substr(p + 1, close - p - 1)), style_.bold, style_.italic, true, style_.link});
            return close + 1;
        }
        if (c == '[') return link(p);
        if (c == '\\' && p + 1 < end_ && isAsciiPunctuation(text_[p + 1])) {
            pending_.push_back(text_[p + 1]);
            return p + 2;
        }
        return plain(p);
    }

    std::size_t pair(std::size_t p) {
        if (style_.bold) {
            flush();
            style_.bold = false;
            return p + 2;
        }
        std::size_t const partner = marks_.nextPair(p + 2);
        if (!later(partner) || partner + 1 >= end_) return plain(p);
        flush();
        style_.bold = true;
        return p + 2;
    }

    std::size_t single(std::size_t p) {
        if (style_.italic) {
            flush();
            style_.italic = false;
            return p + 1;
        }
        if (!later(marks_.nextStar(p + 1))) return plain(p);
        flush();
        style_.italic = true;
        return p + 1;
    }

    std::size_t link(std::size_t p) {
        std::size_t const close = marks_.closingBracket(p);
        if (!later(close) || close + 1 >= end_ || text_[close + 1] != '(') return plain(p);
        std::size_t const paren = marks_.nextCloseParen(close + 2);
        if (!later(paren)) return plain(p);
        flush();
        labels_.push_back(Label{end_, paren + 1, style_});
        style_.link = std::string(trimBlanks(text_.substr(close + 2, paren - close - 2)));
        end_ = close;
        return p + 1;
    }

    std::size_t plain(std::size_t p) {
        pending_.push_back(text_[p]);
        return p + 1;
    }

    void flush() {
        if (pending_.empty()) return;
        add(Span{std::move(pending_), style_.bold, style_.italic, false, style_.link});
        pending_.clear();
    }

    void add(Span span) {
        if (!spans_.empty()) {
            Span& last = spans_.back();
            if (last.bold == span.bold && last.italic == span.italic && last.code == span.code && last.link == span.link) {
                last.text += span.text;
                return;
            }
        }
        spans_.push_back(std::move(span));
    }

    std::string_view text_;
    MarkIndex marks_;
    std::size_t end_;
    InlineStyle style_;
    std::string pending_;
    std::vector<Label> labels_;
    std::vector<Span> spans_;
};

}  // namespace

std::vector<Span> parseInline(std::string_view text) { return Scanner(text).run(); }

std::string spansText(std::vector<Span> const& spans) {
    std::string text;
    for (Span const& span : spans) text += span.text;
    return text;
}

}  // namespace vastrel::learn
