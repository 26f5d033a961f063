#pragma once

#include "picture.h"

#include <QString>

// A letter drawn as text in the game's letter colours, for a letter whose
// picture is missing or cannot be read.
Picture drawnLetter(const QString &letter);
