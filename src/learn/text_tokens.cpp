/*
 * Finds tokens of the form {name:argument} in lesson text, reports the faulty ones and replaces
 * the design tokens by the name of a design the empire has. findToken is the single scanner, and
 * checking, expanding and listing all reach it through forEachToken, so they agree on what a token
 * is. The block versions apply the same work to the text of each span they walk, nested lists and
 * table cells included. Expansion returns a copy and leaves the parsed blocks as they were.
 */
#include "learn/text_tokens.h"

#include "core/format.h"
#include "datafile/names.h"
#include "learn/condition_eval.h"
#include "learn/condition_keys.h"

#include <algorithm>

namespace vastrel::learn {

// Returns the first token at or after from, with offsets into the whole text. In "Build
// {design:Colony} now" it begins at 6 and ends at 21, one past the closing brace.
std::optional<TextToken> findToken(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        std::size_t const open = text.find('{', from);
        if (open == std::string_view::npos) return std::nullopt;
        std::size_t p = open + 1;
        while (p < text.size() && ((text[p] >= 'a' && text[p] <= 'z') || text[p] == '-')) ++p;
        // A brace without a name and a colon after it is ordinary text; the search goes on right
        // behind it, so a token later in the same text is still found.
        if (p == open + 1 || p >= text.size() || text[p] != ':') {
            from = open + 1;
            continue;
        }
        TextToken token;
        token.begin = open;
        token.name = std::string(text.substr(open + 1, p - open - 1));
        // A line feed or another opening brace cuts the argument short, so a forgotten closing
        // brace cannot swallow the following lines or the next token.
        std::size_t const stop = text.find_first_of("\n{}", p + 1);
        std::size_t const argumentEnd = stop == std::string_view::npos ? text.size() : stop;
        token.argument = std::string(text.substr(p + 1, argumentEnd - p - 1));
        token.closed = stop != std::string_view::npos && text[stop] == '}';
        // An unclosed token ends at the character that stopped it, so a brace there can open the
        // next token. In both cases the end lies beyond the beginning, which is what makes
        // forEachToken finish.
        token.end = token.closed ? stop + 1 : argumentEnd;
        return token;
    }
    return std::nullopt;
}

namespace {

constexpr std::string_view kDesignToken = "design";

template <typename Visit>
void forEachToken(std::string_view text, Visit&& visit) {
    std::size_t from = 0;
    while (std::optional<TextToken> const token = findToken(text, from)) {
        visit(*token);
        from = token->end;
    }
}

// Every span text of the blocks, in the order tokens are walked.
template <typename Visit>
void forEachSpanText(std::vector<MarkdownBlock> const& blocks, Visit&& visit) {
    auto const spans = [&](std::vector<Span> const& list) {
        // Each span is visited by itself, so a token split over two spans, for example by bold
        // text inside it, is not recognised.
        for (Span const& span : list) visit(span.text);
    };
    // The lambda receives itself as an argument in order to recurse into nested lists, and it must
    // state its return type because its body calls it.
    auto const items = [&](MarkdownList const& list, auto const& self) -> void {
        for (ListItem const& item : list.items) {
            spans(item.spans);
            for (MarkdownList const& nested : item.children) self(nested, self);
        }
    };
    walkBlocks(
        blocks,
        [&](MarkdownBlock const& block) {
            // The block's kind is not checked: spans, list, header and rows are all walked, and an
            // empty one adds nothing. expandTokens walks the same members, so a new member holding
            // text belongs in both.
            spans(block.spans);
            items(block.list, items);
            for (TableCell const& cell : block.header) spans(cell);
            for (TableRow const& row : block.rows) {
                for (TableCell const& cell : row) spans(cell);
            }
        },
        [](MarkdownBlock const&) {});
}

}  // namespace

std::vector<std::string> tokenProblems(std::string_view text) {
    std::vector<std::string> messages;
    forEachToken(text, [&](TextToken const& token) {
        // Tested before the name, so an unclosed token gets one message and not a second one about
        // its name or type.
        if (!token.closed) {
            messages.push_back(core::format("the token '{{{}:{}' has no closing brace", token.name, token.argument));
        } else if (token.name == kDesignToken) {
            if (!isConditionDesignType(token.argument)) {
                messages.push_back(core::format(
                    "unknown design type '{}' in {{design:{}}} (the AI design types, such as \"Attack Ship\", or \"Colony\")",
                    token.argument, token.argument));
            }
        } else {
            messages.push_back(
                core::format("unknown token '{{{}:{}}}' (the tokens: {{design:<type>}})", token.name, token.argument));
        }
    });
    return messages;
}

