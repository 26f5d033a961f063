/*
 * Builds the hub screen: a fixed twip layout of pictures, two language buttons that start level 1,
 * a hidden hard-words button, and menus for sound, translation rounds, view size, login and help.
 * open() may send a first visit to "Wer spielt?" instead. build() lays out the window. onLoad()
 * and every later activation read the child's results on a worker pool, and offerHardWords()
 * reveals the button when the offer names a language. build() and the static prefetchArt() share
 * one table of picture specs, so the art decoded during the intro is the art placed later.
 */
#include "startscreen.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/spokenwords.h"
#include "app/twips.h"
#include "app/wrappingbutton.h"
#include "classroom/classlist.h"
#include "workers/pools.h"

#include <QActionGroup>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

StartScreen::StartScreen(Screens &screens)
    : Screen(screens, ScreenId::Start) {}

// The redirect happens only on a first open with no Player handed. Once the screen is loaded, or
// when a Player is handed, as "Wer spielt?" does through open(ScreenId::Start, player), the screen
// is shown directly.
void StartScreen::open() {
    // "Wer spielt?" decides, and logs what is wrong with a class list; a
    // program without that screen starts here.
    if (!isLoaded() && !handed<Player>() && screens().isRegistered(ScreenId::WhoPlays)) {
        screens().open(ScreenId::WhoPlays);
        return;
    }
    screens().show(id());
}

namespace {
// One picture of the layout: an object name, an array index, its box in twips within the client
// area, and the art file shown in it. Index 0 and 1 tell the two "Image14" boxes apart, and -1
// marks a name used only once.
struct ImageSpec {
    const char *name;
    int index;
    int left, top, width, height;
    const char *art;
};

// Client size in twips. build() sets it on the window and prefetchArt() passes it to nextFactor,
// so both scale the same layout.
constexpr int clientWidth = 8085;
constexpr int clientHeight = 6660;

// Title letters in the order of "Tintenfunkel": letters 1-7 top, 8-12 bottom.
const ImageSpec images[] = {
    {"imgbild", -1, 2280, 1560, 3495, 3450, "child.png"},
    {"Image14", 0, 0, 360, 1665, 1575, "lettuce_right.jpg"},
    {"Image14", 1, 5400, 4800, 1665, 1575, "lettuce_left.jpg"},
    {"Image1", -1, 1320, 840, 495, 495, "letters/t.gif"},
    {"Image2", -1, 2040, 840, 495, 495, "letters/i.gif"},
    {"Image9", -1, 2760, 840, 495, 495, "letters/n.gif"},
    {"Image8", -1, 3480, 840, 495, 495, "letters/t.gif"},
    {"Image7", -1, 4200, 840, 495, 495, "letters/e.gif"},
    {"Image6", -1, 4920, 840, 495, 495, "letters/n.gif"},
    {"Image5", -1, 5640, 840, 495, 495, "letters/f.gif"},
    {"Image13", -1, 6360, 840, 495, 495, "deco.png"},
    {"Image4", -1, 2280, 5280, 495, 495, "letters/u.gif"},
    {"Image3", -1, 3000, 5280, 495, 495, "letters/n.gif"},
    {"Image12", -1, 3720, 5280, 495, 495, "letters/k.gif"},
    {"Image11", -1, 4440, 5280, 495, 495, "letters/e.gif"},
    {"Image10", -1, 5160, 5280, 495, 495, "letters/l.gif"},
};

} // namespace

void StartScreen::prefetchArt(const Screens &screens) {
    // Once the screen is loaded its boxes already show their art, so there is nothing to fetch
    // ahead.
    if (screens.isLoaded(ScreenId::Start))
        return;
    // The factor the screen will open at, so the prefetched sizes match the boxes build() places
    // later.
    const double factor = screens.nextFactor(ScreenId::Start, QSize(clientWidth, clientHeight));
    const qreal ratio = qGuiApp->devicePixelRatio();
    for (const ImageSpec &spec : images) {
        const QRect box(spec.left, spec.top, spec.width, spec.height);
        // Each box goes to pixels with that factor and is then scaled by the device pixel ratio.
        // For example, a box that comes out at 33 by 33 pixels is requested at 66 by 66 on a
        // screen with ratio 2.
        art::prefetch(QString::fromLatin1(spec.art), twips::toPixels(box, factor).size() * ratio);
    }
}

