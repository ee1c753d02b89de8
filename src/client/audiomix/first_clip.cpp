/*
 * Walks the candidate files in order, reading and then decoding each, and stops at the first clip
 * that comes out; a failure of either step is logged and costs only that file.
 */
#include "client/audiomix/first_clip.h"

#include "client/audiomix/sound_file.h"
#include "core/control_characters.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <string>
#include <utility>

namespace vastrel::client::audiomix {

std::optional<Clip> decodeFirstClip(std::span<std::filesystem::path const> files, std::int32_t mixRate) {
    for (std::filesystem::path const& file : files) {
        BytesResult const bytes = readSoundFile(file);
        std::string reason;
        if (bytes) {
            auto clip = decodeClip(bytes.value(), mixRate);
            // Moved out of the result, so the sample buffer is not copied.
            if (clip) return std::move(clip).value();
            reason = clip.error();
        } else {
            reason = bytes.error();
        }
        // The path is escaped so that control characters in a file name cannot break up the log
        // line.
        core::logWarn("Sound: cannot play {}: {}", core::escapeControlCharacters(core::pathToUtf8(file)), reason);
    }
    return std::nullopt;
}

}  // namespace vastrel::client::audiomix
