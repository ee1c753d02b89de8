// The Vulkan device's swapchain, made again at the start of a frame after
// the window's size or the vsync switch changed, or the driver called it
// suboptimal or out of date; and the window's surface, made again with it
// after the driver lost it.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/vulkan_choices.h"
#include "core/format.h"
#include "core/log.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>

namespace vastrel::gfx {

// Destroys the views and semaphores but leaves the swapchain itself to the caller. The images
// belong to the swapchain, so their handles are only forgotten. The GPU must be done with all of
// it: both callers here wait for the device when a swapchain exists. Empty lists make a second
// call do nothing.
void VulkanDevice::destroySwapchainViews() {
    for (VkImageView const view : swapchainViews_) vkDestroyImageView(device_, view, nullptr);
    for (VkSemaphore const semaphore : renderFinished_) vkDestroySemaphore(device_, semaphore, nullptr);
    swapchainViews_.clear();
    renderFinished_.clear();
    swapchainImages_.clear();
}

// Leaves the device with a new surface and no swapchain, so recreateSwapchain has to follow;
// swapchainDirty_ is set for that. The flags change only at the end, so a throw on the way leaves
// surfaceLost_ as it was.
void VulkanDevice::recreateSurface() {
    core::logWarn("Vulkan: the window's surface was lost; making it again");
    vkDeviceWaitIdle(device_);
    // The swapchain belongs to the surface and goes first.
    destroySwapchainViews();
    if (swapchain_ != VK_NULL_HANDLE) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
    // Clearing the handle keeps a later throw from leaving a destroyed swapchain behind, and makes
    // recreateSwapchain pass no old swapchain, since that one belonged to another surface.
    swapchain_ = VK_NULL_HANDLE;
    if (surface_ != VK_NULL_HANDLE) SDL_Vulkan_DestroySurface(instance_, surface_, nullptr);
    surface_ = VK_NULL_HANDLE;
    if (!SDL_Vulkan_CreateSurface(window_, instance_, nullptr, &surface_)) {
        surface_ = VK_NULL_HANDLE;
        throw VulkanError(core::format("SDL_Vulkan_CreateSurface failed: {}", SDL_GetError()));
    }
    VkBool32 presents = VK_FALSE;
    // Support for presenting belongs to the pair of queue family and surface, so the answer for
    // the old surface does not carry over.
    checkVk(vkGetPhysicalDeviceSurfaceSupportKHR(physicalDevice_, queueFamily_, surface_, &presents),
            "vkGetPhysicalDeviceSurfaceSupportKHR(physicalDevice_, queueFamily_, surface_, &presents)");
    if (presents == VK_FALSE) throw VulkanError("The window's new surface cannot be presented to by the GPU's queue");
    VkFormat const before = surfaceFormat_.format;
    chooseSurfaceFormat();
    if (surfaceFormat_.format != before) {
        // The pipeline draws into the format it was made for.
        vkDestroyPipeline(device_, pipeline_, nullptr);
        vkDestroyPipelineLayout(device_, pipelineLayout_, nullptr);
        // Both handles are cleared before createPipeline, so if it throws, neither names a
        // destroyed object.
        pipeline_ = VK_NULL_HANDLE;
        pipelineLayout_ = VK_NULL_HANDLE;
        createPipeline();
    }
    surfaceLost_ = false;
    swapchainDirty_ = true;
}

// Clears swapchainDirty_ only once a new swapchain exists. A lost surface or a window of no area
// returns early with the flag untouched, so the caller cannot take a return as proof of a usable
// swapchain. Other failures throw.
void VulkanDevice::recreateSwapchain() {
    VkSurfaceCapabilitiesKHR caps{};
    VkResult const asked = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice_, surface_, &caps);
    if (asked == VK_ERROR_SURFACE_LOST_KHR) {
        // A lost surface is recorded and not thrown, because recreateSurface can mend it.
        surfaceLost_ = true;
        return;
    }
    checkVk(asked, "vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice_, surface_, &caps)");
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    VkExtent2D const extent = swapchainExtent(caps, windowWidth, windowHeight);
    // A window of no area has nothing to show; the old swapchain, if any,
    // stays until there is.
    if (extent.width == 0 || extent.height == 0) return;

