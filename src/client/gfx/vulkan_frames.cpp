// The Vulkan device's frames: two in flight, each with its command buffer,
// fence and one mapped buffer for all of its vertices and indices; a
// capture copies the finished image out before it is shown.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/command_clip.h"
#include "client/gfx/vulkan_barriers.h"
#include "client/gfx/vulkan_choices.h"
#include "client/gfx/vulkan_memory.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vastrel::gfx {

// One buffer carries both usages, so a list's vertices and indices can lie in the same allocation.
// The capacity kept is the size asked for, which draw compares its placements with.
VulkanDevice::Buffer VulkanDevice::createFrameBuffer(VkDeviceSize capacity) {
    MappedBuffer made;
    VkBufferUsageFlags const usage = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_INDEX_BUFFER_BIT;
    checkVk(createMappedBuffer(allocator_, capacity, usage, BufferUse::FrameStream, made),
            "vmaCreateBuffer(allocator_, &bci, &aci, &b.buffer, &b.allocation, &info)");
    return Buffer{made.buffer, made.allocation, made.mapped, capacity};
}

// Frees at once, so the GPU must be done with the buffer; one that a recorded list may still read
// goes to retiredBuffers instead.
void VulkanDevice::destroyBuffer(Buffer const& buffer) {
    destroyMappedBuffer(allocator_, buffer.buffer, buffer.allocation);
}

// Takes an image and opens the command buffer, but records no drawing: the clear colour is only
// stored. When it gives nothing, frameActive_ stays false, so draw and endFrame do nothing, and
// current_ still names the same slot for the next try.
std::optional<Extent> VulkanDevice::beginFrame(std::array<float, 4> const& clear) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width <= 0 || height <= 0 || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) return std::nullopt;
    // The driver may lose the surface (a display that went away and came
    // back): it is made again, and this frame waits for the next.
    if (surfaceLost_) {
        recreateSurface();
        return std::nullopt;
    }
    if (swapchainDirty_ || swapchain_ == VK_NULL_HANDLE || width != swapchainWindowWidth_ ||
        height != swapchainWindowHeight_) {
        recreateSwapchain();
        // The rebuild can itself find the surface lost and then leaves the old swapchain in place,
        // so a handle that is not null does not prove success.
        if (surfaceLost_ || swapchain_ == VK_NULL_HANDLE) return std::nullopt;
    }

    Frame& f = frames_[current_];
    // Signalled once the slot's last submission has finished; only then may its retired objects,
    // command pool and mapped buffer be freed or used again.
    checkVk(vkWaitForFences(device_, 1, &f.fence, VK_TRUE, UINT64_MAX),
            "vkWaitForFences(device_, 1, &f.fence, VK_TRUE, UINT64_MAX)");
    releaseRetired(f);

    VkResult const acquired =
        vkAcquireNextImageKHR(device_, swapchain_, UINT64_MAX, f.imageAvailable, VK_NULL_HANDLE, &imageIndex_);
    if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
        swapchainDirty_ = true;
        return std::nullopt;
    }
    if (acquired == VK_ERROR_SURFACE_LOST_KHR) {
        surfaceLost_ = true;
        return std::nullopt;
    }
    // A suboptimal image is still acquired and its semaphore will signal, so this frame is drawn
    // and shown; the swapchain is rebuilt at the next start.
    if (acquired == VK_SUBOPTIMAL_KHR) {
        swapchainDirty_ = true;
    } else {
        checkVk(acquired, "vkAcquireNextImageKHR");
    }

    // Reset only once an image is in hand. The returns above submit nothing, so a fence reset
    // before them would never signal and the next wait on this slot would hang.
    checkVk(vkResetFences(device_, 1, &f.fence), "vkResetFences(device_, 1, &f.fence)");
    checkVk(vkResetCommandPool(device_, f.pool, 0), "vkResetCommandPool(device_, f.pool, 0)");
    VkCommandBufferBeginInfo bi{};
    bi.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    checkVk(vkBeginCommandBuffer(f.cmd, &bi), "vkBeginCommandBuffer(f.cmd, &bi)");
    f.used = 0;

    frameClear_ = clear;
    renderingStarted_ = false;
    frameActive_ = true;
    return Extent{extent_.width, extent_.height};
}

