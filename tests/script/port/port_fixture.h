/*
 * Runs a real interpreter inside each test, over a 16 MiB block owned by the fixture and a Host
 * whose maps stand in for files and the code cache. SetUp starts it and TearDown shuts it down
 * while the block still exists. Whole scripts go through run, expressions through eval and direct
 * calls into the port through protectedly; a raised exception lands in the shared `exception`
 * member. Tests fill the Host before a script imports something, then read its output, request
 * list and store count.
 */
#pragma once
// A started port over a heap block of the test's, with module sources and a
// compiled-code cache in maps, and a way to run source in a protected call.

#include "script/port/bridge.h"
#include "script/port/port.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vastrel::script::port::test {

// The callbacks reach this object through the raw pointer in userData, so it must stay at one
// address while the interpreter runs. Sources and cached code are handed out as pointers into the
// maps' own values, good until that entry is changed or erased.
struct Host {
    std::string output;
    std::map<std::string, std::string> sources;
    std::set<std::string> packages;
    std::map<std::string, std::vector<std::uint8_t>> cache;
    std::vector<std::string> asked;  // every path given to `source`
    int stores = 0;
    bool refuseStore = false;
    // Answers engine function calls: 0 with the result, or non-zero with an
    // exception in `result`.
    std::function<int(std::uint64_t index, std::size_t count, Word const* arguments, Word* result)> engine;

    static Callbacks callbacks(Host& host) {
        Callbacks c;
        c.userData = &host;
        c.output = [](void* u, char const* bytes, std::size_t length) {
            static_cast<Host*>(u)->output.append(bytes, length);
        };
        c.source = [](void* u, char const* path, std::size_t* length) -> char const* {
            auto* h = static_cast<Host*>(u);
            h->asked.emplace_back(path);
            auto it = h->sources.find(path);
            // Null means not found; an empty source gives a non-null pointer with length 0.
            if (it == h->sources.end()) return nullptr;
            *length = it->second.size();
            return it->second.data();
        };
        c.isPackage = [](void* u, char const* path) { return static_cast<Host*>(u)->packages.count(path) > 0; };
        c.cachedCode = [](void* u, char const* path, std::size_t* length) -> std::uint8_t const* {
            auto* h = static_cast<Host*>(u);
            auto it = h->cache.find(path);
            if (it == h->cache.end()) return nullptr;
            *length = it->second.size();
            return it->second.data();
        };
        c.storeCode = [](void* u, char const* path, std::uint8_t const* bytes, std::size_t length,
                         std::size_t* stored) -> std::uint8_t const* {
            auto* h = static_cast<Host*>(u);
            // A refusal is neither counted nor kept, and the port sees it as null.
            if (h->refuseStore) return nullptr;
            ++h->stores;
            auto& kept = h->cache[path];
            kept.assign(bytes, bytes + length);
            *stored = kept.size();
            // Points at the Host's copy, not at the caller's bytes. Storing a path again replaces
            // the copy and counts once more.
            return kept.data();
        };
        c.callEngine = [](void* u, std::uint64_t index, std::size_t count, Word const* arguments, Word* result) {
            auto* h = static_cast<Host*>(u);
            return h->engine ? h->engine(index, count, arguments, result) : 1;
        };
        return c;
    }
};

class PortTest : public ::testing::Test {
protected:
    static constexpr std::size_t kHeapBytes = std::size_t{16} << 20;

    void SetUp() override { start(); }
    void start() {
        block_.reset(new std::byte[kHeapBytes]);
        ASSERT_EQ(init(Host::callbacks(host), block_.get(), kHeapBytes, maxDepthOfTest), 0);
        startUp();
        ASSERT_TRUE(started());
    }
    void TearDown() override { deinit(); }

    // Runs the source as __main__ with the budget; 0 or 1 as protectedCall.
    int run(std::string const& source, std::int64_t budgetUnits = unmetered, std::string const& fileName = "main.py") {
        // The function given to protectedCall captures nothing, so its inputs travel by pointer
        // through this struct, which lives until the call returns.
        struct Job {
            std::string const* source;
            std::string const* fileName;
        } job{&source, &fileName};
        setStack(__builtin_frame_address(0), std::size_t{1} << 20);
        resetForCall();
        setBudget(budgetUnits);
        int const failed = protectedCall(
            [](void* a) {
                auto* j = static_cast<Job*>(a);
                (void)runtime().runSource(*j->source, "__main__", *j->fileName);
            },
            &job, exception);
        // Has to be read before the budget is lifted on the next line, or what the script left
        // over would be lost.
        left = budget();
        setBudget(unmetered);
        return failed;
    }

    // Runs `body` in a protected call; the exception, if any, lands in
    // `exception`.
    template <typename Body>
    int protectedly(Body body) {
        setStack(__builtin_frame_address(0), std::size_t{1} << 20);
        // An ASSERT that fails inside `body` only returns from the lambda; the code after
        // protectedly still runs.
        return protectedCall([](void* a) { (*static_cast<Body*>(a))(); }, &body, exception);
    }

    // The value of an expression in __main__, kept as the result root.
    Word eval(std::string const& text) {
        Word result;
        int const failed = protectedly([&] {
            result = execute(text.data(), text.size(), true);
            if (!result.isEmpty()) setResultRoot(result);
        });
        // EXPECT, since ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(failed, 0) << text << ": " << message(exception);
        return result;
    }

    static void append(void* argument, char const* bytes, std::size_t length) {
        static_cast<std::string*>(argument)->append(bytes, length);
    }
    std::string message(Word e) {
        std::string out;
        writeMessage(e, append, &out);
        return out;
    }
    std::string traceback(Word e) {
        std::string out;
        writeTraceback(e, append, &out);
        return out;
    }

    Host host;
    // Read by start, so changing it in a test body has no effect on the interpreter already
    // running.
    std::uint64_t maxDepthOfTest = 200;
    Word exception;
    std::int64_t left = 0;

private:
    std::unique_ptr<std::byte[]> block_;
};

}  // namespace vastrel::script::port::test
