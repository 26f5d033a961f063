#include "gamescreen.h"

#include "app/art.h"
#include "app/duration.h"
#include "app/imagebox.h"
#include "app/keyhandler.h"
#include "app/lineshape.h"
#include "app/look.h"
#include "app/playstate.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/spokenwords.h"
#include "app/systemservices.h"
#include "app/twips.h"
#include "app/wrappingbutton.h"
#include "levelsetup.h"
#include "library/picturelibrary.h"
#include "library/picturepreview.h"
#include "library/wordpairs.h"
#include "translationround.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int clientWidth = 11820;
constexpr int clientHeight = 9000;
constexpr int tileSide = 735;
constexpr int fallStep = 20;
const QRect bigPicture(0, 480, 4215, 3975); // Left comes from the level's row
const QString clockAtStart = QStringLiteral("00:00:00");

// Decode no more pixels than the largest place a picture is shown: a word
// picture as the large picture, the background behind the whole board, a
// letter on its tile.
const QSize wordPicturePixels = picturepreview::wordPictureShown;
const QSize backgroundPixels = picturepreview::backgroundShown;
const QSize letterPixels(49, 49);

QSize devicePixels(QSize size) {
    return size * qGuiApp->devicePixelRatio();
}

// Draws and decodes a level no larger than the screen shows its pictures.
LevelPictures prepareLevel(const PictureLibrary &library, LetterPictures &letters,
                           RandomSource &random, const QString &folder,
                           const LevelSetup::Bounds &bounds) {
    LevelSetup setup(library, letters, random);
    setup.setBounds(bounds);
    return setup.prepare(folder);
}

// Asks the screen, so only on the window's thread.
LevelSetup::Bounds shownSizes() {
    return {devicePixels(wordPicturePixels), devicePixels(backgroundPixels)};
}

ImageBox *image(QWidget *parent, const char *name, int index, const QRect &rect) {
    auto *box = new ImageBox(parent, QString::fromUtf8(name), index);
    twips::place(box, rect);
    return box;
}

