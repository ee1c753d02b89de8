// What only the Vulkan device does, on lavapipe in a real window: lists
// packed into a frame's buffer and its growth, textures retired while a
// frame still draws them, descriptor pools that grow, refused sizes, the
// swapchain following the window and the vsync switch, a surface the
// driver loses, and validation.
#include "vulkan_window.h"
#include "window_fixture.h"

#include "client/gfx/vulkan_choices.h"
#include "client/gfx/vulkan_device.h"
#include "core/log.h"
#include "sdk/log_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vastrel::gfx::test {
namespace {

class VulkanDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { open(DeviceOptions{false, false}); }
    void TearDown() override { device.reset(); }

    void open(DeviceOptions const& options) {
        device.reset();
        std::string error;
        std::unique_ptr<Device> made = makeTestDevice(Backend::Vulkan, options, error);
        ASSERT_NE(made, nullptr) << error;
        device.reset(static_cast<VulkanDevice*>(made.release()));
    }

    std::unique_ptr<VulkanDevice> device;
};

Rgba colourOf(int index) {
    return {static_cast<std::uint8_t>(index * 7 % 256), static_cast<std::uint8_t>(index / 4 % 256),
            static_cast<std::uint8_t>(255 - index % 256), 255};
}

TEST_F(VulkanDeviceTest, ManyListsInOneFrameDrawOneAfterAnother) {
    // 40 lists, each one vertical strip of four pixels; the odd ones also
    // carry an odd number of vertices so the next list starts unaligned.
    std::vector<ListBuilder> builders(40);
    std::vector<DrawList> lists;
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 1) builders[i].quad({0, 0, 0, 0}, kOrange).command(0);
        builders[i].quad({static_cast<float>(i * 4), 0, 4, kWindowHeight}, colourOf(i)).command(0);
        lists.push_back(builders[i].list());
    }
    std::optional<Capture> const capture = drawFrame(*device, kBlack, lists);
    ASSERT_TRUE(capture);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(pixelAt(*capture, i * 4 + 2, 50), colourOf(i)) << "list " << i;
    EXPECT_EQ(device->frameBufferCapacity(), kFrameBufferBytes);
}