// Runs once per load. The hard-words button starts hidden, and only offerHardWords() reveals it.
void StartScreen::build(ScreenWindow &window) {
    const QString name = handedValue<Player>().name;
    // A player with an empty name, such as a guest, gets plain appTitle. A named child gets
    // "appTitle – name".
    window.setWindowTitle(name.isEmpty() ? appTitle : appTitle + QStringLiteral(" – ") + name);
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(clientWidth, clientHeight);
    window.setBackground(QStringLiteral("bg_start.jpg"));
    QWidget *client = window.client();

    // This is the same table prefetchArt() walks, so the art requested there is the art shown
    // here.
    for (const ImageSpec &spec : images) {
        auto *image = new ImageBox(client, QString::fromLatin1(spec.name), spec.index);
        twips::place(image, spec.left, spec.top, spec.width, spec.height);
        art::showIn(*image, QString::fromLatin1(spec.art));
    }

    // Both language buttons share one row (top 3240) and one size; only the left edge and the
    // language differ. A click starts level 1 of that language.
    const auto button = [&](const char *name, const QString &caption, int left, Language language) {
        return look::button(client, QString::fromLatin1(name), caption,
                            QRect(left, 3240, 1815, 495), [this, language] { startRun(language); });
    };
    QPushButton *germanButton =
        button("cmdDeutsch", QStringLiteral("Deutsch"), 360, Language::German);
    QPushButton *englishButton =
        button("cmdEnglisch", QStringLiteral("Englisch"), 5880, Language::English);
    // German takes the focus and comes first in tab order; the hard-words button follows English.
    QWidget::setTabOrder(germanButton, englishButton);
    germanButton->setFocus();
    // Two lines: "Meine schweren Wörter (12)" is wider than the language buttons.
    m_hardWordsButton =
        look::button<WrappingButton>(client, QStringLiteral("cmdSchwereWoerter"), QString(),
                                     QRect(360, 3840, 1815, 615), [this] { openHardWords(); });
    // It stays hidden until offerHardWords() receives an offer with a language.
    m_hardWordsButton->hide();
    QWidget::setTabOrder(englishButton, m_hardWordsButton);
    // Each time the child comes back here: a level or round just played has
    // moved words.
    QObject::connect(&window, &ScreenWindow::activated, m_hardWordsButton,
                     [this] { lookForHardWords(); });

    // A guest for want of the class list learns why no name was offered.
    if (const QString folder = handedValue<Player>().unreachableClasses; !folder.isEmpty()) {
        auto *note = new QLabel(
            unreachableClassesLine(folder) + QStringLiteral(" Es wird als Gast gespielt."), client);
        note->setObjectName(QStringLiteral("lblHinweis"));
        note->setWordWrap(true);
        look::styleLabel(note, 9, Qt::AlignCenter);
        // The note spans the client width minus 240 twips on each side, near the bottom.
        twips::place(note, 240, 5880, clientWidth - 480, 600);
    }

    QMenuBar *bar = window.menuBar();
    // Makes a slot that opens the given screen, which keeps the menu entries short.
    const auto opens = [this](ScreenId id) { return [this, id] { screens().open(id); }; };

    QMenu *gameMenu = look::menu(bar, QStringLiteral("Spiel"), QStringLiteral("&Spiel"));
    look::menuEntry(gameMenu, QStringLiteral("Intro"), QStringLiteral("&Intro"),
                    opens(ScreenId::Intro));
    QAction *soundEntry = look::menuEntry(gameMenu, QStringLiteral("Ton"), QStringLiteral("&Ton"),
                                          [this] { onSoundToggled(); });
    soundEntry->setCheckable(true);
    // The tick starts from the stored sound state. onSoundToggled() later reads it back from the
    // action named "Ton".
    soundEntry->setChecked(SpokenWords(services()).isOn());
    // Whoever came through "Wer spielt?" may hand over to another child.
    if (!handedValue<Player>().className.isEmpty())
        look::menuEntry(gameMenu, QStringLiteral("AnderesKind"), QStringLiteral("&Anderes Kind"),
                        [this] { onOtherChild(); });
    look::menuSeparator(gameMenu, QStringLiteral("Strich3"));
    look::menuEntry(gameMenu, QStringLiteral("Beenden"), QStringLiteral("&Beenden"),
                    [this] { screens().endProgram(); });
    QMenu *languageMenu = look::menu(bar, QStringLiteral("Sprache"), QStringLiteral("&Sprache"));
    look::menuEntry(languageMenu, QStringLiteral("Deutsch"), QStringLiteral("&Deutsch"),
                    [this] { startRun(Language::German); });
    look::menuSeparator(languageMenu, QStringLiteral("Strich2"));
    look::menuEntry(languageMenu, QStringLiteral("Englisch"), QStringLiteral("&Englisch"),
                    [this] { startRun(Language::English); });
    look::menuSeparator(languageMenu, QStringLiteral("Strich4"));
    look::menuEntry(languageMenu, QStringLiteral("UebersetzenDE"),
                    QStringLiteral("Übersetzen Deutsch → Englisch"),
                    [this] { openTranslation(Language::English); });
    look::menuEntry(languageMenu, QStringLiteral("UebersetzenED"),
                    QStringLiteral("Übersetzen Englisch → Deutsch"),
                    [this] { openTranslation(Language::German); });
    look::menuSeparator(languageMenu, QStringLiteral("Strich5"));
    // Says why the words are not heard, while that is so.
    QAction *silent = look::menuEntry(languageMenu, QStringLiteral("KeineTonausgabe"),
                                      QStringLiteral("Sprache: keine Tonausgabe"), nullptr);
    // The entry only carries a message, so it is never clickable and starts hidden.
    silent->setEnabled(false);
    silent->setVisible(false);
    // Rechecked each time the menu opens, because speech may start or fail after the window was
    // built.
    QObject::connect(languageMenu, &QMenu::aboutToShow, silent,
                     [this, silent] { silent->setVisible(!SpokenWords(services()).isWorking()); });
    buildViewMenu(window);
    QMenu *loginMenu = look::menu(bar, QStringLiteral("Login"), QStringLiteral("&Login"));
    look::menuEntry(loginMenu, QStringLiteral("Mentor"), QStringLiteral("&Mentor"),
                    opens(ScreenId::Login));
    QMenu *helpMenu = look::menu(bar, QStringLiteral("Hilfe"), QStringLiteral("&?"));
    look::menuEntry(helpMenu, QStringLiteral("Info"), QStringLiteral("&Info"),
                    opens(ScreenId::About));
    look::menuSeparator(helpMenu, QStringLiteral("Strich1"));
    look::menuEntry(helpMenu, QStringLiteral("Anleitung"), QStringLiteral("&Anleitung"),
                    opens(ScreenId::GameInstructions));
}

