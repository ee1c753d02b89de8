#pragma once
// The Vulkan device's choices as plain functions of what the driver
// reports: the GPU, the surface format, the present mode, the swapchain's
// size and images, the validation layer, and where a list goes in a frame's
// buffer.

#include <volk.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vastrel::gfx {

// One physical device as the choice sees it.
struct GpuDescription {
    std::string name;
    std::uint32_t apiVersion = 0;  // VK_MAKE_API_VERSION form
    VkPhysicalDeviceType type = VK_PHYSICAL_DEVICE_TYPE_OTHER;
    bool dynamicRendering = false;
    bool synchronization2 = false;
    bool swapchain = false;  // offers VK_KHR_swapchain
    // The first queue family that renders and presents to the surface.
    std::optional<std::uint32_t> queueFamily;
};

struct GpuChoice {
    std::optional<std::size_t> chosen;  // index into the descriptions
    // "\n  NAME: reason" for every device turned down, in the given order.
    std::string rejections;
};

// Discrete over integrated over virtual and other over CPU; the earlier of
// two equal devices.
[[nodiscard]] GpuChoice chooseGpu(std::span<GpuDescription const> devices);
// The creation error when no device was chosen.
[[nodiscard]] std::string noGpuMessage(GpuChoice const& choice);

struct SurfaceFormatChoice {
    VkSurfaceFormatKHR format{};
    bool unorm = true;       // false: the colours may differ from OpenGL's
    bool capturable = false;  // the capture knows how to read it
};
// A UNORM RGBA or BGRA format in sRGB-nonlinear colour space, else any
// non-sRGB one there, else the first listed. Nothing for an empty list.
[[nodiscard]] std::optional<SurfaceFormatChoice> chooseSurfaceFormat(std::span<VkSurfaceFormatKHR const> formats);

// FIFO with vsync; without it MAILBOX, else IMMEDIATE, else FIFO.
[[nodiscard]] VkPresentModeKHR choosePresentMode(bool vsync, std::span<VkPresentModeKHR const> offered);

// The swapchain's size for a window of the given pixel size: the surface's
// own extent unless it leaves the choice to the swapchain.
[[nodiscard]] VkExtent2D swapchainExtent(VkSurfaceCapabilitiesKHR const& caps, int windowWidth, int windowHeight);
// One more than the minimum, within the maximum when there is one.
[[nodiscard]] std::uint32_t swapchainImageCount(VkSurfaceCapabilitiesKHR const& caps);
[[nodiscard]] VkCompositeAlphaFlagBitsKHR chooseCompositeAlpha(VkCompositeAlphaFlagsKHR supported);

// Whether to ask for the validation layer: only when asked and installed;
// asked without the layer logs a warning and goes on without.
[[nodiscard]] bool useValidationLayer(bool asked, std::span<VkLayerProperties const> layers);

// Where one list goes in a frame's vertex-and-index buffer: after what the
// frame used, each part at a 16-byte boundary.
struct ListPlacement {
    VkDeviceSize vertexOffset = 0;
    VkDeviceSize indexOffset = 0;
    VkDeviceSize needed = 0;  // the frame's used bytes after the list
};
[[nodiscard]] ListPlacement placeList(VkDeviceSize used, std::size_t vertexCount, std::size_t indexCount);
// The size of the buffer that replaces one too small for a list: double
// the old one, and at least 4 MiB beyond what the list alone needs.
[[nodiscard]] VkDeviceSize grownCapacity(VkDeviceSize capacity, std::size_t vertexCount, std::size_t indexCount);

inline constexpr VkDeviceSize kFrameBufferBytes = 4 * 1024 * 1024;

}  // namespace vastrel::gfx
