#pragma once

#include "library/picture.h"

#include <QString>

// What the screens hand each other during a run: the level times in days
// (1.0 = 24 hours), the finished level's background and the child's name.
// Never stored.
struct PlayState {
    double levelZeit = 0;
    double zeitD1 = 0;
    double zeitD2 = 0;
    double zeitD3 = 0;
    double zeitE1 = 0;
    double zeitE2 = 0;
    double zeitE3 = 0;
    Picture levelBackground;
    QString childName;
};
