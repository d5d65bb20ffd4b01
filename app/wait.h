// A wait that keeps the window system alive: every message (timers, sockets, posted messages) is dispatched.
#pragma once

#include <cstdint>

// Waits `ms` milliseconds of product time, sleeping until each next message. True when the whole time passed;
// false when the program's end cut it short (once the application has been asked to quit, no wait lasts).
// Callers must expect re-entrance.
bool WaitWithMessages(std::uint32_t ms);
