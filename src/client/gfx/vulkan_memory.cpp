// The one file that compiles the Vulkan Memory Allocator. Its entry points
// come from volk's loader, like the device's own.
#include "client/gfx/vulkan_memory.h"

#include "client/gfx/vulkan_error.h"

#define VMA_IMPLEMENTATION
// With static functions off and dynamic on, the allocator links to no Vulkan entry point and looks
// its functions up at run time, through the two loaders that createAllocator hands it.
#define VMA_STATIC_VULKAN_FUNCTIONS 0
#define VMA_DYNAMIC_VULKAN_FUNCTIONS 1
#include <vk_mem_alloc.h>

namespace vastrel::gfx {

VmaAllocator createAllocator(VkInstance instance, VkPhysicalDevice physicalDevice, VkDevice device) {
    VmaVulkanFunctions functions{};
    // These are volk's global pointers, so volk has to be initialised before this call. The
    // allocator finds its other functions through these two.
    functions.vkGetInstanceProcAddr = vkGetInstanceProcAddr;
    functions.vkGetDeviceProcAddr = vkGetDeviceProcAddr;
    VmaAllocatorCreateInfo ci{};
    // The instance and device must have been created for at least this version, as the allocator
    // then calls core functions up to it.
    ci.vulkanApiVersion = VK_API_VERSION_1_3;
    ci.instance = instance;
    ci.physicalDevice = physicalDevice;
    ci.device = device;
    ci.pVulkanFunctions = &functions;
    VmaAllocator allocator = nullptr;
    checkVk(vmaCreateAllocator(&ci, &allocator), "vmaCreateAllocator(&ci, &allocator_)");
    return allocator;
}

// Buffers and images made from the allocator have to be destroyed before it, and the device after
// it.
void destroyAllocator(VmaAllocator allocator) { vmaDestroyAllocator(allocator); }

VkResult createMappedBuffer(VmaAllocator allocator, VkDeviceSize size, VkBufferUsageFlags usage, BufferUse use,
                            MappedBuffer& made) {
    VkBufferCreateInfo bci{};
    bci.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bci.size = size;
    bci.usage = usage;
    bci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VmaAllocationCreateInfo aci{};
    // The memory stays mapped for the buffer's whole life. Under the automatic usages below,
    // mapping also needs a host access flag, so each case adds one.
    aci.flags = VMA_ALLOCATION_CREATE_MAPPED_BIT;
    switch (use) {
        case BufferUse::FrameStream:
            // Sequential write may give uncached memory: copy into it in order and do not read it
            // back.
            aci.flags |= VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT;
            aci.usage = VMA_MEMORY_USAGE_AUTO;
            // Coherent memory lets the CPU's writes reach the GPU without flushWhole.
            aci.requiredFlags = VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
            break;
        case BufferUse::Staging:
            // Coherence is not required here, so the writer calls flushWhole before submitting, as
            // uploadPixels does.
            aci.flags |= VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT;
            aci.usage = VMA_MEMORY_USAGE_AUTO;
            break;
        case BufferUse::Readback:
            // Random access favours cached memory, which the CPU reads quickly. It may not be
            // coherent, so invalidateWhole comes before reading.
            aci.flags |= VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT;
            aci.usage = VMA_MEMORY_USAGE_AUTO_PREFER_HOST;
            break;
    }
    VmaAllocationInfo info{};
    VkResult const result = vmaCreateBuffer(allocator, &bci, &aci, &made.buffer, &made.allocation, &info);
    // The mapped pointer is taken only on success, so a failed call leaves null here.
    made.mapped = result == VK_SUCCESS ? info.pMappedData : nullptr;
    return result;
}

void destroyMappedBuffer(VmaAllocator allocator, VkBuffer buffer, VmaAllocation allocation) {
    // A null buffer is skipped, so cleanup can run after a creation that failed.
    if (buffer != VK_NULL_HANDLE) vmaDestroyBuffer(allocator, buffer, allocation);
}

VkResult flushWhole(VmaAllocator allocator, VmaAllocation allocation) {
    return vmaFlushAllocation(allocator, allocation, 0, VK_WHOLE_SIZE);
}

VkResult invalidateWhole(VmaAllocator allocator, VmaAllocation allocation) {
    return vmaInvalidateAllocation(allocator, allocation, 0, VK_WHOLE_SIZE);
}

VkResult createDeviceImage(VmaAllocator allocator, VkImageCreateInfo const& ici, VkImage& image,
                           VmaAllocation& allocation) {
    VmaAllocationCreateInfo aci{};
    aci.usage = VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
    return vmaCreateImage(allocator, &ici, &aci, &image, &allocation, nullptr);
}

void destroyDeviceImage(VmaAllocator allocator, VkImage image, VmaAllocation allocation) {
    if (image != VK_NULL_HANDLE) vmaDestroyImage(allocator, image, allocation);
}

}  // namespace vastrel::gfx
