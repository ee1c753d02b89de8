#pragma once
// Failed Vulkan calls as exceptions: after creation the Vulkan device
// throws VulkanError from a call that failed, naming the call as written.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vastrel::gfx {

class VulkanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of a VkResult ("VK_ERROR_DEVICE_LOST"), "VkResult(unknown)" for
// one the client does not name.
[[nodiscard]] std::string_view vkResultName(std::int32_t result);

// Nothing for success (0); otherwise throws VulkanError with
// "{call} failed: {name} ({number})".
void checkVk(std::int32_t result, std::string_view call);

}  // namespace vastrel::gfx
