#pragma once
// The OpenGL entry points the device calls, looked up by name through the
// windowing library (or a test's stand-in) once the context is current.

// On Windows the OpenGL header includes the whole system interface, with its
// macros over ordinary names, unless the calling convention is already
// named: it is, as the system's own headers name it, so that they may still
// come later.
#if defined(_WIN32) && !defined(APIENTRY)
#ifndef WINAPI
#define WINAPI __stdcall
#endif
#define APIENTRY WINAPI
#endif
#include <GL/glcorearb.h>

#include <functional>
#include <string_view>

namespace vastrel::gfx {

using GlProc = void (*)();
// Gives the entry point of a name, or null when the driver lacks it.
using GlLookup = std::function<GlProc(char const* name)>;

// Every function the device needs, in the order they are looked up.
#define VASTREL_GL_REQUIRED_FUNCTIONS(X)                          \
    X(PFNGLGETSTRINGPROC, glGetString)                            \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                        \
    X(PFNGLGETERRORPROC, glGetError)                              \
    X(PFNGLENABLEPROC, glEnable)                                  \
    X(PFNGLDISABLEPROC, glDisable)                                \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)            \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                    \
    X(PFNGLVIEWPORTPROC, glViewport)                              \
    X(PFNGLSCISSORPROC, glScissor)                                \
    X(PFNGLCLEARCOLORPROC, glClearColor)                          \
    X(PFNGLCLEARPROC, glClear)                                    \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                        \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                  \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                        \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                    \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                          \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                    \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                        \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                    \
    X(PFNGLCREATESHADERPROC, glCreateShader)                      \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                      \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                    \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                        \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)              \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                      \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                    \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                      \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                        \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                      \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)            \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                    \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)          \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)              \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                            \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)          \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                          \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                    \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                          \
    X(PFNGLBUFFERDATAPROC, glBufferData)                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)        \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)  \
    X(PFNGLREADPIXELSPROC, glReadPixels)                          \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)          \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)  \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                \
    X(PFNGLFINISHPROC, glFinish)

struct GlFunctions {
#define VASTREL_GL_MEMBER(type, name) type name = nullptr;
    VASTREL_GL_REQUIRED_FUNCTIONS(VASTREL_GL_MEMBER)
#undef VASTREL_GL_MEMBER
    // Optional: drivers without debug output lack it.
    PFNGLDEBUGMESSAGECALLBACKPROC glDebugMessageCallback = nullptr;
};

// Fills `gl` through `lookup`, stopping at the first required function that
// is missing and giving its name (the table is then partly filled); empty
// when every one was found.
[[nodiscard]] std::string_view loadGlFunctions(GlLookup const& lookup, GlFunctions& gl);

}  // namespace vastrel::gfx
