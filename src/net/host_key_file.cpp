// Making a new host-key file. The key is written to a temporary file of its
// own in the same folder, pushed to stable storage, and then published under
// the real name with link(), which fails when the name exists. So the file is
// never seen half-written, a failed write leaves no file behind, and of two
// programs that start at once the second reads the first one's key instead
// of replacing it (a rename would let it replace it).
#include "net/host_key.h"

#include "core/format.h"
#include "core/text_encoding.h"
#include "net/hex.h"
#include "net/random.h"
#include "net/secrets.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vastrel::net {

namespace {

bool writeWhole(int file, std::string const& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t const written = ::write(file, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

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
    int const handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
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
    int const file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        if (std::filesystem::exists(path, error)) return readHostKeyFile(path);
        return Outcome::failure(core::format("{}: cannot create the host key", name));
    }

    Bytes32 secret;
    randomBytes(secret);
    HostKey key = HostKey::fromSecret(secret);
    std::string text = hostKeyFileText(secret, key);
    wipe(secret);
    bool const written = writeWhole(file, text) && ::fsync(file) == 0;
    wipe(std::span<char>(text));
    bool const closed = ::close(file) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return Outcome::failure(core::format("{}: cannot write the host key", name));
    }

    int const published = ::link(temporary.c_str(), path.c_str());
    int const linkError = errno;
    ::unlink(temporary.c_str());
    if (published != 0) {
        // Another program made the file in between: its key is the one.
        if (linkError == EEXIST) return readHostKeyFile(path);
        return Outcome::failure(core::format("{}: cannot create the host key", name));
    }
    syncFolderOf(path);
    return Outcome::success(std::move(key));
}

}  // namespace vastrel::net
