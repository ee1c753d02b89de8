#include "client/settings/settings_store.h"

#include "core/files.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The core's reasons begin with the path, which the warning names already.
std::string_view reasonAfterPath(std::string_view message, std::string_view path) {
    if (message.size() > path.size() + 2 && message.starts_with(path) && message.substr(path.size(), 2) == ": ") {
        message.remove_prefix(path.size() + 2);
    }
    return message;
}

}  // namespace

std::optional<std::string> readSettingsText(fs::path const& path, std::string& problem) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) {
        problem = std::string(reasonAfterPath(bytes.error(), core::pathToUtf8(path)));
        return std::nullopt;
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    return std::string(content.begin(), content.end());
}

bool writeSettingsText(fs::path const& path, std::string_view text) {
    if (!core::replacementRefused(path) &&
        core::writeFileAtomically(path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()))) {
        return true;
    }
    core::logWarn("Could not write {}", core::pathToUtf8(path));
    return false;
}

}  // namespace vastrel::client
