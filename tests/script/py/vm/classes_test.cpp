// Classes defined in Python where the reference interpreter cannot be the
// oracle: default representations and ids come from identity numbers, so
// they are the same on every run and build, and so is the order of tables
// keyed by instances.
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/list.h"
#include "script/py/vm/program.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace vastrel::script::py::test {
namespace {

namespace fs = std::filesystem;

// Every call builds its own program and heap, so nothing, identity numbers included, carries over
// from one run to the next.
ProgramResult run(std::string_view source) {
    ProgramOptions options;
    options.heapBytes = std::size_t{8} << 20;
    return runProgram(source, "t.py", options);
}

// A missing file reads as an empty string, so the comparison with the expected output then fails.
std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints what would usually depend on memory addresses: default reprs of instances, functions and
// bound methods, ids, hashes, and the order of a dict keyed by instances. No class here defines
// __repr__, __hash__ or __eq__.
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

// Comparing two runs catches output that varies within a process; comparing with the stored file
// catches output that varies between builds or machines.
TEST(ClassDefaults, ReprsAndIdsComeFromIdentitiesAndRepeat) {
    ProgramResult const first = run(kDefaults);
    ASSERT_TRUE(first.ok) << first.traceback;
    ProgramResult const second = run(kDefaults);
    ASSERT_TRUE(second.ok) << second.traceback;
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.output,
              readFile(fs::path(VASTREL_TEST_DATA) / "script" / "classes" / "default_reprs.expected"));
    // Native addresses often begin with these digits on 64-bit systems, so finding them would mean
    // that a pointer had leaked into a repr.
    EXPECT_EQ(first.output.find("0x7f"), std::string::npos);
}

TEST(ClassDefaults, EqualityWithoutHashIsUnhashable) {
    struct Case {
        std::string_view source;
        std::string_view lastLine;
    };
    // The first three cases reach an unhashable type in different ways: __eq__ without __hash__,
    // the same inherited by a subclass, and __hash__ set to None. The last has no hash in it: A
    // wants X before Y and B wants Y before X, so C has no valid order. Its message contains a
    // newline, and lastLine must hold both parts.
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
    // The counterpart: a class that defines __hash__ next to __eq__ stays hashable.
    ProgramResult const hashed = run(
        "class A:\n    def __eq__(self, o):\n        return True\n    def __hash__(self):\n        return -1\n"
        "print(hash(A()))\n");
    ASSERT_TRUE(hashed.ok) << hashed.traceback;
    // A __hash__ result is cut to its low 30 bits: -1 gives 2^30 - 1.
    EXPECT_EQ(hashed.output, "1073741823\n");
}

// The module's global `name` after running `source`.
class ModuleRun : public ::testing::Test {
protected:
    static constexpr std::size_t kBytes = std::size_t{8} << 20;
    // The order of these members matters. The heap lies inside the block, and the runtime and the
    // root use the heap, so each is declared after what it depends on and destroyed before it.
    std::unique_ptr<std::byte[]> block_{new std::byte[kBytes]};
    Heap heap_{block_.get(), kBytes};
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<RootedWord> module_;

    // The order of the steps counts: stress is set before the runtime allocates anything, the
    // runtime starts up before it is reset for a call, and only then does the source run. The
    // module is rooted at once, so that it and its globals survive later collections. An empty
    // word means that the source failed.
    void run(std::string_view source) {
        heap_.setStress(Heap::stressDefault());
        rt_ = std::make_unique<Runtime>(heap_);
        rt_->setStack(VASTREL_PY_STACK_HERE(), std::size_t{4} << 20);
        ASSERT_TRUE(rt_->startUp());
        rt_->resetForCall();
        module_ = std::make_unique<RootedWord>(heap_, rt_->runSource(source, "__main__", "t.py"));
        ASSERT_FALSE(module_->get().isEmpty());
    }
    // Looks the name up in the module's dict, charging the runtime's budget. A name the script did
    // not define fails the expectation and gives back an empty word.
    Word global(std::string_view name) {
        Word key = rt_->internString(name);
        Word value;
        EXPECT_EQ(tableGet(heap_, rt_->budget(), asModule(module_->get())->dict, key, value), TableOutcome::Ok);
        return value;
    }
    // The root is released before the runtime that made the module, and both before the heap and
    // block, which go with the fixture.
    void TearDown() override {
        module_.reset();
        rt_.reset();
    }
};

// An instance of such a subclass carries a real list or dict, which builtinBase() returns. The
// tests read that object directly, so they show that script-level calls such as append() and item
// assignment changed it and not a copy.
TEST_F(ModuleRun, SubclassesOfListAndDictHoldTheBuiltInObject) {
    run("class Stack(list):\n    pass\n"
        "class Deeper(Stack):\n    def __init__(self):\n        super().__init__([7, 8])\n"
        "class Table(dict):\n    pass\n"
        "s = Stack([1, 2, 3])\ns.append(4)\nd = Deeper()\nt = Table({'k': 1})\nt['j'] = 2\n"
        "plain = object()\n");
    Word const s = builtinBase(global("s"));
    ASSERT_TRUE(isList(s));
    EXPECT_EQ(asList(s)->length, 4u);
    EXPECT_EQ(asList(s)->items()[3], Word::smallInt(4));
    // Deeper reaches list's __init__ through Stack, so the two elements 7 and 8 must arrive across
    // two levels of classes.
    Word const d = builtinBase(global("d"));
    ASSERT_TRUE(isList(d));
    EXPECT_EQ(asList(d)->length, 2u);
    Word const t = builtinBase(global("t"));
    ASSERT_TRUE(isTable(t));
    // The inner object has the plain dict type, not the script's class Table.
    EXPECT_EQ(asTable(t)->header.type, &dictType);
    EXPECT_EQ(tableSize(asTable(t)), 2u);
    // An instance without a built-in base, and a value that is no instance at all, both give the
    // empty word.
    EXPECT_TRUE(builtinBase(global("plain")).isEmpty());
    EXPECT_TRUE(builtinBase(Word::smallInt(3)).isEmpty());
}

// Unlike lists and dicts, tuples, strings and integers get their value when they are created, in
// __new__, so it has to be in place before any __init__ runs.
TEST_F(ModuleRun, SubclassesOfValueTypesHoldTheValueTheyWereMadeFrom) {
    run("class Pair(tuple):\n    def __new__(cls, a, b):\n        return super().__new__(cls, (a, b))\n"
        "class Name(str):\n    pass\n"
        "class Count(int):\n    def __init__(self, n):\n        super().__init__()\n"
        "class Meta(type):\n    pass\n"
        "class Made(metaclass=Meta):\n    pass\n"
        "p = Pair(1, 2)\nn = Name('ab')\nc = Count(5)\n");
    Word const p = builtinBase(global("p"));
    ASSERT_TRUE(isTuple(p));
    ASSERT_EQ(asTuple(p)->length, 2u);
    EXPECT_EQ(asTuple(p)->items()[1], Word::smallInt(2));
    Word const n = builtinBase(global("n"));
    ASSERT_TRUE(isStr(n));
    EXPECT_EQ(asStr(n)->text(), "ab");
    // Count's __init__ passes nothing on to its base, yet the value is still the 5 given to the
    // constructor.
    EXPECT_EQ(builtinBase(global("c")), Word::smallInt(5));
    // A class made through a metaclass is still a class, and knows it.
    Word const made = global("Made");
    ASSERT_TRUE(isClass(made));
    EXPECT_EQ(classOfObject(made.asObject()), asTypeObject(global("Meta")));
}

}  // namespace
}  // namespace vastrel::script::py::test
