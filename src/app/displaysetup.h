#pragma once

#include <QFuture>

// Settings of the display connection that must be made before the
// application object exists: the program and its benchmarks share them.
void prepareDisplay();

// Start-up work begun on other threads, so that the first window need not
// wait for it.

// Reads the system's font configuration on a worker thread, while the
// display connection opens; the first font looked up waits for it.
QFuture<void> readFontConfiguration();

// Whether the session bus can be reached: named in the environment, the
// user's bus socket, or dbus-launch to start one.
bool sessionBusReachable();

// Opens the session bus connection on a worker thread, before the
// application object exists: the screen-reader bridge opens it when the
// first control gets its text, and waits for it. Where it cannot be
// reached, as on a bare X server, the environment says so instead: without
// that, the bus library would start dbus-launch, which is not there, and
// the first control would wait for that. A screen reader needs the session
// bus, so nothing is lost there.
void openSessionBus();
