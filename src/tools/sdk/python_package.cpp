/*
 * Copies the embedded Python sources to disk and builds the PYTHONPATH value that leads to them.
 * The default folder carries the version in its name, so builds with different version texts do
 * not overwrite each other's copy. Writing again into the same folder touches only files whose
 * bytes differ.
 */
#include "tools/sdk/python_package.h"

#include "core/environment.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "netgame/protocol/message_type.h"
#include "script/texts/embedded.h"

#include "core/build_platform.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace vastrel::sdktool {
namespace {

// A separator that CPython splits PYTHONPATH at on this system.
constexpr char kPathListSeparator = core::kBuildPlatform == core::Platform::Windows ? ';' : ':';

// Any doubt, such as a missing file, a size that cannot be read or a failed read, gives false, and
// the caller then writes the file.
bool holdsExactly(std::filesystem::path const& path, std::string_view text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // The cheap size test comes first, so contents are read only when the lengths agree.
    if (std::filesystem::file_size(path, error) != text.size() || error) return false;
    core::Result<std::vector<std::uint8_t>, std::string> const bytes = core::readFileBytes(path, text.size());
    return bytes && std::equal(bytes.value().begin(), bytes.value().end(), text.begin(), text.end(),
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

}  // namespace

// A version text `A 1` becomes the folder name A-1.
std::filesystem::path pythonFolder() {
    std::string version(net::versionText());
    std::replace(version.begin(), version.end(), ' ', '-');
    return core::userFolder() / "python" / core::pathFromUtf8(version);
}

// Stops at the first failure and leaves what was written before it. Files in the folder that the
// package does not name are not removed.
FolderResult writePythonPackage(std::filesystem::path const& folder) {
    for (script::SourceFile const& source : sdk::packageSources()) {
        std::filesystem::path const target = folder / core::pathFromUtf8(std::string(source.path));
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            return FolderResult::failure(
                fmt::format("{}: {}", core::pathToUtf8(target.parent_path()), error.message()));
        }
        if (holdsExactly(target, source.text)) continue;
        std::ofstream stream(target, std::ios::binary | std::ios::trunc);
        stream.write(source.text.data(), static_cast<std::streamsize>(source.text.size()));
        // Closing flushes the buffer, so the stream must be tested after it: a full disk may show
        // only here.
        stream.close();
        if (!stream) return FolderResult::failure(fmt::format("{}: could not be written", core::pathToUtf8(target)));
    }
    return FolderResult::success(folder);
}

// On Windows /a before an inherited /b gives /a;/b, elsewhere /a:/b. An empty inherited value is
// skipped, as it would leave an empty entry at the end.
std::string pythonPath(std::filesystem::path const& folder) {
    std::string text = core::pathToUtf8(folder);
    std::optional<std::string> const inherited = core::environmentVariable("PYTHONPATH");
    if (inherited && !inherited->empty()) {
        text += kPathListSeparator;
        text += *inherited;
    }
    return text;
}

}  // namespace vastrel::sdktool
