#pragma once
// A device without a window for tests of what is handed to a device: it
// keeps a copy of every list drawn and a note of every texture call, and
// hands out handles from 2 up (1 would be the white texture).

#include "client/gfx/device.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx::test {

struct DrawnList {
    std::array<float, 16> transform{};
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
};

struct CreatedTexture {
    TextureHandle handle = 0;
    TextureDesc desc;
    std::uint8_t const* pixels = nullptr;
};

struct UpdatedTexture {
    TextureHandle handle = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t const* pixels = nullptr;
    std::int32_t pitch = 0;
};

class RecordingDevice final : public Device {
public:
    [[nodiscard]] Backend backend() const override { return Backend::OpenGL; }
    [[nodiscard]] std::string const& info() const override { return info_; }

    TextureHandle createTexture(TextureDesc const& desc, std::uint8_t const* pixels) override {
        created.push_back({nextHandle_, desc, pixels});
        return nextHandle_++;
    }
    void updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) override {
        updated.push_back({handle, x, y, width, height, pixels, pitch});
        kept = false;
    }
    void destroyTexture(TextureHandle handle) override {
        destroyed.push_back(handle);
        kept = false;
    }

    std::optional<Extent> beginFrame(std::array<float, 4> const&) override { return Extent{640, 480}; }
    void draw(DrawList const& list) override {
        drawn.push_back({list.transform, {list.vertices.begin(), list.vertices.end()},
                         {list.indices.begin(), list.indices.end()}, {list.commands.begin(), list.commands.end()}});
    }
    void endFrame() override {}
    bool keepFrame() override {
        ++keeps;
        kept = true;
        return true;
    }
    bool restoreKeptFrame() override {
        if (kept) ++restores;
        return kept;
    }
    void setVsync(bool) override {}
    void requestCapture() override {}
    std::optional<Capture> takeCapture() override { return std::nullopt; }
    void waitIdle() override {}

    std::vector<DrawnList> drawn;
    std::vector<CreatedTexture> created;
    std::vector<UpdatedTexture> updated;
    std::vector<TextureHandle> destroyed;
    int keeps = 0;
    int restores = 0;
    bool kept = false;  // a frame is kept and no texture changed since

private:
    std::string info_ = "recording";
    TextureHandle nextHandle_ = 2;
};

}  // namespace vastrel::gfx::test
