/*
 * Turns what the driver reports into decisions, without holding state or touching a Vulkan handle;
 * the one side effect is a log line when validation is missing. The device describes its GPUs and
 * formats, passes them in as spans and acts on the returned values. The last two functions do the
 * byte arithmetic for a list's place in a frame's buffer, and both must round in the same way for
 * a replaced buffer to be large enough.
 */
#include "client/gfx/vulkan_choices.h"

#include "client/gfx/draw_list.h"
#include "core/log.h"

#include <algorithm>
#include <string_view>

namespace vastrel::gfx {
namespace {

// Zero is still a usable score: chooseGpu starts its best at -1, so a CPU device wins when nothing
// else qualifies.
int gpuScore(VkPhysicalDeviceType type) {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 3;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 2;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return 0;
        default: return 1;  // virtual and other
    }
}

// Adds 15 and clears the low four bits: 0 stays 0, 16 gives 31 and then 16, 17 gives 32.
VkDeviceSize alignUp16(VkDeviceSize value) { return (value + 15) & ~VkDeviceSize{15}; }

}  // namespace

GpuChoice chooseGpu(std::span<GpuDescription const> devices) {
    GpuChoice choice;
    int best = -1;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        GpuDescription const& device = devices[i];
        std::string_view reason;
        // The tests run from the most basic need down, and only the first failure is reported for
        // a device.
        if (device.apiVersion < VK_API_VERSION_1_3) {
            reason = "Vulkan 1.3 not supported";
        } else if (!device.dynamicRendering || !device.synchronization2) {
            reason = "missing dynamicRendering/synchronization2";
        } else if (!device.swapchain) {
            reason = "no swapchain support";
        } else if (!device.queueFamily) {
            reason = "no queue family can both render and present";
        }
        if (!reason.empty()) {
            choice.rejections += core::format("\n  {}: {}", device.name, reason);
            continue;
        }
        int const score = gpuScore(device.type);
        // Strictly greater, so a later device with an equal score does not displace the earlier
        // one.
        if (score > best) {
            best = score;
            choice.chosen = i;
        }
    }
    return choice;
}

std::string noGpuMessage(GpuChoice const& choice) { return "No suitable Vulkan GPU found." + choice.rejections; }

std::optional<SurfaceFormatChoice> chooseSurfaceFormat(std::span<VkSurfaceFormatKHR const> formats) {
    if (formats.empty()) return std::nullopt;
    auto const srgbSpace = [](VkSurfaceFormatKHR const& f) {
        return f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    };
    auto const capturable = [](VkFormat format) {
        return format == VK_FORMAT_R8G8B8A8_UNORM || format == VK_FORMAT_B8G8R8A8_UNORM ||
               format == VK_FORMAT_R8G8B8A8_SRGB || format == VK_FORMAT_B8G8R8A8_SRGB;
    };
    auto const made = [&](VkSurfaceFormatKHR const& f, bool unorm) {
        return SurfaceFormatChoice{f, unorm, capturable(f.format)};
    };
    // UNORM formats store the shader's output unchanged, while an sRGB format would encode it once
    // more on write. The driver's order decides between RGBA and BGRA.
    for (VkSurfaceFormatKHR const& f : formats) {
        if (srgbSpace(f) && (f.format == VK_FORMAT_R8G8B8A8_UNORM || f.format == VK_FORMAT_B8G8R8A8_UNORM)) {
            return made(f, true);
        }
    }
    for (VkSurfaceFormatKHR const& f : formats) {
        bool const srgbEncoded = f.format == VK_FORMAT_R8G8B8A8_SRGB || f.format == VK_FORMAT_B8G8R8A8_SRGB ||
                                 f.format == VK_FORMAT_A8B8G8R8_SRGB_PACK32;
        if (srgbSpace(f) && !srgbEncoded) return made(f, true);
    }
    return made(formats.front(), false);
}

