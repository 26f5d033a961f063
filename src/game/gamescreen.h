#pragma once

#include "app/playstate.h"
#include "app/screen.h"
#include "boardlayout.h"
#include "level.h"
#include "levelloader.h"
#include "levelspec.h"
#include "library/letterpictures.h"

#include <array>
#include <memory>
#include <optional>

class ImageBox;
class LineShape;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

// One level on screen: 25 pictures on a board; the child picks one, spells
// its word from falling letter tiles and checks it. The rules are the
// level's (`Level`); this screen draws its state and forwards clicks and
// keys. All six level screens are this class, told apart by their row of
// the level table.
class GameScreen : public Screen {
public:
    GameScreen(Screens &screens, const LevelSpec &spec);
    ~GameScreen() override;

    // Prepares the level's pictures in the background (busy cursor meanwhile)
    // and shows the screen when they are ready; a second call while they
    // load does nothing.
    void open() override;

    // The level being played; null while the screen is not loaded.
    const Level *level() const { return m_level.get(); }

protected:
    void build(ScreenWindow &window) override;
    void formLoad() override;
    void discardControls() override;

private:
    void onPicturesLoaded(const LevelPictures &pictures);
    void onLoadTimedOut();
    QString drawTranslation();
    void startRound();
    void finishRound();
    void noteMistakes();
    Language spokenLanguage() const;
    void onPictureClicked(int slot);
    void onTileClicked(int tile);
    void onAnswerClicked(int place);
    void onCheckClicked();
    void onGiveUpClicked();
    void onHintClicked();
    void onFallTick();
    void onClockTick();
    bool onKey(QKeyEvent *event);

    void dealTiles();
    // The large board back, the turn's tiles, answer row and buttons gone.
    void endTurnOnScreen(int letterCount);
    void applyBoard(boardlayout::Board board);
    void setTurnControlsVisible(bool visible);
    void sayWord(const QString &word);
    void enableSlots(bool enabled);
    void showBackground(boardlayout::Board board);
    void parkTiles();
    bool tilesHaveLanded() const;
    void moveKeyFocus(int step);
    void showKeyFocus();

    const LevelSpec &m_spec;
    std::unique_ptr<Level> m_level;
    std::shared_ptr<LetterPictures> m_letters;
    std::unique_ptr<LevelLoader> m_loader;
    // Pictures prepared in the background for the next load, with the letter
    // pictures they were checked against.
    std::optional<LevelPictures> m_prepared;
    std::shared_ptr<LetterPictures> m_preparedLetters;
    int m_keyFocus = 0;

    std::array<ImageBox *, Level::slotCount> m_slots{};
    std::array<ImageBox *, Level::tileCount> m_tiles{};
    std::array<ImageBox *, Level::tileCount> m_answers{};
    std::array<ImageBox *, Level::lifeCount> m_heads{};
    std::array<LineShape *, 4> m_lines{};
    ImageBox *m_background = nullptr;
    ImageBox *m_big = nullptr;
    QFrame *m_focusFrame = nullptr;
    QLabel *m_lives = nullptr;
    // The word written above the picture in a translation round.
    QLabel *m_shownWord = nullptr;
    QList<RoundPicture> m_round;
    QLabel *m_clock = nullptr;
    QPushButton *m_giveUp = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_hint = nullptr;
    QTimer *m_fall = nullptr;
    QTimer *m_clockTimer = nullptr;
};
