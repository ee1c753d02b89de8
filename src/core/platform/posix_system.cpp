#include "core/platform/system.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace vastrel::core::platform {
namespace {

// strerror_r comes in two shapes: the GNU one returns the text (which may or
// may not be the buffer), the XSI one fills the buffer and returns 0.
[[maybe_unused]] char const* messageFrom(char const* result, char const*) { return result; }
[[maybe_unused]] char const* messageFrom(int result, char const* buffer) { return result == 0 ? buffer : nullptr; }

}  // namespace

int lastErrorCode() noexcept { return errno; }

int systemErrorCode(unsigned long systemError) noexcept { return static_cast<int>(systemError); }

std::string errorMessage(int code) {
    char buffer[256] = {};
    char const* text = messageFrom(::strerror_r(code, buffer, sizeof buffer), buffer);
    return text != nullptr ? std::string(text) : std::string();
}

std::string runningExecutableFile() {
    // readlink neither says how long the name is nor ends it with a zero, so
    // a name that fills the buffer may have been cut: try again with more.
    constexpr std::size_t kMaxSize = std::size_t{1} << 20;
    for (std::size_t size = 256; size <= kMaxSize; size *= 2) {
        std::vector<char> buffer(size);
        ssize_t const length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
    }
    return {};
}

std::optional<std::tm> localCalendarTime(std::time_t time) noexcept {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    return local;
}

}  // namespace vastrel::core::platform
