#pragma once
// The classic mode started as the program starts it, without a window, on
// the sample data set with the tests' learning source of five plain steps.

#include "client/classic/mode/classic_mode_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client::test {

inline std::unique_ptr<ClassicMode> startLessonMode(bool probeOn = false, bool quickStart = false) {
    ClassicOptions options;
    options.classicDir = (std::filesystem::path(VASTREL_TEST_DATA) / "classic").string();
    options.seed = 7;
    options.seedGiven = true;
    options.quickStart = quickStart;
    options.probeOn = probeOn;
    options.learnDir = (std::filesystem::path(VASTREL_TEST_DATA) / "learn-steps").string();
    std::string error;
    std::int32_t exitCode = -1;
    std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, options, error, exitCode);
    EXPECT_NE(made, nullptr) << error;
    return std::unique_ptr<ClassicMode>(static_cast<ClassicMode*>(made.release()));
}

}  // namespace vastrel::client::test
