#pragma once

// For the start-up benchmark: with TF_FRAME_FD set to an open file
// descriptor, writes "<monotonic ns> <window title>\n" to it once each
// top-level window has first been painted on screen. Without it, nothing
// is installed. Call after the application object exists.
void reportFirstFrames();
