#pragma once
// A data set ten times the size of the sample, written to a temporary
// folder for the life of the object: every record of every file of the
// sample's Data folder repeated, the copies renamed so that names stay
// unique, and plain name lists repeated whole. The loading and the data set
// value benchmarks share it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include "support/this_process.h"

namespace vastrel::bench {
namespace large_data {

namespace fs = std::filesystem;
inline fs::path const kClassicData = fs::path(VASTREL_TEST_DATA) / "classic" / "Data";
inline constexpr int kCopies = 10;

inline std::string readAll(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The copy number appended to the value of every "Name :=" line.
inline std::string renamed(std::string_view section, int copy) {
    std::string out;
    std::size_t start = 0;
    while (start < section.size()) {
        std::size_t end = section.find('\n', start);
        end = end == std::string_view::npos ? section.size() : end + 1;
        std::string line(section.substr(start, end - start));
        if (copy > 1 && line.rfind("Name :=", 0) == 0) {
            std::size_t const cut = line.find_last_not_of("\r\n") + 1;
            line.insert(cut, " " + std::to_string(copy));
        }
        out += line;
        start = end;
    }
    return out;
}

// The sample's records repeated `kCopies` times between one "*BEGIN*" and
// "*END*"; plain name lists repeated whole.
inline std::string enlarged(std::string const& text) {
    std::size_t const begin = text.find("*BEGIN*");
    std::size_t const end = text.rfind("*END*");
    if (begin == std::string::npos || end == std::string::npos) {
        std::string out;
        for (int copy = 0; copy < kCopies; ++copy) out += text;
        return out;
    }
    std::size_t const body = text.find('\n', begin) + 1;
    std::string_view const section(text.data() + body, end - body);
    std::string out = text.substr(0, body);
    for (int copy = 1; copy <= kCopies; ++copy) out += renamed(section, copy);
    return out + text.substr(end);
}

}  // namespace large_data

class LargeDataSet {
public:
    LargeDataSet()
        : folder_(std::filesystem::temp_directory_path() / ("vastrel-bench-large-" + std::to_string(vastrel::test::processId()))) {
        std::filesystem::create_directories(folder_);
        for (std::filesystem::directory_entry const& entry :
             std::filesystem::directory_iterator(large_data::kClassicData)) {
            std::ofstream out(folder_ / entry.path().filename(), std::ios::binary);
            out << large_data::enlarged(large_data::readAll(entry.path()));
        }
    }
    LargeDataSet(LargeDataSet const&) = delete;
    LargeDataSet& operator=(LargeDataSet const&) = delete;
    ~LargeDataSet() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    [[nodiscard]] std::filesystem::path const& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace vastrel::bench
