#pragma once
// A test program's own user folder, set before anything reads the classic
// settings and removed at the end: register it once per program with
// ::testing::AddGlobalTestEnvironment.

#include "core/text_encoding.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace vastrel::client::test {

class OwnUserFolder : public ::testing::Environment {
public:
    explicit OwnUserFolder(std::string name) : name_(std::move(name)) {}

    void SetUp() override {
        folder_ = std::filesystem::path(VASTREL_BINARY_DIR) / "test-tmp" /
                  (name_ + "." + std::to_string(vastrel::test::processId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder_));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

private:
    std::string name_;
    std::filesystem::path folder_;
};

}  // namespace vastrel::client::test