// Builds "Ansicht" with a "Größe" submenu that has one checkable entry per percent in
// ViewSize::choices, plus one entry that fits the screen.
void StartScreen::buildViewMenu(ScreenWindow &window) {
    QMenu *viewMenu =
        look::menu(window.menuBar(), QStringLiteral("Ansicht"), QStringLiteral("&Ansicht"));
    QMenu *sizeMenu = viewMenu->addMenu(QStringLiteral("&Größe"));
    sizeMenu->setObjectName(QStringLiteral("Groesse"));
    sizeMenu->menuAction()->setObjectName(QStringLiteral("Groesse"));
    // A QActionGroup is exclusive by default, so ticking one size unticks the one before.
    auto *sizes = new QActionGroup(sizeMenu);
    const ViewSize current = ViewSize::current();
    const auto sizeEntry = [&](const QString &name, const QString &caption, ViewSize size) {
        QAction *entry =
            look::menuEntry(sizeMenu, name, caption, [this, size] { onViewSizeChosen(size); });
        entry->setCheckable(true);
        entry->setChecked(size == current);
        sizes->addAction(entry);
    };
    for (const int percent : ViewSize::choices)
        sizeEntry(QStringLiteral("Groesse%1").arg(percent), QStringLiteral("%1 %").arg(percent),
                  ViewSize{percent, false});
    // The fit entry is ViewSize{100, true}. It is ticked only when the current size compares equal
    // to it, not whenever the percent is 100.
    sizeEntry(QStringLiteral("GroesseAnpassen"), QStringLiteral("An den Bildschirm anpassen"),
              ViewSize{100, true});
    // The window's own entry: F11 works on every game screen.
    if (QAction *fullScreen = window.fullScreenAction())
        viewMenu->addAction(fullScreen);
}

// The choice is stored first, when settings exist, so it outlives the program; then it is applied
// to the screens.
void StartScreen::onViewSizeChosen(ViewSize size) {
    if (QSettings *settings = services().settings)
        size.write(*settings);
    screens().setViewSize(size);
}

