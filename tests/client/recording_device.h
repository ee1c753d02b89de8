#pragma once
// A graphics device that draws nothing and records what the texture cache
// asks of it: every texture made (its description and pixels) and every
// destruction. Handles are never reused, so a second destruction of one
// shows; textures larger than `largestSide` are refused with handle 0, as a
// driver refuses what it cannot hold.

#include "client/gfx/device.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vastrel::test {

class RecordingDevice final : public gfx::Device {
public:
    struct Made {
        gfx::TextureDesc desc;
        std::vector<std::uint8_t> pixels;
    };

    [[nodiscard]] gfx::Backend backend() const override { return gfx::Backend::OpenGL; }
    [[nodiscard]] std::string const& info() const override { return info_; }

    gfx::TextureHandle createTexture(gfx::TextureDesc const& desc, std::uint8_t const* pixels) override {
        if (desc.width < 1 || desc.height < 1 || desc.width > largestSide || desc.height > largestSide) return 0;
        gfx::TextureHandle const handle = next_++;
        Made& made = made_[handle];
        made.desc = desc;
        std::size_t const bytes = std::size_t(desc.width) * std::size_t(desc.height) * 4;
        if (pixels != nullptr) made.pixels.assign(pixels, pixels + bytes);
        return handle;
    }
    void updateTexture(gfx::TextureHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::uint8_t const*, std::int32_t) override {}
    void destroyTexture(gfx::TextureHandle handle) override { ++destroyed_[handle]; }

    std::optional<gfx::Extent> beginFrame(std::array<float, 4> const&) override { return std::nullopt; }
    void draw(gfx::DrawList const&) override {}
    void endFrame() override {}
    bool keepFrame() override { return false; }
    bool restoreKeptFrame() override { return false; }
    void setVsync(bool) override {}
    void requestCapture() override {}
    std::optional<gfx::Capture> takeCapture() override { return std::nullopt; }
    void waitIdle() override {}

    // What a handle was made from; null for one never made.
    [[nodiscard]] Made const* made(gfx::TextureHandle handle) const {
        auto const at = made_.find(handle);
        return at != made_.end() ? &at->second : nullptr;
    }
    [[nodiscard]] std::size_t madeCount() const { return made_.size(); }
    [[nodiscard]] int destroyedCount(gfx::TextureHandle handle) const {
        auto const at = destroyed_.find(handle);
        return at != destroyed_.end() ? at->second : 0;
    }
    [[nodiscard]] std::size_t destroyedTotal() const {
        std::size_t total = 0;
        for (auto const& [handle, count] : destroyed_) total += static_cast<std::size_t>(count);
        return total;
    }
    // Handles destroyed that were never made (0 among them) or more than once.
    [[nodiscard]] std::vector<gfx::TextureHandle> wrongDestructions() const {
        std::vector<gfx::TextureHandle> wrong;
        for (auto const& [handle, count] : destroyed_) {
            if (count != 1 || !made_.contains(handle)) wrong.push_back(handle);
        }
        return wrong;
    }
    // Handles made and not (yet) destroyed.
    [[nodiscard]] std::vector<gfx::TextureHandle> live() const {
        std::vector<gfx::TextureHandle> alive;
        for (auto const& [handle, made] : made_) {
            if (!destroyed_.contains(handle)) alive.push_back(handle);
        }
        return alive;
    }

    std::int32_t largestSide = 16384;

private:
    std::string info_ = "recording";
    gfx::TextureHandle next_ = 1;
    std::map<gfx::TextureHandle, Made> made_;
    std::map<gfx::TextureHandle, int> destroyed_;
};

}  // namespace vastrel::test
