#pragma once

#include "fakeservices.h"

#include "app/screens.h"
#include "library/libraryuse.h"
#include "library/picturelibrary.h"

#include <QSettings>
#include <QTemporaryDir>

// A whole program with test doubles, rooted in a temporary working folder.
struct TestApp {
    TestApp();

    // Lets queued work run (deferred deletes, the end-of-program check).
    static void settle();
    // Until the levels being prepared in the background have opened.
    static void waitForLevelLoads();
    QString root() const { return dir.path(); }

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedRandom random;
    RecordingDialogs dialogs;
    RecordingSpeech speech;
    RecordingResults results;
    QSettings settings;
    // Root may write anywhere: tests say what the account may do.
    LibraryUse libraryUse;
    Services services;
    PictureLibrary library;
    Screens screens;
    bool ended = false;
};
