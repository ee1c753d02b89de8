// Making a new host-key file. The key is written to a temporary file of its
// own in the same folder, pushed to stable storage, and then published under
// the real name as a hard link, which fails when the name exists. So the file is
// never seen half-written, a failed write leaves no file behind, and of two
// programs that start at once the second reads the first one's key instead
// of replacing it (a rename would let it replace it).
#include "net/host_key.h"

#include "core/format.h"
#include "core/platform/files.h"
#include "core/text_encoding.h"
#include "net/hex.h"
#include "net/random.h"
#include "net/secrets.h"

#include <array>
#include <system_error>

namespace vastrel::net {

namespace {

// A name beside the target that no other program picks.
std::filesystem::path temporaryPath(std::filesystem::path const& path) {
    std::array<std::uint8_t, 8> tag;
    randomBytes(tag);
    std::filesystem::path temporary = path;
    temporary += ".new-" + toHex(tag);
    return temporary;
}

void syncFolderOf(std::filesystem::path const& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    core::platform::syncFolder(folder.c_str());
}

void removeQuietly(std::filesystem::path const& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

core::Result<HostKey, std::string> loadHostKey(std::filesystem::path const& path) {
    using Outcome = core::Result<HostKey, std::string>;
    std::string const name = core::pathToUtf8(path);
    std::error_code error;
    if (std::filesystem::exists(path, error)) return readHostKeyFile(path);

    std::filesystem::path const folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);  // a failure shows below

    std::filesystem::path const temporary = temporaryPath(path);
    namespace platform = core::platform;
    platform::FileHandle const file = platform::createNewPrivateFile(temporary.c_str());
    if (file == platform::kNoFile) {
        if (std::filesystem::exists(path, error)) return readHostKeyFile(path);
        return Outcome::failure(core::format("{}: cannot create the host key", name));
    }

    Bytes32 secret;
    randomBytes(secret);
    HostKey key = HostKey::fromSecret(secret);
    std::string text = hostKeyFileText(secret, key);
    wipe(secret);
    bool const written = platform::writeAll(file, text.data(), text.size()) == text.size() && platform::syncFile(file);
    wipe(std::span<char>(text));
    platform::closeFile(file);
    if (!written) {
        removeQuietly(temporary);
        return Outcome::failure(core::format("{}: cannot write the host key", name));
    }

    platform::NewNameResult const published = platform::linkNewName(temporary.c_str(), path.c_str());
    removeQuietly(temporary);
    if (published != platform::NewNameResult::Done) {
        // Another program made the file in between: its key is the one.
        if (published == platform::NewNameResult::NameTaken) return readHostKeyFile(path);
        return Outcome::failure(core::format("{}: cannot create the host key", name));
    }
    syncFolderOf(path);
    return Outcome::success(std::move(key));
}

}  // namespace vastrel::net
