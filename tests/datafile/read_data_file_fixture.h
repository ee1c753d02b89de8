#pragma once
// A fresh folder per test for the files readDataFile is given, shared by
// the data-file tests of every system (one class, so one test suite).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vastrel::datafile::testing {

class ReadDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vastrel_datafile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(std::string const& name, std::string const& bytes) {
        std::filesystem::path const path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

}  // namespace vastrel::datafile::testing
