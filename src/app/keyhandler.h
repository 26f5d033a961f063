#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// Hands every key press that reaches a window (and that no control in it
// took) to one function; true from it means the key was used.
class KeyHandler : public QObject {
public:
    KeyHandler(QObject *window, std::function<bool(QKeyEvent *)> handle)
        : QObject(window)
        , m_handle(std::move(handle)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        return event->type() == QEvent::KeyPress && m_handle(static_cast<QKeyEvent *>(event));
    }

private:
    std::function<bool(QKeyEvent *)> m_handle;
};
