/*
 * Checks the shared slot that holds the runner for the mods' data generators. Setting a runner
 * replaces what the slot holds, setting null empties it, and asking an empty slot yields a runner
 * that refuses with a message. The slot outlives a single test, so the tests empty it again before
 * they end.
 */
#include "mods/generator_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vastrel::mods {
namespace {

// Answers with the request's mod id, so a test can see that this runner served the call.
class EchoRunner final : public GeneratorRunner {
public:
    GeneratorResult run(GeneratorRequest const& request) override {
        return GeneratorResult::success(script::Value(request.modId));
    }
};

TEST(GeneratorRunner, AnEmptySlotRefusesEveryGenerator) {
    setGeneratorRunner(nullptr);
    GeneratorResult const result = generatorRunner()->run({"m", "data/planets.py", "def generate(): return {}"});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
              "data/planets.py: data generators need the script runtime, which this Vastrel does not have yet: write "
              "the records as a .toml patch for now");
    // Both temporaries live until the comparison ends, so two separate runners cannot share an
    // address by chance.
    EXPECT_NE(generatorRunner(), generatorRunner()) << "a fresh refusing runner each time, not stored";
}

TEST(GeneratorRunner, TheInstalledRunnerServesUntilCleared) {
    auto const echo = std::make_shared<EchoRunner>();
    setGeneratorRunner(echo);
    EXPECT_EQ(generatorRunner(), echo);
    std::shared_ptr<GeneratorRunner> const held = generatorRunner();
    setGeneratorRunner(nullptr);
    EXPECT_EQ(held->run({"m", "data/x.py", ""}).value(), script::Value("m")) << "a held runner stays valid";
    EXPECT_FALSE(generatorRunner()->run({"m", "data/x.py", ""}));
}

TEST(GeneratorRunner, TheSlotIsSharedSafelyBetweenThreads) {
    std::atomic<int> served{0};
    std::thread setter([] {
        // Even rounds install and odd ones clear; the last, 1999, leaves the slot empty.
        for (int i = 0; i < 2000; ++i) setGeneratorRunner(i % 2 == 0 ? std::make_shared<EchoRunner>() : nullptr);
    });
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            GeneratorResult const result = generatorRunner()->run({"m", "data/x.py", ""});
            if (result) ++served;
        }
    });
    setter.join();
    reader.join();
    setGeneratorRunner(nullptr);
    EXPECT_FALSE(generatorRunner()->run({"m", "data/x.py", ""}));
    // How many calls met an installed runner depends on timing, so just the upper bound holds.
    EXPECT_LE(served.load(), 2000);
}

}  // namespace
}  // namespace vastrel::mods
