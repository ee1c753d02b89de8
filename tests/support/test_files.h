#pragma once
// Files and environment for tests: a fresh folder per test, reading and
// writing whole files, and variables set for the length of one test.

#include "support/this_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace vastrel::test {

namespace fs = std::filesystem;

// A fresh folder under the build tree, removed with everything in it when it
// goes. Named after the running test (and unique within the process, so one
// test may hold several).
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "no-test";
        if (info != nullptr) {
            name = info->test_suite_name();
            name += '.';
            name += info->name();
        }
        // Parameterised names hold '/'.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // Appended piece by piece: g++ 12 at -O3 reads the chained
        // temporaries' concatenation as an overlapping copy.
        name += '.';
        name += std::to_string(vastrel::test::processId());
        name += '.';
        name += std::to_string(counter++);
        // In the system's own separators throughout, as the programs print
        // the paths they are given once they have made them whole.
        path_ = (fs::path(VASTREL_BINARY_DIR) / "test-tmp" / name).make_preferred();
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    [[nodiscard]] fs::path const& path() const { return path_; }

    // Writes `bytes` to `relative`, making the folders on the way.
    fs::path write(fs::path const& relative, std::string_view bytes) const {
        fs::path const file = path_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Makes the folder `relative` (and those on the way) and returns it.
    fs::path folder(fs::path const& relative) const {
        fs::create_directories(path_ / relative);
        return path_ / relative;
    }

private:
    fs::path path_;
};

inline std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(fs::path const& path, std::string const& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// Copies the folder `from` with everything in it to `to` (made, with the
// folders on the way; files already there are replaced). std::filesystem's
// own recursive copy fails under Wine with "File exists" on the folders it
// has just made; files and folders one by one work everywhere.
inline void copyFolder(fs::path const& from, fs::path const& to) {
    fs::create_directories(to);
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(from)) {
        fs::path const target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            // Removed first: MinGW-w64's copy_file refuses to overwrite.
            fs::remove(target);
            fs::copy_file(entry.path(), target);
        }
    }
}

// Whether this process may make symbolic links. Windows grants that only
// with a privilege or in developer mode, and Wine cannot make them at all;
// tried once, with a link in the build tree.
inline bool symbolicLinksCanBeMade() {
    static bool const can = [] {
        fs::path const probe = (fs::path(VASTREL_BINARY_DIR) / "test-tmp" /
                                ("symbolic-link-probe." + std::to_string(vastrel::test::processId())))
                                   .make_preferred();
        std::error_code error;
        fs::create_directories(probe.parent_path(), error);
        fs::remove(probe, error);
        fs::create_symlink(probe.parent_path(), probe, error);
        bool const made = !error && fs::is_symlink(fs::symlink_status(probe, error));
        fs::remove(probe, error);
        return made;
    }();
    return can;
}

// Whether the file system under the build tree keeps names that differ only
// in case apart, as Linux's do and Windows' do not; tried once.
inline bool namesDifferingInCaseAreApart() {
    static bool const apart = [] {
        fs::path const probe = (fs::path(VASTREL_BINARY_DIR) / "test-tmp" /
                                ("letter-case-probe." + std::to_string(vastrel::test::processId())))
                                   .make_preferred();
        std::error_code error;
        fs::create_directories(probe, error);
        std::ofstream(probe / "name").put('x');
        bool const result = !fs::exists(probe / "NAME", error);
        fs::remove_all(probe, error);
        return result;
    }();
    return apart;
}

// Sets or unsets a variable of this process for one test and puts the old
// value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(char const* name, std::optional<std::string> const& value) : name_(name) {
        if (char const* old = std::getenv(name)) old_ = old;
        vastrel::test::setVariable(name, value);
    }
    ScopedVariable(ScopedVariable const&) = delete;
    ScopedVariable& operator=(ScopedVariable const&) = delete;
    ~ScopedVariable() {
        vastrel::test::setVariable(name_.c_str(), old_);
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vastrel::test

// Skips the rest of a test that needs symbolic links where this process
// cannot make them, saying so.
#define VASTREL_NEEDS_SYMBOLIC_LINKS()                                                                  \
    if (!::vastrel::test::symbolicLinksCanBeMade())                                                      \
    GTEST_SKIP() << "this process cannot make symbolic links here (Windows needs a privilege for them, " \
                    "and Wine makes none)"

// Skips the rest of a test about names that differ only in case where the
// file system takes them for one name, saying so.
#define VASTREL_NEEDS_NAMES_APART_BY_CASE()                 \
    if (!::vastrel::test::namesDifferingInCaseAreApart()) \
    GTEST_SKIP() << "this file system takes names that differ only in case for one name"
