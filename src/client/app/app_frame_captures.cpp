// The frame's screenshots: the capture written to every picture asked for
// in the frame. A picture that cannot be written or captured fails the
// input script and ends the run with 1, so that whoever asked for it never
// takes the run for a success without its picture.
#include "client/app/app.h"

#include "client/gfx/capture_png.h"
#include "core/log.h"
#include "core/text_encoding.h"

namespace vastrel::client {

void App::saveScreenshots(std::optional<gfx::Capture> const& capture, script::Probe const* probe, bool& running) {
    if (!capture) {
        std::string const text = "Screenshot capture is not supported by this backend/surface";
        core::logError("{}", text);
        std::filesystem::path const first = pendingScreenshots_.front();
        screenshotFailed(first, text, probe, running);
        return;
    }
    // A failed picture of the script adds its failure picture, written from
    // the same capture.
    for (std::size_t index = 0; index < pendingScreenshots_.size(); ++index) {
        std::filesystem::path const picture = pendingScreenshots_[index];
        std::string const path = core::pathToUtf8(picture);
        if (gfx::writeCapturePng(path, *capture)) {
            core::logInfo("Saved screenshot {} ({}x{})", path, capture->width, capture->height);
        } else {
            std::string const text = core::format("Could not write {}", path);
            core::logError("{}", text);
            screenshotFailed(picture, text, probe, running);
        }
    }
}

void App::screenshotFailed(std::filesystem::path const& picture, std::string const& text, script::Probe const* probe,
                           bool& running) {
    screenshotFailed_ = true;
    running = false;
    if (!scriptRunner_ || probe == nullptr) return;
    script::ScriptFrame failed = scriptRunner_->failPicture(picture, text, *probe);
    for (std::string const& line : failed.lines) core::logError("{}", line);
    for (std::filesystem::path& more : failed.screenshots) pendingScreenshots_.push_back(std::move(more));
}

}  // namespace vastrel::client
