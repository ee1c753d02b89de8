#pragma once
// A file written piece by piece into a place that must be empty, for
// unpacking what came from outside (mod archives): it is made fresh, so it
// never goes through a link left at its path or adds to a file already
// there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vastrel::core {

class NewFile {
public:
    // Nothing when the path already names anything (a link included) or the
    // file cannot be made.
    [[nodiscard]] static std::optional<NewFile> create(std::filesystem::path const& path);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(NewFile const&) = delete;
    NewFile& operator=(NewFile const&) = delete;
    ~NewFile();

    // False once any write has failed.
    [[nodiscard]] bool write(std::span<std::uint8_t const> bytes) noexcept;
    // Closes the file; false when a write or the close failed.
    [[nodiscard]] bool close() noexcept;

private:
    explicit NewFile(int handle) noexcept : handle_(handle) {}

    int handle_ = -1;
    bool failed_ = false;
};

}  // namespace vastrel::core
