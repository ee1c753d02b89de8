/*
 * Turns the frame addresses from the platform's stack walk into report lines, one per frame, and
 * writes each to the log as soon as it is made. All buffers have a fixed size and live on the
 * stack, so nothing here needs the heap.
 */
#include "client/crash/crash_stack.h"

#include "client/crash/crash_state.h"
#include "client/crash/platform/stack_walk.h"
#include "core/log.h"
#include "core/utf8.h"

namespace vastrel::client {

CrashText<kFrameLineBytes> frameLine(std::uintptr_t address, FrameModule const* module) noexcept {
    CrashText<kFrameLineBytes> line;
    line.append("  ");
    if (module != nullptr) {
        std::size_t const slash = module->path.find_last_of("/\\");
        std::string_view const name = slash == std::string_view::npos ? module->path : module->path.substr(slash + 1);
        // An overlong name is left out whole, not cut. The longest line is 2 + 260 + 1 + 18 + 1 =
        // 282 bytes, within the 300 available.
        if (name.size() <= kModuleNameBytes && core::isValidUtf8(name)) line.append(name);
        line.append("+");
        // An address of 0x1234 in "/opt/libx.so" loaded at 0x1000 gives "  libx.so+0x234".
        line.appendHex(address - module->base);
    } else {
        line.appendHex(address);
    }
    line.append("\n");
    return line;
}

void writeStack(void* signalContext) noexcept {
    core::writeRaw("Stack:\n");
    CrashReportState const& state = crashState();
    std::uintptr_t frames[kMaxStackFrames];
    std::size_t const count = platform::stackFrames(signalContext, reportStackBounds(), frames, kMaxStackFrames);
    // A zero address ends the list early.
    for (std::size_t i = 0; i < count && frames[i] != 0; ++i) {
        platform::ModuleLocation location;
        if (!platform::moduleOf(frames[i], location)) {
            core::writeRaw(frameLine(frames[i], nullptr).view());
            continue;
        }
        // The null check matters, since a string_view must not be built from a null pointer.
        FrameModule const module{location.mainProgram ? std::string_view(state.programPath)
                                 : location.file != nullptr ? std::string_view(location.file)
                                                            : std::string_view(),
                                 location.base};
        core::writeRaw(frameLine(frames[i], &module).view());
    }
}

}  // namespace vastrel::client
