#pragma once
// The fixture of the texture cache's tests: a cache over the test
// installation (or another root), with the mod folder `mod` as a layer when
// it holds anything, on a device that records what it is asked; at the end
// every texture made must have been destroyed exactly once.

#include "client/texture_cache.h"
#include "recording_device.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vastrel::test {

class TextureCacheFixture : public ::testing::Test {
protected:
    client::TextureCache& makeCache(std::filesystem::path const& root = VASTREL_TEST_INSTALLATION) {
        client::MediaFiles media(root);
        if (std::filesystem::exists(mod.path() / "Pictures")) media.addModFiles(mod.path(), "test mod");
        cache = std::make_unique<client::TextureCache>(device, std::move(media));
        return *cache;
    }

    void TearDown() override {
        cache.reset();
        EXPECT_TRUE(device.live().empty()) << "textures the cache did not destroy";
        EXPECT_TRUE(device.wrongDestructions().empty()) << "handles destroyed other than once";
    }

    [[nodiscard]] RecordingDevice::Made const& made(gfx::TextureHandle handle) const {
        static RecordingDevice::Made const none;
        RecordingDevice::Made const* const found = device.made(handle);
        EXPECT_NE(found, nullptr) << "handle " << handle;
        return found != nullptr ? *found : none;
    }

    RecordingDevice device;
    TempFolder mod;
    std::unique_ptr<client::TextureCache> cache;
};

}  // namespace vastrel::test
