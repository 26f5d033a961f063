/*
 * Runs one game screen from picture loading to the end of the level. open() prepares the pictures
 * through a LevelLoader unless they are already there, and onLoad() builds the PlayedLevel from
 * them and starts its clock. Every click, key and timer tick changes the level and then calls
 * sync(), which redraws all controls from the level's state. Answers and level ends go to the
 * results service unless a guest plays. A finished level opens its complete screen or returns to
 * where a congratulating round came from, and a lost one opens the game-over screen; m_play and
 * m_controls exist only between load and unload.
 */
#include "gamescreen.h"

#include "app/imagebox.h"
#include "app/keyhandler.h"
#include "app/lineshape.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/spokenwords.h"
#include "app/twips.h"
#include "boardlayout.h"
#include "classroom/duration.h"
#include "clockface.h"
#include "gamecontrols.h"
#include "gamekeys.h"
#include "levelsetup.h"
#include "library/picturepreview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The client size in twips, given both to setClientTwips() and to nextFactor(); clientHeight also
// goes to PlayedLevel.
constexpr int clientWidth = 11820;
constexpr int clientHeight = 9000;

// Decode as many pixels as the largest place a picture is shown at the
// window's size factor: a word picture as the large picture, the background
// behind the whole board, a letter on its tile. Asks the screen, so only on
// the window's thread.
LevelSetup::Bounds shownSizes(double factor) {
    // Multiplying by the device pixel ratio decodes enough pixels for dense screens: a factor of
    // 1.5 on a ratio-2 screen gives 3 device pixels per design pixel.
    const qreal scale = factor * qGuiApp->devicePixelRatio();
    return {picturepreview::wordPictureShown * scale, picturepreview::backgroundShown * scale,
            QSize(49, 49) * scale};
}
} // namespace

