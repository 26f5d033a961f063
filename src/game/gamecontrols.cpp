/*
 * Creates every widget of a level's screen in the window's client area, placed in twips. The level
 * spec supplies captions, where some controls lie, and moved slots. Qt stacks later siblings above
 * earlier ones, so the order of creation decides what covers what. Image boxes, the cursor, the
 * answer frame, the lives count, the word, the buttons and the tiles start hidden. The lettuce
 * heads, the lives caption and the clock are left as created.
 */
#include "gamecontrols.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/lineshape.h"
#include "app/look.h"
#include "app/screenwindow.h"
#include "app/twips.h"
#include "app/wrappingbutton.h"
#include "boardlayout.h"
#include "clockface.h"
#include "levelspec.h"
#include "tilefall.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
// The word label is placed at the same left with the same 4215 width, and its 480 height ends
// where this picture begins.
const QRect bigPicture(0, 480, 4215, 3975); // Left comes from the level's row

// Every image box made here starts hidden; -1 marks one that is not part of a numbered series.
ImageBox *image(QWidget *parent, const char *name, int index, const QRect &rect) {
    auto *box = new ImageBox(parent, QString::fromUtf8(name), index);
    twips::place(box, rect);
    box->hide();
    return box;
}

// Accessible names tell a screen reader what a control is, never the word.
void nameFor(QWidget *w, const QString &what, int index) {
    // Names count from 1, so slot 0 is read as "Bild 1".
    w->setAccessibleName(QStringLiteral("%1 %2").arg(what).arg(index + 1));
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &rect) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    look::styleLabel(l, 24);
    twips::place(l, rect);
    return l;
}