VkPresentModeKHR choosePresentMode(bool vsync, std::span<VkPresentModeKHR const> offered) {
    // FIFO needs no lookup because Vulkan requires each surface that supports presentation to
    // offer it; the last return relies on the same rule.
    if (vsync) return VK_PRESENT_MODE_FIFO_KHR;
    auto const has = [&](VkPresentModeKHR mode) {
        return std::find(offered.begin(), offered.end(), mode) != offered.end();
    };
    if (has(VK_PRESENT_MODE_MAILBOX_KHR)) return VK_PRESENT_MODE_MAILBOX_KHR;
    if (has(VK_PRESENT_MODE_IMMEDIATE_KHR)) return VK_PRESENT_MODE_IMMEDIATE_KHR;
    return VK_PRESENT_MODE_FIFO_KHR;
}

VkExtent2D swapchainExtent(VkSurfaceCapabilitiesKHR const& caps, int windowWidth, int windowHeight) {
    // A width of 0xFFFFFFFF is Vulkan's mark for a surface that takes its size from the swapchain.
    if (caps.currentExtent.width != 0xFFFFFFFFu) return caps.currentExtent;
    auto const fit = [](int size, std::uint32_t low, std::uint32_t high) {
        // A negative size becomes 0 before the unsigned cast, then rises to the minimum. The upper
        // bound is never below the lower, since std::clamp is undefined otherwise.
        return std::clamp(static_cast<std::uint32_t>(std::max(size, 0)), low, std::max(low, high));
    };
    return VkExtent2D{fit(windowWidth, caps.minImageExtent.width, caps.maxImageExtent.width),
                      fit(windowHeight, caps.minImageExtent.height, caps.maxImageExtent.height)};
}

std::uint32_t swapchainImageCount(VkSurfaceCapabilitiesKHR const& caps) {
    // A maximum of 0 means no limit: minimum 2 with maximum 0 gives 3, and minimum 3 with maximum
    // 3 stays at 3.
    std::uint32_t const count = caps.minImageCount + 1;
    return caps.maxImageCount != 0 ? std::min(count, caps.maxImageCount) : count;
}

VkCompositeAlphaFlagBitsKHR chooseCompositeAlpha(VkCompositeAlphaFlagsKHR supported) {
    for (VkCompositeAlphaFlagBitsKHR const alpha :
         {VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR,
          VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR}) {
        if ((supported & alpha) != 0) return alpha;
    }
    return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

bool useValidationLayer(bool asked, std::span<VkLayerProperties const> layers) {
    if (!asked) return false;
    for (VkLayerProperties const& layer : layers) {
        if (std::string_view(layer.layerName) == "VK_LAYER_KHRONOS_validation") return true;
    }
    core::logWarn("Vulkan validation requested but VK_LAYER_KHRONOS_validation is not installed");
    return false;
}

ListPlacement placeList(VkDeviceSize used, std::size_t vertexCount, std::size_t indexCount) {
    ListPlacement placement;
    // With 20 bytes used the vertices start at 32, and the gap of 12 bytes counts as used.
    placement.vertexOffset = alignUp16(used);
    placement.indexOffset = alignUp16(placement.vertexOffset + vertexCount * sizeof(Vertex));
    placement.needed = placement.indexOffset + indexCount * sizeof(std::uint32_t);
    return placement;
}

VkDeviceSize grownCapacity(VkDeviceSize capacity, std::size_t vertexCount, std::size_t indexCount) {
    // The list's size when placed at offset 0 of an empty buffer. From 4 MiB, a 1 MiB list gives 8
    // MiB by doubling, and a 10 MiB list gives 14 MiB.
    VkDeviceSize const alone = alignUp16(vertexCount * sizeof(Vertex)) + indexCount * sizeof(std::uint32_t);
    return std::max(2 * capacity, alone + kFrameBufferBytes);
}

}  // namespace vastrel::gfx
