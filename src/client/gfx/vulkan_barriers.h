#pragma once
// The one kind of barrier the Vulkan device records: a colour image's only
// mip level and layer from one stage, access and layout to others.

#include <volk.h>

namespace vastrel::gfx {

void imageBarrier(VkCommandBuffer cmd, VkImage image, VkPipelineStageFlags2 srcStage, VkAccessFlags2 srcAccess,
                  VkImageLayout oldLayout, VkPipelineStageFlags2 dstStage, VkAccessFlags2 dstAccess,
                  VkImageLayout newLayout);

}  // namespace vastrel::gfx
