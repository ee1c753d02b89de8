/*
 * Keeps the first error met and reads a whole file under the size limit, turning a failure into a
 * message with the path.
 */
#include "media/reader_errors.h"

#include "core/format.h"
#include "core/text_encoding.h"
#include "media/media_files.h"

namespace vastrel::client {

void keepFirstError(std::string* error, std::string_view text) {
    if (error != nullptr && error->empty()) error->assign(text);
}

std::optional<std::vector<std::uint8_t>> readCursorOrFontFile(std::filesystem::path const& path,
                                                              std::string* error) {
    BytesResult read = readFileBytes(path, kMaxCursorOrFontFileBytes);
    if (read) return std::move(read).value();
    // Told apart by the exact text, so this must change along with the reason readFileBytes gives.
    bool const opened = read.error() != "it cannot be opened";
    keepFirstError(error, core::format("{} {}", opened ? "cannot read" : "cannot open", core::pathToUtf8(path)));
    return std::nullopt;
}

}  // namespace vastrel::client
