/*
 * Turns the integer result of a Vulkan call into an exception: checkVk lets 0 pass and otherwise
 * throws a VulkanError built from the caller's text, the name vkResultName finds and the raw
 * number.
 */
#include "client/gfx/vulkan_error.h"

#include "core/log.h"

namespace vastrel::gfx {

std::string_view vkResultName(std::int32_t result) {
    switch (result) {
        case 1: return "VK_NOT_READY";
        case 2: return "VK_TIMEOUT";
        case 1000001003: return "VK_SUBOPTIMAL_KHR";
        case -1000001004: return "VK_ERROR_OUT_OF_DATE_KHR";
        case -1000000001: return "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR";
        case -1000000000: return "VK_ERROR_SURFACE_LOST_KHR";
        case -9: return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case -8: return "VK_ERROR_FEATURE_NOT_PRESENT";
        case -7: return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case -6: return "VK_ERROR_LAYER_NOT_PRESENT";
        case -4: return "VK_ERROR_DEVICE_LOST";
        case -3: return "VK_ERROR_INITIALIZATION_FAILED";
        case -2: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case -1: return "VK_ERROR_OUT_OF_HOST_MEMORY";
        default: return "VkResult(unknown)";
    }
}

// Positive status codes throw as well, so a caller that accepts VK_SUBOPTIMAL_KHR has to test for
// it before it comes here.
void checkVk(std::int32_t result, std::string_view call) {
    if (result == 0) return;
    throw VulkanError(core::format("{} failed: {} ({})", call, vkResultName(result), result));
}

}  // namespace vastrel::gfx
