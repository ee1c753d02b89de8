#include "mods/zip_archive.h"

namespace vastrel::mods {

bool isSafeZipName(std::string_view name) noexcept {
    if (name.empty() || name.size() > kMaxZipNameBytes) return false;
    if (name.front() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter, whatever comes first
    for (char const c : name) {
        if (c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    }
    // A folder entry may end in one '/'; every segment before it must be a
    // real name.
    std::string_view const path = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    std::size_t start = 0;
    while (true) {
        std::size_t const slash = path.find('/', start);
        std::string_view const segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace vastrel::mods