std::vector<std::string> tokenProblems(std::vector<MarkdownBlock> const& blocks) {
    std::vector<std::string> messages;
    forEachSpanText(blocks, [&](std::string const& text) {
        // The string selects the overload for a single text, so this is no recursion.
        for (std::string& message : tokenProblems(text)) messages.push_back(std::move(message));
    });
    return messages;
}

// Returns an empty string when the empire is not found or has no current design of the type; the
// callers decide what that means.
std::string expandDesignToken(game::GameState const& state, game::EmpireId empire, std::string_view type) {
    game::Empire const* found = state.findEmpire(empire);
    if (found == nullptr) return {};
    game::Empire const& owner = *found;

    bool const anyColony = datafile::sameName(type, "Colony");
    // Stays empty for types other than "Colony"; every matching design then scores 1, and age and
    // id alone decide.
    std::string_view wanted;
    if (anyColony) {
        std::string_view const surface = owner.race.native_surface;
        // A surface that is neither Ice nor Rock falls to the Gas variant, an empty one included.
        wanted = datafile::sameName(surface, "Ice")    ? "Colony (Ice)"
                 : datafile::sameName(surface, "Rock") ? "Colony (Rock)"
                                                       : "Colony (Gas)";
    }

    game::Design const* best = nullptr;
    int bestScore = -1;
    for (std::int32_t const id : owner.designs) {
        // Ids are used as indexes into state.designs, so one outside it is skipped before the
        // access.
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        game::Design const& design = state.designs[static_cast<std::size_t>(id)];
        if (design.obsolete != 0 || !designTypeMatches(design.design_type, type)) continue;
        int const score = wanted.empty() || datafile::sameName(design.design_type, wanted) ? 1 : 0;
        // Score comes first, then the later turn, then the higher id. A design of the wanted
        // variant from turn 10 beats another variant from turn 40, which is used only when no
        // wanted one exists.
        bool const better = best == nullptr || score > bestScore ||
                            (score == bestScore && (design.created_turn > best->created_turn ||
                                                    (design.created_turn == best->created_turn && id > best->id)));
        if (better) {
            best = &design;
            bestScore = score;
        }
    }
    return best != nullptr ? best->name : std::string();
}

std::string expandTokenText(std::string_view text, game::GameState const& state, game::EmpireId empire) {
    std::string out;
    std::size_t copied = 0;
    forEachToken(text, [&](TextToken const& token) {
        // Tokens left alone do not advance copied, so they go out unchanged with the next piece of
        // text.
        if (!token.closed || token.name != kDesignToken) return;
        out += text.substr(copied, token.begin - copied);
        std::string name = expandDesignToken(state, empire, token.argument);
        // Without a design the type itself is shown: "Build {design:Colony} now" becomes "Build
        // Colony now".
        out += name.empty() ? token.argument : name;
        copied = token.end;
    });
    // Adds what follows the last replaced token, or the whole text if there was none.
    out += text.substr(copied);
    return out;
}

std::vector<MarkdownBlock> expandTokens(std::vector<MarkdownBlock> const& blocks, game::GameState const& state,
                                        game::EmpireId empire) {
    std::vector<MarkdownBlock> expanded = blocks;
    auto const spans = [&](std::vector<Span>& list) {
        for (Span& span : list) span.text = expandTokenText(span.text, state, empire);
    };
    auto const items = [&](MarkdownList& list, auto const& self) -> void {
        for (ListItem& item : list.items) {
            spans(item.spans);
            for (MarkdownList& nested : item.children) self(nested, self);
        }
    };
    walkBlocks(
        expanded,
        [&](MarkdownBlock& block) {
            spans(block.spans);
            items(block.list, items);
            for (TableCell& cell : block.header) spans(cell);
            for (TableRow& row : block.rows) {
                for (TableCell& cell : row) spans(cell);
            }
        },
        [](MarkdownBlock&) {});
    return expanded;
}

std::vector<std::string> designsNamedByTokens(std::vector<MarkdownBlock> const& blocks, game::GameState const& state,
                                              game::EmpireId empire) {
    std::vector<std::string> names;
    forEachSpanText(blocks, [&](std::string const& text) {
        forEachToken(text, [&](TextToken const& token) {
            if (!token.closed || token.name != kDesignToken) return;
            std::string name = expandDesignToken(state, empire, token.argument);
            // Unlike in expandTokenText, a token without a design adds nothing here, since the
            // bare type is not the name of a design.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(std::move(name));
            }
        });
    });
    return names;
}

}  // namespace vastrel::learn
