#pragma once

#include "levelclock.h"
#include "library/picturelibrary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class RandomSource;

// The rules of one level, without any window: 25 pictures and their words,
// which are solved, the picture being spelled with its dealt letter tiles and
// the answer row, a wrong answer while its message is open, the lives, the
// mistakes, the clock and the keyboard's place on the board. The game screen
// draws this state and forwards the child's clicks and keys.
class Level {
public:
    static constexpr int slotCount = PictureLibrary::picturesPerLevel;
    static constexpr int tileCount = PictureLibrary::maxWordLength;
    static constexpr int lifeCount = 5;

    enum class Verdict { Solved, LevelComplete, Wrong, Lost };

    // A fresh level: place k holds words[k]; places past the list stay
    // empty. With `lives` 0 the level never runs out of lives.
    explicit Level(const QStringList &words, int lives = lifeCount);

    const QString &word(int slot) const { return m_words[slot]; }
    bool hasPicture(int slot) const { return slot < m_pictureCount; }
    // A place holds a picture that is still to be solved.
    bool isOpen(int slot) const;
    int solvedCount() const;
    int pictureCount() const { return m_pictureCount; }
    // Once a picture has been chosen the board stands in index order.
    bool hasStarted() const { return m_started; }

    bool inTurn() const { return m_chosen >= 0; }
    int chosenSlot() const { return m_chosen; }
    const QString &targetWord() const { return m_target; }
    int letterCount() const { return int(m_target.size()); }

    // Letter on tile k (the tiles hold the word's letters in a dealt order).
    QString tileLetter(int tile) const { return m_tiles[tile]; }
    // A tile of this turn that is not in the answer row.
    bool isResting(int tile) const;
    // The tile shown in answer place k, or -1 for a free place.
    int answerTile(int place) const { return m_answer[place]; }
    // The first resting tile that shows `letter` (either case), or -1.
    int restingTileShowing(QChar letter) const;
    // The rightmost answer place that holds a letter, or -1.
    int lastFilledPlace() const;
    // What the answer row reads, gaps skipped.
    QString answerText() const;

    // A wrong answer stays on show, its letters in the row, until its
    // message is closed; meanwhile the letters are already back on their
    // tiles for the rules.
    bool showsWrongAnswer() const { return m_showingWrong; }
    // The tile the answer row shows at place k: the wrong answer's while it
    // is on show.
    int shownAnswerTile(int place) const;
    // A tile of this turn that is not shown in the answer row.
    bool isTileShown(int tile) const;
    void closeWrongAnswer() { m_showingWrong = false; }

    // Always 0 in a level without lives.
    int livesLeft() const { return qMax(0, m_lives - wrongAnswers()); }
    // The lettuce heads: the life just lost goes only when its message closes.
    int headsShown() const;
    int wrongAnswers() const;
    // Wrong answers given on the picture being spelled.
    int wrongAnswersOnThisPicture() const { return inTurn() ? m_wrongOn[m_chosen] : 0; }
    // After two wrong answers on a picture its word may be heard.
    bool offersHint() const { return wrongAnswersOnThisPicture() >= 2; }
    bool hasLives() const { return m_lives > 0; }
    // Pictures answered wrongly or given up, in the order it first happened.
    const QList<int> &mistakes() const { return m_mistakes; }

    LevelClock &clock() { return m_clock; }
    const LevelClock &clock() const { return m_clock; }

    // The keyboard's place on the board, shown once an arrow key was used.
    int cursor() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }
    // Along the row (step ±1) or the column (±5) to the next picture still
    // on the board; stays put at the edge.
    void moveCursor(int step);
    // The open picture under the cursor, or the first one when that is solved.
    int slotAtCursor();

    // Starts a turn on an open picture and deals its letters onto the tiles
    // in random order. False when the picture cannot be chosen now.
    bool choose(int slot, RandomSource &random);
    // Moves a resting tile into the first free answer place; that place, or -1.
    int place(int tile);
    // Sends the letter in answer place k back to its tile; that tile, or -1.
    int takeBack(int place);
    // Judges the answer row. Right: the picture is solved and the turn ends.
    // Wrong: a life is lost and the letters go back onto their tiles.
    Verdict check();
    // Ends the turn without solving; the picture stays on the board.
    void giveUp();

    // Two letters look alike when their tiles show the same letter picture:
    // the pictures are found without regard to case.
    static bool sameFace(QChar a, QChar b);
    static bool sameFaces(const QString &a, const QString &b);

private:
    void endTurn();
    void noteMistake();

    std::array<QString, slotCount> m_words;
    const int m_pictureCount;
    std::array<bool, slotCount> m_solved{};
    std::array<int, slotCount> m_wrongOn{};
    bool m_started = false;
    int m_chosen = -1;
    QString m_target;
    std::array<QString, tileCount> m_tiles;
    std::array<int, tileCount> m_answer;
    std::array<int, tileCount> m_wrongAnswer;
    bool m_showingWrong = false;
    const int m_lives;
    QList<int> m_mistakes;
    LevelClock m_clock;
    int m_cursor = 0;
    bool m_cursorShown = false;
};
