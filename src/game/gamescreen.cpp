#include "gamescreen.h"

#include "app/duration.h"
#include "app/imagebox.h"
#include "app/keyhandler.h"
#include "app/lineshape.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/spokenwords.h"
#include "app/systemservices.h"
#include "app/twips.h"
#include "boardlayout.h"
#include "gamecontrols.h"
#include "levelsetup.h"
#include "library/letterpictures.h"
#include "library/picturepreview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int clientWidth = 11820;
constexpr int clientHeight = 9000;

// Decode no more pixels than the largest place a picture is shown: a word
// picture as the large picture, the background behind the whole board, a
// letter on its tile. Asks the screen, so only on the window's thread.
LevelSetup::Bounds shownSizes() {
    const qreal ratio = qGuiApp->devicePixelRatio();
    return {picturepreview::wordPictureShown * ratio, picturepreview::backgroundShown * ratio,
            QSize(49, 49) * ratio};
}
} // namespace

struct GameScreen::Play {
    Play(LevelPictures pictures, int lives)
        : level(wordsOf(pictures), lives)
        , pictures(std::move(pictures)) {}

    static QStringList wordsOf(const LevelPictures &pictures) {
        QStringList words;
        for (const WordPicture &p : pictures.pictures)
            words << p.word;
        return words;
    }
    const WordPicture &chosen() const { return pictures.pictures[level.chosenSlot()]; }

    Level level;
    LevelPictures pictures;
    // This turn's letters: each tile a picture object of its own, even for
    // a repeated letter.
    std::array<Picture, Level::tileCount> tilePictures;
    TileFall fall{clientHeight};
};

