#pragma once
// Files and environment for tests: a fresh folder per test, reading and
// writing whole files, and variables set for the length of one test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace vastrel::test {

namespace fs = std::filesystem;

// A fresh folder per test under the build tree, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::path(VASTREL_BINARY_DIR) / "test-tmp" /
                (std::string(info->test_suite_name()) + "." + info->name());
        // Parameterised names hold '/'.
        std::string name = path_.filename().string();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_.replace_filename(name);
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

// Sets or unsets a variable of this process for one test and puts the old
// value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(char const* name, std::optional<std::string> const& value) : name_(name) {
        if (char const* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedVariable(ScopedVariable const&) = delete;
    ScopedVariable& operator=(ScopedVariable const&) = delete;
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vastrel::test
