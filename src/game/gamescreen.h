#pragma once

#include "app/handover.h"
#include "app/screen.h"
#include "classroom/records.h"
#include "level.h"
#include "levelloader.h"
#include "levelspec.h"
#include "playedlevel.h"

#include <array>
#include <memory>
#include <optional>

class QKeyEvent;
struct GameControls;

// A level, a practice round or a translation round on screen: pictures on a
// board; the child picks one, spells its word from falling letter tiles and
// checks it. The rules and everything shown that is not pixels are the
// level's (`Level`); this screen draws them in one place and forwards clicks
// and keys. Every game screen is this class, told apart by its row of the
// level table.
class GameScreen : public Screen {
public:
    GameScreen(Screens &screens, const LevelSpec &spec);
    ~GameScreen() override;

    // Prepares the pictures in the background (busy cursor meanwhile) and
    // shows the screen when they are ready; a second call while they load
    // does nothing. A practice round's pictures are there: it shows at once.
    void open() override;
    // What is being played; null while the screen is not loaded.
    const Level *level() const;

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;
    void discardControls() override;

private:
    void onPicturesLoaded(const LevelPictures &pictures);
    void onLoadTimedOut();
    Language language() const;

    void onPictureClicked(int slot);
    void onTileClicked(int tile);
    void onAnswerClicked(int place);
    void onCheckClicked();
    void onGiveUpClicked();
    void onHintClicked();
    void onFallTick();
    void onClockTick();
    bool onKey(QKeyEvent *event);

    Player player() const;
    Played played() const;
    // Hands the answer to the results, unless a guest plays. `word` is the
    // picture's word when the turn has ended with the answer.
    void recordAnswer(const QString &placed, bool right, bool gaveUp,
                      const QString &word = QString());
    void recordEnd(bool complete);
    void finishLevel();
    void loseLevel();
    void sayWord(const QString &word);
    // Shows what the level holds: the one way the controls change.
    void sync();
    void placeTiles();

    const LevelSpec &m_spec;
    std::unique_ptr<LevelLoader> m_loader;
    // Pictures prepared in the background for the next load.
    std::optional<LevelPictures> m_prepared;

    // The level while the screen is loaded.
    std::unique_ptr<PlayedLevel> m_play;
    std::unique_ptr<GameControls> m_controls;
};