    std::uint32_t modeCount = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(physicalDevice_, surface_, &modeCount, nullptr);
    std::vector<VkPresentModeKHR> modes(modeCount);
    vkGetPhysicalDeviceSurfacePresentModesKHR(physicalDevice_, surface_, &modeCount, modes.data());
    // The second call writes back how many modes it filled. Left-over entries would be zero, which
    // is the value of the immediate mode, and would look like a supported one.
    modes.resize(modeCount);
    VkPresentModeKHR const mode = choosePresentMode(vsync_, modes);

    // A surface need not allow copies, and asking for a usage it lacks is invalid. Copying out
    // needs the source bit; keepable needs both bits, so a surface with only the destination bit
    // gets neither flag.
    bool const copyable = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;
    bool const keepable = copyable && (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT) != 0;
    VkSwapchainCreateInfoKHR ci{};
    ci.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    ci.surface = surface_;
    ci.minImageCount = swapchainImageCount(caps);
    ci.imageFormat = surfaceFormat_.format;
    ci.imageColorSpace = surfaceFormat_.colorSpace;
    ci.imageExtent = extent;
    ci.imageArrayLayers = 1;
    ci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (copyable ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0) |
                    (keepable ? VK_IMAGE_USAGE_TRANSFER_DST_BIT : 0);
    ci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // Keeping the current transform asks the presentation engine for no extra rotation.
    ci.preTransform = caps.currentTransform;
    ci.compositeAlpha = chooseCompositeAlpha(caps.supportedCompositeAlpha);
    ci.presentMode = mode;
    ci.clipped = VK_TRUE;
    // Naming the old swapchain lets the driver reuse its resources. It is retired by this but
    // still has to be destroyed below.
    ci.oldSwapchain = swapchain_;

    // Submitted frames may still use the old views, semaphores and images, which are destroyed
    // further down. The first swapchain has nothing to wait for.
    if (swapchain_ != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
    VkSwapchainKHR newSwapchain = VK_NULL_HANDLE;
    VkResult const made = vkCreateSwapchainKHR(device_, &ci, nullptr, &newSwapchain);
    if (made == VK_ERROR_SURFACE_LOST_KHR) {
        // The old swapchain and its views stay in the members here; recreateSurface destroys them.
        surfaceLost_ = true;
        return;
    }
    checkVk(made, "vkCreateSwapchainKHR(device_, &ci, nullptr, &newSwapchain)");
    destroySwapchainViews();
    if (swapchain_ != VK_NULL_HANDLE) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
    swapchain_ = newSwapchain;
    extent_ = extent;
    swapchainWindowWidth_ = windowWidth;
    swapchainWindowHeight_ = windowHeight;
    presentMode_ = mode;
    swapchainCopyable_ = copyable;
    swapchainKeepable_ = keepable;
    swapchainDirty_ = false;

    // The driver may make more images than minImageCount asked for, so the real number is read
    // back.
    std::uint32_t count = 0;
    checkVk(vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr),
            "vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr)");
    swapchainImages_.resize(count);
    checkVk(vkGetSwapchainImagesKHR(device_, swapchain_, &count, swapchainImages_.data()),
            "vkGetSwapchainImagesKHR(device_, swapchain_, &count, swapchainImages_.data())");
    swapchainImages_.resize(count);
    // Each image gets one view and one semaphore at the same index, so an acquired image index
    // picks both. The semaphore goes with the image and not with the frame, because presentation
    // may still be waiting on it until that image is acquired again.
    for (VkImage const image : swapchainImages_) {
        VkImageViewCreateInfo vci{};
        vci.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
        vci.image = image;
        vci.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vci.format = surfaceFormat_.format;
        vci.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageView view = VK_NULL_HANDLE;
        checkVk(vkCreateImageView(device_, &vci, nullptr, &view), "vkCreateImageView(device_, &vci, nullptr, &view)");
        swapchainViews_.push_back(view);
        VkSemaphoreCreateInfo sci{};
        sci.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        VkSemaphore sem = VK_NULL_HANDLE;
        checkVk(vkCreateSemaphore(device_, &sci, nullptr, &sem), "vkCreateSemaphore(device_, &sci, nullptr, &sem)");
        renderFinished_.push_back(sem);
    }
    core::logDebug("Vulkan swapchain {}x{}, {} images, present mode {}", extent.width, extent.height, count,
                   static_cast<std::int32_t>(mode));
}

}  // namespace vastrel::gfx
