/*
 * Keeps a level's rules as plain state. choose() deals a word's letters onto the tiles, place()
 * and takeBack() move tiles between resting and the answer row, and check() or giveUp() end or
 * penalise the turn. Answer places hold tile indexes, with -1 for a free place. place(),
 * takeBack() and check() first clear the wrong answer on show.
 */
#include "level.h"

#include "boardlayout.h"
#include "library/randomdraws.h"
#include "library/randomsource.h"

#include <algorithm>
#include <numeric>

// Words past slotCount are dropped, so m_pictureCount never exceeds the board.
Level::Level(const QStringList &words, int lives)
    : m_pictureCount(qMin(int(words.size()), int(slotCount)))
    , m_lives(lives) {
    std::copy_n(words.begin(), m_pictureCount, m_words.begin());
    m_answer.fill(-1);
    m_wrongAnswer.fill(-1);
}

bool Level::isOpen(int slot) const {
    return slot >= 0 && hasPicture(slot) && !m_solved[slot];
}

int Level::solvedCount() const {
    return int(std::count(m_solved.begin(), m_solved.end(), true));
}

int Level::wrongAnswers() const {
    return std::accumulate(m_wrongOn.begin(), m_wrongOn.end(), 0);
}

bool Level::isResting(int tile) const {
    if (!inTurn() || tile < 0 || tile >= letterCount())
        return false;
    return std::find(m_answer.begin(), m_answer.end(), tile) == m_answer.end();
}

int Level::shownAnswerTile(int place) const {
    return m_showingWrong ? m_wrongAnswer[place] : m_answer[place];
}

bool Level::isTileShown(int tile) const {
    if (!inTurn() || tile < 0 || tile >= letterCount())
        return false;
    const auto &row = m_showingWrong ? m_wrongAnswer : m_answer;
    return std::find(row.begin(), row.end(), tile) == row.end();
}

int Level::headsShown() const {
    // The life just lost still shows as a head until its message closes: with 3 lives and 1 wrong
    // answer, 2 are left but 3 heads show. qMin keeps this at 0 without lives.
    return qMin(m_lives, livesLeft() + (m_showingWrong ? 1 : 0));
}

void Level::moveCursor(int step) {
    m_cursorShown = true;
    // A sideways step that crosses into another row stops the walk, so the cursor stays at the
    // row's edge.
    for (int k = m_cursor + step; k >= 0 && k < slotCount; k += step) {
        if (qAbs(step) == 1 && k / boardlayout::columns != m_cursor / boardlayout::columns)
            break;
        if (isOpen(k)) {
            m_cursor = k;
            break;
        }
    }
    // Moves the cursor onto an open picture if the one it stood on was solved.
    slotAtCursor();
}

int Level::slotAtCursor() {
    // The loop ends once the cursor's place is open; if every picture is solved, the cursor stays
    // where it was.
    for (int k = 0; k < slotCount && !isOpen(m_cursor); ++k) {
        if (isOpen(k))
            m_cursor = k;
    }
    return m_cursor;
}

QString Level::answerText() const {
    QString text;
    for (const int tile : m_answer) {
        if (tile >= 0)
            text += m_tiles[tile];
    }
    return text;
}

bool Level::choose(int slot, RandomSource &random) {
    // A choice is refused during a turn, on a solved or empty place, and for a word longer than
    // the tiles can hold.
    if (inTurn() || !isOpen(slot) || m_words[slot].size() > tileCount)
        return false;
    m_started = true;
    m_cursor = slot;
    m_cursorShown = false;
    m_chosen = slot;
    m_target = m_words[slot];
    m_answer.fill(-1);
    // Letter k of the word lies on tile perm[k].
    const QVector<int> perm = randomdraws::permutation(random, letterCount());
    for (int k = 0; k < letterCount(); ++k)
        m_tiles[perm[k]] = m_target.mid(k, 1);
    return true;
}

int Level::place(int tile) {
    m_showingWrong = false;
    if (!isResting(tile))
        return -1;
    // The leftmost gap is filled first, so a letter taken from the middle is replaced before the
    // row grows.
    for (int p = 0; p < tileCount; ++p) {
        if (m_answer[p] < 0) {
            m_answer[p] = tile;
            return p;
        }
    }
    return -1;
}

int Level::restingTileShowing(QChar letter) const {
    for (int tile = 0; tile < letterCount(); ++tile) {
        // choose() gives each tile one character, so at(0) is its letter.
        if (isResting(tile) && sameFace(m_tiles[tile].at(0), letter))
            return tile;
    }
    return -1;
}

int Level::takeBack(int place) {
    m_showingWrong = false;
    if (!inTurn() || place < 0 || place >= tileCount)
        return -1;
    const int tile = m_answer[place];
    m_answer[place] = -1;
    return tile;
}

int Level::lastFilledPlace() const {
    for (int p = tileCount - 1; p >= 0; --p) {
        if (m_answer[p] >= 0)
            return p;
    }
    return -1;
}

Level::Verdict Level::check() {
    m_showingWrong = false;
    // Case is ignored: "aPPLE" matches "Apple".
    if (sameFaces(answerText(), m_target)) {
        m_solved[m_chosen] = true;
        endTurn();
        return solvedCount() == pictureCount() ? Verdict::LevelComplete : Verdict::Solved;
    }
    noteMistake();
    // The wrong letters are copied for display while m_answer empties, so the tiles count as
    // resting again during the message.
    m_wrongAnswer = m_answer;
    m_showingWrong = true;
    m_answer.fill(-1);
    ++m_wrongOn[m_chosen];
    // A level without lives is never lost. Otherwise wrong answers on all pictures count together:
    // with 3 lives, the third one anywhere gives Lost.
    return m_lives > 0 && wrongAnswers() >= m_lives ? Verdict::Lost : Verdict::Wrong;
}

void Level::giveUp() {
    if (!inTurn())
        return;
    noteMistake();
    endTurn();
}

void Level::endTurn() {
    m_showingWrong = false;
    m_chosen = -1;
    m_target.clear();
    m_answer.fill(-1);
    m_wrongAnswer.fill(-1);
}

void Level::noteMistake() {
    // Each picture is listed once, at its first mistake.
    if (!m_mistakes.contains(m_chosen))
        m_mistakes.append(m_chosen);
}

bool Level::sameFace(QChar a, QChar b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

bool Level::sameFaces(const QString &a, const QString &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameFace);
}
