// Classes defined in Python where the reference interpreter cannot be the
// oracle: default representations and ids come from identity numbers, so
// they are the same on every run and build, and so is the order of tables
// keyed by instances.
#include "script/py/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vastrel::script::py::test {
namespace {

namespace fs = std::filesystem;

// Each call is a whole program run of its own, with an 8 MiB heap and the file name t.py.
ProgramResult run(std::string_view source) {
    ProgramOptions options;
    options.heapBytes = std::size_t{8} << 20;
    return runProgram(source, "t.py", options);
}

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::string_view kDefaults =
    "class Ship:\n"
    "    def move(self):\n"
    "        pass\n"
    "def free():\n"
    "    pass\n"
    "class Fleet:\n"
    "    pass\n"
    "a = Ship()\n"
    "b = Ship()\n"
    "fleet = Fleet()\n"
    "print(repr(a))\n"
    "print(repr(b), id(a) < id(b), id(a) == id(a))\n"
    "print(fleet)\n"
    "print(free)\n"
    "print(a.move)\n"
    "print(Ship, Fleet)\n"
    "print(object())\n"
    "print(hash(a) == id(a), hash(b) == id(b))\n"
    "keys = {}\n"
    "for i in range(6):\n"
    "    keys[Ship()] = i\n"
    "print([keys[k] for k in keys])\n"
    "print(NotImplemented, property, classmethod)\n";

// Two separate runs are compared with each other first, so unstable output is told apart from
// output that is stable but differs from the stored file. The search for 0x7f guards against a
// machine address slipping into a representation, since such addresses often begin that way on
// 64-bit systems.
TEST(ClassDefaults, ReprsAndIdsComeFromIdentitiesAndRepeat) {
    ProgramResult const first = run(kDefaults);
    ASSERT_TRUE(first.ok) << first.traceback;
    ProgramResult const second = run(kDefaults);
    ASSERT_TRUE(second.ok) << second.traceback;
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.output,
              readFile(fs::path(VASTREL_TEST_DATA) / "script" / "classes" / "default_reprs.expected"));
    EXPECT_EQ(first.output.find("0x7f"), std::string::npos);
}

TEST(ClassDefaults, EqualityWithoutHashIsUnhashable) {
    struct Case {
        std::string_view source;
        std::string_view lastLine;
    };
    // Defining __eq__ alone takes the inherited hash away, and B gets that loss from A without
    // defining anything itself. In the last case A puts X before Y and B puts Y before X, so no
    // order of bases can satisfy C; its message holds a line break, which lastLine keeps.
    Case const cases[] = {
        {"class A:\n    def __eq__(self, o):\n        return True\nhash(A())\n", "TypeError: unhashable type: 'A'"},
        {"class A:\n    def __eq__(self, o):\n        return True\nclass B(A):\n    pass\n{B(): 1}\n",
         "TypeError: unhashable type: 'B'"},
        {"class A:\n    __hash__ = None\nx = {A()}\n", "TypeError: unhashable type: 'A'"},
        {"class X:\n    pass\nclass Y:\n    pass\nclass A(X, Y):\n    pass\nclass B(Y, X):\n    pass\n"
         "class C(A, B):\n    pass\n",
         "TypeError: Cannot create a consistent method resolution\norder (MRO) for bases X, Y"},
    };
    for (Case const& c : cases) {
        ProgramResult const result = run(c.source);
        EXPECT_FALSE(result.ok) << c.source;
        EXPECT_EQ(result.lastLine, c.lastLine) << c.source;
    }
    // With a __hash__ of its own next to __eq__ the class is hashable again. The returned -1 is
    // not passed on as it is: hash() yields a positive number, and that exact number is pinned
    // here.
    ProgramResult const hashed = run(
        "class A:\n    def __eq__(self, o):\n        return True\n    def __hash__(self):\n        return -1\n"
        "print(hash(A()))\n");
    ASSERT_TRUE(hashed.ok) << hashed.traceback;
    EXPECT_EQ(hashed.output, "1073741788\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
