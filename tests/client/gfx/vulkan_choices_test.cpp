// The Vulkan device's choices as functions of what a driver reports: the
// GPU and its rejection lines, surface formats, present modes, the
// swapchain's size and images, the validation layer, where lists go in a
// frame's buffer and how it grows, and the names of failed calls.
#include "client/gfx/vulkan_choices.h"
#include "client/gfx/vulkan_error.h"

#include "sdk/log_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vastrel::gfx {
namespace {

// A GPU that meets every requirement; the rejection test below spoils one field at a time to get
// one reason each.
GpuDescription gpu(std::string name, VkPhysicalDeviceType type) {
    GpuDescription description;
    description.name = std::move(name);
    description.apiVersion = VK_MAKE_API_VERSION(0, 1, 3, 250);
    description.type = type;
    description.dynamicRendering = true;
    description.synchronization2 = true;
    description.swapchain = true;
    description.queueFamily = 0;
    return description;
}

TEST(VulkanGpuChoice, PicksByTypeAndKeepsTheEarlierOfEqualOnes) {
    struct Case {
        char const* what;
        std::vector<GpuDescription> devices;
        // An index into `devices`, as chooseGpu reports it.
        std::size_t chosen;
    };
    auto const integrated = gpu("Integrated", VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU);
    auto const discrete = gpu("Discrete", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    auto const second = gpu("Second discrete", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    auto const cpu = gpu("llvmpipe", VK_PHYSICAL_DEVICE_TYPE_CPU);
    auto const virtualGpu = gpu("Virtual", VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU);
    auto const other = gpu("Other", VK_PHYSICAL_DEVICE_TYPE_OTHER);
    // Where the type decides, the better device stands last, so taking simply the first would
    // fail. Where two score alike, index 0 is expected.
    std::vector<Case> const cases = {
        {"discrete over integrated", {integrated, discrete}, 1},
        {"the first of two discrete", {discrete, second}, 0},
        {"integrated over a CPU", {cpu, integrated}, 1},
        {"a CPU alone", {cpu}, 0},
        {"virtual over a CPU", {cpu, virtualGpu}, 1},
        {"virtual and other score alike", {other, virtualGpu}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        GpuChoice const choice = chooseGpu(c.devices);
        ASSERT_TRUE(choice.chosen);
        EXPECT_EQ(*choice.chosen, c.chosen);
        // Losing to a better type is not a rejection; only devices that cannot be used get a line.
        EXPECT_EQ(choice.rejections, "");
    }
}

TEST(VulkanGpuChoice, RejectionsNameEachDeviceAndItsReason) {
    auto old = gpu("Old GPU", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    // The version is all that differs from a usable GPU, so it alone must cause the rejection.
    old.apiVersion = VK_MAKE_API_VERSION(0, 1, 2, 198);
    GpuChoice const alone = chooseGpu(std::vector<GpuDescription>{old});
    EXPECT_FALSE(alone.chosen);
    // Each rejection line brings its own leading newline, so the message is the headline with the
    // rejections appended; with no devices at all, as at the end of this test, the headline stands
    // alone.
    EXPECT_EQ(noGpuMessage(alone), "No suitable Vulkan GPU found.\n  Old GPU: Vulkan 1.3 not supported");

    auto noDynamic = gpu("A", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    // This feature and synchronization2 share one reason, so A and B must give the same words
    // though each lacks only one of them.
    noDynamic.dynamicRendering = false;
    auto noSync = gpu("B", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    noSync.synchronization2 = false;
    auto noSwapchain = gpu("C", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    noSwapchain.swapchain = false;
    auto noQueue = gpu("D", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU);
    noQueue.queueFamily.reset();
    auto const fine = gpu("E", VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU);
    // The only usable device is an integrated one behind five discrete ones: requirements are
    // settled before the type counts. The lines come in the order of the list and are kept
    // although a GPU was chosen.
    GpuChoice const choice = chooseGpu(std::vector<GpuDescription>{noDynamic, noSync, old, noSwapchain, noQueue, fine});
    ASSERT_TRUE(choice.chosen);
    EXPECT_EQ(*choice.chosen, 5u);
    EXPECT_EQ(choice.rejections,
              "\n  A: missing dynamicRendering/synchronization2"
              "\n  B: missing dynamicRendering/synchronization2"
              "\n  Old GPU: Vulkan 1.3 not supported"
              "\n  C: no swapchain support"
              "\n  D: no queue family can both render and present");
    EXPECT_EQ(noGpuMessage(chooseGpu(std::vector<GpuDescription>{})), "No suitable Vulkan GPU found.");
}

TEST(VulkanSurfaceFormat, PrefersUnormThenAnyNonSrgbThenTheFirst) {
    constexpr VkColorSpaceKHR srgb = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    constexpr VkColorSpaceKHR p3 = VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT;
    struct Case {
        char const* what;
        std::vector<VkSurfaceFormatKHR> formats;
        VkFormat chosen;
        bool unorm;
        bool capturable;
    };
    // `unorm` and `capturable` vary independently: the 10-bit and the 5-6-5 format are UNORM but
    // cannot be captured, while the sRGB-encoded BGRA one can be captured without being UNORM.
    std::vector<Case> const cases = {
        {"BGRA UNORM after an sRGB one",
         {{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
         VK_FORMAT_B8G8R8A8_UNORM, true, true},
        {"RGBA UNORM", {{VK_FORMAT_R8G8B8A8_UNORM, srgb}}, VK_FORMAT_R8G8B8A8_UNORM, true, true},
        {"UNORM only counts in sRGB-nonlinear space",
         {{VK_FORMAT_B8G8R8A8_UNORM, p3}, {VK_FORMAT_A2B10G10R10_UNORM_PACK32, srgb}},
         VK_FORMAT_A2B10G10R10_UNORM_PACK32, true, false},
        {"no sRGB-encoded fallback",
         {{VK_FORMAT_A8B8G8R8_SRGB_PACK32, srgb}, {VK_FORMAT_R8G8B8A8_SRGB, srgb},
          {VK_FORMAT_R5G6B5_UNORM_PACK16, srgb}},
         VK_FORMAT_R5G6B5_UNORM_PACK16, true, false},
        {"only sRGB-encoded: the first, with a warning",
         {{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_R8G8B8A8_SRGB, srgb}},
         VK_FORMAT_B8G8R8A8_SRGB, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SurfaceFormatChoice> const choice = chooseSurfaceFormat(c.formats);
        // The result is empty only for an empty list, as checked after the loop; any surface with
        // at least one format in these cases gets one.
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->format.format, c.chosen);
        EXPECT_EQ(choice->unorm, c.unorm);
        EXPECT_EQ(choice->capturable, c.capturable);
    }
    EXPECT_FALSE(chooseSurfaceFormat(std::vector<VkSurfaceFormatKHR>{}));
}

TEST(VulkanPresentMode, VsyncOffPrefersMailboxThenImmediateThenFifo) {
    using Modes = std::vector<VkPresentModeKHR>;
    // The preferred mode stands last, so the order of preference cannot come from the order in
    // which the driver lists the modes.
    Modes const all = {VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR, VK_PRESENT_MODE_MAILBOX_KHR};
    EXPECT_EQ(choosePresentMode(false, all), VK_PRESENT_MODE_MAILBOX_KHR);
    EXPECT_EQ(choosePresentMode(false, Modes{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR}),
              VK_PRESENT_MODE_IMMEDIATE_KHR);
    // Relaxed FIFO is passed over although it is listed first; plain FIFO is the fallback, which
    // Vulkan requires every surface to support.
    EXPECT_EQ(choosePresentMode(false, Modes{VK_PRESENT_MODE_FIFO_RELAXED_KHR, VK_PRESENT_MODE_FIFO_KHR}),
              VK_PRESENT_MODE_FIFO_KHR);
    EXPECT_EQ(choosePresentMode(true, all), VK_PRESENT_MODE_FIFO_KHR);
}

TEST(VulkanSwapchainShape, ExtentImagesAndCompositeAlpha) {
    VkSurfaceCapabilitiesKHR caps{};
    caps.currentExtent = {640, 480};
    caps.minImageExtent = {1, 1};
    caps.maxImageExtent = {4096, 4096};
    caps.minImageCount = 2;
    // In Vulkan a maximum of 0 means there is no upper limit, so it must not be used as a bound.
    caps.maxImageCount = 0;
    EXPECT_EQ(swapchainExtent(caps, 800, 600).width, 640u) << "the surface's own extent wins";
    // This value in both fields is Vulkan's sign that the surface takes its size from the
    // swapchain, so the window's size is used from here on, kept within the minimum and maximum
    // extents.
    caps.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(swapchainExtent(caps, 800, 600).width, 800u);
    EXPECT_EQ(swapchainExtent(caps, 800, 600).height, 600u);
    // 9000 is cut to the maximum of 4096. The height of -5 has to be raised to the minimum of 1;
    // turned into an unsigned number first, it would become huge and end up at 4096.
    EXPECT_EQ(swapchainExtent(caps, 9000, -5).width, 4096u);
    EXPECT_EQ(swapchainExtent(caps, 9000, -5).height, 1u);
    // With a minimum of 0 nothing raises the width of 0, so a window without area is passed on as
    // such.
    caps.minImageExtent = {0, 0};
    EXPECT_EQ(swapchainExtent(caps, 0, 10).width, 0u) << "no area: no swapchain";

    // One more than the minimum: 2 + 1 = 3, unlimited here. With the maximum set to 2 below, the 3
    // is cut back to 2.
    EXPECT_EQ(swapchainImageCount(caps), 3u);
    caps.maxImageCount = 2;
    EXPECT_EQ(swapchainImageCount(caps), 2u);

    // Inherit is taken before post-multiplied when both are offered, and post-multiplied when it
    // stands alone. With no bit set the answer is still a usable value, opaque.
    EXPECT_EQ(chooseCompositeAlpha(VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR | VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR),
              VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR);
    EXPECT_EQ(chooseCompositeAlpha(VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR),
              VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR);
    EXPECT_EQ(chooseCompositeAlpha(0), VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
}

TEST(VulkanValidation, AskedWithoutTheLayerWarnsAndGoesOn) {
    VkLayerProperties other{};
    std::strcpy(other.layerName, "VK_LAYER_MESA_overlay");
    VkLayerProperties validation{};
    std::strcpy(validation.layerName, "VK_LAYER_KHRONOS_validation");
    std::string const warning = "Vulkan validation requested but VK_LAYER_KHRONOS_validation is not installed";
    {
        // The block ends this log before the second one starts. The second has to begin after the
        // warning above, or its count of 0 at the end could not hold.
        sdk::testing::LogSince const log;
        EXPECT_FALSE(useValidationLayer(true, std::vector<VkLayerProperties>{other}));
        EXPECT_EQ(log.count(warning), 1u);
    }
    sdk::testing::LogSince const log;
    EXPECT_TRUE(useValidationLayer(true, std::vector<VkLayerProperties>{other, validation}));
    // Not asked for, so the missing layer is no reason to warn.
    EXPECT_FALSE(useValidationLayer(false, std::vector<VkLayerProperties>{}));
    EXPECT_EQ(log.count(warning), 0u);
}

TEST(VulkanFrameBuffer, ListsPackAt16ByteBoundariesAndGrowthLeavesRoom) {
    // 3 vertices are 84 bytes: the indices start at 96.
    ListPlacement const first = placeList(0, 3, 3);
    // A vertex takes 28 bytes and an index 4: 84 is rounded up to 96 for the indices, and 3 of
    // them end at 108.
    EXPECT_EQ(first.vertexOffset, 0u);
    EXPECT_EQ(first.indexOffset, 96u);
    EXPECT_EQ(first.needed, 108u);
    // Starts where the first list ended: 108 is rounded up to 112, one vertex ends at 140, which
    // is rounded up to 144, and 6 indices of 4 bytes end at 168.
    ListPlacement const second = placeList(first.needed, 1, 6);
    EXPECT_EQ(second.vertexOffset, 112u);
    EXPECT_EQ(second.indexOffset, 144u);
    EXPECT_EQ(second.needed, 168u);

    // 10 vertices and 30 indices are only 400 bytes, so doubling the buffer decides the new size.
    EXPECT_EQ(grownCapacity(kFrameBufferBytes, 10, 30), 2 * kFrameBufferBytes);
    // A list alone larger than double the buffer.
    std::size_t const vertices = 400'000;  // 11,200,000 bytes
    // 600'000 indices are 2,400,000 bytes. Here the list's own size decides, with a whole
    // kFrameBufferBytes on top as room for more.
    EXPECT_EQ(grownCapacity(kFrameBufferBytes, vertices, 600'000), 11'200'000u + 2'400'000u + kFrameBufferBytes);
}

TEST(VulkanErrors, FailedCallsNameTheCallAndTheResult) {
    // 0 is VK_SUCCESS, the result that must pass without a throw.
    EXPECT_NO_THROW(checkVk(0, "vkCreateFence(device_, &fci, nullptr, &uploadFence_)"));
    try {
        checkVk(-4, "vkQueuePresentKHR");
        // Reached only when checkVk returns, so a call that fails to throw cannot pass unnoticed.
        ADD_FAILURE() << "no throw";
    } catch (VulkanError const& error) {
        // The message is made of the call's text as handed in, the name of the result and its
        // number.
        EXPECT_STREQ(error.what(), "vkQueuePresentKHR failed: VK_ERROR_DEVICE_LOST (-4)");
    }
    struct Name {
        std::int32_t result;
        char const* name;
    };
    // Covers positive status codes as well as errors. The last two, -5 and 3, are results
    // vkResultName has no name for, and they must give the fallback text.
    for (Name const& n : {Name{1, "VK_NOT_READY"}, Name{2, "VK_TIMEOUT"}, Name{1000001003, "VK_SUBOPTIMAL_KHR"},
                          Name{-1000001004, "VK_ERROR_OUT_OF_DATE_KHR"},
                          Name{-1000000001, "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR"},
                          Name{-1000000000, "VK_ERROR_SURFACE_LOST_KHR"}, Name{-9, "VK_ERROR_INCOMPATIBLE_DRIVER"},
                          Name{-8, "VK_ERROR_FEATURE_NOT_PRESENT"}, Name{-7, "VK_ERROR_EXTENSION_NOT_PRESENT"},
                          Name{-6, "VK_ERROR_LAYER_NOT_PRESENT"}, Name{-4, "VK_ERROR_DEVICE_LOST"},
                          Name{-3, "VK_ERROR_INITIALIZATION_FAILED"}, Name{-2, "VK_ERROR_OUT_OF_DEVICE_MEMORY"},
                          Name{-1, "VK_ERROR_OUT_OF_HOST_MEMORY"}, Name{-5, "VkResult(unknown)"},
                          Name{3, "VkResult(unknown)"}}) {
        EXPECT_EQ(vkResultName(n.result), n.name) << n.result;
    }
}

}  // namespace
}  // namespace vastrel::gfx
