#include "client/classic/windows/learn/learning_content.h"

#include "client/app/builtin_assets.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "learn/builtin_source.h"
#include "learn/source.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_misc.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Touches only the bytes A to Z, so the bytes of longer UTF-8 characters pass through unchanged.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The entries of a folder, without raising errors: a folder that is missing
// or cannot be read lists nothing, one that fails half-way what came before.
std::vector<fs::path> entriesOf(fs::path const& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // Both the constructor and increment() report through `error`, which is tested before each
    // entry is read; the iterator must not be used after a failure.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) entries.push_back(it->path());
    return entries;
}

// A path that cannot be examined counts as no folder, since the overload with an error code
// returns false instead of throwing. The same holds for isFile below.
bool isFolder(fs::path const& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(fs::path const& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Written out because std::isalnum depends on the locale, and other letters must be escaped in an
// address.
bool asciiLetterOrDigit(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::unique_ptr<LearningContent> loadLearningContent(fs::path const& learnDir, fs::path const& classicRoot) {
    auto content = std::make_unique<LearningContent>();
    if (!learnDir.empty()) {
        // The folder replaces the carried files: a lesson author's folder
        // must not be topped up with lessons it meant to leave out.
        content->library = learn::loadLibrary(learn::DirectorySource(learnDir));
        content->origin = core::pathToUtf8(learnDir);
    } else {
        std::vector<std::unique_ptr<learn::Source>> layers;
        layers.push_back(learn::builtInSource(builtinAssets()));
        // The layered source takes over the layers, so `layers` is not to be used after this.
        content->library = learn::loadLibrary(learn::LayeredSource(std::move(layers)));
        content->origin = "built in";
    }
    // The log escapes control characters, so a folder's texts cannot forge lines.
    for (learn::Problem const& problem : content->library.problems) core::logWarn("Learning content: {}", problem.text());
    core::logInfo("Learning content ({}): {} manual pages, {} tutorials, {} training games", content->origin,
                  content->library.manualPages.size(), content->library.tutorials.size(),
                  content->library.trainingGames.size());
    content->originalManual = findOriginalManual(classicRoot);
    return content;
}

// Works in two passes: the first finds the folder among the direct entries of the root, the second
// gathers the .htm and .html files directly inside it. Subfolders are not searched.
fs::path findOriginalManual(fs::path const& classicRoot) {
    fs::path folder;
    for (fs::path const& entry : entriesOf(classicRoot)) {
        if (isFolder(entry) && asciiLower(core::pathToUtf8(entry.filename())) == "manual") folder = entry;
    }
    if (folder.empty()) return {};
    std::vector<fs::path> pages;
    for (fs::path const& entry : entriesOf(folder)) {
        std::string const extension = asciiLower(core::pathToUtf8(entry.extension()));
        if ((extension == ".htm" || extension == ".html") && isFile(entry)) pages.push_back(entry);
    }
    // A directory is listed in no particular order; sorting makes the choice of the first page the
    // same on each run.
    std::sort(pages.begin(), pages.end());
    // Compares the name without its extension and without regard to case, so "Index.HTM" matches.
    // With both "index.htm" and "index.html" present, the sorted order gives the first.
    auto const index = std::find_if(pages.begin(), pages.end(), [](fs::path const& page) {
        return asciiLower(core::pathToUtf8(page.stem())) == "index";
    });
    if (index != pages.end()) return *index;
    return pages.empty() ? folder : pages.front();
}

std::string fileAddress(fs::path const& path) {
    std::string text = core::pathToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::string address = "file://";
    // The third slash leaves the host part empty; without it the "C:" of a drive would stand where
    // a host is expected. A path such as "/home" brings the slash itself.
    if (!text.starts_with('/')) address += '/';
    for (char const c : text) {
        // A plain char may be signed, so a byte above 127 would be negative when formatted. As
        // unsigned, the two bytes of "ä" give "%C3%A4".
        auto const byte = static_cast<unsigned char>(c);
        if (asciiLetterOrDigit(byte) || std::string_view("-./:_~").find(c) != std::string_view::npos) {
            address += c;
        } else {
            address += core::format("%{:02X}", byte);
        }
    }
    return address;
}

namespace {

std::function<bool(std::string const&)>& browserListener() {
    static std::function<bool(std::string const&)> listener;
    return listener;
}

}  // namespace

void setBrowserListener(std::function<bool(std::string const&)> listener) { browserListener() = std::move(listener); }

bool openInBrowser(std::string const& address) {
    if (address.empty()) return false;
    // The listener's result is returned as it is: SDL is not called and nothing is logged.
    if (browserListener()) return browserListener()(address);
    if (!SDL_OpenURL(address.c_str())) {
        core::logWarn("Could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

bool LearningContent::openOriginalManual() const {
    if (originalManual.empty()) return false;
    return openInBrowser(fileAddress(originalManual));
}

}  // namespace vastrel::client::classic
