/*
 * Manages every screen's slot. A factory registered per id creates the instance lazily, load()
 * builds its window, show() places and raises it, and unload() or release() take it down again.
 * Windows open where the front window stands, or else where the last front window was left, and
 * they share the full-screen and view-size settings. Once the program has ended, load, unload and
 * release do nothing.
 */
#include "screens.h"

#include "services.h"

#include <QSettings>
#include <QTimer>

Screens::Screens(Services &services, PictureLibrary &library)
    : m_services(services)
    , m_library(library) {
    // Without settings, the view size keeps its current value.
    if (services.settings)
        ViewSize::setCurrent(ViewSize::read(*services.settings));
}

Screens::~Screens() {
    for (auto &slot : m_slots) {
        if (slot && slot->m_window) {
            slot->m_window->discard();
            // Windows are created without a parent, so nothing else deletes them.
            delete slot->m_window.data();
        }
    }
}

void Screens::registerScreen(ScreenId id, Factory factory) {
    m_factories[id.index()] = std::move(factory);
}

bool Screens::isRegistered(ScreenId id) const {
    return bool(m_factories[id.index()]);
}

Screen *Screens::ensureInstance(ScreenId id) {
    auto &slot = m_slots[id.index()];
    if (!slot && isRegistered(id))
        slot = m_factories[id.index()](*this);
    return slot.get();
}

Screen *Screens::instance(ScreenId id) const {
    return m_slots[id.index()].get();
}

bool Screens::isLoaded(ScreenId id) const {
    const Screen *s = instance(id);
    return s && s->isLoaded();
}

bool Screens::isVisible(ScreenId id) const {
    const Screen *s = instance(id);
    return s && s->isLoaded() && s->window()->isVisible();
}

int Screens::loadedCount() const {
    int n = 0;
    for (const auto &slot : m_slots)
        n += slot && slot->isLoaded();
    return n;
}

bool Screens::load(ScreenId id) {
    if (m_ended)
        return false;
    Screen *screen = ensureInstance(id);
    if (!screen)
        return false;
    if (screen->isLoaded())
        return true;
    auto *window = new ScreenWindow(id.name());
    screen->m_window = window;
    connect(window, &ScreenWindow::closeRequested, this, [this, id] { unload(id); });
    connect(window, &ScreenWindow::activated, this, [this, window] { m_front = window; });
    connect(window, &ScreenWindow::fullScreenRequested, this, &Screens::setFullScreen);
    // The teacher's screens keep a fixed size and ignore view-size and full-screen changes.
    window->setScalable(followsViewSize(id));
    // Built for the place it will show at, so at the size it is shown at.
    window->setPlace(nextPlace());
    screen->build(*window);
    // Reset before each onLoad, so an abort from an earlier load does not carry over.
    screen->m_loadAborted = false;
    screen->onLoad();
    // onLoad may also unload the screen itself. The window is then already discarded, and only
    // false is returned.
    if (screen->m_loadAborted && screen->isLoaded()) {
        // The screen said why it cannot open; it never counted as loaded.
        discardWindow(*screen);
        return false;
    }
    if (screen->isLoaded())
        window->holdControls();
    return screen->isLoaded();
}

bool Screens::show(ScreenId id) {
    if (!load(id))
        return false;
    ScreenWindow *window = instance(id)->window();
    // A window that is already visible keeps its place; only a hidden one moves to where the front
    // window stands.
    if (!window->isVisible()) {
        window->setPlace(nextPlace());
        window->showInPlace();
    }
    m_front = window;
    window->raise();
    window->activateWindow();
    return true;
}

void Screens::open(ScreenId id, const HandOver &handOver) {
    Screen *s = ensureInstance(id);
    if (!s)
        return;
    // A loaded screen keeps its hand-over, so reopening it does not replace what it was loaded
    // with.
    if (!s->isLoaded())
        s->m_handOver = handOver;
    s->open();
}

void Screens::hide(ScreenId id) {
    if (Screen *s = instance(id); s && s->isLoaded()) {
        leavePlace(s->window());
        s->window()->hide();
    }
}

