#pragma once

#include "screen.h"
#include "screenid.h"
#include "viewsize.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>

class PictureLibrary;
struct Services;

// Owns one slot per screen. A slot is absent, unloaded (instance without
// window), loaded hidden or loaded visible. The program ends once no screen
// is loaded after the handler that unloaded the last one, or at once through
// endProgram().
class Screens : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<Screen>(Screens &)>;

    Screens(Services &services, PictureLibrary &library);
    ~Screens() override;

    void registerScreen(ScreenId id, Factory factory);
    bool isRegistered(ScreenId id) const;

    // Create if absent, load if unloaded, then show and bring to the front.
    // False when the screen could not be opened.
    bool show(ScreenId id);
    // Lets the screen show itself, at once or when it is ready. A screen that
    // is not loaded takes `handOver` for its coming load; a loaded one keeps
    // what it has and is only brought to the front.
    void open(ScreenId id, const HandOver &handOver = {});
    // Create if absent and load without showing.
    bool load(ScreenId id);
    void unload(ScreenId id);
    void release(ScreenId id);
    void hide(ScreenId id);
    // Closes every screen at once; no handler of any screen runs afterwards.
    void endProgram();

    Screen *instance(ScreenId id) const;
    bool isLoaded(ScreenId id) const;
    bool isVisible(ScreenId id) const;
    int loadedCount() const;
    bool hasEnded() const { return m_ended; }

    // The instance, loaded if needed (for reading another screen's control).
    template <class T> T *get(ScreenId id) {
        return load(id) ? dynamic_cast<T *>(instance(id)) : nullptr;
    }

    // The size of the game's screens, applied at once to every one of them.
    void setViewSize(ViewSize size);
    // Whether the game's screens are shown full screen: the one in front
    // and every one shown after it.
    void setFullScreen(bool on);
    bool isFullScreen() const { return m_fullScreen; }
    // The screens that follow the game's size and may go full screen: all
    // but the teacher's.
    static bool followsViewSize(ScreenId id);
    // The size factor the screen's window will have when it opens next,
    // for a layout client of `clientTwips`.
    double nextFactor(ScreenId id, QSize clientTwips) const;

    Services &services() const { return m_services; }
    PictureLibrary &library() const { return m_library; }

Q_SIGNALS:
    void programEnded();

private:
    Screen *ensureInstance(ScreenId id);
    void discardWindow(Screen &screen);
    void endIfNothingLoaded();
    void finish();
    // Where the next screen opens: where the last one stood.
    WindowPlace nextPlace() const;
    void leavePlace(ScreenWindow *window);

    Services &m_services;
    PictureLibrary &m_library;
    std::array<Factory, ScreenId::count> m_factories;
    std::array<std::unique_ptr<Screen>, ScreenId::count> m_slots;
    bool m_ended = false;
    bool m_fullScreen = false;
    QPointer<ScreenWindow> m_front;
    WindowPlace m_lastPlace;
};
