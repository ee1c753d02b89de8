#pragma once
// A mode around the one the App started, for the window tests of whole
// modes: it runs the inner mode as it is, captures one frame, then ends the
// loop once the capture is in (or after a bounded number of frames).

#include "client/app/mode.h"
#include "client/gfx/device.h"
#include "client/gfx/stored_texts.h"

#include <functional>
#include <memory>
#include <optional>

namespace vastrel::client::test {

class CapturingMode final : public Mode {
public:
    CapturingMode(std::unique_ptr<Mode> inner, gfx::Device& device, std::optional<gfx::Capture>& capture,
                  int capturedFrame = 3)
        : inner_(std::move(inner)), device_(device), capture_(capture), capturedFrame_(capturedFrame) {}

    script::EventOutcome handleEvent(SDL_Event const& event) override { return inner_->handleEvent(event); }
    std::int32_t exitCode() const override { return inner_->exitCode(); }
    bool onQuitRequest() override { return inner_->onQuitRequest(); }
    bool update(FrameState const& frame) override {
        ++frames_;
        if (!capture_) capture_ = device_.takeCapture();
        // Asked before the frame is drawn, since a frame that puts back a
        // kept picture draws no 2D pass.
        if (frames_ == capturedFrame_) device_.requestCapture();
        bool const goOn = inner_->update(frame);
        if (afterUpdate) afterUpdate();
        return goOn && !capture_ && frames_ < capturedFrame_ + kMoreFrames;
    }
    void draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) override {
        inner_->draw(batch, width, height);
    }
    // After the frame's drawing, while its Dear ImGui draw data is there:
    // the captured frame's texts, for the picture's compare after the App
    // has ended.
    FrameDemand frameDemand() override {
        if (frames_ == capturedFrame_) gfx::test::noteCapturedTexts();
        return FrameDemand::always();
    }
    void idle() override { inner_->idle(); }
    void rescale() override { inner_->rescale(); }
    std::array<float, 4> clearColour() const override { return inner_->clearColour(); }
    script::Probe const* probe() const override { return inner_->probe(); }
    [[nodiscard]] Mode& inner() const noexcept { return *inner_; }
    // Run after each of the inner mode's frames, when set.
    std::function<void()> afterUpdate;

private:
    static constexpr int kMoreFrames = 27;
    std::unique_ptr<Mode> inner_;
    gfx::Device& device_;
    std::optional<gfx::Capture>& capture_;
    int capturedFrame_;
    int frames_ = 0;
};

}  // namespace vastrel::client::test
