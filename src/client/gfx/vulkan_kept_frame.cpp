// The Vulkan device's kept frame: one image of the swapchain's format and
// size, copied from the frame being drawn and later back into another. The
// frame's drawing pauses around each copy and goes on over what is there.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/vulkan_barriers.h"
#include "client/gfx/vulkan_memory.h"

namespace vastrel::gfx {
namespace {

constexpr VkPipelineStageFlags2 kDrawing = VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT;
constexpr VkAccessFlags2 kDrawingAccess = VK_ACCESS_2_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT;
constexpr VkPipelineStageFlags2 kCopy = VK_PIPELINE_STAGE_2_COPY_BIT;

}  // namespace

bool VulkanDevice::makeKeptImage() {
    if (kept_.image != VK_NULL_HANDLE && kept_.size.width == extent_.width && kept_.size.height == extent_.height)
        return true;
    // The frame submitted last may still copy to or from the old image; a
    // window's new size is rare enough to wait for it.
    if (kept_.image != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
    destroyKeptImage();
    VkImageCreateInfo ici{};
    ici.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    ici.imageType = VK_IMAGE_TYPE_2D;
    ici.format = surfaceFormat_.format;
    ici.extent = {extent_.width, extent_.height, 1};
    ici.mipLevels = 1;
    ici.arrayLayers = 1;
    ici.samples = VK_SAMPLE_COUNT_1_BIT;
    ici.tiling = VK_IMAGE_TILING_OPTIMAL;
    ici.usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    ici.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ici.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (createDeviceImage(allocator_, ici, kept_.image, kept_.allocation) != VK_SUCCESS) {
        kept_ = KeptFrame{};
        return false;
    }
    kept_.size = extent_;
    return true;
}

void VulkanDevice::destroyKeptImage() {
    if (kept_.image != VK_NULL_HANDLE) destroyDeviceImage(allocator_, kept_.image, kept_.allocation);
    kept_ = KeptFrame{};
}

void VulkanDevice::copyWholeImage(VkCommandBuffer cmd, VkImage from, VkImage to) const {
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.extent = {extent_.width, extent_.height, 1};
    vkCmdCopyImage(cmd, from, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, to, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                   &region);
}

bool VulkanDevice::keepFrame() {
    if (!frameActive_ || !swapchainKeepable_ || !makeKeptImage()) return false;
    Frame& f = frames_[current_];
    VkImage const frame = swapchainImages_[imageIndex_];
    startClearedRendering(f);
    vkCmdEndRendering(f.cmd);
    imageBarrier(f.cmd, frame, kDrawing, VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT,
                 VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, kCopy, VK_ACCESS_2_TRANSFER_READ_BIT,
                 VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // An earlier frame's copy from or into the kept image comes first.
    imageBarrier(f.cmd, kept_.image, kCopy, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                 kept_.written ? VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED, kCopy,
                 VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    copyWholeImage(f.cmd, frame, kept_.image);
    imageBarrier(f.cmd, kept_.image, kCopy, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 kCopy, VK_ACCESS_2_TRANSFER_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    imageBarrier(f.cmd, frame, kCopy, VK_ACCESS_2_NONE, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, kDrawing,
                 kDrawingAccess, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    beginRendering(f, VK_ATTACHMENT_LOAD_OP_LOAD, {});
    kept_.written = true;
    kept_.valid = true;
    return true;
}

bool VulkanDevice::restoreKeptFrame() {
    if (!frameActive_ || !swapchainKeepable_ || !kept_.valid || kept_.size.width != extent_.width ||
        kept_.size.height != extent_.height)
        return false;
    Frame& f = frames_[current_];
    VkImage const frame = swapchainImages_[imageIndex_];
    if (renderingStarted_) {
        vkCmdEndRendering(f.cmd);
        imageBarrier(f.cmd, frame, kDrawing, VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT,
                     VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, kCopy, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    } else {
        // Nothing is drawn yet: the copy covers the whole image, which
        // needs no clear and none of its earlier contents.
        imageBarrier(f.cmd, frame, kDrawing, VK_ACCESS_2_NONE, VK_IMAGE_LAYOUT_UNDEFINED, kCopy,
                     VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    }
    // The kept image stays in the transfer-source layout its keeping left.
    copyWholeImage(f.cmd, kept_.image, frame);
    imageBarrier(f.cmd, frame, kCopy, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, kDrawing,
                 kDrawingAccess, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    beginRendering(f, VK_ATTACHMENT_LOAD_OP_LOAD, {});
    return true;
}

}  // namespace vastrel::gfx
