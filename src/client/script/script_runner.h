#pragma once
// Plays an input script, one frame at a time: each frame it gives the
// events to inject, the screenshots to take and the lines to log, and it
// learns afterwards what the game did with the events. A step that finds
// no target or a wait that times out fails the script with a picture of the
// screen and lines that say where the game was.

#include "client/script/input_script.h"
#include "client/script/probe.h"
#include "client/script/script_event.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vastrel::client::script {

// How long a step waits for its target to be on screen.
inline constexpr std::int32_t kTargetFrames = 120;

class ScriptRunner {
public:
    ScriptRunner(InputScript script, std::filesystem::path outputFolder);

    [[nodiscard]] std::string const& name() const noexcept { return script_.name; }
    [[nodiscard]] std::size_t stepCount() const noexcept { return script_.steps.size(); }
    [[nodiscard]] std::uint64_t frames() const noexcept { return frames_; }
    [[nodiscard]] bool finished() const noexcept { return finished_; }
    [[nodiscard]] bool failed() const noexcept { return failed_; }
    [[nodiscard]] std::string const& failureText() const noexcept { return failure_; }
    // "{name}-failure.png" in the output folder.
    [[nodiscard]] std::filesystem::path failurePicture() const;

    // The frame's work; nothing once the script has finished or failed.
    [[nodiscard]] ScriptFrame step(Probe const& probe);
    // What became of the frame's events, in their order (EventOutcome's
    // values).
    void afterEvents(std::span<std::uint8_t const> outcomes);
    // Fails the script from outside (an error the frame loop saw), unless
    // it has finished or failed already: then nothing happens and the frame
    // is empty.
    [[nodiscard]] ScriptFrame fail(std::string_view text, Probe const& probe);
    // Fails the script for a picture it asked for that could not be saved,
    // even after its last step (the run did not give what the script says),
    // naming the screenshot step of that picture; nothing once it has
    // failed already.
    [[nodiscard]] ScriptFrame failPicture(std::filesystem::path const& picture, std::string_view text,
                                          Probe const& probe);

private:
    enum class Progress : std::uint8_t {
        Next,      // the step is done; the next may start in this frame
        EndFrame,  // the step is done; the next starts in the next frame
        Busy,      // the step goes on in the next frame
        Failed,
    };

    Progress advance(Step const& step, Probe const& probe, ScriptFrame& frame);
    Progress pointerStep(Step const& step, Probe const& probe, ScriptFrame& frame);
    Progress keyStep(Step const& step, ScriptFrame& frame);
    // Escape while the window is in front, then a wait for it to close.
    Progress closeStep(Step const& step, Probe const& probe, ScriptFrame& frame);
    Progress waitFor(Step const& step, Probe const& probe, ScriptFrame& frame, bool done, std::string_view what,
                     std::string_view why = {});
    // Fails the running step with `reason`.
    Progress failStep(Step const& step, std::string_view reason, Probe const& probe, ScriptFrame& frame);
    void failWith(std::string text, Probe const& probe, ScriptFrame& frame);
    // "line N: SOURCE" of the step under way.
    [[nodiscard]] std::string whereText() const;
    // Where the target is on screen; false with `why` while it is not.
    bool locate(Target const& target, Probe const& probe, Point& point, std::string& why) const;
    [[nodiscard]] std::string inputNote() const;
    // Where the counting keys of conditions count from: the moment the
    // script began, or the game's start when no game ran then.
    [[nodiscard]] learn::Mark const& baseline(Probe const& probe);

    InputScript script_;
    std::filesystem::path outputFolder_;
    std::size_t next_ = 0;     // the step under way
    std::int32_t phase_ = 0;   // of that step's events
    std::int32_t waited_ = 0;  // frames that step has waited
    Point from_;               // where a pointer step acts
    Point to_;
    bool started_ = false;
    learn::Mark baseline_;
    std::uint64_t frames_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
    // The last step that injected events, and the most the game made of
    // them.
    std::int32_t inputLine_ = 0;
    std::uint8_t inputOutcome_ = 0;
};

}  // namespace vastrel::client::script