GameScreen::GameScreen(Screens &screens, const LevelSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

GameScreen::~GameScreen() {
    // The busy cursor is set only when start() succeeds, so it is restored here only while that
    // load still runs.
    if (m_loader && m_loader->isBusy())
        QGuiApplication::restoreOverrideCursor();
}

const Level *GameScreen::level() const {
    return m_play ? &m_play->level : nullptr;
}

Language GameScreen::language() const {
    // A level takes its language from its screen id; practice and translation rounds take it from
    // the handed-over Round.
    return m_spec.rules.source == RoundRules::Source::LevelFolder ? m_spec.screen.language()
                                                                  : handedValue<Round>().language;
}

void GameScreen::open() {
    // A practice round after a level has its pictures; one of a child's hard
    // words has them found and decoded first, as a level's.
    if (isLoaded() || (m_spec.rules.source == RoundRules::Source::HandedOver &&
                       hasAllPictures(handedValue<Round>()))) {
        screens().show(id());
        return;
    }
    // The loader is made once and kept, so later open() calls reuse it and its connections.
    // Because the loader is the context object of both lambdas, they stop when it is destroyed.
    if (!m_loader) {
        m_loader = std::make_unique<LevelLoader>();
        QObject::connect(m_loader.get(), &LevelLoader::loaded, m_loader.get(),
                         [this](const LevelPictures &pictures) { onPicturesLoaded(pictures); });
        QObject::connect(m_loader.get(), &LevelLoader::timedOut, m_loader.get(),
                         [this] { onLoadTimedOut(); });
    }
    // This is the factor the window will get, so pictures are decoded for the size at which they
    // will appear.
    const double factor = screens().nextFactor(id(), QSize(clientWidth, clientHeight));
    // When start() returns false no busy cursor is set, so none waits to be restored.
    if (m_loader->start(library(), *services().random, m_spec, handedValue<Round>(),
                        shownSizes(factor)))
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void GameScreen::onPicturesLoaded(const LevelPictures &pictures) {
    QGuiApplication::restoreOverrideCursor();
    // Kept until onLoad() takes it over, instead of preparing again.
    m_prepared = pictures;
    screens().show(id());
}

void GameScreen::onLoadTimedOut() {
    QGuiApplication::restoreOverrideCursor();
    // The warning names the folder that could not be reached; show() is not called, so the screen
    // does not appear from here.
    services().dialogs->message(LevelSetup::unreachable(m_loader->folder()), appTitle,
                                Dialogs::Icon::Warning);
}

void GameScreen::build(ScreenWindow &window) {
    window.setWindowTitle(appTitle);
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(clientWidth, clientHeight);
    window.setBackColor(m_spec.backColor);
    window.setBackground(QStringLiteral("bg_game.jpg"));
    m_controls = std::make_unique<GameControls>(window, m_spec);
    GameControls &c = *m_controls;

    // Each connection uses the clicked box as its context, so it ends when the window deletes that
    // box.
    const auto forward = [](ImageBox *box, auto handler) {
        QObject::connect(box, &ImageBox::clicked, box, handler);
    };
    for (ImageBox *slot : c.slots)
        forward(slot, [this](int k) { onPictureClicked(k); });
    for (ImageBox *tile : c.tiles)
        forward(tile, [this](int k) { onTileClicked(k); });
    for (ImageBox *answer : c.answers)
        forward(answer, [this](int k) { onAnswerClicked(k); });
    QObject::connect(c.check, &QPushButton::clicked, c.check, [this] { onCheckClicked(); });
    QObject::connect(c.giveUp, &QPushButton::clicked, c.giveUp, [this] { onGiveUpClicked(); });
    QObject::connect(c.hint, &QPushButton::clicked, c.hint, [this] { onHintClicked(); });
    QObject::connect(c.fall, &QTimer::timeout, c.fall, [this] { onFallTick(); });
    QObject::connect(c.clockTimer, &QTimer::timeout, c.clockTimer, [this] { onClockTick(); });
    // onKey() returns false for keys with no game action.
    new KeyHandler(&window, [this](QKeyEvent *event) { return onKey(event); });
}

void GameScreen::discardControls() {
    // Drops the controls and the level together, so level() returns null afterwards.
    m_controls.reset();
    m_play.reset();
}

void GameScreen::onLoad() {
    services().random->randomize();
    // Pictures prepared in the background are used once; a screen shown
    // directly prepares its own.
    LevelPictures pictures =
        m_prepared ? std::move(*m_prepared)
                   : prepareLevel(library(), *services().random, m_spec, handedValue<Round>(),
                                  shownSizes(twips::scaleOf(window())));
    m_prepared.reset();
    // A problem text means the level cannot be played, so the child is told before the load is
    // abandoned.
    if (!pictures.problem.isEmpty()) {
        // Nothing runs yet that the message's event loop could reach.
        services().dialogs->message(pictures.problem, appTitle, Dialogs::Icon::Warning);
        abortLoad();
        return;
    }
    // No pictures and no problem text abandons the load without a message.
    if (pictures.pictures.isEmpty()) {
        abortLoad();
        return;
    }

    m_play = std::make_unique<PlayedLevel>(std::move(pictures), m_spec.rules.lives, clientHeight);
    // The clock runs only while its level exists: from here to the unload.
    m_play->level.clock().start(services().clock->monotonicMs());
    if (m_spec.rules.hasClock)
        m_controls->clockTimer->start(0);
    sync();
}

void GameScreen::onPictureClicked(int slot) {
    PlayedLevel &p = *m_play;
    // When the choice is refused, nothing is redrawn.
    if (!p.choose(slot, *services().random, services().clock->monotonicMs()))
        return;
    // A fresh engine, if the last one failed, has the turn to start in.
    SpokenWords(services()).prepare(language());
    // Each tile's accessible name carries its letter in upper case, so it can be read out.
    for (int k = 0; k < p.level.letterCount(); ++k)
        m_controls->tiles[k]->setAccessibleName(QStringLiteral("Buchstabe ") +
                                                p.level.tileLetter(k).toUpper());
    // The fall runs on across turns until the tiles have landed, then sleeps.
    if (!m_controls->fall->isActive() && !p.fall.hasLanded())
        m_controls->fall->start();
    sync();
}

void GameScreen::onFallTick() {
    m_play->fall.tick();
    // Only the tile positions change on a tick, so a full sync() is not needed.
    placeTiles();
    if (m_play->fall.hasLanded())
        m_controls->fall->stop();
}

void GameScreen::onTileClicked(int tile) {
    // place() gives -1 for a tile that is not resting, and then nothing is redrawn.
    if (m_play->level.place(tile) >= 0)
        sync();
}

void GameScreen::onAnswerClicked(int place) {
    // takeBack() gives -1 for an empty place or outside a turn, which skips the redraw.
    if (m_play->level.takeBack(place) >= 0)
        sync();
}

void GameScreen::onGiveUpClicked() {
    Level &level = m_play->level;
    if (!level.inTurn())
        return;
    // This is recorded before giveUp() clears the turn, because recordAnswer() reads the word from
    // the level when none is passed.
    recordAnswer(level.answerText(), false, true);
    level.giveUp();
    sync();
}

void GameScreen::onHintClicked() {
    if (!m_play->level.inTurn())
        return;
    // The flag is written into this turn's answer records.
    m_play->hintHeard = true;
    sayWord(m_play->level.targetWord());
}

void GameScreen::onCheckClicked() {
    Level &level = m_play->level;
    // Enter pressed again while the wrong-answer message is open does nothing.
    if (!level.inTurn() || level.showsWrongAnswer())
        return;
    // Word and answer are read before check(), which clears both on a right answer.
    const QString word = level.targetWord();
    const QString placed = level.answerText();
    const Level::Verdict verdict = level.check();
    const bool right =
        verdict == Level::Verdict::Solved || verdict == Level::Verdict::LevelComplete;
    recordAnswer(placed, right, false, word);
    if (right) {
        sayWord(word);
        if (verdict == Level::Verdict::LevelComplete)
            finishLevel();
        else
            sync();
        return;
    }
    // The answer row still shows the wrong letters while the message is
    // open; the timers run on meanwhile, as under any message.
    sync();
    services().dialogs->message(m_spec.wrongAnswerText, appTitle);
    // The program may have been ended while the message was open.
    if (!isLoaded())
        return;
    // Only now do the heads drop by the lost life and the tiles show again.
    level.closeWrongAnswer();
    sync();
    // Losing waits until the message closes, so the child sees the wrong answer first.
    if (verdict == Level::Verdict::Lost)
        loseLevel();
}

Player GameScreen::player() const {
    return m_spec.rules.source == RoundRules::Source::LevelFolder ? handedValue<Run>().player
                                                                  : handedValue<Round>().player;
}

Played GameScreen::played() const {
    static const QHash<RoundRules::Source, Played::Kind> kinds = {
        {RoundRules::Source::LevelFolder, Played::Kind::Level},
        {RoundRules::Source::HandedOver, Played::Kind::Practice},
        {RoundRules::Source::WordPairs, Played::Kind::Translation}};
    // Any language other than English is recorded as German.
    return {language() == Language::English ? QStringLiteral("en") : QStringLiteral("de"),
            kinds.value(m_spec.rules.source), m_spec.screen.level()};
}

void GameScreen::recordAnswer(const QString &placed, bool right, bool gaveUp, const QString &word) {
    const Player who = player();
    if (who.isGuest() || !services().results)
        return;
    AnswerRecord answer;
    answer.who = {who.childId, who.className};
    answer.where = played();
    answer.atMs = services().clock->wallMs();
    // A null word means the turn is still running, so the level's target is used.
    answer.word = word.isNull() ? m_play->level.targetWord() : word;
    answer.placed = placed;
    answer.right = right;
    // This counts whole seconds since the turn began, rounded down: 4900 ms gives 4.
    answer.seconds = int((services().clock->monotonicMs() - m_play->turnStartMs) / 1000);
    answer.hint = m_play->hintHeard;
    answer.gaveUp = gaveUp;
    services().results->record(answer);
}

void GameScreen::recordEnd(bool complete) {
    const Player who = player();
    if (who.isGuest() || !services().results)
        return;
    const Level &level = m_play->level;
    LevelEndRecord end;
    end.who = {who.childId, who.className};
    end.where = played();
    end.atMs = services().clock->wallMs();
    end.complete = complete;
    // The clock's shown value is used when it has one; otherwise the seconds are computed from the
    // current time.
    end.seconds = int(
        level.clock()
            .shown()
            .value_or(std::chrono::seconds(level.clock().seconds(services().clock->monotonicMs())))
            .count());
    end.livesLeft = level.livesLeft();
    services().results->record(end);
}

void GameScreen::finishLevel() {
    // The clock is stopped first, so no tick redraws or counts on during the message.
    m_controls->clockTimer->stop();
    recordEnd(true);
    if (m_spec.rules.congratulates) {
        sync();
        services().dialogs->message(QStringLiteral("Geschafft!"), appTitle);
        // The message's event loop may have unloaded the screen meanwhile.
        if (!isLoaded())
            return;
        const ScreenId back = handedValue<Round>().returnTo;
        unloadSelf();
        screens().show(back);
        return;
    }
    // The next screen comes first, as it always has; it needs nothing of
    // this one but the result.
    screens().open(m_spec.completeScreen, m_play->result(language(), handedValue<Run>(), player()));
    unloadSelf();
}

void GameScreen::loseLevel() {
    recordEnd(false);
    // The result is built while m_play still exists; unlike finishLevel(), the next screen opens
    // after this one has unloaded.
    const LevelResult lost = m_play->result(language(), handedValue<Run>(), player());
    unloadSelf();
    screens().open(m_spec.gameOverScreen, lost);
}

void GameScreen::sayWord(const QString &word) {
    SpokenWords(services()).sayWord(word, language());
}

void GameScreen::onClockTick() {
    LevelClock &clock = m_play->level.clock();
    const qint64 now = services().clock->monotonicMs();
    clock.tick(now);
    sync();
    // The timer is re-armed for the next whole second rather than a fixed interval, so the shown
    // time changes on the second.
    m_controls->clockTimer->start(clock.msToNextSecond(now));
}

bool GameScreen::onKey(QKeyEvent *event) {
    // Keys are not taken before load or after unload.
    if (!m_play)
        return false;
    Level &level = m_play->level;
    const GameKey key = gameKey(level.inTurn(), event->key(), event->text());
    switch (key.action) {
    case GameKey::Action::None:
        return false;
    case GameKey::Action::MoveCursor:
        level.moveCursor(key.step);
        sync();
        break;
    case GameKey::Action::Choose:
        // A solved picture under the frame hands the place on first.
        onPictureClicked(level.slotAtCursor());
        break;
    case GameKey::Action::PlaceLetter:
        // A letter that matches no resting tile does nothing.
        onTileClicked(level.restingTileShowing(key.letter));
        break;
    case GameKey::Action::TakeBackLast:
        // With an empty row this is -1, which takeBack() turns down.
        onAnswerClicked(level.lastFilledPlace());
        break;
    case GameKey::Action::Check:
        onCheckClicked();
        break;
    case GameKey::Action::GiveUp:
        onGiveUpClicked();
        break;
    }
    return true;
}

void GameScreen::placeTiles() {
    // All tiles share the fall's height, and tile k sits k tile sides from the left: tile 2 starts
    // at 2 * tileSide.
    const int top = m_play->fall.top();
    for (int k = 0; k < Level::tileCount; ++k)
        twips::place(m_controls->tiles[k], TileFall::tileSide * k, top, TileFall::tileSide,
                     TileFall::tileSide);
}

void GameScreen::sync() {
    const PlayedLevel &p = *m_play;
    const Level &level = p.level;
    GameControls &c = *m_controls;
    const bool turn = level.inTurn();
    // While a wrong answer is on show, the turn controls hide but the board stays small.
    const bool turnControls = turn && !level.showsWrongAnswer();
    const auto board = turn ? boardlayout::Board::Small : boardlayout::Board::Large;

    for (int k = 0; k < Level::slotCount; ++k) {
        ImageBox *slot = c.slots[k];
        // Before the first choice the board keeps the spec's design places; after it, the places
        // follow the index-order layout for the board size.
        twips::place(slot, level.hasStarted() ? boardlayout::slot(board, k)
                                              : boardlayout::designSlot(m_spec, k));
        if (level.hasPicture(k))
            slot->setPicture(p.pictures.pictures[k].picture, p.pictures.pictures[k].maker);
        else
            slot->setPicture(Picture());
        // Solved pictures disappear, while empty places stay visible and blank.
        slot->setVisible(!level.hasPicture(k) || level.isOpen(k));
        // Board pictures take clicks only between turns.
        slot->setEnabled(!turn);
    }
    c.background->setPicture(p.pictures.background, p.pictures.backgroundMaker);
    twips::place(c.background, boardlayout::background(board));
    c.background->setVisible(level.hasStarted());
    c.cursor->setVisible(!turn && level.cursorShown());
    if (!c.cursor->isHidden()) {
        // In twips, so that the frame follows its picture when the size changes.
        twips::place(c.cursor, twips::rect(c.slots[level.cursor()]).adjusted(-45, -45, 45, 45));
        c.cursor->raise();
    }

    if (turn)
        c.big->setPicture(p.chosen().picture, p.chosen().maker);
    else
        c.big->setPicture(Picture());
    c.big->setVisible(turnControls);
    c.shownWord->setText(turn ? p.chosen().shown : QString());
    // The written word appears only when the chosen picture carries one.
    c.shownWord->setVisible(turnControls && !c.shownWord->text().isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(c.check), static_cast<QWidget *>(c.giveUp)})
        w->setVisible(turnControls);
    for (LineShape *line : c.lines)
        line->setVisible(turnControls);
    c.hint->setVisible(turnControls && level.offersHint());

    placeTiles();
    for (int k = 0; k < Level::tileCount; ++k) {
        c.tiles[k]->setPicture(p.tilePictures[k], p.tileMakers[k]);
        // A tile hides while its letter stands in the answer row, including a wrong answer still
        // on show.
        c.tiles[k]->setVisible(level.isTileShown(k));
        const int tile = level.shownAnswerTile(k);
        if (tile >= 0)
            c.answers[k]->setPicture(p.tilePictures[tile], p.tileMakers[tile]);
        else
            c.answers[k]->setPicture(Picture());
        c.answers[k]->setVisible(tile >= 0);
    }

    for (int i = 0; i < Level::lifeCount; ++i)
        c.heads[i]->setVisible(i < level.headsShown());
    c.livesCaption->setVisible(level.hasLives());
    c.lives->setText(QString::number(level.livesLeft()));
    c.clock->setVisible(m_spec.rules.hasClock);
    // The clock text is updated only when the clock has a value to show.
    if (const auto shown = level.clock().shown())
        c.clock->setText(formatDuration(*shown));
}
