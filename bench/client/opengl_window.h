#pragma once
// A window with an OpenGL device as the client makes them, for the
// benchmarks that draw; the window is null when there is no screen.

#include "client/gfx/opengl_device.h"

#include <SDL3/SDL.h>

#include <memory>
#include <string>

namespace vastrel::client::bench {

struct OpenGLWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<gfx::Device> device;

    OpenGLWindow(char const* title, int width, int height) {
        if (!SDL_Init(SDL_INIT_VIDEO)) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow(title, width, height, SDL_WINDOW_OPENGL);
        if (window == nullptr) return;
        std::string error;
        device = gfx::createOpenGLDevice(window, gfx::DeviceOptions{false, false}, error);
    }
    ~OpenGLWindow() {
        device.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    OpenGLWindow(OpenGLWindow const&) = delete;
    OpenGLWindow& operator=(OpenGLWindow const&) = delete;
};

}  // namespace vastrel::client::bench