TEST_F(VulkanDeviceTest, AFrameLargerThanItsBufferGrowsItAndDrawsRight) {
    ListBuilder before;
    before.quad({0, 0, 40, kWindowHeight}, {255, 0, 0, 255}).command(0);
    // 160,000 empty quads (17.9 MB of vertices) and one visible quad.
    ListBuilder large;
    for (int i = 0; i < 160'000; ++i) large.quad({0, 0, 0, 0}, kOrange);
    large.quad({40, 0, 40, kWindowHeight}, {0, 255, 0, 255}).command(0);
    ListBuilder after;
    after.quad({80, 0, 40, kWindowHeight}, {0, 0, 255, 255}).command(0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        std::optional<Capture> const capture = drawFrame(*device, kBlack, {before.list(), large.list(), after.list()});
        ASSERT_TRUE(capture);
        EXPECT_EQ(pixelAt(*capture, 20, 50), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(*capture, 60, 50), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(*capture, 100, 50), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(pixelAt(*capture, 140, 50), (Rgba{0, 0, 0, 255}));
    }
    // The frame slot that was current last has grown past the list.
    EXPECT_GT(device->frameBufferCapacity(), VkDeviceSize{160'004} * 4 * sizeof(Vertex));
}

TEST_F(VulkanDeviceTest, ATextureDestroyedWhileRecordingStillDrawsAndItsHandleIsReused) {
    TextureHandle const red = solidTexture(*device, {255, 0, 0, 255});
    ASSERT_TRUE(device->beginFrame(kBlack));
    ListBuilder first;
    first.quad({0, 0, 80, kWindowHeight}, {255, 255, 255, 255}).command(red);
    device->draw(first.list());
    device->destroyTexture(red);
    TextureHandle const green = solidTexture(*device, {0, 255, 0, 255});
    EXPECT_EQ(green, red);
    ListBuilder second;
    second.quad({80, 0, 80, kWindowHeight}, {255, 255, 255, 255}).command(green);
    device->draw(second.list());
    device->requestCapture();
    device->endFrame();
    std::optional<Capture> const capture = device->takeCapture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 40, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 120, 50), (Rgba{0, 255, 0, 255}));
    // And between frames: destroyed, made again, drawn.
    device->destroyTexture(green);
    TextureHandle const blue = solidTexture(*device, {0, 0, 255, 255});
    EXPECT_EQ(blue, red);
    EXPECT_EQ(drawnWith(*device, blue, {255, 255, 255, 255}), (Rgba{0, 0, 255, 255}));
}

TEST_F(VulkanDeviceTest, ThousandsOfTexturesGrowTheDescriptorPools) {
    // More than one pool holds: each texture a colour of its own, drawn as
    // a cell of 4 by 4 pixels, 1,000 cells a frame.
    constexpr int kTextures = 1'100;
    std::vector<TextureHandle> handles;
    for (int i = 0; i < kTextures; ++i) handles.push_back(solidTexture(*device, colourOf(i)));
    EXPECT_EQ(std::set<TextureHandle>(handles.begin(), handles.end()).size(), std::size_t{kTextures});
    EXPECT_EQ(std::count(handles.begin(), handles.end(), 0u), 0);
    EXPECT_EQ(device->descriptorPoolCount(), 2u);
    for (int start = 0; start < kTextures; start += 1'000) {
        ListBuilder lists;
        int const end = std::min(kTextures, start + 1'000);
        for (int i = start; i < end; ++i) {
            int const cell = i - start;
            lists.quad({static_cast<float>(cell % 40 * 4), static_cast<float>(cell / 40 * 4), 4, 4},
                       {255, 255, 255, 255})
                .command(handles[i]);
        }
        std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
        ASSERT_TRUE(capture);
        for (int i = start; i < end; ++i) {
            int const cell = i - start;
            ASSERT_EQ(pixelAt(*capture, cell % 40 * 4 + 2, cell / 40 * 4 + 2), colourOf(i)) << "texture " << i;
        }
    }
    // Their sets go back to their own pools: all of them again, twice over.
    for (int round = 0; round < 2; ++round) {
        for (TextureHandle const handle : handles) device->destroyTexture(handle);
        ASSERT_TRUE(drawFrame(*device, kBlack, {}));
        ASSERT_TRUE(drawFrame(*device, kBlack, {}));
        for (int i = 0; i < kTextures; ++i) ASSERT_NE(solidTexture(*device, colourOf(i)), 0u);
    }
    EXPECT_EQ(device->descriptorPoolCount(), 2u);
}

TEST_F(VulkanDeviceTest, AnImageBeyondTheDevicesLimitsGetsNoTexture) {
    sdk::testing::LogSince const log;
    TextureHandle handle = 1;
    EXPECT_NO_THROW(handle = device->createTexture(TextureDesc{100'000, 4, TextureFilter::Linear, "huge"}, nullptr));
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(device->createTexture(TextureDesc{4, 100'000, TextureFilter::Linear, "tall"}, nullptr), 0u);
    std::size_t warned = 0;
    for (std::string const& line : log.lines()) warned += line.find("texture huge of 100000x4") != std::string::npos;
    EXPECT_EQ(warned, 1u);
    // The refusals took no slot, and the device goes on drawing.
    EXPECT_EQ(solidTexture(*device, {1, 2, 3, 255}), 2u);
    EXPECT_EQ(drawnWith(*device, 0, kOrange), kOrange);
}

TEST_F(VulkanDeviceTest, TheSwapchainFollowsTheWindowsSize) {
    ASSERT_TRUE(drawFrame(*device, kBlack, {}));
    EXPECT_EQ(device->swapchainSize().width, std::uint32_t{kWindowWidth});
    SDL_Window* const window = vulkanTestWindow();
    ASSERT_TRUE(SDL_SetWindowSize(window, 200, 120));
    SDL_SyncWindow(window);
    std::optional<Extent> const extent = device->beginFrame(kBlack);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, 200u);
    EXPECT_EQ(extent->height, 120u);
    device->endFrame();
    EXPECT_EQ(device->swapchainSize().width, 200u);
    ASSERT_TRUE(SDL_SetWindowSize(window, kWindowWidth, kWindowHeight));
    SDL_SyncWindow(window);
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {});
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width, kWindowWidth);
}

TEST_F(VulkanDeviceTest, VsyncPicksThePresentMode) {
    open(DeviceOptions{true, false});
    ASSERT_TRUE(drawFrame(*device, kBlack, {}));
    EXPECT_EQ(device->presentMode(), VK_PRESENT_MODE_FIFO_KHR);
    device->setVsync(false);
    ASSERT_TRUE(drawFrame(*device, kBlack, {}));
    // lavapipe on X11 offers presentation without waiting.
    EXPECT_TRUE(device->presentMode() == VK_PRESENT_MODE_MAILBOX_KHR ||
                device->presentMode() == VK_PRESENT_MODE_IMMEDIATE_KHR)
        << device->presentMode();
    device->setVsync(true);
    EXPECT_EQ(drawnWith(*device, 0, kOrange), kOrange);
    EXPECT_EQ(device->presentMode(), VK_PRESENT_MODE_FIFO_KHR);
}

TEST_F(VulkanDeviceTest, WithValidationTheDeviceDrawsAndTheLayerReportsNothing) {
    sdk::testing::LogSince const log;
    open(DeviceOptions{false, true});
    EXPECT_TRUE(device->validationEnabled());
    TextureHandle const texture = checkerTexture(*device, TextureFilter::Nearest);
    std::vector<std::uint8_t> const grey(16, 128);
    device->updateTexture(texture, 1, 1, 2, 2, grey.data(), 8);
    ListBuilder lists;
    lists.quad({0, 0, 40, 40}, {255, 255, 255, 255}).command(texture);
    lists.quad({40, 0, 40, 40}, kOrange).command(0);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(drawFrame(*device, kBlack, {lists.list()}));
    // A kept frame, put back in the frames after it and kept again.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(device->beginFrame(kBlack));
        if (frame == 0 || frame == 2) {
            device->draw(lists.list());
            EXPECT_TRUE(device->keepFrame());
        } else {
            EXPECT_TRUE(device->restoreKeptFrame());
        }
        device->draw(lists.list());
        device->endFrame();
    }
    device->destroyTexture(texture);
    EXPECT_EQ(drawnWith(*device, texture, kOrange), kOrange);
    device->waitIdle();
    device.reset();
    for (std::string const& line : log.lines()) EXPECT_EQ(line.find("[vulkan]"), std::string::npos) << line;
    EXPECT_EQ(log.count("Vulkan validation requested but VK_LAYER_KHRONOS_validation is not installed"), 0u);
}

// A driver that loses the window's surface, as one does when its display
// goes away: the next acquire, or the next present, reports
// VK_ERROR_SURFACE_LOST_KHR once. A present still shows its image first,
// so that nothing waits on its semaphore.
class LosingSurface {
public:
    enum class At { Acquire, Present };
    explicit LosingSurface(At at) : acquire_(vkAcquireNextImageKHR), present_(vkQueuePresentKHR) {
        lost_ = 0;
        realPresent_ = present_;
        if (at == At::Acquire) vkAcquireNextImageKHR = &lostAcquire;
        if (at == At::Present) vkQueuePresentKHR = &lostPresent;
    }
    LosingSurface(LosingSurface const&) = delete;
    LosingSurface& operator=(LosingSurface const&) = delete;
    ~LosingSurface() {
        vkAcquireNextImageKHR = acquire_;
        vkQueuePresentKHR = present_;
    }
    [[nodiscard]] static int lost() { return lost_; }

private:
    static VKAPI_ATTR VkResult VKAPI_CALL lostAcquire(VkDevice, VkSwapchainKHR, std::uint64_t, VkSemaphore, VkFence,
                                                      std::uint32_t*) {
        ++lost_;
        return VK_ERROR_SURFACE_LOST_KHR;
    }
    static VKAPI_ATTR VkResult VKAPI_CALL lostPresent(VkQueue queue, VkPresentInfoKHR const* info) {
        ++lost_;
        (void)realPresent_(queue, info);
        return VK_ERROR_SURFACE_LOST_KHR;
    }

    PFN_vkAcquireNextImageKHR acquire_;
    PFN_vkQueuePresentKHR present_;
    static inline int lost_ = 0;
    static inline PFN_vkQueuePresentKHR realPresent_ = nullptr;
};

TEST_F(VulkanDeviceTest, ASurfaceLostAtAcquireOrPresentIsMadeAgainAndTheDeviceDrawsOn) {
    struct Case {
        char const* name;
        LosingSurface::At at;
        bool validation;
    };
    for (Case const& loss : {Case{"acquire", LosingSurface::At::Acquire, false},
                             Case{"present", LosingSurface::At::Present, false},
                             Case{"acquire, validated", LosingSurface::At::Acquire, true},
                             Case{"present, validated", LosingSurface::At::Present, true}}) {
        SCOPED_TRACE(loss.name);
        open(DeviceOptions{false, loss.validation});
        sdk::testing::LogSince const log;
        TextureHandle const texture = solidTexture(*device, {10, 200, 30, 255});
        ASSERT_TRUE(drawFrame(*device, kBlack, {}));
        {
            LosingSurface const losing(loss.at);
            if (loss.at == LosingSurface::At::Acquire) {
                // The frame of the loss draws nothing.
                EXPECT_FALSE(device->beginFrame(kBlack));
                device->endFrame();
            } else {
                ASSERT_TRUE(device->beginFrame(kBlack));
                device->endFrame();
            }
            EXPECT_EQ(LosingSurface::lost(), 1);
        }
        // The next frame makes the surface and the swapchain again, and the
        // one after draws as before, with the textures made before the loss.
        EXPECT_FALSE(device->beginFrame(kBlack));
        EXPECT_EQ(drawnWith(*device, texture, {255, 255, 255, 255}), (Rgba{10, 200, 30, 255}));
        std::optional<Capture> const capture = drawFrame(*device, kBlack, {});
        ASSERT_TRUE(capture);
        EXPECT_EQ(capture->width, kWindowWidth);
        EXPECT_EQ(log.count("Vulkan: the window's surface was lost; making it again"), 1u);
        device->waitIdle();
        device.reset();
        for (std::string const& line : log.lines()) EXPECT_EQ(line.find("[vulkan]"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace vastrel::gfx::test
