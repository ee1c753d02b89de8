/*
 * Builds the crash message from the log's path and shows it in a parentless SDL error box that
 * blocks until closed.
 */
#include "client/crash/crash_message.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_messagebox.h>

namespace vastrel::client {

std::string crashMessage(std::filesystem::path const& logPath) {
    // For "/a/vastrel.log" the second name is "/a/vastrel.previous.log"; a bare file name has an
    // empty parent and gives "vastrel.previous.log" alone.
    return core::format(
        "Vastrel has stopped because of an error.\n\nA report was written to the end of\n{}\n\nPlease send that file "
        "with your bug report. When Vastrel starts again it keeps the file as {}.",
        core::pathToUtf8(logPath), core::pathToUtf8(logPath.parent_path() / "vastrel.previous.log"));
}

void showCrashMessage(std::filesystem::path const& logPath) {
    std::string const text = crashMessage(logPath);
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vastrel", text.c_str(), nullptr))
        core::logWarn("The crash message cannot be shown: {}", SDL_GetError());
}

}  // namespace vastrel::client
