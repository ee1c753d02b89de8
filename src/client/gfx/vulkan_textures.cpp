// The Vulkan device's textures: images uploaded through a staging buffer
// and waited for, descriptor sets from pools that grow, and destruction
// deferred until the frame that may still draw a texture has finished.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/vulkan_barriers.h"
#include "client/gfx/vulkan_memory.h"
#include "core/log.h"

#include <cstring>
#include <vector>

namespace vastrel::gfx {

// Gives 0 for a refused texture, so callers must check the handle. Sizes below 1 are turned away
// first, which also makes the casts to unsigned below keep their values.
TextureHandle VulkanDevice::createTexture(TextureDesc const& desc, std::uint8_t const* pixels) {
    if (desc.width < 1 || desc.height < 1) return 0;
    // A picture the device cannot hold (a mod's huge one, or memory run
    // out) gets no texture, which the callers already take as a refusal;
    // only the frame's own failures end the client.
    if (static_cast<std::uint32_t>(desc.width) > maxImageSize_ ||
        static_cast<std::uint32_t>(desc.height) > maxImageSize_) {
        core::logWarn("Vulkan: texture {} of {}x{} is beyond the device's largest ({}); not made", desc.label,
                      desc.width, desc.height, maxImageSize_);
        return 0;
    }
    try {
        // Only a VulkanError becomes a refusal; another exception, such as running out of host
        // memory for the zeros, passes on to the caller.
        return makeTexture(desc, pixels);
    } catch (VulkanError const& failure) {
        core::logWarn("Vulkan: texture {} of {}x{} not made: {}", desc.label, desc.width, desc.height,
                      failure.what());
        return 0;
    }
}

// Builds the image, its view, its descriptor set and its contents in that order, and adds the
// texture to textures_ last, so that no handle names a half-made one. Given pixels must be tightly
// packed rows of width * 4 bytes.
TextureHandle VulkanDevice::makeTexture(TextureDesc const& desc, std::uint8_t const* pixels) {
    Texture tex;
    tex.width = desc.width;
    tex.height = desc.height;
    // What a failed step made goes again before the error passes on.
    try {
        VkImageCreateInfo ici{};
        ici.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
        ici.imageType = VK_IMAGE_TYPE_2D;
        // Four bytes a texel, which the factor 4 in the size sums here and in uploadPixels relies
        // on. UNORM samples the stored values without an sRGB conversion.
        ici.format = VK_FORMAT_R8G8B8A8_UNORM;
        ici.extent = {static_cast<std::uint32_t>(desc.width), static_cast<std::uint32_t>(desc.height), 1};
        ici.mipLevels = 1;
        ici.arrayLayers = 1;
        ici.samples = VK_SAMPLE_COUNT_1_BIT;
        ici.tiling = VK_IMAGE_TILING_OPTIMAL;
        // The copy in uploadPixels needs the destination bit, the fragment shader the sampled bit.
        ici.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
        ici.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        ici.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        checkVk(createDeviceImage(allocator_, ici, tex.image, tex.allocation),
                "vmaCreateImage(allocator_, &ici, &aci, &tex.image, &tex.allocation, nullptr)");
        VkImageViewCreateInfo vci{};
        vci.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
        vci.image = tex.image;
        vci.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vci.format = VK_FORMAT_R8G8B8A8_UNORM;
        vci.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        checkVk(vkCreateImageView(device_, &vci, nullptr, &tex.view),
                "vkCreateImageView(device_, &vci, nullptr, &tex.view)");
        // Also records in tex.pool which pool the set came from; destroyTextureNow needs it to
        // give the set back.
        tex.descriptor = allocateDescriptor(tex.pool);

        VkDescriptorImageInfo image{};
        // The filter is written into the descriptor set here, and updateTexture does not change
        // it.
        image.sampler = desc.filter == TextureFilter::Nearest ? nearestSampler_ : linearSampler_;
        image.imageView = tex.view;
        // This must match the layout uploadPixels leaves the image in. The image is not there yet,
        // but the layout only counts once a draw uses the set.
        image.imageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
        VkWriteDescriptorSet write{};
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = tex.descriptor;
        write.dstBinding = 0;
        write.descriptorCount = 1;
        write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        write.pImageInfo = &image;
        vkUpdateDescriptorSets(device_, 1, &write, 0, nullptr);

        std::vector<std::uint8_t> zeros;
        if (pixels == nullptr) {
            // A new image's contents are undefined, so a texture without pixels is filled with
            // transparent black. Widening before multiplying matters: 30,000 x 20,000 x 4 is
            // 2,400,000,000, more than a signed 32-bit product holds.
            zeros.assign(static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) * 4, 0);
            pixels = zeros.data();
        }
        uploadPixels(tex, 0, 0, desc.width, desc.height, pixels, desc.width * 4, true);
    } catch (...) {
        // No frame has seen this texture, so it need not be retired first. Steps not reached left
        // null handles, which destroyTextureNow skips.
        destroyTextureNow(tex);
        throw;
    }
    return textures_.add(tex);
}

