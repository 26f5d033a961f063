#include "screenwindow.h"

#include "art.h"
#include "look.h"
#include "twips.h"
#include "viewsize.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace {
// Title bar and border a window manager adds, as last seen; a guess until a
// window has been shown.
QSize frameExtent(8, 40);

class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QColor back = Qt::white;
    bool growable = false;

    // Decoded on a worker while the screen builds its controls. A window
    // that cannot grow needs only the part of the picture it shows; one
    // that changes its size or factor before the first paint decodes again
    // then.
    void setArt(const QString &name) {
        dropBackground();
        m_art = name;
        decode();
    }

    void setFactor(double factor) {
        m_factor = factor;
        if (!m_art.isEmpty()) {
            decode();
            update();
        }
    }

    void dropBackground() {
        m_art.clear();
        m_coming = {};
        m_picture = QPixmap();
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        if (m_picture.isNull() && !m_art.isEmpty()) {
            const Wanted wanted = wantedNow();
            m_picture = QPixmap::fromImage(
                m_comingFor == wanted
                    ? m_coming.result()
                    : art::background(m_art, wanted.shown, wanted.factor).result());
            m_coming = {};
        }
        QPainter p(this);
        // Piece by piece, each under a clip of its own: under a clip of
        // several pieces (controls that paint themselves cut holes in it) Qt
        // blends the picture row by row on helper threads instead of copying
        // it, and the first frame waits for them. A piece an opaque picture
        // covers is drawn without a fill beneath.
        for (const QRect &r : event->region()) {
            p.setClipRect(r);
            if (m_picture.hasAlphaChannel() || !m_picture.rect().contains(r))
                p.fillRect(r, back);
            if (!m_picture.isNull())
                p.drawPixmap(r.topLeft(), m_picture, r);
        }
    }

private:
    struct Wanted {
        QSize shown;
        double factor = 1;
        bool operator==(const Wanted &o) const { return shown == o.shown && factor == o.factor; }
    };
    Wanted wantedNow() const { return {growable ? QSize() : size(), m_factor}; }

    void decode() {
        m_picture = QPixmap();
        m_comingFor = wantedNow();
        m_coming = art::background(m_art, m_comingFor.shown, m_comingFor.factor);
    }

    QString m_art;
    double m_factor = 1;
    QFuture<QImage> m_coming;
    Wanted m_comingFor;
    QPixmap m_picture;
};

ClientArea *area(QWidget *client) {
    return static_cast<ClientArea *>(client);
}

// The window's central widget: holds the client, in full screen in its
// middle with the rest in the back colour.
class Stage : public QWidget {
public:
    explicit Stage(QWidget *parent)
        : QWidget(parent)
        , client(new ClientArea(this)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    ClientArea *client;
    // A sizable window's client takes all the room it has.
    bool clientFills = false;

    void placeClient() {
        if (clientFills)
            client->setGeometry(rect());
        else
            client->move((width() - client->width()) / 2, (height() - client->height()) / 2);
    }

protected:
    void resizeEvent(QResizeEvent *) override { placeClient(); }
    void paintEvent(QPaintEvent *event) override {
        QPainter p(this);
        for (const QRect &r : event->region() - client->geometry())
            p.fillRect(r, client->back);
    }
};

Stage *stageOf(QWidget *stage) {
    return static_cast<Stage *>(stage);
}
} // namespace

ScreenWindow::ScreenWindow(const QString &name)
    : m_stage(new Stage(this))
    , m_client(stageOf(m_stage)->client) {
    setObjectName(name);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAttribute(Qt::WA_OpaquePaintEvent);
    setCentralWidget(m_stage);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBorder(Border::FixedSingle);
}

void ScreenWindow::setClientTwips(int width, int height) {
    m_layoutTwips = QSize(width, height);
    m_clientTwips = m_layoutTwips;
    applyFactor(wantedFactor());
}

void ScreenWindow::holdControls() {
    const QRect layout(QPoint(), m_layoutTwips);
    QRect held = layout;
    for (QWidget *w : m_client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Controls parked outside the client (tiles above its top edge)
        // are not meant to be seen there.
        if (twips::isPlaced(w) && layout.contains(twips::rect(w).topLeft()))
            held |= twips::rect(w);
    }
    if (held.size() == m_clientTwips)
        return;
    m_clientTwips = held.size();
    applyFactor(wantedFactor());
}

void ScreenWindow::setBorder(Border border) {
    m_border = border;
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::Sizable) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (border == Border::FixedDialog)
            flags |= Qt::Dialog;
    }
    setWindowFlags(flags);
    applySize();
}

