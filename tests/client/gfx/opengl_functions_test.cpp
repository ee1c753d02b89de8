// Looking up the OpenGL entry points: the first missing required name is
// the one reported; the debug-output entry point may be missing.
#include "client/gfx/opengl_functions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vastrel::gfx {
namespace {

// The tests here only compare table entries with null, so this one address can serve for every
// name that is found.
void anyFunction() {}

// The lambda holds its own copy of the set, so the lookup stays usable after the argument is gone.
GlLookup lacking(std::set<std::string> missing) {
    return [missing](char const* name) -> GlProc { return missing.count(name) != 0 ? nullptr : &anyFunction; };
}

TEST(LoadGlFunctions, NamesTheFirstMissingFunctionInLookUpOrder) {
    struct Case {
        std::set<std::string> missing;
        std::string_view reported;
    };
    // An empty report means success, also when only the debug-output name is missing. The set
    // sorts glReadPixels before glScissor, yet glScissor is expected: the order has to come from
    // loadGlFunctions, as the set is only asked whether it holds a name.
    std::vector<Case> const cases = {
        {{}, ""},
        {{"glDebugMessageCallback"}, ""},
        {{"glFinish"}, "glFinish"},
        {{"glGetString"}, "glGetString"},
        {{"glReadPixels", "glScissor"}, "glScissor"},
        {{"glDrawElementsBaseVertex", "glDebugMessageCallback"}, "glDrawElementsBaseVertex"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.reported);
        GlFunctions gl;
        EXPECT_EQ(loadGlFunctions(lacking(c.missing), gl), c.reported);
    }
}

TEST(LoadGlFunctions, FillsTheTable) {
    GlFunctions gl;
    ASSERT_EQ(loadGlFunctions(lacking({"glDebugMessageCallback"}), gl), "");
    EXPECT_NE(gl.glGetString, nullptr);
    EXPECT_NE(gl.glFinish, nullptr);
    EXPECT_EQ(gl.glDebugMessageCallback, nullptr);
}

}  // namespace
}  // namespace vastrel::gfx
