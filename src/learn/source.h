#pragma once
// Where lessons and manual pages come from: a read-only collection of named
// text files. Names are UTF-8 paths relative to the source's root with '/'
// between their parts ("manual/13-combat.md"), compared byte for byte.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// A learning file larger than this reads as nothing: content may come from
// any folder, and no manual page or lesson comes near it.
inline constexpr std::uint64_t kMaxLearningFileBytes = 1024 * 1024;

class Source {
public:
    virtual ~Source() = default;

    // Every name once, sorted ascending by bytes.
    [[nodiscard]] virtual std::vector<std::string> list() const = 0;
    // The whole content, unchanged; nothing when the name is not held or
    // cannot be read.
    [[nodiscard]] virtual std::optional<std::string> read(std::string_view name) const = 0;
    // Where the file comes from; kept with every loaded page and lesson.
    [[nodiscard]] virtual std::string origin(std::string_view name) const = 0;
    // How problems and messages name the file.
    [[nodiscard]] virtual std::string filePath(std::string_view name) const = 0;
};

// The regular files under a folder, read anew on every call; links to
// folders are not followed into.
class DirectorySource final : public Source {
public:
    explicit DirectorySource(std::filesystem::path root);

    [[nodiscard]] std::vector<std::string> list() const override;
    // Nothing for a file above kMaxLearningFileBytes.
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override;
    [[nodiscard]] std::string origin(std::string_view name) const override;
    [[nodiscard]] std::string filePath(std::string_view name) const override;

private:
    std::filesystem::path root_;
};

// Texts held in memory; their origin is "built in", their file path the
// prefix followed by the name.
class MemorySource final : public Source {
public:
    explicit MemorySource(std::string prefix);

    // A second text under the same name replaces the first.
    void add(std::string name, std::string text);

    [[nodiscard]] std::vector<std::string> list() const override;
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override;
    [[nodiscard]] std::string origin(std::string_view name) const override;
    [[nodiscard]] std::string filePath(std::string_view name) const override;

private:
    std::string prefix_;
    std::map<std::string, std::string, std::less<>> texts_;
};

// Sources stacked in order: the first layer that holds a name answers for
// it. Each layer's names are taken once, when the stack is made.
class LayeredSource final : public Source {
public:
    explicit LayeredSource(std::vector<std::unique_ptr<Source>> layers);

    [[nodiscard]] std::vector<std::string> list() const override;
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override;
    [[nodiscard]] std::string origin(std::string_view name) const override;
    [[nodiscard]] std::string filePath(std::string_view name) const override;

private:
    [[nodiscard]] Source const* layerFor(std::string_view name) const;

    std::vector<std::unique_ptr<Source>> layers_;
    std::vector<std::vector<std::string>> names_;
};

}  // namespace vastrel::learn