bool Screens::followsViewSize(ScreenId id) {
    switch (id.kind()) {
    case ScreenId::Login:
    case ScreenId::Manager:
    case ScreenId::ManagerInstructions:
        return false;
    default:
        return true;
    }
}

double Screens::nextFactor(ScreenId id, QSize clientTwips) const {
    return followsViewSize(id) ? ScreenWindow::factorAt(nextPlace(), clientTwips) : 1.0;
}

WindowPlace Screens::nextPlace() const {
    // When the front window is hidden or deleted, this falls back to the place last left by a
    // front window.
    WindowPlace place = m_front && m_front->isVisible() ? m_front->place() : m_lastPlace;
    place.fullScreen = m_fullScreen;
    return place;
}

void Screens::leavePlace(ScreenWindow *window) {
    // Only the front window's place is remembered, and only while it is still on screen.
    if (window == m_front && window->isVisible())
        m_lastPlace = window->place();
}

void Screens::setViewSize(ViewSize size) {
    ViewSize::setCurrent(size);
    for (auto &slot : m_slots) {
        if (slot && slot->isLoaded() && slot->window()->isScalable())
            slot->window()->followViewSize();
    }
    if (m_front)
        m_front->raise();
}

void Screens::setFullScreen(bool on) {
    m_fullScreen = on;
    // Captured first, because showing windows may make another one the front through its activated
    // signal.
    const QPointer<ScreenWindow> front = m_front;
    const auto apply = [on](ScreenWindow *window) {
        WindowPlace place = window->place();
        place.fullScreen = on;
        window->setPlace(place);
        if (window->isVisible())
            window->showInPlace();
    };
    // The one in front last, so that it stays in front.
    for (auto &slot : m_slots) {
        if (slot && slot->isLoaded() && slot->window() != front && slot->window()->isScalable())
            apply(slot->window());
    }
    if (front && front->isScalable()) {
        apply(front);
        front->raise();
        front->activateWindow();
    }
}

void Screens::discardWindow(Screen &screen) {
    ScreenWindow *window = screen.m_window;
    leavePlace(window);
    // Cleared before discardControls, so the screen already reads as unloaded while it drops its
    // pointers.
    screen.m_window = nullptr;
    screen.m_handOver = {};
    screen.discardControls();
    // No tick may reach a screen that is gone, even before the window dies.
    for (QTimer *timer : window->findChildren<QTimer *>())
        timer->stop();
    window->discard();
    // The handler that unloaded the screen may still be running on its controls.
    window->deleteLater();
}

void Screens::unload(ScreenId id) {
    if (m_ended)
        return;
    Screen *screen = instance(id);
    if (!screen || !screen->isLoaded())
        return;
    discardWindow(*screen);
    // Like the end of the program itself, this waits until the running
    // handler is done: it may still show the next screen.
    if (loadedCount() == 0)
        QMetaObject::invokeMethod(this, &Screens::endIfNothingLoaded, Qt::QueuedConnection);
}

void Screens::endIfNothingLoaded() {
    if (!m_ended && loadedCount() == 0)
        finish();
}

void Screens::release(ScreenId id) {
    if (m_ended)
        return;
    auto &slot = m_slots[id.index()];
    if (!slot)
        return;
    unload(id);
    // Move out first: the terminate handler may ask the manager about its slot.
    std::unique_ptr<Screen> gone = std::move(slot);
    // The instance is destroyed when `gone` leaves scope, after onEnd has run.
    gone->onEnd();
}

void Screens::finish() {
    m_ended = true;
    // onEnd runs for every instance, whether it is loaded or not.
    for (auto &slot : m_slots) {
        if (slot)
            slot->onEnd();
    }
    Q_EMIT programEnded();
}

void Screens::endProgram() {
    if (m_ended)
        return;
    m_ended = true;
    // Here the loaded windows are discarded and the signal is emitted, but onEnd is not called.
    for (auto &slot : m_slots) {
        if (slot && slot->isLoaded())
            discardWindow(*slot);
    }
    Q_EMIT programEnded();
}
