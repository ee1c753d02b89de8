#pragma once
// The manual pages, tutorials and training games the client reads once as
// the classic mode starts: from the "--learn-dir" folder alone when one was
// given, else from the files the program carries; and the classic game's
// own HTML manual, found in its installation and opened in the system's
// browser. Nothing in it changes after loading. Main thread only.

#include "learn/library.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vastrel::client::classic {

struct LearningContent {
    learn::Library library;
    std::string origin;                   // "built in", or the folder as UTF-8
    std::filesystem::path originalManual;  // a page or its folder; empty for none

    // Hands the manual to the system's browser: false when there is none or
    // the system refused it (logged).
    bool openOriginalManual() const;
};

// Never fails: what cannot be read becomes problems of the library, each
// logged, and a summary line follows.
[[nodiscard]] std::unique_ptr<LearningContent> loadLearningContent(std::filesystem::path const& learnDir,
                                                                   std::filesystem::path const& classicRoot);

// The installation's "manual" folder (any case, the last listed of
// several): its index page, else its first page in path order, else the
// folder itself; empty without one.
[[nodiscard]] std::filesystem::path findOriginalManual(std::filesystem::path const& classicRoot);

// The one way the client hands an address to the system's browser or file
// manager: SDL_OpenURL, the address as one argument, never a text a shell
// reads. False when the system refused it (logged). Callers pass only
// addresses they made or a "http://" or "https://" link.
bool openInBrowser(std::string const& address);
// Tests put a listener of their own in place of the system's browser; an
// empty one gives it back. Main thread only.
void setBrowserListener(std::function<bool(std::string const&)> listener);

// The "file://" address of a path, '\' turned to '/', every byte but ASCII
// letters, digits and "-./:_~" written as "%XX".
[[nodiscard]] std::string fileAddress(std::filesystem::path const& path);

}  // namespace vastrel::client::classic
