// Golden budget figures for a fixed use of each standard-library module:
// the modules are script code, so their work is metered like the script's
// own, and the same use must cost the same on every run and platform. A
// change of figure means a module's code or the interpreter's charges
// changed; update the figure only when that is intended.
#include "program_runner.h"

#include "script/module_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::script::pyrun::test {
namespace {

struct Use {
    char const* module;
    char const* source;
    std::int64_t budget;
};

Use const kUses[] = {
    {"__future__", "from __future__ import annotations\n", 60},
    {"abc", "import abc\nclass A(abc.ABC):\n    @abc.abstractmethod\n    def f(self):\n        return 1\nA().f()\n", 110},
    {"string", "import string\nstring.capwords('one two three')\n", 114},
    {"operator", "import operator\nsorted([(2, 'b'), (1, 'a')], key=operator.itemgetter(0))\n", 428},
    {"bisect", "import bisect\na = []\nfor v in (5, 1, 4, 2, 3):\n    bisect.insort(a, v)\n", 567},
    {"heapq", "import heapq\nh = [5, 1, 4]\nheapq.heapify(h)\nheapq.heapreplace(h, 3)\nheapq.nlargest(2, h)\n", 121},
    {"copy", "import copy\ncopy.deepcopy({'a': [1, (2, 3)], 'b': {4}})\n", 789},
    {"itertools", "import itertools\nlist(itertools.combinations(range(6), 3))\n", 262},
    {"collections",
     "from collections import deque, Counter, namedtuple\nq = deque(range(10), maxlen=5)\nq.popleft()\n"
     "Counter('abracadabra').most_common(2)\nnamedtuple('P', 'x y')(1, 2)\n",
     1358},
    {"functools",
     "import functools\n@functools.lru_cache(maxsize=4)\ndef f(n):\n    return n if n < 2 else f(n - 1) + f(n - 2)\n"
     "f(12)\nfunctools.reduce(lambda a, b: a + b, range(5))\n",
     1578},
    {"dataclasses",
     "from dataclasses import dataclass, field\n@dataclass(order=True)\nclass P:\n    x: int\n"
     "    tags: list = field(default_factory=list)\nP(1) < P(2)\n",
     3215},
    {"typing", "from typing import List, Optional\nx = List[int]\ny = Optional['Fleet']\n", 1735},
    {"traceback",
     "import traceback\ntry:\n    1 / 0\nexcept ZeroDivisionError:\n    traceback.format_exc()\n", 223},
    {"math", "import math\nmath.isqrt(10 ** 30)\nmath.fsum([0.1] * 10)\nmath.comb(20, 6)\n", 1444},
    {"re", "import re\nre.findall(r'(\\w+)=(\\d+)', 'a=1, b=22')\nre.compile('x').subn('y', 'axbx')\n", 688},
};

TEST(StdlibBudget, AFixedUseOfEachModuleCostsItsGoldenFigure) {
    for (Use const& use : kUses) {
        RunOptions options;
        options.budget = std::int64_t{1} << 40;
        // The first run compiles the module, the second loads it from the
        // process's cache: both must cost the same.
        clearModuleCache();
        RunResult const first = runProgramFile(use.source, "use.py", options);
        ASSERT_TRUE(first.started) << first.startError;
        ASSERT_TRUE(first.ok) << use.module << ": " << first.traceback;
        EXPECT_EQ(first.budgetUsed, use.budget) << use.module;
        RunResult const second = runProgramFile(use.source, "use.py", options);
        EXPECT_EQ(second.budgetUsed, first.budgetUsed) << use.module;
    }
}

}  // namespace
}  // namespace vastrel::script::pyrun::test
