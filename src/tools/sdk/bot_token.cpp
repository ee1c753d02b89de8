/*
 * Finds the bot's token among the arguments or reads it from a stream. No --token gives success
 * with an empty optional, which callers must tell apart from a token that is an empty text.
 */
#include "tools/sdk/bot_token.h"

#include <fmt/format.h>

namespace vastrel::sdktool {

using LineResult = core::Result<std::string, std::string>;

LineResult readTokenLine(std::FILE* input) {
    std::string line;
    bool any = false;
    // c stays an int so that a byte of 0xFF is not mistaken for EOF.
    for (int c = std::fgetc(input); c != EOF; c = std::fgetc(input)) {
        any = true;
        if (c == '\n') break;
        // Tested before the byte is added, so a line of exactly the limit passes and the next byte
        // fails.
        if (line.size() == kLongestTokenLine) {
            return LineResult::failure(
                fmt::format("--token=-: the token on standard input is longer than {} bytes", kLongestTokenLine));
        }
        line += static_cast<char>(c);
    }
    // An empty line succeeds with an empty token; only a stream without a single byte fails.
    if (!any) return LineResult::failure("--token=-: standard input ended before a line with the token");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineResult::success(std::move(line));
}

TokenResult tokenArgument(Arguments const& arguments, std::FILE* input) {
    std::vector<std::string> const values = argumentValues(arguments, "token");
    if (values.empty()) return TokenResult::success(std::nullopt);
    // The last --token wins when several are given.
    std::string const& value = values.back();
    if (value == "-") {
        LineResult read = readTokenLine(input);
        if (!read) return TokenResult::failure(read.error());
        return TokenResult::success(std::move(read).value());
    }
    if (!value.empty()) {
        std::fputs("vastrel-sdk: warning: a token given as --token=TOKEN can be read by other users of this "
                   "computer; give it in VASTREL_BOT_TOKEN or on standard input with --token=-\n",
                   stderr);
        std::fflush(stderr);
    }
    return TokenResult::success(value);
}

}  // namespace vastrel::sdktool
