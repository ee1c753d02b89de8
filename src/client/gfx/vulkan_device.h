#pragma once
// The graphics device on Vulkan 1.3: dynamic rendering and synchronization2
// on one graphics queue, two frames in flight, memory from the Vulkan
// Memory Allocator, entry points through volk. After creation a failed call
// throws VulkanError; out-of-date and suboptimal swapchains are not
// failures, and a lost surface is made again with its swapchain.

#include "client/gfx/device.h"
#include "client/gfx/texture_table.h"
#include "client/gfx/vulkan_error.h"

#include <volk.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
typedef struct VmaAllocator_T* VmaAllocator;
typedef struct VmaAllocation_T* VmaAllocation;

namespace vastrel::gfx {

// Makes the device on a window created with SDL_WINDOW_VULKAN. Gives
// nothing, with `error` set, when it cannot; never throws. The device must
// go before the window.
[[nodiscard]] std::unique_ptr<Device> createVulkanDevice(SDL_Window* window, DeviceOptions const& options,
                                                         std::string& error);

class VulkanDevice final : public Device {
public:
    static constexpr std::uint32_t kDescriptorsPerPool = 1024;

    ~VulkanDevice() override;

    [[nodiscard]] Backend backend() const override { return Backend::Vulkan; }
    [[nodiscard]] std::string const& info() const override { return info_; }

    TextureHandle createTexture(TextureDesc const& desc, std::uint8_t const* pixels) override;
    void updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::uint8_t const* pixels, std::int32_t pitch) override;
    void destroyTexture(TextureHandle handle) override;

    std::optional<Extent> beginFrame(std::array<float, 4> const& clear) override;
    void draw(DrawList const& list) override;
    void endFrame() override;
    bool keepFrame() override;
    bool restoreKeptFrame() override;

    void setVsync(bool on) override;
    void requestCapture() override { captureRequested_ = true; }
    std::optional<Capture> takeCapture() override;
    void waitIdle() override;

    // What tests look at: whether the validation layer is on, the
    // descriptor pools made so far, the present mode and extent of the
    // swapchain, and the capacity of the current frame's vertex-and-index
    // buffer.
    [[nodiscard]] bool validationEnabled() const { return validation_; }
    [[nodiscard]] std::size_t descriptorPoolCount() const { return descriptorPools_.size(); }
    [[nodiscard]] VkPresentModeKHR presentMode() const { return presentMode_; }
    [[nodiscard]] VkExtent2D swapchainSize() const { return extent_; }
    [[nodiscard]] VkDeviceSize frameBufferCapacity() const { return frames_[current_].buffer.capacity; }

private:
    friend std::unique_ptr<Device> createVulkanDevice(SDL_Window*, DeviceOptions const&, std::string&);

    struct Buffer {
        VkBuffer buffer = VK_NULL_HANDLE;
        VmaAllocation allocation = nullptr;
        void* mapped = nullptr;
        VkDeviceSize capacity = 0;
    };
    struct Texture {
        VkImage image = VK_NULL_HANDLE;
        VmaAllocation allocation = nullptr;
        VkImageView view = VK_NULL_HANDLE;
        VkDescriptorSet descriptor = VK_NULL_HANDLE;
        std::size_t pool = 0;  // the one the set came from
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    struct Frame {
        VkCommandPool pool = VK_NULL_HANDLE;
        VkCommandBuffer cmd = VK_NULL_HANDLE;
        VkFence fence = VK_NULL_HANDLE;
        VkSemaphore imageAvailable = VK_NULL_HANDLE;
        Buffer buffer;
        VkDeviceSize used = 0;
        std::vector<Buffer> retiredBuffers;
        std::vector<Texture> retiredTextures;
    };

    VulkanDevice(SDL_Window* window, DeviceOptions const& options);

    // The creation steps (vulkan_device.cpp); each throws VulkanError.
    void create();
    void createInstance();
    void chooseGpu();
    void createLogicalDevice();
    void createAllocatorAndSamplers();
    void createFrames();
    void chooseSurfaceFormat();
    void createPipeline();

    // The swapchain and the surface (vulkan_swapchain.cpp). The swapchain
    // is left as it was when the surface turns out lost.
    void recreateSurface();
    void recreateSwapchain();
    void destroySwapchainViews();

