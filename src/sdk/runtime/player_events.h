#pragma once
// What a program hears of its computer players' requests: one event per
// request made, replayed, skipped or failed, and one report per failing
// answer that did not come from the journal.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::sdk {

struct RequestEvent {
    enum class Kind : std::uint8_t {
        Answered = 0,  // the player was called (or could not be reached)
        Replayed = 1,  // the answer came from the journal
        Skipped = 2,   // too many failures this turn: not asked
        Failed = 3,
    };
    Kind kind = Kind::Answered;
    std::uint32_t empire = 0;
    std::int32_t turn = 0;
    std::string_view call;  // empty for Failed
    std::uint64_t nanoseconds = 0;  // Answered only
    bool planning = false;          // Answered only
    std::uint64_t bytecodes = 0;    // Answered only; 0 for external bots
    std::string_view error;         // Failed only
};

struct PlayerFailure {
    std::uint32_t empire = 0;
    std::string empireName;
    std::string player;  // "builtin", "external:N" or "MOD:PLAYER"
    std::int32_t turn = 0;
    std::string call;
    std::string error;
    std::string traceback;
    bool restOfTurn = false;  // the built-in player answers for the rest of the turn
    // A rules mod's failure names the mod, and no empire or player: `call`
    // is "import" for scripts that did not load, else the function's key.
    // `file` is the path inside the mod ("scripts/a.py") of the innermost
    // frame in the mod's own files, empty when none is; `line` 0 unknown.
    std::string rulesMod;
    std::string file;
    std::int32_t line = 0;
};

}  // namespace vastrel::sdk
