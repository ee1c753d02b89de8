// Any text reads as a mod's translation file or fails with at least one
// message, never a crash and never both. Every message opens with the
// file's path, and the texts a file gives, written back one quoted key to
// a line, read as the very same texts.
#include "mods/manifest.h"
#include "mods/manifest_writer.h"
#include "mods/ui_texts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace vastrel::mods;

constexpr std::string_view kPath = "text/fr.toml";

std::string writtenBack(TextTable const& texts) {
    std::string text;
    for (auto const& [key, translated] : texts) text += quoteToml(key) + " = " + quoteToml(translated) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    TextsResult const read = readTextsFile(text, kPath);
    if (!read) {
        if (read.error().empty()) std::abort();
        for (std::string const& message : read.error()) {
            if (!message.starts_with(kPath)) std::abort();
        }
        return 0;
    }
    std::string const again = writtenBack(read.value());
    if (again.size() > kMaxManifestBytes) return 0;
    TextsResult const reread = readTextsFile(again, kPath);
    if (!reread || reread.value() != read.value()) std::abort();
    return 0;
}