// Returns a set and writes the index of its pool to `pool`. An index stays right when
// descriptorPools_ grows, where a pointer into it might not.
VkDescriptorSet VulkanDevice::allocateDescriptor(std::size_t& pool) {
    VkDescriptorSetAllocateInfo dai{};
    dai.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    dai.descriptorSetCount = 1;
    dai.pSetLayouts = &setLayout_;
    VkDescriptorSet set = VK_NULL_HANDLE;
    // The pools' own counts keep every allocation within a pool's sets:
    // some drivers never say that a pool is full. False for a full pool.
    auto const allocateFrom = [&](std::size_t index) {
        DescriptorPool& candidate = descriptorPools_[index];
        if (candidate.live >= kDescriptorsPerPool) return false;
        dai.descriptorPool = candidate.pool;
        VkResult const result = vkAllocateDescriptorSets(device_, &dai, &set);
        // These two results mean that this pool has no room, so the search goes on; checkVk throws
        // for other errors.
        if (result == VK_ERROR_OUT_OF_POOL_MEMORY || result == VK_ERROR_FRAGMENTED_POOL) return false;
        checkVk(result, "vkAllocateDescriptorSets(device_, &dai, &tex.descriptor)");
        // Counted only after the driver gave a set; destroyTextureNow takes the count down again.
        ++candidate.live;
        pool = index;
        return true;
    };
    // Sets freed one by one leave room in earlier pools; the newest pool is
    // tried first, and another is made when all are full.
    for (std::size_t index = descriptorPools_.size(); index-- > 0;) {
        if (allocateFrom(index)) return set;
    }
    addDescriptorPool();
    if (allocateFrom(descriptorPools_.size() - 1)) return set;
    // Reached when even the new pool gives no set. Passing an error code makes checkVk throw, so
    // the return below is only for form.
    checkVk(VK_ERROR_OUT_OF_POOL_MEMORY, "vkAllocateDescriptorSets(device_, &dai, &tex.descriptor)");
    return VK_NULL_HANDLE;
}

// Replaces a rectangle of an existing texture, with `pitch` the bytes from one source row to the
// next. An unknown handle, null pixels or a rectangle that leaves the texture is ignored without a
// message.
void VulkanDevice::updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) {
    Texture const* const tex = textures_.find(handle);
    if (tex == nullptr || pixels == nullptr) return;
    // A copy beyond the image is not the driver's to catch.
    bool const inside = x >= 0 && y >= 0 && std::int64_t{x} + width <= tex->width &&
                        std::int64_t{y} + height <= tex->height;
    // The sums are made in 64 bits so that a large x plus width cannot wrap round. In a texture 64
    // wide, x = 60 with width 4 ends at 64 and passes; width 5 is refused. A negative size can
    // pass here, but uploadPixels drops it.
    if (!inside) return;
    // What kept_ holds may show the old texels, so it stops counting as valid before they change.
    kept_.valid = false;
    uploadPixels(*tex, x, y, width, height, pixels, pitch, false);
}