void ScreenWindow::setScalable(bool scalable) {
    m_scalable = scalable;
    if (!scalable || m_fullScreenAction)
        return;
    m_fullScreenAction = new QAction(QStringLiteral("&Vollbild"), this);
    m_fullScreenAction->setObjectName(QStringLiteral("Vollbild"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(Qt::Key_F11);
    m_fullScreenAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_fullScreenAction);
    connect(m_fullScreenAction, &QAction::triggered, this,
            [this](bool on) { Q_EMIT fullScreenRequested(on); });
}

QScreen *ScreenWindow::targetScreen() const {
    if (m_place.screen)
        return m_place.screen;
    return isVisible() ? screen() : QGuiApplication::primaryScreen();
}

double ScreenWindow::wantedFactor() const {
    if (!m_scalable)
        return 1.0;
    // Menus keep the desktop's size.
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    return factorOn(targetScreen(), showsFullScreen(), m_clientTwips, menu);
}

double ScreenWindow::factorAt(const WindowPlace &place, QSize clientTwips) {
    return factorOn(place.screen ? place.screen.data() : QGuiApplication::primaryScreen(),
                    place.fullScreen, clientTwips, 0);
}

double ScreenWindow::factorOn(const QScreen *monitor, bool fullScreen, QSize clientTwips,
                              int menu) {
    if (clientTwips.isEmpty() || !monitor)
        return 1.0;
    const QSize layout = twips::toPixels(QRect(QPoint(), clientTwips)).size();
    if (fullScreen)
        return viewsize::fullScreenFactor(layout, menu, monitor->geometry().size());
    return viewsize::windowFactor(ViewSize::current(), layout, frameExtent + QSize(0, menu),
                                  monitor->availableGeometry().size());
}

void ScreenWindow::applyFactor(double factor) {
    m_clientPixels = twips::toPixels(QRect(QPoint(), m_clientTwips), factor).size();
    if (factor != m_factor) {
        const double by = m_factor > 0 ? factor / m_factor : factor;
        m_factor = factor;
        twips::setScaleOf(this, factor);
        twips::placeAll(m_client);
        look::scaleFonts(m_client);
        area(m_client)->setFactor(factor);
        Q_EMIT rescaled(by);
    }
    applySize();
}

void ScreenWindow::applySize() {
    if (!m_clientPixels.isValid())
        return;
    Stage *stage = stageOf(m_stage);
    const bool full = showsFullScreen();
    stage->clientFills = m_border == Border::Sizable && !full;
    area(m_client)->growable = stage->clientFills;
    if (full || m_border == Border::Sizable) {
        // A fixed size set before, by the layout, would hold the window.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        for (QWidget *w : {static_cast<QWidget *>(this), m_stage}) {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    if (stage->clientFills) {
        m_client->setMinimumSize(0, 0);
        m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(m_clientPixels.width(),
               m_clientPixels.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
    } else {
        m_client->setFixedSize(m_clientPixels);
    }
    if (!full && m_border != Border::Sizable) {
        stage->setFixedSize(m_clientPixels);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    stage->placeClient();
}

void ScreenWindow::setPlace(const WindowPlace &place) {
    m_place = place;
    m_place.fullScreen = m_scalable && place.fullScreen;
    if (!m_clientTwips.isEmpty())
        applyFactor(wantedFactor());
}

WindowPlace ScreenWindow::place() const {
    if (!isVisible())
        return m_place;
    WindowPlace now;
    now.screen = screen();
    now.fullScreen = m_place.fullScreen;
    now.centre = isFullScreen() ? m_place.centre : frameGeometry().center();
    return now;
}

void ScreenWindow::showInPlace() {
    QScreen *monitor = targetScreen();
    if (isVisible() && !isFullScreen())
        m_place.centre = frameGeometry().center();
    applyFactor(wantedFactor());
    if (showsFullScreen()) {
        if (monitor)
            setGeometry(monitor->geometry());
        showFullScreen();
        return;
    }
    if (isFullScreen())
        showNormal();
    // A sizable window keeps the size it was given; a fixed one fits its client.
    if (m_border != Border::Sizable)
        adjustSize();
    if (monitor) {
        const QRect free = monitor->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(m_place.centre.isNull() ? free.center() : m_place.centre);
        // Whole on its monitor where it fits, its title bar reachable where not.
        frame.moveLeft(qMax(free.left(), qMin(frame.left(), free.right() + 1 - frame.width())));
        frame.moveTop(qMax(free.top(), qMin(frame.top(), free.bottom() + 1 - frame.height())));
        move(frame.topLeft());
    }
    show();
}

void ScreenWindow::followViewSize() {
    if (!isVisible()) {
        applyFactor(wantedFactor());
        return;
    }
    showInPlace();
}

void ScreenWindow::setBackColor(const QColor &colour) {
    area(m_client)->back = colour;
    m_stage->update();
    m_client->update();
}

void ScreenWindow::setBackground(const QString &artName) {
    area(m_client)->setArt(artName);
    m_client->update();
}

void ScreenWindow::discard() {
    m_discarded = true;
    hide();
    area(m_client)->dropBackground();
    // The native window and its backing store; the widgets stay, as a
    // running handler may still use them.
    destroy();
}

bool ScreenWindow::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        Q_EMIT activated();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (isVisible() && !isFullScreen()) {
            const QSize frame = frameGeometry().size() - geometry().size();
            if (!frame.isEmpty())
                frameExtent = frame;
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void ScreenWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::WindowStateChange && m_fullScreenAction)
        m_fullScreenAction->setChecked(isFullScreen());
    QMainWindow::changeEvent(event);
}

void ScreenWindow::keyPressEvent(QKeyEvent *event) {
    // Reaches the window only when no control and no key handler of the
    // screen took it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        showsFullScreen()) {
        Q_EMIT fullScreenRequested(false);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ScreenWindow::closeEvent(QCloseEvent *event) {
    if (m_discarded) {
        event->accept();
        return;
    }
    event->ignore();
    Q_EMIT closeRequested();
}
