#pragma once

#include <future>

// Settings of the display connection that must be made before the
// application object exists: the program and its benchmarks share them.
void prepareDisplay();

// Reads the system's font configuration on a thread of its own, while the
// display connection opens; the first font looked up waits for it.
std::future<void> readFontConfiguration();