// A loudspeaker with two sound waves, drawn so that it needs no font.
QIcon speakerIcon() {
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    // The speaker's body; the two arcs after it use Qt's sixteenths of a degree, from -60° to
    // +60°, so the waves open to the right.
    p.drawPolygon(QPolygonF({{8, 26}, {22, 26}, {38, 10}, {38, 62}, {22, 46}, {8, 46}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(64, 64, 64), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(30, 22, 20, 28), -60 * 16, 120 * 16);
    p.drawArc(QRectF(30, 10, 34, 52), -60 * 16, 120 * 16);
    return QIcon(pixmap);
}
} // namespace

// Created back to front: the background behind the slots, the letter tiles
// last so that they fall in front of everything.
GameControls::GameControls(ScreenWindow &window, const LevelSpec &spec) {
    QWidget *client = window.client();
    // Made first, so every slot lies above it.
    background = image(client, "imgbg", -1, boardlayout::background(boardlayout::Board::Large));
    for (int k = 0; k < Level::slotCount; ++k) {
        // The designed place is used at first; boardlayout::slot gives the places used later.
        slots[k] = image(client, "img", k, boardlayout::designSlot(spec, k));
        slots[k]->setClickable(true);
        // A picture of another shape is shown whole on the board's colour,
        // which also keeps the background behind the board covered.
        slots[k]->setShownWhole(look::gameTurquoise());
        nameFor(slots[k], QStringLiteral("Bild"), k);
    }
    // Made after the slots so that the orange frame lies over them, and transparent for the mouse
    // so a click on it reaches the slot below.
    cursor = new QFrame(client);
    cursor->setObjectName(QStringLiteral("fraTastaturfokus"));
    cursor->setStyleSheet(
        QStringLiteral("QFrame { border: 4px solid rgb(255, 140, 0); background: transparent; }"));
    cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursor->hide();
    // The big picture lies over the slots and the cursor.
    big = image(client, "Imgbig", -1, bigPicture.translated(spec.bigPictureLeft, 0));
    big->setShownWhole(look::gameTurquoise());

    for (int k = 0; k < Level::tileCount; ++k) {
        // Cells are 735 wide but 720 apart, so neighbours overlap by 15 twips; e.g. k = 2 lies at
        // left 2280.
        answers[k] = image(client, "imglösung", k, QRect(840 + 720 * k, 6720, 735, 735));
        answers[k]->setClickable(true);
        nameFor(answers[k], QStringLiteral("Antwortfeld"), k);
    }
    // The top, bottom, left and right edges of a box around the answer cells, from 720 to 10800
    // across and 6600 to 7560 down.
    const QPoint frame[4][2] = {{{720, 6600}, {10800, 6600}},
                                {{720, 7560}, {10800, 7560}},
                                {{720, 6600}, {720, 7560}},
                                {{10800, 6600}, {10800, 7560}}};
    for (int i = 0; i < 4; ++i) {
        lines[i] =
            new LineShape(client, QStringLiteral("Line%1").arg(i + 1), frame[i][0], frame[i][1], 3);
        lines[i]->hide();
    }
    for (int i = 0; i < Level::lifeCount; ++i) {
        // One head per life, 600 twips apart; they are not hidden here.
        heads[i] = new ImageBox(client, QStringLiteral("Image%1").arg(i + 1));
        twips::place(heads[i], 2520 + 600 * i, 8520, 495, 495);
        art::showIn(*heads[i], QStringLiteral("lettuce_life.jpg"));
    }

    livesCaption = label(client, "lblSpieler", spec.livesCaption, QRect(840, 8400, 1815, 615));
    // Starts at the full number of lives, hidden until shown.
    lives = label(client, "lblLeben", QString::number(Level::lifeCount),
                  QRect(spec.livesLeft, 8400, 495, 855));
    lives->hide();
    clock = new ClockFace(client);
    clock->setObjectName(QStringLiteral("lblZeit"));
    look::styleText(clock, 24);
    // The first time shown, so that later setText calls repaint only the digits that change.
    clock->setText(QStringLiteral("00:00:00"));
    twips::place(clock, QRect(spec.clockLeft, 8400, 2415, 735));
    shownWord = label(client, "lblWort", QString(), QRect(spec.bigPictureLeft, 0, 4215, 480));
    shownWord->setAlignment(Qt::AlignCenter);
    shownWord->hide();

    // The keys go to the screen (Enter checks, Escape gives up), so the
    // buttons never hold the keyboard focus.
    giveUp =
        look::button<WrappingButton>(client, QStringLiteral("cmdzurück"), spec.otherPictureCaption,
                                     QRect(9120, 7680, 1695, 615), {});
    check = look::button<WrappingButton>(client, QStringLiteral("cmdPrüfen"), spec.checkCaption,
                                         QRect(9120, 8400, 1695, 615), {});
    hint = look::button(client, QStringLiteral("cmdAnhören"), QString(),
                        QRect(spec.bigPictureLeft - 840, 480, 735, 735), {});
    hint->setIcon(speakerIcon());
    hint->setIconSize(QSize(36, 36));
    hint->setAccessibleName(QStringLiteral("Wort anhören"));
    for (QPushButton *b : {giveUp, check, hint}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }

    for (int k = 0; k < Level::tileCount; ++k) {
        // Tiles start in a row just above the client's top edge, one tile side apart, and are made
        // last so that they fall in front of everything.
        tiles[k] = image(client, "imgbuchstabe", k,
                         QRect(TileFall::tileSide * k, -TileFall::tileSide, TileFall::tileSide,
                               TileFall::tileSide));
        tiles[k]->setClickable(true);
    }

    fall = look::timer(&window, QStringLiteral("tmrfliegen"), 10, {});
    clockTimer = look::timer(&window, QStringLiteral("tmrZeit"), 0, {});
    // Wakes once per shown second, not more.
    clockTimer->setSingleShot(true);
    // Qt's coarse timers may fire up to 5% off their interval; a precise one keeps each wake-up
    // close to the second it is aimed at.
    clockTimer->setTimerType(Qt::PreciseTimer);
}