// The first draw, keepFrame or endFrame, whichever comes first, opens the pass here. The old
// layout is undefined because the clear replaces whatever the image held. The barrier's source
// stage is the one at which the submit waits for imageAvailable, so the layout change cannot run
// before the image is acquired.
void VulkanDevice::startClearedRendering(Frame& frame) {
    if (renderingStarted_) return;
    imageBarrier(frame.cmd, swapchainImages_[imageIndex_], VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_2_NONE, VK_IMAGE_LAYOUT_UNDEFINED, VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    beginRendering(frame, VK_ATTACHMENT_LOAD_OP_CLEAR, frameClear_);
}

// The image must already be in the colour-attachment layout. This runs again within a frame after
// each pause for a copy, then with a load instead of a clear, and `clear` goes unused.
void VulkanDevice::beginRendering(Frame& frame, VkAttachmentLoadOp load, std::array<float, 4> const& clear) {
    VkRenderingAttachmentInfo colour{};
    colour.sType = VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO;
    colour.imageView = swapchainViews_[imageIndex_];
    colour.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    colour.loadOp = load;
    colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    colour.clearValue.color = {{clear[0], clear[1], clear[2], clear[3]}};
    VkRenderingInfo rendering{};
    rendering.sType = VK_STRUCTURE_TYPE_RENDERING_INFO;
    rendering.renderArea = {{0, 0}, extent_};
    rendering.layerCount = 1;
    rendering.colorAttachmentCount = 1;
    rendering.pColorAttachments = &colour;
    vkCmdBeginRendering(frame.cmd, &rendering);
    vkCmdBindPipeline(frame.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_);
    // Vulkan's clip space has y down, as the lists' transforms do.
    VkViewport const viewport{0, 0, static_cast<float>(extent_.width), static_cast<float>(extent_.height), 0, 1};
    vkCmdSetViewport(frame.cmd, 0, 1, &viewport);
    // Bindings do not carry over into a newly begun command buffer, so the first command after
    // this must bind its set even if it equals the last one used.
    lastBound_ = VK_NULL_HANDLE;
    renderingStarted_ = true;
}

// Appends the list to the slot's mapped buffer behind those drawn earlier in the frame and records
// its commands. An empty list returns before the pass is opened, which leaves restoreKeptFrame
// free to skip the clear.
void VulkanDevice::draw(DrawList const& list) {
    if (!frameActive_ || list.indices.empty() || list.vertices.empty()) return;
    Frame& f = frames_[current_];
    startClearedRendering(f);
    ListPlacement place = placeList(f.used, list.vertices.size(), list.indices.size());
    // `needed` is the end offset of the list within the buffer, not its size, which is why it can
    // be compared with the capacity and later become `used`.
    if (place.needed > f.buffer.capacity) {
        // The GPU may still read the old buffer for lists drawn before in
        // this frame: it goes when the frame's slot comes round again.
        Buffer grown = createFrameBuffer(grownCapacity(f.buffer.capacity, list.vertices.size(), list.indices.size()));
        f.retiredBuffers.push_back(std::exchange(f.buffer, grown));
        f.used = 0;
        place = placeList(0, list.vertices.size(), list.indices.size());
    }
    // Read after any growth, since the mapped address changes with the buffer.
    auto* const base = static_cast<std::uint8_t*>(f.buffer.mapped);
    std::memcpy(base + place.vertexOffset, list.vertices.data(), list.vertices.size_bytes());
    std::memcpy(base + place.indexOffset, list.indices.data(), list.indices.size_bytes());
    f.used = place.needed;
    // Both bindings start at this list's own offsets, so a command's firstIndex and vertexOffset
    // count from the start of its list, wherever that lies in the buffer.
    vkCmdBindVertexBuffers(f.cmd, 0, 1, &f.buffer.buffer, &place.vertexOffset);
    vkCmdBindIndexBuffer(f.cmd, f.buffer.buffer, place.indexOffset, VK_INDEX_TYPE_UINT32);
    vkCmdPushConstants(f.cmd, pipelineLayout_, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, list.transform.data());

    // Stands in for any handle that textures_ does not find. The lookup is not checked, so the
    // white texture must exist for as long as lists are drawn.
    VkDescriptorSet const white = textures_.find(white_)->descriptor;
    Extent const frame{extent_.width, extent_.height};
    for (DrawCommand const& command : list.commands) {
        std::optional<ClipRect> const clip = commandClip(command, list.indices.size(), frame);
        if (!clip) continue;
        VkRect2D const scissor{{static_cast<std::int32_t>(clip->x), static_cast<std::int32_t>(clip->y)},
                               {clip->width, clip->height}};
        vkCmdSetScissor(f.cmd, 0, 1, &scissor);
        Texture const* const texture = textures_.find(command.texture);
        VkDescriptorSet const set = texture != nullptr ? texture->descriptor : white;
        // Commands using sets A, A, B bind twice, not three times. The memory lasts across lists,
        // so a next list that starts with B binds nothing new.
        if (set != lastBound_) {
            vkCmdBindDescriptorSets(f.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout_, 0, 1, &set, 0, nullptr);
            lastBound_ = set;
        }
        vkCmdDrawIndexed(f.cmd, command.indexCount, 1, command.firstIndex, command.vertexOffset, 0);
    }
}

// Must be recorded after the pass has ended, as a copy is not allowed inside it. Leaves the image
// ready to present, so endFrame adds no barrier of its own on this path.
void VulkanDevice::recordCapture(Frame& frame, VkImage image) {
    // Four bytes a pixel, multiplied in 64 bits because the first factor is widened: 1920 by 1080
    // gives 8,294,400.
    VkDeviceSize const bytes = VkDeviceSize{extent_.width} * extent_.height * 4;
    // One readback buffer serves both slots, because endFrame waits for a capturing frame before
    // reading it. It is kept until the frame's byte size changes.
    if (capture_.buffer == VK_NULL_HANDLE || capture_.capacity != bytes) {
        destroyBuffer(capture_);
        // Emptied before the new buffer is made, so that a throw leaves no handle to freed memory.
        capture_ = Buffer{};
        MappedBuffer made;
        checkVk(createMappedBuffer(allocator_, bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, BufferUse::Readback, made),
                "vmaCreateBuffer(allocator_, &bci, &aci, &capture_.buffer, &capture_.allocation, &info)");
        capture_ = Buffer{made.buffer, made.allocation, made.mapped, bytes};
    }
    imageBarrier(frame.cmd, image, VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                 VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // The row length and image height stay 0, which means tightly packed rows; the buffer's size
    // counts on that.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {extent_.width, extent_.height, 1};
    vkCmdCopyImageToBuffer(frame.cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, capture_.buffer, 1, &region);
    // The fence alone does not make the copy's writes visible to the CPU; this barrier to the host
    // stage does.
    VkBufferMemoryBarrier2 toHost{};
    toHost.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER_2;
    toHost.srcStageMask = VK_PIPELINE_STAGE_2_COPY_BIT;
    toHost.srcAccessMask = VK_ACCESS_2_TRANSFER_WRITE_BIT;
    toHost.dstStageMask = VK_PIPELINE_STAGE_2_HOST_BIT;
    toHost.dstAccessMask = VK_ACCESS_2_HOST_READ_BIT;
    toHost.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    toHost.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    toHost.buffer = capture_.buffer;
    toHost.size = VK_WHOLE_SIZE;
    VkDependencyInfo dependency{};
    dependency.sType = VK_STRUCTURE_TYPE_DEPENDENCY_INFO;
    dependency.bufferMemoryBarrierCount = 1;
    dependency.pBufferMemoryBarriers = &toHost;
    vkCmdPipelineBarrier2(frame.cmd, &dependency);
    imageBarrier(frame.cmd, image, VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_READ_BIT,
                 VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_PIPELINE_STAGE_2_NONE, VK_ACCESS_2_NONE,
                 VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
}

void VulkanDevice::endFrame() {
    if (!frameActive_) return;
    frameActive_ = false;
    Frame& f = frames_[current_];
    // A frame without any draw still gets its clear here, and the end of rendering below needs a
    // pass that has begun.
    startClearedRendering(f);
    vkCmdEndRendering(f.cmd);
    VkImage const image = swapchainImages_[imageIndex_];
    // A request the swapchain cannot serve stays for one that can.
    bool const capturing = captureRequested_ && swapchainCopyable_ && formatCapturable_;
    if (capturing) {
        captureRequested_ = false;
        recordCapture(f, image);
    } else {
        imageBarrier(f.cmd, image, VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT,
                     VK_ACCESS_2_COLOR_ATTACHMENT_WRITE_BIT, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                     VK_PIPELINE_STAGE_2_NONE, VK_ACCESS_2_NONE, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    }
    checkVk(vkEndCommandBuffer(f.cmd), "vkEndCommandBuffer(f.cmd)");

    // Chosen by image, not by slot: the fence says nothing about when presentation has finished
    // with the semaphore, while getting the same image again does.
    VkSemaphore const finished = renderFinished_[imageIndex_];
    VkSemaphoreSubmitInfo wait{};
    wait.sType = VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO;
    wait.semaphore = f.imageAvailable;
    wait.stageMask = VK_PIPELINE_STAGE_2_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSemaphoreSubmitInfo signal{};
    signal.sType = VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO;
    signal.semaphore = finished;
    signal.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    VkCommandBufferSubmitInfo cmdInfo{};
    cmdInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO;
    cmdInfo.commandBuffer = f.cmd;
    VkSubmitInfo2 submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO_2;
    submit.waitSemaphoreInfoCount = 1;
    submit.pWaitSemaphoreInfos = &wait;
    submit.commandBufferInfoCount = 1;
    submit.pCommandBufferInfos = &cmdInfo;
    submit.signalSemaphoreInfoCount = 1;
    submit.pSignalSemaphoreInfos = &signal;
    checkVk(vkQueueSubmit2(queue_, 1, &submit, f.fence), "vkQueueSubmit2(queue_, 1, &submit, f.fence)");

    VkPresentInfoKHR present{};
    present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &finished;
    present.swapchainCount = 1;
    present.pSwapchains = &swapchain_;
    present.pImageIndices = &imageIndex_;
    VkResult const presented = vkQueuePresentKHR(queue_, &present);
    // Tested ahead of checkVk, which would throw for both. The frame is already submitted, so only
    // the swapchain's rebuilding is put off to the next beginFrame.
    if (presented == VK_SUBOPTIMAL_KHR || presented == VK_ERROR_OUT_OF_DATE_KHR) {
        swapchainDirty_ = true;
    } else if (presented == VK_ERROR_SURFACE_LOST_KHR) {
        surfaceLost_ = true;
    } else {
        checkVk(presented, "vkQueuePresentKHR");
    }

    if (capturing) {
        // Stalls the CPU until this very frame is done. The fence stays signalled, so the slot's
        // next beginFrame passes its own wait at once.
        checkVk(vkWaitForFences(device_, 1, &f.fence, VK_TRUE, UINT64_MAX),
                "vkWaitForFences(device_, 1, &f.fence, VK_TRUE, UINT64_MAX)");
        // Memory that is not host-coherent may leave old bytes in the CPU's cache, so this must
        // come before the read.
        checkVk(invalidateWhole(allocator_, capture_.allocation),
                "vmaInvalidateAllocation(allocator_, capture_.allocation, 0, VK_WHOLE_SIZE)");
        Capture capture;
        capture.width = static_cast<std::int32_t>(extent_.width);
        capture.height = static_cast<std::int32_t>(extent_.height);
        auto const* const bytes = static_cast<std::uint8_t const*>(capture_.mapped);
        capture.pixels.assign(bytes, bytes + capture_.capacity);
        bool const bgra = surfaceFormat_.format == VK_FORMAT_B8G8R8A8_UNORM ||
                          surfaceFormat_.format == VK_FORMAT_B8G8R8A8_SRGB;
        // Brings the pixels to RGBA order and makes them opaque: the BGRA bytes 10, 20, 30, 0
        // become 30, 20, 10, 255.
        for (std::size_t at = 0; at + 3 < capture.pixels.size(); at += 4) {
            if (bgra) std::swap(capture.pixels[at], capture.pixels[at + 2]);
            capture.pixels[at + 3] = 255;
        }
        // Replaces an earlier capture that nobody has taken yet.
        pendingCapture_ = std::move(capture);
    }
    // Switches between slots 0 and 1, and only after a frame was submitted. The image index runs
    // independently of it.
    current_ ^= 1u;
}

}  // namespace vastrel::gfx
