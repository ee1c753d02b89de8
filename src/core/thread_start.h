#pragma once
// What every thread the program starts does before its own work. A library
// that starts a thread calls threadStarted() first thing on it; the program
// says what that does, once, before its first thread: the client gives each
// thread the alternate stack its crash report of a stack overflow needs.
// Without a hook threadStarted() does nothing.

namespace vastrel::core {

using ThreadStartHook = void (*)() noexcept;

// Replaces the hook; an empty one takes it away.
void setThreadStartHook(ThreadStartHook hook) noexcept;

// Runs the hook on the calling thread.
void threadStarted() noexcept;

}  // namespace vastrel::core