void StartScreen::discardControls() {
    // offerHardWords() tests this pointer, so a result arriving after the window is gone changes
    // nothing.
    m_hardWordsButton = nullptr;
    // A read under way goes with the window.
    m_lookingForHardWords = false;
}

// Runs on load and on every activation. The flag keeps at most one read in flight, so quick
// re-activations do not pile up reads.
void StartScreen::lookForHardWords() {
    const Player player = handedValue<Player>();
    Results *results = services().results;
    // Guests have no results to read. Nothing is read either when no results service exists.
    if (player.isGuest() || !results || m_lookingForHardWords)
        return;
    m_lookingForHardWords = true;
    // The watcher is parented to the window, so closing the window drops the watcher together with
    // its pending callback.
    auto *watcher = new QFutureWatcher<HardWordsOffer>(window());
    QObject::connect(watcher, &QFutureWatcher<HardWordsOffer>::finished, watcher, [this, watcher] {
        m_lookingForHardWords = false;
        offerHardWords(watcher->result());
        watcher->deleteLater();
    });
    // The worker captures only the results pointer and the child id, never this, so it touches no
    // widget. hardWordsOffer() turns the child's read results into the offer.
    watcher->setFuture(QtConcurrent::run(pools::resultsReading(), [results, id = player.childId] {
        return hardWordsOffer(results->readChild(id), id);
    }));
}

void StartScreen::offerHardWords(const HardWordsOffer &offer) {
    if (!m_hardWordsButton)
        return;
    m_offer = offer;
    m_hardWordsButton->setText(QStringLiteral("Meine schweren Wörter (%1)").arg(offer.count));
    // An empty language means there is no offer. The text is updated anyway, but the button stays
    // hidden.
    m_hardWordsButton->setVisible(!offer.language.isEmpty());
}

void StartScreen::openHardWords() {
    Round round;
    // Any language code other than "en" counts as German.
    round.language = m_offer.language == QLatin1String("en") ? Language::English : Language::German;
    round.returnTo = ScreenId::Start;
    round.player = handedValue<Player>();
    // Words only: the practice screen finds and decodes their pictures.
    for (const QString &word : std::as_const(m_offer.words))
        round.pictures.append({word, QString(), Picture()});
    // Unloaded first, so the practice screen is built anew for this round instead of being shown
    // as it was.
    screens().unload(ScreenId::Practice);
    screens().open(ScreenId::Practice, round);
}

void StartScreen::onLoad() {
    // Reads right away on load; later activations read again through the connection made in
    // build().
    lookForHardWords();
    // Once the window is up: speech-dispatcher takes its time to start, and
    // the first right answer should not wait for it.
    QTimer::singleShot(0, window(), [this] { prepareSpeech(); });
}

// Prepares both languages, because either button may be pressed next.
void StartScreen::prepareSpeech() {
    SpokenWords words(services());
    words.prepare(Language::German);
    words.prepare(Language::English);
}

// A fresh Run that carries only the player. ScreenId::game(language, 1) picks level 1 of the
// chosen language.
void StartScreen::startRun(Language language) {
    Run run;
    run.player = handedValue<Player>();
    screens().open(ScreenId::game(language, 1), run);
}

void StartScreen::onOtherChild() {
    // Gone first, so that "Wer spielt?" opens it anew for the child chosen
    // there; the program ends only once the handler is done.
    unloadSelf();
    screens().unload(ScreenId::WhoPlays);
    // Unloaded before it is opened, so open() takes its read path and fetches the class list again
    // instead of showing the old grid.
    screens().open(ScreenId::WhoPlays);
}

void StartScreen::openTranslation(Language target) {
    // The round screen draws its pairs, or says why there are too few.
    screens().unload(ScreenId::Translation);
    // Handed a round with no pictures, carrying only the target language, the way back to this
    // screen and the current player.
    screens().open(ScreenId::Translation,
                   Round{{}, target, ScreenId::Start, handedValue<Player>()});
}

// By the time this runs, Qt has already toggled the tick. Speech is then prepared again, so
// switching it on takes effect early.
void StartScreen::onSoundToggled() {
    SpokenWords(services()).setOn(control<QAction>(QStringLiteral("Ton"))->isChecked());
    prepareSpeech();
}
