#pragma once

#include <future>

// Settings of the display connection that must be made before the
// application object exists: the program and its benchmarks share them.
void prepareDisplay();

// Start-up work begun on other threads, so that the first window need not
// wait for it.

// Reads the system's font configuration on a thread of its own, while the
// display connection opens; the first font looked up waits for it.
std::future<void> readFontConfiguration();

// Opens the session bus connection on a worker thread, before the
// application object exists. The screen-reader bridge opens it when the
// first control gets its text and waits for it; where no session bus runs,
// the bus library first tries to start one in a helper process, which takes
// longer than making the application object.
void openSessionBus();