// Copies pixels into a staging buffer, records one copy to the image and blocks until the GPU has
// run it. Because of that wait the staging memory can go at once and a single uploadFence_ serves
// every upload, at the price of a full round trip per call.
void VulkanDevice::uploadPixels(Texture const& texture, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch,
                                bool newImage) {
    if (width <= 0 || height <= 0) return;
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4;
    std::size_t const bytes = rowBytes * static_cast<std::size_t>(height);
    MappedBuffer staging;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    // Runs on success and on failure alike; whatever was not made yet is null and skipped.
    auto const release = [&] {
        if (cmd != VK_NULL_HANDLE) vkFreeCommandBuffers(device_, uploadPool_, 1, &cmd);
        destroyMappedBuffer(allocator_, staging.buffer, staging.allocation);
    };
    try {
        checkVk(createMappedBuffer(allocator_, bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, BufferUse::Staging, staging),
                "vmaCreateBuffer(allocator_, &bci, &aci, &staging.buffer, &staging.allocation, &info)");
        auto* const out = static_cast<std::uint8_t*>(staging.mapped);
        // A single row needs no pitch.
        if (height == 1) {
            std::memcpy(out, pixels, rowBytes);
        } else {
            for (std::int32_t row = 0; row < height; ++row) {
                // Drops the padding between source rows. With width 2 and pitch 16, rowBytes is 8,
                // so row 1 is read at byte 16 and written at byte 8. The signed offset also allows
                // a negative pitch.
                std::memcpy(out + static_cast<std::size_t>(row) * rowBytes,
                            pixels + static_cast<std::ptrdiff_t>(row) * pitch, rowBytes);
            }
        }
        // Staging memory may not be coherent, so the writes are flushed before the GPU is told to
        // read them.
        checkVk(flushWhole(allocator_, staging.allocation),
                "vmaFlushAllocation(allocator_, staging.allocation, 0, VK_WHOLE_SIZE)");

        VkCommandBufferAllocateInfo ai{};
        ai.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        ai.commandPool = uploadPool_;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        checkVk(vkAllocateCommandBuffers(device_, &ai, &cmd), "vkAllocateCommandBuffers(device_, &ai, &cmd)");
        VkCommandBufferBeginInfo bi{};
        bi.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        checkVk(vkBeginCommandBuffer(cmd, &bi), "vkBeginCommandBuffer(cmd, &bi)");

        // A new image has nothing to keep; an existing one may still be read
        // by a frame submitted before.
        imageBarrier(cmd, texture.image, newImage ? VK_PIPELINE_STAGE_2_NONE : VK_PIPELINE_STAGE_2_FRAGMENT_SHADER_BIT,
                     VK_ACCESS_2_NONE,
                     newImage ? VK_IMAGE_LAYOUT_UNDEFINED : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                     VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);

        // Row length and image height stay 0, which tells Vulkan that the buffer is tightly
        // packed, as the loop above wrote it.
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageOffset = {x, y, 0};
        region.imageExtent = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1};
        vkCmdCopyBufferToImage(cmd, staging.buffer, texture.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);

        // Makes the copied texels visible to later sampling and returns the image to the layout
        // its descriptor set names, so drawing needs no barrier of its own for it.
        imageBarrier(cmd, texture.image, VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_PIPELINE_STAGE_2_FRAGMENT_SHADER_BIT,
                     VK_ACCESS_2_SHADER_SAMPLED_READ_BIT, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

        checkVk(vkEndCommandBuffer(cmd), "vkEndCommandBuffer(cmd)");
        VkCommandBufferSubmitInfo cmdInfo{};
        cmdInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO;
        cmdInfo.commandBuffer = cmd;
        VkSubmitInfo2 submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO_2;
        submit.commandBufferInfoCount = 1;
        submit.pCommandBufferInfos = &cmdInfo;
        // No semaphore is needed against earlier frames on this queue: the first barrier's source
        // stage covers work submitted before it.
        checkVk(vkQueueSubmit2(queue_, 1, &submit, uploadFence_), "vkQueueSubmit2(queue_, 1, &submit, uploadFence_)");
        checkVk(vkWaitForFences(device_, 1, &uploadFence_, VK_TRUE, UINT64_MAX),
                "vkWaitForFences(device_, 1, &uploadFence_, VK_TRUE, UINT64_MAX)");
        // A fence must be unsignalled when it is submitted, so it is reset for the next upload.
        checkVk(vkResetFences(device_, 1, &uploadFence_), "vkResetFences(device_, 1, &uploadFence_)");
    } catch (...) {
        release();
        throw;
    }
    release();
}

// The handle stops working at once, while the Vulkan objects live on in a frame's retired list
// until releaseRetired. A second call with the same handle finds nothing and returns. The texture
// in white_ is kept.
void VulkanDevice::destroyTexture(TextureHandle handle) {
    if (handle == white_) return;
    std::optional<Texture> texture = textures_.remove(handle);
    if (!texture) return;
    kept_.valid = false;
    // A frame being recorded, or the one submitted last, may still draw it.
    Frame& frame = frameActive_ ? frames_[current_] : frames_[current_ ^ 1u];
    // With current_ at 0, a texture dropped while recording goes to frame 0, and one dropped
    // between frames to frame 1.
    frame.retiredTextures.push_back(*texture);
}

// Destroys without waiting, so the GPU must be done with the texture. The set goes before the view
// it refers to, and the view before its image.
void VulkanDevice::destroyTextureNow(Texture const& texture) {
    if (texture.descriptor != VK_NULL_HANDLE) {
        DescriptorPool& pool = descriptorPools_[texture.pool];
        vkFreeDescriptorSets(device_, pool.pool, 1, &texture.descriptor);
        // Opens a place that allocateDescriptor can fill again.
        --pool.live;
    }
    if (texture.view != VK_NULL_HANDLE) vkDestroyImageView(device_, texture.view, nullptr);
    destroyDeviceImage(allocator_, texture.image, texture.allocation);
}

// Call this only once the GPU has finished the frame. Clearing the lists keeps their contents from
// being destroyed twice.
void VulkanDevice::releaseRetired(Frame& frame) {
    for (Buffer const& buffer : frame.retiredBuffers) destroyBuffer(buffer);
    for (Texture const& texture : frame.retiredTextures) destroyTextureNow(texture);
    frame.retiredBuffers.clear();
    frame.retiredTextures.clear();
}

}  // namespace vastrel::gfx
