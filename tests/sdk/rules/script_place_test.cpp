// Where a rules mod's failure lies: tracebacks renamed to the paths inside
// the mod, and the innermost frame of the mod's own files.

#include "sdk/rules/script_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

// These are relative to the mod's script folder, without the "scripts/" that the test passes
// separately. A frame counts as the mod's own only when its file is in this list, so other.py is
// left alone.
std::vector<std::string> const kPaths = {"bad.py", "pkg/__init__.py", "pkg/inner.py"};

TEST(ScriptPlace, TracebacksNameTheModsFilesByTheirPathsInsideTheMod) {
    struct Case {
        char const* what;
        std::string traceback;
        std::string rewritten;
        ScriptPlace place;
    };
    std::vector<Case> const cases = {
        {"an import error",
         "Traceback (most recent call last):\n  File \"vastrel/_rules_engine.py\", line 59, in _load\n"
         "  File \"bad.py\", line 3, in <module>\nValueError: x\n",
         "Traceback (most recent call last):\n  File \"vastrel/_rules_engine.py\", line 59, in _load\n"
         "  File \"scripts/bad.py\", line 3, in <module>\nValueError: x\n",
         {"scripts/bad.py", 3}},
        {"the innermost of the mod's frames, not the engine's below it",
         "  File \"bad.py\", line 3, in <module>\n  File \"pkg/inner.py\", line 12, in f\n"
         "  File \"vastrel/rules.py\", line 328, in on\nValueError: y\n",
         "  File \"scripts/bad.py\", line 3, in <module>\n  File \"scripts/pkg/inner.py\", line 12, in f\n"
         "  File \"vastrel/rules.py\", line 328, in on\nValueError: y\n",
         {"scripts/pkg/inner.py", 12}},
        {"a syntax error names its file in its message",
         "  File \"vastrel/_rules_engine.py\", line 59, in _load\nSyntaxError: invalid syntax (pkg/__init__.py, line 4)\n",
         "  File \"vastrel/_rules_engine.py\", line 59, in _load\nSyntaxError: invalid syntax (scripts/pkg/__init__.py, "
         "line 4)\n",
         {"scripts/pkg/__init__.py", 4}},
        {"a file of another mod or of the engine is left as it is",
         "  File \"other.py\", line 2, in g\nKeyError: 'bad.py'\n", "  File \"other.py\", line 2, in g\nKeyError: 'bad.py'\n",
         {}},
        {"a message that quotes a frame is no frame", "ValueError:   File \"bad.py\", line 9\n",
         "ValueError:   File \"bad.py\", line 9\n", {}},
        {"no traceback", "", "", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string const rewritten = tracebackInMod(c.traceback, "scripts/", kPaths);
        EXPECT_EQ(rewritten, c.rewritten);
        EXPECT_EQ(placeInMod(rewritten, "scripts/", kPaths), c.place);
        // The engine's own traceback gives the same place.
        EXPECT_EQ(placeInMod(c.traceback, "scripts/", kPaths), c.place);
    }
}

TEST(ScriptPlace, PlaceTexts) {
    EXPECT_EQ(placeText(ScriptPlace{"scripts/a.py", 3}), "scripts/a.py, line 3");
    EXPECT_EQ(placeText(ScriptPlace{"scripts/a.py", 0}), "scripts/a.py");
    EXPECT_EQ(placeText(ScriptPlace{}), "");
}

}  // namespace
}  // namespace vastrel::sdk
