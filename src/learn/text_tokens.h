#pragma once
// The tokens of lesson texts, written {name:argument}. The one token is
// {design:<type>}: the name of the player's own design of that design type,
// so that "build a {design:Attack Ship}" names the ship this player has.
// Tokens are found in span texts after the Markdown is parsed, so a token
// lies within one span.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "learn/markdown_blocks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct TextToken {
    std::size_t begin = 0;  // of its '{'
    // After its '}', or at the line feed or brace that stopped it, or the
    // end of the text.
    std::size_t end = 0;
    std::string name;      // lower-case ASCII letters and '-'
    std::string argument;  // after the ':' up to the stop
    bool closed = false;   // stopped at a '}'
};

// The first token whose '{' is at or after `from`.
[[nodiscard]] std::optional<TextToken> findToken(std::string_view text, std::size_t from);

// One message per bad token, in text order.
[[nodiscard]] std::vector<std::string> tokenProblems(std::string_view text);
// The messages of every span text of the blocks, in the token walk order.
[[nodiscard]] std::vector<std::string> tokenProblems(std::vector<MarkdownBlock> const& blocks);

// The name of the empire's best design of the type: of its surface's colony
// kind for "Colony", then the later created, then the larger id; empty for
// none or for no empire.
[[nodiscard]] std::string expandDesignToken(game::GameState const& state, game::EmpireId empire, std::string_view type);

// Each closed design token replaced by its design's name, or by its argument
// when the empire has none; everything else as written.
[[nodiscard]] std::string expandTokenText(std::string_view text, game::GameState const& state, game::EmpireId empire);
// A copy with every span text expanded; the rest unchanged.
[[nodiscard]] std::vector<MarkdownBlock> expandTokens(std::vector<MarkdownBlock> const& blocks,
                                                      game::GameState const& state, game::EmpireId empire);
// The designs the tokens of the blocks name, each once, in order of first
// appearance.
[[nodiscard]] std::vector<std::string> designsNamedByTokens(std::vector<MarkdownBlock> const& blocks,
                                                            game::GameState const& state, game::EmpireId empire);

}  // namespace vastrel::learn
