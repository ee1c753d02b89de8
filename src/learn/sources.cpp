/*
 * Serves named texts from a folder, from memory or from a stack of other sources. The folder is
 * walked or read again on each call, while the memory source answers from its map. The stack asks
 * its layers for their names once, at construction, and later uses those lists to pick the layer
 * that a call is passed on to. That search is binary, so it depends on each layer's list() being
 * sorted by bytes.
 */
#include "learn/source.h"

#include "core/files.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <system_error>

namespace vastrel::learn {

namespace fs = std::filesystem;

DirectorySource::DirectorySource(fs::path root) : root_(std::move(root)) {}

std::vector<std::string> DirectorySource::list() const {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(root_, error)) return names;
    fs::recursive_directory_iterator it(root_, error);
    // A failed step ends the walk, and the names gathered so far are still returned.
    for (fs::recursive_directory_iterator const end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        // By the entry's own place in the folder: resolving links would give
        // a linked file the name of its target, inside the folder or out.
        fs::path const relative = it->path().lexically_relative(root_);
        if (relative.empty() || *relative.begin() == "..") continue;
        try {
            std::string name = core::pathToUtf8(relative);
            std::replace(name.begin(), name.end(), '\\', '/');
            names.push_back(std::move(name));
        } catch (std::exception const&) {
            // A name that is no UTF-8 cannot be named in a link or a problem.
        }
    }
    // The walk comes in no set order, but list() promises sorted names.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> DirectorySource::read(std::string_view name) const {
    fs::path file;
    try {
        file = root_ / core::pathFromUtf8(name);
    } catch (std::exception const&) {
        return std::nullopt;
    }
    // A missing file, a failed read and one above the limit look the same to the caller: nothing.
    auto bytes = core::readFileBytes(file, kMaxLearningFileBytes);
    if (!bytes.ok()) return std::nullopt;
    return std::string(bytes.value().begin(), bytes.value().end());
}

std::string DirectorySource::origin(std::string_view) const { return core::pathToUtf8(root_); }

std::string DirectorySource::filePath(std::string_view name) const {
    try {
        return core::pathToUtf8(root_ / core::pathFromUtf8(name));
    } catch (std::exception const&) {
        // A name that cannot become a path still has to appear in a message, so it is joined on as
        // plain text.
        return core::pathToUtf8(root_) + "/" + std::string(name);
    }
}

MemorySource::MemorySource(std::string prefix) : prefix_(std::move(prefix)) {}

void MemorySource::add(std::string name, std::string text) { texts_.insert_or_assign(std::move(name), std::move(text)); }

std::vector<std::string> MemorySource::list() const {
    std::vector<std::string> names;
    names.reserve(texts_.size());
    // The map is ordered by key, so the names come out sorted and unique.
    for (auto const& [name, text] : texts_) names.push_back(name);
    return names;
}

std::optional<std::string> MemorySource::read(std::string_view name) const {
    auto const it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::string MemorySource::origin(std::string_view) const { return "built in"; }

std::string MemorySource::filePath(std::string_view name) const { return prefix_ + std::string(name); }

LayeredSource::LayeredSource(std::vector<std::unique_ptr<Source>> layers) : layers_(std::move(layers)) {
    names_.reserve(layers_.size());
    // names_[i] belongs to layers_[i]. A file added to a folder after this is not found through
    // the stack.
    for (std::unique_ptr<Source> const& layer : layers_) names_.push_back(layer->list());
}

Source const* LayeredSource::layerFor(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        std::vector<std::string> const& names = names_[i];
        auto const it = std::lower_bound(names.begin(), names.end(), name,
                                         [](std::string const& held, std::string_view wanted) { return held < wanted; });
        // lower_bound gives the first name not below the wanted one, which may be a different
        // name, so equality is checked too.
        if (it != names.end() && *it == name) return layers_[i].get();
    }
    return nullptr;
}

std::vector<std::string> LayeredSource::list() const {
    std::vector<std::string> names;
    for (std::vector<std::string> const& layer : names_) names.insert(names.end(), layer.begin(), layer.end());
    // unique drops only neighbouring duplicates, so the joined lists must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::string> LayeredSource::read(std::string_view name) const {
    Source const* layer = layerFor(name);
    // Only the chosen layer is asked; if its read gives nothing, lower layers are not tried.
    return layer != nullptr ? layer->read(name) : std::nullopt;
}

std::string LayeredSource::origin(std::string_view name) const {
    Source const* layer = layerFor(name);
    return layer != nullptr ? layer->origin(name) : std::string();
}

std::string LayeredSource::filePath(std::string_view name) const {
    Source const* layer = layerFor(name);
    // A name that no layer holds stands for itself, so a message can still show it.
    return layer != nullptr ? layer->filePath(name) : std::string(name);
}

}  // namespace vastrel::learn
