#pragma once

#include "language.h"
#include "library/picture.h"
#include "screenid.h"

#include <QList>
#include <QString>

// A picture of a practice or translation round: the word the child spells,
// the word written above the picture (empty in practice) and the picture.
struct RoundPicture {
    QString word;
    QString shown;
    Picture picture;
};

// What a round screen plays, in which language, and where the child goes
// back afterwards.
struct Round {
    QList<RoundPicture> pictures;
    Language language = Language::German;
    ScreenId returnTo = ScreenId::Start;
};

// What the screens hand each other during a run: the level times in days
// (1.0 = 24 hours), the finished level's background, the child's name, the
// pictures the child got wrong in the level just played and the next round.
// Never stored.
struct PlayState {
    double levelZeit = 0;
    double zeitD1 = 0;
    double zeitD2 = 0;
    double zeitD3 = 0;
    double zeitE1 = 0;
    double zeitE2 = 0;
    double zeitE3 = 0;
    double zeitUebersetzen = 0;
    Picture levelBackground;
    QString childName;
    // The practice round the level just played leaves behind.
    Round mistakes;
    Round round;
};
