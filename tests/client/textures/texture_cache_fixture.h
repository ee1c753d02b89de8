#pragma once
// The texture cache's tests: a cache over the test installation (or another
// root), with a mod folder of the test's own as a layer, on a device that
// records what it is asked; when the test ends every texture made must have
// been destroyed exactly once.

#include "client/recording_device.h"
#include "client/textures/texture_cache.h"
#include "media/picture_decode.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace vastrel::test {

inline std::filesystem::path installation() { return VASTREL_TEST_INSTALLATION; }

inline client::Image decodedFile(std::filesystem::path const& path, bool keyed) {
    std::optional<client::Image> image = client::loadPicture(path, keyed);
    EXPECT_TRUE(image) << path;
    return image.value_or(client::Image{});
}

// Every pixel's colour from its position, so any block shows where it came
// from.
inline Rgba positional(std::uint32_t x, std::uint32_t y) {
    return {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 3), 200, 255};
}

class TextureCacheFixture : public ::testing::Test {
protected:
    // A cache over the installation (or another root), with the mod folder
    // `mod` as a layer when it holds anything.
    client::TextureCache& makeCache(std::filesystem::path const& root = installation()) {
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

using TextureCacheTest = TextureCacheFixture;

}  // namespace vastrel::test
