#pragma once
// Interpreter tests: a small standard-library table of the tests' own, and
// a way to run a text in __main__ through the port with the engine
// functions registered first, as a call does.

#include "script/interpreter.h"
#include "script/interpreter_state.h"
#include "script/port/bridge.h"
#include "script/standard_library.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vastrel::script::test {

inline constexpr std::array<SourceFile, 5> kTestLibrary{{
    {"collections.py", "from ucollections import OrderedDict\n"},
    {"copy.py", "def copy(x):\n    return x\n"},
    {"functools.py", "def identity(x):\n    return x\n"},
    {"math.py", "from umath import *\n"},
    {"pkg_in_library/inner.py", "WHERE = 'library'\n"},
}};

class InterpreterTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = testing::replaceStandardLibrary(kTestLibrary); }
    void TearDown() override { (void)testing::replaceStandardLibrary(previous_); }

    static Interpreter::Options smallOptions() {
        Interpreter::Options options;
        options.heapBytes = std::size_t{8} << 20;
        return options;
    }

    // Runs the text in __main__; empty on success, else the error's text.
    static std::string exec(Interpreter& interpreter, std::string const& text) {
        detail::InterpreterState& state = *interpreter.state();
        struct Job {
            detail::InterpreterState* state;
            std::string const* text;
        } job{&state, &text};
        port::setStack(__builtin_frame_address(0), state.options.cStackBytes);
        port::resetForCall();
        port::Word exception;
        int const failed = port::protectedCall(
            [](void* a) {
                auto* j = static_cast<Job*>(a);
                if (!detail::registerEngineFunctions(*j->state)) return;
                (void)port::execute(j->text->data(), j->text->size(), false);
            },
            &job, exception);
        if (failed == 0) return {};
        return detail::errorOfException(exception).text();
    }

private:
    std::span<SourceFile const> previous_;
};

}  // namespace vastrel::script::test
