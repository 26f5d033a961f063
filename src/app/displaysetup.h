#pragma once

// Settings of the display connection that must be made before the
// application object exists: the program and its benchmarks share them.
void prepareDisplay();