// A loudspeaker with two sound waves, drawn so that it needs no font.
QIcon speakerIcon() {
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawPolygon(QPolygonF({{8, 26}, {22, 26}, {38, 10}, {38, 62}, {22, 46}, {8, 46}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(64, 64, 64), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(30, 22, 20, 28), -60 * 16, 120 * 16);
    p.drawArc(QRectF(30, 10, 34, 52), -60 * 16, 120 * 16);
    return QIcon(pixmap);
}

// Accessible names tell a screen reader what a control is, never the word.
void nameFor(QWidget *w, const QString &what, int index) {
    w->setAccessibleName(QStringLiteral("%1 %2").arg(what).arg(index + 1));
}
} // namespace

GameScreen::GameScreen(Screens &screens, const LevelSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

GameScreen::~GameScreen() {
    if (m_loader && m_loader->isBusy())
        QGuiApplication::restoreOverrideCursor();
}

void GameScreen::open() {
    // A round's pictures are already decoded: it shows at once.
    if (isLoaded() || m_spec.kind != LevelSpec::Kind::Level) {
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
    // The worker owns everything it touches: a copy of the library, its
    // letters and a generator of its own, seeded from the program's.
    struct Job {
        explicit Job(const PictureLibrary &source)
            : library(source)
            , letters(library, devicePixels(letterPixels)) {}
        PictureLibrary library;
        LetterPictures letters;
    };
    const auto job = std::make_shared<Job>(library());
    services().random->randomize();
    const auto seed = quint64(services().random->draw() * 9007199254740992.0);
    m_loader->start([job, seed, folder = m_spec.pictureFolder, bounds = shownSizes()] {
        SystemRandom random(seed);
        return prepareLevel(job->library, job->letters, random, folder, bounds);
    });
    m_preparedLetters = std::shared_ptr<LetterPictures>(job, &job->letters);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void GameScreen::onPicturesLoaded(const LevelPictures &pictures) {
    QGuiApplication::restoreOverrideCursor();
    m_prepared = pictures;
    screens().show(id());
}

void GameScreen::onLoadTimedOut() {
    QGuiApplication::restoreOverrideCursor();
    m_preparedLetters.reset();
    services().dialogs->message(LevelSetup::unreachable(m_spec.pictureFolder), appTitle,
                                Dialogs::Icon::Warning);
}

void GameScreen::build(ScreenWindow &window) {
    window.setWindowTitle(appTitle);
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(clientWidth, clientHeight);
    window.setBackColor(m_spec.backColor);
    window.setBackground(QStringLiteral("bg_game.jpg"));
    QWidget *client = window.client();

    // Created back to front: the background behind the slots, the letter
    // tiles last so they fall in front of everything.
    m_background = image(client, "imgbg", -1, boardlayout::background(boardlayout::Board::Large));
    m_background->hide();
    for (int k = 0; k < Level::slotCount; ++k) {
        m_slots[k] = image(client, "img", k, boardlayout::designSlot(m_spec, k));
        m_slots[k]->setClickable(true);
        nameFor(m_slots[k], QStringLiteral("Bild"), k);
        QObject::connect(m_slots[k], &ImageBox::clicked, m_slots[k],
                         [this](int index) { onPictureClicked(index); });
    }
    m_focusFrame = new QFrame(client);
    m_focusFrame->setObjectName(QStringLiteral("fraTastaturfokus"));
    m_focusFrame->setStyleSheet(
        QStringLiteral("QFrame { border: 4px solid rgb(255, 140, 0); background: transparent; }"));
    m_focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusFrame->hide();
    m_big = image(client, "Imgbig", -1, bigPicture.translated(m_spec.imgbigLeft, 0));
    m_big->hide();

    for (int k = 0; k < Level::tileCount; ++k) {
        m_answers[k] = image(client, "imglösung", k, QRect(840 + 720 * k, 6720, 735, 735));
        m_answers[k]->setClickable(true);
        m_answers[k]->hide();
        nameFor(m_answers[k], QStringLiteral("Antwortfeld"), k);
        QObject::connect(m_answers[k], &ImageBox::clicked, m_answers[k],
                         [this](int index) { onAnswerClicked(index); });
    }

    const QPoint frame[4][2] = {{{720, 6600}, {10800, 6600}},
                                {{720, 7560}, {10800, 7560}},
                                {{720, 6600}, {720, 7560}},
                                {{10800, 6600}, {10800, 7560}}};
    for (int i = 0; i < 4; ++i) {
        m_lines[i] =
            new LineShape(client, QStringLiteral("Line%1").arg(i + 1), frame[i][0], frame[i][1], 3);
        m_lines[i]->hide();
    }

    const Picture head = art::picture(QStringLiteral("lettuce_life.jpg"));
    for (int i = 0; i < Level::lifeCount; ++i) {
        m_heads[i] = new ImageBox(client, QStringLiteral("Image%1").arg(i + 1));
        twips::place(m_heads[i], 2520 + 600 * i, 8520, 495, 495);
        m_heads[i]->setPicture(head);
    }

    const auto label = [&](const char *name, const QString &caption, const QRect &rect) {
        auto *l = new QLabel(caption, client);
        l->setObjectName(QString::fromLatin1(name));
        look::styleLabel(l, 24);
        twips::place(l, rect);
        return l;
    };
    QLabel *livesCaption = label("lblSpieler", m_spec.livesCaption, QRect(840, 8400, 1815, 615));
    m_lives = label("lblLeben", QString::number(Level::lifeCount),
                    QRect(m_spec.lblLebenLeft, 8400, 495, 855));
    m_lives->hide();
    m_clock = label("lblZeit", clockAtStart, QRect(m_spec.lblZeitLeft, 8400, 2415, 735));
    m_shownWord = label("lblWort", QString(), QRect(m_spec.imgbigLeft, 0, 4215, 480));
    m_shownWord->setAlignment(Qt::AlignCenter);
    m_shownWord->hide();
    if (m_spec.kind == LevelSpec::Kind::Practice) {
        // Practice has neither lives nor a clock.
        for (QWidget *w : {static_cast<QWidget *>(livesCaption), static_cast<QWidget *>(m_clock)})
            w->hide();
        for (ImageBox *head : m_heads)
            head->hide();
    }

    // The keys go to the screen (Enter checks, Escape gives up), so the two
    // buttons never hold the keyboard focus.
    m_giveUp = look::button<WrappingButton>(
        client, QStringLiteral("cmdzurück"), m_spec.otherPictureCaption,
        QRect(9120, 7680, 1695, 615), [this] { onGiveUpClicked(); });
    m_check =
        look::button<WrappingButton>(client, QStringLiteral("cmdPrüfen"), m_spec.checkCaption,
                                     QRect(9120, 8400, 1695, 615), [this] { onCheckClicked(); });
    // After two wrong answers on a picture the child may hear its word.
    m_hint =
        look::button(client, QStringLiteral("cmdAnhören"), QString(),
                     QRect(m_spec.imgbigLeft - 840, 480, 735, 735), [this] { onHintClicked(); });
    m_hint->setIcon(speakerIcon());
    m_hint->setIconSize(QSize(36, 36));
    m_hint->setAccessibleName(QStringLiteral("Wort anhören"));
    for (QPushButton *b : {m_giveUp, m_check, m_hint}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }

    for (int k = 0; k < Level::tileCount; ++k) {
        m_tiles[k] = image(client, "imgbuchstabe", k, QRect(0, 0, tileSide, tileSide));
        m_tiles[k]->setClickable(true);
        m_tiles[k]->setClickOnPress(true);
        m_tiles[k]->hide();
        QObject::connect(m_tiles[k], &ImageBox::clicked, m_tiles[k],
                         [this](int index) { onTileClicked(index); });
    }

    m_fall = look::timer(&window, QStringLiteral("tmrfliegen"), 10, [this] { onFallTick(); });
    m_clockTimer = look::timer(&window, QStringLiteral("tmrZeit"), 0, [this] { onClockTick(); });
    // Wakes once per shown second, not more.
    m_clockTimer->setSingleShot(true);
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    new KeyHandler(&window, [this](QKeyEvent *event) { return onKey(event); });
}

void GameScreen::discardControls() {
    m_slots.fill(nullptr);
    m_tiles.fill(nullptr);
    m_answers.fill(nullptr);
    m_heads.fill(nullptr);
    m_lines.fill(nullptr);
    m_background = m_big = nullptr;
    m_focusFrame = nullptr;
    m_lives = m_clock = m_shownWord = nullptr;
    m_round.clear();
    m_giveUp = m_check = m_hint = nullptr;
    m_fall = m_clockTimer = nullptr;
    m_level.reset();
}

void GameScreen::parkTiles() {
    for (int k = 0; k < Level::tileCount; ++k)
        twips::place(m_tiles[k], tileSide * k, -tileSide, tileSide, tileSide);
}

void GameScreen::formLoad() {
    Services &s = services();
    s.random->randomize();

    // Practice leaves the time of the level it came from alone.
    if (m_spec.kind != LevelSpec::Kind::Practice) {
        m_clockTimer->start(0);
        playState().levelZeit = 0;
    }
    const qint64 startMs = s.clock->monotonicMs();

    parkTiles();
    m_keyFocus = 0;
    m_background->hide();
    if (m_spec.kind != LevelSpec::Kind::Level) {
        startRound();
        if (m_level)
            m_level->clock().start(startMs);
        return;
    }

    // Pictures prepared in the background are used once; a screen shown
    // directly prepares its own.
    LevelPictures pictures;
    if (m_prepared && m_preparedLetters) {
        pictures = std::move(*m_prepared);
        m_letters = std::move(m_preparedLetters);
    } else {
        m_letters = std::make_shared<LetterPictures>(library(), devicePixels(letterPixels));
        pictures =
            prepareLevel(library(), *m_letters, *s.random, m_spec.pictureFolder, shownSizes());
    }
    m_prepared.reset();
    m_preparedLetters.reset();
    if (!pictures.problem.isEmpty()) {
        s.dialogs->message(pictures.problem, appTitle, Dialogs::Icon::Warning);
        abortLoad();
        return;
    }

    m_level = std::make_unique<Level>(QStringList(pictures.words.begin(), pictures.words.end()));
    m_level->clock().start(startMs);
    for (int i = 0; i < Level::slotCount; ++i)
        m_slots[i]->setPicture(pictures.pictures[i]);
    m_background->setPicture(pictures.background);
}

QString GameScreen::drawTranslation() {
    const wordpairs::Reading reading = wordpairs::load(library());
    const QString tooFew = translationround::tooFew(int(reading.pairs.size()));
    if (!tooFew.isEmpty())
        return tooFew;
    Round &round = playState().round;
    round.pictures.clear();
    for (const auto &item :
         translationround::draw(reading.pairs, round.language, *services().random)) {
        Picture picture = library().load(item.picture, devicePixels(wordPicturePixels));
        if (!picture)
            return QStringLiteral("Das Bild \"%1\" konnte nicht gelesen werden.").arg(item.picture);
        round.pictures.append({item.answer, item.shown, std::move(picture)});
    }
    return {};
}

void GameScreen::startRound() {
    if (m_spec.kind == LevelSpec::Kind::Translation) {
        const QString problem = drawTranslation();
        if (!problem.isEmpty()) {
            services().dialogs->message(problem, appTitle, Dialogs::Icon::Warning);
            abortLoad();
            return;
        }
    }
    m_round = playState().round.pictures.mid(0, Level::slotCount);
    if (m_round.isEmpty()) {
        abortLoad();
        return;
    }
    m_letters = std::make_shared<LetterPictures>(library(), devicePixels(letterPixels));
    QStringList words;
    for (const RoundPicture &p : std::as_const(m_round))
        words << p.word;
    m_level = std::make_unique<Level>(
        words, m_spec.kind == LevelSpec::Kind::Practice ? 0 : Level::lifeCount);
    for (int i = 0; i < Level::slotCount; ++i)
        m_slots[i]->setPicture(i < m_round.size() ? m_round[i].picture : Picture());
}

void GameScreen::finishRound() {
    const ScreenId back = playState().round.returnTo;
    services().dialogs->message(QStringLiteral("Geschafft!"), appTitle);
    if (!isLoaded())
        return;
    unloadSelf();
    screens().show(back);
}

void GameScreen::noteMistakes() {
    Round &mistakes = playState().mistakes;
    mistakes = Round{{}, spokenLanguage(), ScreenId::Start};
    for (const int slot : m_level->mistakes())
        mistakes.pictures.append({m_level->word(slot), QString(), m_slots[slot]->picture()});
}

void GameScreen::applyBoard(boardlayout::Board board) {
    for (int k = 0; k < Level::slotCount; ++k)
        twips::place(m_slots[k], boardlayout::slot(board, k));
}

void GameScreen::showBackground(boardlayout::Board board) {
    twips::place(m_background, boardlayout::background(board));
    m_background->show();
}

void GameScreen::setTurnControlsVisible(bool visible) {
    for (LineShape *line : m_lines)
        line->setVisible(visible);
    m_check->setVisible(visible);
    m_giveUp->setVisible(visible);
    m_hint->setVisible(visible && m_level->wrongAnswersOnThisPicture() >= 2);
    m_shownWord->setVisible(visible && m_spec.kind == LevelSpec::Kind::Translation);
}

void GameScreen::enableSlots(bool enabled) {
    for (ImageBox *slot : m_slots)
        slot->setEnabled(enabled);
}

bool GameScreen::tilesHaveLanded() const {
    const int top = twips::top(m_tiles[0]);
    return clientHeight - top < top;
}

void GameScreen::onPictureClicked(int slot) {
    if (!m_level->choose(slot, *services().random))
        return;
    m_keyFocus = slot;
    if (m_spec.kind == LevelSpec::Kind::Translation)
        m_shownWord->setText(m_round[slot].shown);
    m_focusFrame->hide();
    showBackground(boardlayout::Board::Small);
    setTurnControlsVisible(true);
    applyBoard(boardlayout::Board::Small);

    m_big->setPicture(m_slots[slot]->picture());
    m_big->show();
    dealTiles();
    for (int k = 0; k < m_level->letterCount(); ++k)
        m_tiles[k]->show();
    // The fall runs on across turns until the tiles have landed, then sleeps.
    if (!m_fall->isActive() && !tilesHaveLanded())
        m_fall->start();
    enableSlots(false);
}

void GameScreen::dealTiles() {
    // Each tile gets a picture object of its own, even for a repeated letter.
    for (int k = 0; k < m_level->letterCount(); ++k) {
        const QString letter = m_level->tileLetter(k);
        m_tiles[k]->setPicture(m_letters->picture(letter));
        m_tiles[k]->setAccessibleName(QStringLiteral("Buchstabe ") + letter.toUpper());
    }
}

void GameScreen::onFallTick() {
    for (ImageBox *tile : m_tiles) {
        const int top = twips::top(tile);
        if (clientHeight - top >= top)
            twips::setTop(tile, top + fallStep);
    }
    if (tilesHaveLanded())
        m_fall->stop();
}

void GameScreen::onTileClicked(int tile) {
    const int place = m_level->place(tile);
    if (place < 0)
        return;
    m_answers[place]->setPicture(m_tiles[tile]->picture());
    m_answers[place]->show();
    m_tiles[tile]->hide();
}

void GameScreen::onAnswerClicked(int place) {
    const int tile = m_level->takeBack(place);
    m_answers[place]->hide();
    if (tile >= 0)
        m_tiles[tile]->show();
}

void GameScreen::endTurnOnScreen(int letterCount) {
    m_big->hide();
    applyBoard(boardlayout::Board::Large);
    enableSlots(true);
    for (int k = 0; k < letterCount; ++k) {
        m_tiles[k]->hide();
        m_answers[k]->hide();
    }
    showBackground(boardlayout::Board::Large);
    setTurnControlsVisible(false);
}

void GameScreen::onCheckClicked() {
    if (!m_level->inTurn())
        return;
    const int letters = m_level->letterCount();
    const int slot = m_level->chosenSlot();
    setTurnControlsVisible(false);
    m_big->hide();

    const Level::Verdict verdict = m_level->check();
    switch (verdict) {
    case Level::Verdict::LevelComplete:
        sayWord(m_level->word(slot));
        // The level-complete screen takes the time and the background as
        // this screen leaves them.
        m_clockTimer->stop();
        if (m_spec.kind == LevelSpec::Kind::Practice) {
            finishRound();
            return;
        }
        noteMistakes();
        playState().levelBackground = m_background->picture();
        screens().show(m_spec.completeScreen);
        unloadSelf();
        return;
    case Level::Verdict::Solved:
        sayWord(m_level->word(slot));
        endTurnOnScreen(letters);
        m_slots[slot]->hide();
        return;
    case Level::Verdict::Wrong:
    case Level::Verdict::Lost:
        break;
    }

    const int livesLeft = m_level->livesLeft();
    m_lives->setText(QString::number(livesLeft));
    // The answer row still shows the wrong letters while the message is open.
    services().dialogs->message(m_spec.wrongAnswerText, appTitle);
    // The program may have been ended while the message was open.
    if (!isLoaded())
        return;
    m_heads[livesLeft]->hide();
    for (int k = 0; k < letters; ++k) {
        m_tiles[k]->show();
        m_answers[k]->hide();
    }
    setTurnControlsVisible(true);
    m_big->show();
    if (verdict == Level::Verdict::Lost) {
        noteMistakes();
        unloadSelf();
        screens().show(m_spec.gameOverScreen);
    }
}

Language GameScreen::spokenLanguage() const {
    return m_spec.kind == LevelSpec::Kind::Level ? m_spec.language : playState().round.language;
}

void GameScreen::sayWord(const QString &word) {
    SpokenWords(services()).sayWord(word, spokenLanguage());
}

void GameScreen::onHintClicked() {
    if (m_level->inTurn())
        sayWord(m_level->targetWord());
}

void GameScreen::onGiveUpClicked() {
    if (!m_level->inTurn())
        return;
    const int letters = m_level->letterCount();
    m_level->giveUp();
    endTurnOnScreen(letters);
}

void GameScreen::onClockTick() {
    // Runs only after a load that made its level: a failed load stops it.
    const qint64 now = services().clock->monotonicMs();
    playState().levelZeit = daysFromSeconds(m_level->clock().seconds(now));
    m_clock->setText(formatDuration(playState().levelZeit));
    m_clockTimer->start(m_level->clock().msToNextSecond(now));
}

void GameScreen::moveKeyFocus(int step) {
    // Moves along the row (step ±1) or the column (±5) to the next picture
    // still on the board; stays put at the edge.
    for (int k = m_keyFocus + step; k >= 0 && k < Level::slotCount; k += step) {
        if (qAbs(step) == 1 && k / boardlayout::columns != m_keyFocus / boardlayout::columns)
            break;
        if (m_level->isOpen(k)) {
            m_keyFocus = k;
            break;
        }
    }
    showKeyFocus();
}

void GameScreen::showKeyFocus() {
    if (!m_level->isOpen(m_keyFocus)) {
        for (int k = 0; k < Level::slotCount; ++k) {
            if (m_level->isOpen(k)) {
                m_keyFocus = k;
                break;
            }
        }
    }
    m_focusFrame->setGeometry(m_slots[m_keyFocus]->geometry().adjusted(-3, -3, 3, 3));
    m_focusFrame->show();
    m_focusFrame->raise();
}

bool GameScreen::onKey(QKeyEvent *event) {
    if (!m_level)
        return false;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!m_level->inTurn()) {
        switch (key) {
        case Qt::Key_Left:
            moveKeyFocus(-1);
            return true;
        case Qt::Key_Right:
            moveKeyFocus(1);
            return true;
        case Qt::Key_Up:
            moveKeyFocus(-boardlayout::columns);
            return true;
        case Qt::Key_Down:
            moveKeyFocus(boardlayout::columns);
            return true;
        default:
            break;
        }
        if (enter || key == Qt::Key_Space) {
            // A solved picture under the frame hands the focus on first.
            showKeyFocus();
            onPictureClicked(m_keyFocus);
            return true;
        }
        return false;
    }
    if (enter) {
        onCheckClicked();
        return true;
    }
    if (key == Qt::Key_Escape) {
        onGiveUpClicked();
        return true;
    }
    if (key == Qt::Key_Backspace) {
        const int place = m_level->lastFilledPlace();
        if (place >= 0)
            onAnswerClicked(place);
        return true;
    }
    // A key that matches no resting tile does nothing.
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isLetter())
        return false;
    const int tile = m_level->restingTileShowing(text.at(0));
    if (tile >= 0)
        onTileClicked(tile);
    return true;
}
