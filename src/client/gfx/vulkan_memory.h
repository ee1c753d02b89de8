#pragma once
// The Vulkan Memory Allocator behind the few calls the Vulkan device makes
// of it, so that its one large header is compiled in one file.

#include <volk.h>

typedef struct VmaAllocator_T* VmaAllocator;
typedef struct VmaAllocation_T* VmaAllocation;

namespace vastrel::gfx {

// Throws VulkanError when the allocator cannot be made.
[[nodiscard]] VmaAllocator createAllocator(VkInstance instance, VkPhysicalDevice physicalDevice, VkDevice device);
void destroyAllocator(VmaAllocator allocator);

// What a mapped buffer is for, which decides the memory it lives in.
enum class BufferUse {
    FrameStream,  // written once a frame by the CPU, read by the GPU; host-coherent
    Staging,      // written once by the CPU, copied from by the GPU
    Readback,     // written by the GPU, read by the CPU
};

struct MappedBuffer {
    VkBuffer buffer = VK_NULL_HANDLE;
    VmaAllocation allocation = nullptr;
    void* mapped = nullptr;
};

// A persistently mapped buffer; the result of the allocator's call.
[[nodiscard]] VkResult createMappedBuffer(VmaAllocator allocator, VkDeviceSize size, VkBufferUsageFlags usage,
                                          BufferUse use, MappedBuffer& made);
void destroyMappedBuffer(VmaAllocator allocator, VkBuffer buffer, VmaAllocation allocation);
[[nodiscard]] VkResult flushWhole(VmaAllocator allocator, VmaAllocation allocation);
[[nodiscard]] VkResult invalidateWhole(VmaAllocator allocator, VmaAllocation allocation);

// An image in the memory the device prefers.
[[nodiscard]] VkResult createDeviceImage(VmaAllocator allocator, VkImageCreateInfo const& ici, VkImage& image,
                                         VmaAllocation& allocation);
void destroyDeviceImage(VmaAllocator allocator, VkImage image, VmaAllocation allocation);

}  // namespace vastrel::gfx
