/*
 * Gives a backend its log name; a number outside the enumeration leaves the switch unmatched.
 */
#include "client/gfx/backend.h"

namespace vastrel::gfx {

std::string_view backendName(Backend backend) noexcept {
    switch (backend) {
        case Backend::Vulkan:
            return "Vulkan";
        case Backend::OpenGL:
            return "OpenGL";
    }
    return "?";
}

}  // namespace vastrel::gfx
