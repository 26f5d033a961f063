#pragma once

#include "language.h"
#include "library/picture.h"
#include "screenid.h"

#include <QList>
#include <QString>
#include <array>
#include <chrono>
#include <variant>

// What one screen hands the next when it opens it: never a state that all
// screens share.

// The level times of one run through a language's levels; a level not
// finished in this run counts 0.
class RunTimes {
public:
    std::chrono::seconds level(Language language, int level) const;
    // Finishing a level again replaces its time.
    void setLevel(Language language, int level, std::chrono::seconds time);
    // A language's three levels together, for the certificate.
    std::chrono::seconds total(Language language) const;

private:
    std::array<std::chrono::seconds, 2 * ScreenId::levels> m_times{};
};

// Who plays: a child of the class list, or a guest (no id), whose games
// are not recorded.
struct Player {
    QString childId;
    QString name;
    // The class "Wer spielt?" showed, for a guest too; empty where no class
    // list names children.
    QString className;
    // A guest for want of the class list: the folder it could not be
    // reached in, which the start screen names.
    QString unreachableClasses = {};
    bool isGuest() const { return childId.isEmpty(); }
};

// A run through the levels: who plays, its times so far and, once typed on
// the last level's screen, the name for the certificate.
struct Run {
    Player player;
    RunTimes times;
    QString childName;
};

// A picture on a game board: the word the child spells, the word written
// above the picture (only in a translation round) and the picture.
struct WordPicture {
    QString word;
    QString shown;
    Picture picture;
    // Decodes its file again for a larger size; none where it has no file.
    PictureMaker maker = {};
};

// What a round screen plays, in which language, and where the child goes
// back afterwards.
struct Round {
    QList<WordPicture> pictures;
    Language language = Language::German;
    ScreenId returnTo = ScreenId::Start;
    Player player;
};

// How a level or a translation round ended.
struct LevelResult {
    // Shown by the clock's last tick.
    std::chrono::seconds time{0};
    Picture background;
    // The pictures answered wrongly or given up, for a practice round.
    Round mistakes;
    // The run the level belongs to, without this level's time.
    Run run;
};

using HandOver = std::variant<std::monostate, Run, LevelResult, Round, Player>;
