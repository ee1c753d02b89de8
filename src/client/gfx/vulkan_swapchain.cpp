// The Vulkan device's swapchain, made again at the start of a frame after
// the window's size or the vsync switch changed, or the driver called it
// suboptimal or out of date.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/vulkan_choices.h"
#include "core/log.h"

#include <SDL3/SDL.h>

namespace vastrel::gfx {

void VulkanDevice::destroySwapchainViews() {
    for (VkImageView const view : swapchainViews_) vkDestroyImageView(device_, view, nullptr);
    for (VkSemaphore const semaphore : renderFinished_) vkDestroySemaphore(device_, semaphore, nullptr);
    swapchainViews_.clear();
    renderFinished_.clear();
    swapchainImages_.clear();
}

void VulkanDevice::recreateSwapchain() {
    VkSurfaceCapabilitiesKHR caps{};
    checkVk(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice_, surface_, &caps),
            "vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice_, surface_, &caps)");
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
    modes.resize(modeCount);
    VkPresentModeKHR const mode = choosePresentMode(vsync_, modes);

    bool const copyable = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;
    VkSwapchainCreateInfoKHR ci{};
    ci.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    ci.surface = surface_;
    ci.minImageCount = swapchainImageCount(caps);
    ci.imageFormat = surfaceFormat_.format;
    ci.imageColorSpace = surfaceFormat_.colorSpace;
    ci.imageExtent = extent;
    ci.imageArrayLayers = 1;
    ci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (copyable ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    ci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ci.preTransform = caps.currentTransform;
    ci.compositeAlpha = chooseCompositeAlpha(caps.supportedCompositeAlpha);
    ci.presentMode = mode;
    ci.clipped = VK_TRUE;
    ci.oldSwapchain = swapchain_;

    if (swapchain_ != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
    VkSwapchainKHR newSwapchain = VK_NULL_HANDLE;
    checkVk(vkCreateSwapchainKHR(device_, &ci, nullptr, &newSwapchain),
            "vkCreateSwapchainKHR(device_, &ci, nullptr, &newSwapchain)");
    destroySwapchainViews();
    if (swapchain_ != VK_NULL_HANDLE) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
    swapchain_ = newSwapchain;
    extent_ = extent;
    swapchainWindowWidth_ = windowWidth;
    swapchainWindowHeight_ = windowHeight;
    presentMode_ = mode;
    swapchainCopyable_ = copyable;
    swapchainDirty_ = false;

    std::uint32_t count = 0;
    checkVk(vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr),
            "vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr)");
    swapchainImages_.resize(count);
    checkVk(vkGetSwapchainImagesKHR(device_, swapchain_, &count, swapchainImages_.data()),
            "vkGetSwapchainImagesKHR(device_, swapchain_, &count, swapchainImages_.data())");
    swapchainImages_.resize(count);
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
