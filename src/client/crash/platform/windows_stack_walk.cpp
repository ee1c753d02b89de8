#include "client/crash/platform/stack_walk.h"

#include <windows.h>

#include <cstring>

namespace vastrel::client::platform {
namespace {

bool inStack(StackBounds const& stack, std::uintptr_t address, std::size_t size) noexcept {
    return stack.highest > stack.lowest && address >= stack.lowest && address <= stack.highest - size;
}

// One frame up: by the function's unwind data, or, for a function without
// any (a leaf, or an address outside every module), from the return address
// at the stack pointer when it lies within the stack. False when the walk
// cannot go on.
bool unwindOnce(CONTEXT& context, StackBounds const& stack) noexcept {
    DWORD64 imageBase = 0;
    if (PRUNTIME_FUNCTION const function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr)) {
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher,
                         nullptr);
        return true;
    }
    auto const pointer = static_cast<std::uintptr_t>(context.Rsp);
    if (!inStack(stack, pointer, sizeof(DWORD64))) return false;
    std::memcpy(&context.Rip, reinterpret_cast<void const*>(pointer), sizeof context.Rip);
    context.Rsp += sizeof(DWORD64);
    return true;
}

}  // namespace

// The system's unwinder needs nothing loaded first.
void primeStackWalk() noexcept {}

bool moduleOf(std::uintptr_t address, ModuleLocation& out) noexcept {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(address), &module) == 0 ||
        module == nullptr)
        return false;
    wchar_t path[MAX_PATH];
    DWORD const length = GetModuleFileNameW(module, path, MAX_PATH);
    out.converted[0] = '\0';
    if (length > 0 && length < MAX_PATH) {
        int const bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, static_cast<int>(length),
                                              out.converted, static_cast<int>(kModulePathBytes - 1), nullptr, nullptr);
        out.converted[bytes > 0 ? bytes : 0] = '\0';
    }
    out.file = out.converted;
    out.base = reinterpret_cast<std::uintptr_t>(module);
    out.mainProgram = false;
    return true;
}

[[gnu::noinline]] std::size_t stackFrames(void* signalContext, StackBounds const& stack, std::uintptr_t* frames,
                                          std::size_t capacity) noexcept {
    CONTEXT context;
    if (signalContext != nullptr) {
        std::memcpy(&context, signalContext, sizeof context);
    } else {
        RtlCaptureContext(&context);
        // The walk begins with this function's caller.
        if (!unwindOnce(context, stack)) return 0;
    }
    std::size_t count = 0;
    while (count < capacity && context.Rip != 0) {
        frames[count++] = static_cast<std::uintptr_t>(context.Rip);
        if (!unwindOnce(context, stack)) break;
    }
    return count;
}

void leaveFaultedWalk() noexcept {}

}  // namespace vastrel::client::platform