GameScreen::GameScreen(Screens &screens, const LevelSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

GameScreen::~GameScreen() {
    if (m_loader && m_loader->isBusy())
        QGuiApplication::restoreOverrideCursor();
}

const Level *GameScreen::level() const {
    return m_play ? &m_play->level : nullptr;
}

void GameScreen::receive(const HandOver &handOver) {
    if (const Run *run = std::get_if<Run>(&handOver))
        m_run = *run;
    else if (const Round *round = std::get_if<Round>(&handOver))
        m_round = *round;
}

Language GameScreen::language() const {
    return m_spec.rules.source == RoundRules::Source::LevelFolder ? m_spec.screen.language()
                                                                  : m_round.language;
}

void GameScreen::open() {
    if (isLoaded() || m_spec.rules.source == RoundRules::Source::HandedOver) {
        screens().show(id());
        return;
    }
    if (!m_loader) {
        m_loader = std::make_unique<LevelLoader>();
        QObject::connect(m_loader.get(), &LevelLoader::loaded, m_loader.get(),
                         [this](const LevelPictures &pictures) { onPicturesLoaded(pictures); });
        QObject::connect(m_loader.get(), &LevelLoader::timedOut, m_loader.get(),
                         [this] { onLoadTimedOut(); });
    }
    if (m_loader->isBusy())
        return;
    // The worker owns everything it touches: a copy of the library and a
    // generator of its own, seeded from the program's.
    services().random->randomize();
    const auto seed = quint64(services().random->draw() * 9007199254740992.0);
    m_loader->start(
        [library = library(), seed, &spec = m_spec, round = m_round, bounds = shownSizes()] {
            SystemRandom random(seed);
            return prepareLevel(library, random, spec, round, bounds);
        });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void GameScreen::onPicturesLoaded(const LevelPictures &pictures) {
    QGuiApplication::restoreOverrideCursor();
    m_prepared = pictures;
    screens().show(id());
}

void GameScreen::onLoadTimedOut() {
    QGuiApplication::restoreOverrideCursor();
    services().dialogs->message(LevelSetup::unreachable(m_spec.pictureFolder), appTitle,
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
    new KeyHandler(&window, [this](QKeyEvent *event) { return onKey(event); });
}

void GameScreen::discardControls() {
    m_controls.reset();
    m_play.reset();
}

void GameScreen::onLoad() {
    services().random->randomize();
    // Pictures prepared in the background are used once; a screen shown
    // directly prepares its own.
    LevelPictures pictures =
        m_prepared ? std::move(*m_prepared)
                   : prepareLevel(library(), *services().random, m_spec, m_round, shownSizes());
    m_prepared.reset();
    if (!pictures.problem.isEmpty()) {
        // Nothing runs yet that the message's event loop could reach.
        services().dialogs->message(pictures.problem, appTitle, Dialogs::Icon::Warning);
        abortLoad();
        return;
    }
    if (pictures.pictures.isEmpty()) {
        abortLoad();
        return;
    }

    m_play = std::make_unique<Play>(std::move(pictures), m_spec.rules.lives);
    // The clock runs only while its level exists: from here to the unload.
    if (m_spec.rules.hasClock) {
        m_play->level.clock().start(services().clock->monotonicMs());
        m_controls->clockTimer->start(0);
    }
    sync();
}

void GameScreen::onPictureClicked(int slot) {
    Play &p = *m_play;
    if (!p.level.choose(slot, *services().random))
        return;
    for (int k = 0; k < p.level.letterCount(); ++k) {
        const QString letter = p.level.tileLetter(k);
        p.tilePictures[k] = p.pictures.letters->picture(letter);
        m_controls->tiles[k]->setAccessibleName(QStringLiteral("Buchstabe ") + letter.toUpper());
    }
    // The fall runs on across turns until the tiles have landed, then sleeps.
    if (!m_controls->fall->isActive() && !p.fall.hasLanded())
        m_controls->fall->start();
    sync();
}

void GameScreen::onFallTick() {
    m_play->fall.tick();
    placeTiles();
    if (m_play->fall.hasLanded())
        m_controls->fall->stop();
}

void GameScreen::onTileClicked(int tile) {
    if (m_play->level.place(tile) >= 0)
        sync();
}

void GameScreen::onAnswerClicked(int place) {
    if (m_play->level.takeBack(place) >= 0)
        sync();
}

void GameScreen::onGiveUpClicked() {
    if (!m_play->level.inTurn())
        return;
    m_play->level.giveUp();
    sync();
}

void GameScreen::onHintClicked() {
    if (m_play->level.inTurn())
        sayWord(m_play->level.targetWord());
}

void GameScreen::onCheckClicked() {
    Level &level = m_play->level;
    if (!level.inTurn() || level.showsWrongAnswer())
        return;
    const QString word = level.targetWord();
    const Level::Verdict verdict = level.check();
    if (verdict == Level::Verdict::Solved || verdict == Level::Verdict::LevelComplete) {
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
    level.closeWrongAnswer();
    sync();
    if (verdict == Level::Verdict::Lost)
        loseLevel();
}

LevelResult GameScreen::result() const {
    const Play &p = *m_play;
    LevelResult r;
    r.time = p.level.clock().shown().value_or(std::chrono::seconds(0));
    r.background = p.pictures.background;
    r.mistakes.language = language();
    for (const int slot : p.level.mistakes())
        r.mistakes.pictures.append(
            {p.level.word(slot), QString(), p.pictures.pictures[slot].picture});
    r.run = m_run;
    return r;
}

void GameScreen::finishLevel() {
    m_controls->clockTimer->stop();
    if (m_spec.rules.congratulates) {
        sync();
        services().dialogs->message(QStringLiteral("Geschafft!"), appTitle);
        if (!isLoaded())
            return;
        const ScreenId back = m_round.returnTo;
        unloadSelf();
        screens().show(back);
        return;
    }
    // The next screen comes first, as it always has; it needs nothing of
    // this one but the result.
    screens().open(m_spec.completeScreen, result());
    unloadSelf();
}

void GameScreen::loseLevel() {
    const LevelResult lost = result();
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
    m_controls->clockTimer->start(clock.msToNextSecond(now));
}

bool GameScreen::onKey(QKeyEvent *event) {
    if (!m_play)
        return false;
    const bool used = m_play->level.inTurn() ? onTurnKey(event) : onBoardKey(event->key());
    return used;
}

bool GameScreen::onBoardKey(int key) {
    Level &level = m_play->level;
    switch (key) {
    case Qt::Key_Left:
        level.moveCursor(-1);
        break;
    case Qt::Key_Right:
        level.moveCursor(1);
        break;
    case Qt::Key_Up:
        level.moveCursor(-boardlayout::columns);
        break;
    case Qt::Key_Down:
        level.moveCursor(boardlayout::columns);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A solved picture under the frame hands the place on first.
        onPictureClicked(level.slotAtCursor());
        return true;
    default:
        return false;
    }
    sync();
    return true;
}

bool GameScreen::onTurnKey(QKeyEvent *event) {
    const Level &level = m_play->level;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onCheckClicked();
        return true;
    case Qt::Key_Escape:
        onGiveUpClicked();
        return true;
    case Qt::Key_Backspace:
        onAnswerClicked(level.lastFilledPlace());
        return true;
    default:
        break;
    }
    // A key that matches no resting tile does nothing.
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isLetter())
        return false;
    const int tile = level.restingTileShowing(text.at(0));
    if (tile >= 0)
        onTileClicked(tile);
    return true;
}

void GameScreen::placeTiles() {
    const int top = m_play->fall.top();
    for (int k = 0; k < Level::tileCount; ++k)
        twips::place(m_controls->tiles[k], TileFall::tileSide * k, top, TileFall::tileSide,
                     TileFall::tileSide);
}

void GameScreen::sync() {
    const Play &p = *m_play;
    const Level &level = p.level;
    GameControls &c = *m_controls;
    const bool turn = level.inTurn();
    const bool turnControls = turn && !level.showsWrongAnswer();
    const auto board = turn ? boardlayout::Board::Small : boardlayout::Board::Large;

    for (int k = 0; k < Level::slotCount; ++k) {
        ImageBox *slot = c.slots[k];
        twips::place(slot, level.hasStarted() ? boardlayout::slot(board, k)
                                              : boardlayout::designSlot(m_spec, k));
        slot->setPicture(level.hasPicture(k) ? p.pictures.pictures[k].picture : Picture());
        slot->setVisible(!level.hasPicture(k) || level.isOpen(k));
        slot->setEnabled(!turn);
    }
    c.background->setPicture(p.pictures.background);
    twips::place(c.background, boardlayout::background(board));
    c.background->setVisible(level.hasStarted());
    c.cursor->setVisible(!turn && level.cursorShown());
    if (!c.cursor->isHidden()) {
        c.cursor->setGeometry(c.slots[level.cursor()]->geometry().adjusted(-3, -3, 3, 3));
        c.cursor->raise();
    }

    c.big->setPicture(turn ? p.chosen().picture : Picture());
    c.big->setVisible(turnControls);
    c.shownWord->setText(turn ? p.chosen().shown : QString());
    c.shownWord->setVisible(turnControls && !c.shownWord->text().isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(c.check), static_cast<QWidget *>(c.giveUp)})
        w->setVisible(turnControls);
    for (LineShape *line : c.lines)
        line->setVisible(turnControls);
    c.hint->setVisible(turnControls && level.offersHint());

    placeTiles();
    for (int k = 0; k < Level::tileCount; ++k) {
        c.tiles[k]->setPicture(p.tilePictures[k]);
        c.tiles[k]->setVisible(level.isTileShown(k));
        const int tile = level.shownAnswerTile(k);
        c.answers[k]->setPicture(tile >= 0 ? p.tilePictures[tile] : Picture());
        c.answers[k]->setVisible(tile >= 0);
    }

    for (int i = 0; i < Level::lifeCount; ++i)
        c.heads[i]->setVisible(i < level.headsShown());
    c.livesCaption->setVisible(level.hasLives());
    c.lives->setText(QString::number(level.livesLeft()));
    c.clock->setVisible(m_spec.rules.hasClock);
    if (const auto shown = level.clock().shown())
        c.clock->setText(formatDuration(*shown));
}
