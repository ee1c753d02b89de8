/*
 * Fills the table of OpenGL entry points by name, in the required list's order, and tries the
 * optional debug callback once all the others are found.
 */
#include "client/gfx/opengl_functions.h"

namespace vastrel::gfx {

std::string_view loadGlFunctions(GlLookup const& lookup, GlFunctions& gl) {
#define VASTREL_GL_LOAD(type, name)                                  \
    gl.name = reinterpret_cast<type>(lookup(#name));                 \
    if (gl.name == nullptr) return #name;
    VASTREL_GL_REQUIRED_FUNCTIONS(VASTREL_GL_LOAD)
#undef VASTREL_GL_LOAD
    gl.glDebugMessageCallback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(lookup("glDebugMessageCallback"));
    return {};
}

}  // namespace vastrel::gfx
