#pragma once

#include "testapp.h"

// The whole program with every screen registered and every service doubled,
// on a little picture library of its own.
struct ProgramFixture : TestApp {
    explicit ProgramFixture(int picturesPerLevel = 30);
};
