#pragma once
// A fixture for the password tests: the least Argon2id work as the default,
// an empty key cache, and a work-area allocation that counts the Argon2id
// runs (one allocation each) and can be made to fail.

#include "net/argon2id.h"
#include "net/password_work.h"
#include "net/stretch_password.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace vastrel::net::test {

inline constexpr PasswordWork kLeastWork{8, 1};

class PasswordTest : public ::testing::Test {
protected:
    static inline std::atomic<int> runs{0};
    static inline std::atomic<std::size_t> lastBytes{0};
    static inline std::atomic<bool> refuse{false};

    static void* countingAllocation(std::size_t bytes) {
        ++runs;
        lastBytes = bytes;
        return refuse ? nullptr : std::calloc(1, bytes);
    }

    void SetUp() override {
        setDefaultPasswordWork(kLeastWork);
        clearPasswordKeyCache();
        runs = 0;
        lastBytes = 0;
        refuse = false;
        previous_ = detail::replaceWorkAreaAllocation(&countingAllocation);
    }

    void TearDown() override {
        detail::replaceWorkAreaAllocation(previous_);
        clearPasswordKeyCache();
        setDefaultPasswordWork(PasswordWork{131072, 3});
    }

private:
    detail::WorkAreaAllocation previous_ = nullptr;
};

}  // namespace vastrel::net::test
