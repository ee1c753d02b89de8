#pragma once
// What the App's frame loop asks of the sound once a frame: its per-frame
// work, and whether the game is in the background (where the sound settings
// may mute it). The audio mixer implements it; until the client opens one,
// the loop runs on the silent stand-in. Main thread only.

namespace vastrel::client::audiomix {

class FrameAudio {
public:
    virtual ~FrameAudio() = default;

    virtual void update() = 0;
    virtual void setBackground(bool background) = 0;

protected:
    FrameAudio() = default;
    FrameAudio(FrameAudio const&) = default;
    FrameAudio& operator=(FrameAudio const&) = default;
};

class SilentAudio final : public FrameAudio {
public:
    void update() override {}
    void setBackground(bool) override {}
};

}  // namespace vastrel::client::audiomix