    // Textures (vulkan_textures.cpp).
    TextureHandle makeTexture(TextureDesc const& desc, std::uint8_t const* pixels);
    VkDescriptorSet allocateDescriptor(std::size_t& pool);
    void addDescriptorPool();
    void uploadPixels(Texture const& texture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch, bool newImage);
    void destroyTextureNow(Texture const& texture);
    void releaseRetired(Frame& frame);

    // Frames (vulkan_frames.cpp).
    Buffer createFrameBuffer(VkDeviceSize capacity);
    void destroyBuffer(Buffer const& buffer);
    void recordCapture(Frame& frame, VkImage image);
    // Starts drawing into the frame's swapchain image, cleared or as it is.
    void beginRendering(Frame& frame, VkAttachmentLoadOp load, std::array<float, 4> const& clear);
    // Starts the frame's drawing with its clear, unless it has started.
    void startClearedRendering(Frame& frame);

    // The kept frame (vulkan_kept_frame.cpp).
    struct KeptFrame {
        VkImage image = VK_NULL_HANDLE;
        VmaAllocation allocation = nullptr;
        VkExtent2D size{};
        bool written = false;  // in the transfer-source layout, else undefined
        bool valid = false;    // holds a frame's picture
    };
    // A kept image of the swapchain's size and format; false when none can be made.
    bool makeKeptImage();
    void destroyKeptImage();
    // Copies the whole frame between two images in transfer layouts.
    void copyWholeImage(VkCommandBuffer cmd, VkImage from, VkImage to) const;

    SDL_Window* window_;
    bool vsync_;
    bool validationAsked_;
    bool validation_ = false;
    std::string info_;

    VkInstance instance_ = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger_ = VK_NULL_HANDLE;
    VkSurfaceKHR surface_ = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice_ = VK_NULL_HANDLE;
    std::uint32_t queueFamily_ = 0;
    VkDevice device_ = VK_NULL_HANDLE;
    VkQueue queue_ = VK_NULL_HANDLE;
    std::uint32_t maxImageSize_ = 0;

    VkCommandPool uploadPool_ = VK_NULL_HANDLE;
    VkFence uploadFence_ = VK_NULL_HANDLE;
    VmaAllocator allocator_ = nullptr;

    VkSampler linearSampler_ = VK_NULL_HANDLE;
    VkSampler nearestSampler_ = VK_NULL_HANDLE;
    VkDescriptorSetLayout setLayout_ = VK_NULL_HANDLE;
    // Grown by one pool of 1,024 sets whenever all are full; each set goes
    // back to the pool it came from.
    struct DescriptorPool {
        VkDescriptorPool pool = VK_NULL_HANDLE;
        std::uint32_t live = 0;  // sets handed out and not yet freed
    };
    std::vector<DescriptorPool> descriptorPools_;
    VkPipelineLayout pipelineLayout_ = VK_NULL_HANDLE;
    VkPipeline pipeline_ = VK_NULL_HANDLE;

    VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
    VkExtent2D extent_{};
    int swapchainWindowWidth_ = 0;
    int swapchainWindowHeight_ = 0;
    std::vector<VkImage> swapchainImages_;
    std::vector<VkImageView> swapchainViews_;
    std::vector<VkSemaphore> renderFinished_;
    VkSurfaceFormatKHR surfaceFormat_{};
    VkPresentModeKHR presentMode_ = VK_PRESENT_MODE_FIFO_KHR;
    bool swapchainDirty_ = false;
    bool surfaceLost_ = false;  // made again at the next frame's start
    bool swapchainCopyable_ = false;
    bool swapchainKeepable_ = false;  // its images can be copied to and from
    bool formatCapturable_ = false;

    std::array<Frame, 2> frames_;
    std::uint32_t current_ = 0;
    std::uint32_t imageIndex_ = 0;
    bool frameActive_ = false;
    // The frame's drawing starts at its first use: a frame that begins by
    // putting back the kept picture skips the clear and the pass it takes.
    bool renderingStarted_ = false;
    std::array<float, 4> frameClear_{};
    VkDescriptorSet lastBound_ = VK_NULL_HANDLE;

    TextureTable<Texture> textures_;
    TextureHandle white_ = 0;

    KeptFrame kept_;

    Buffer capture_;
    bool captureRequested_ = false;
    std::optional<Capture> pendingCapture_;
};

}  // namespace vastrel::gfx
