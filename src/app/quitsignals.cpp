/*
 * Turns the quit signals into the Qt signal quitRequested. The handler writes the signal number as
 * one byte into one end of a nonblocking socket pair. A notifier on the other end then emits the
 * signal from the event loop.
 */
#include "quitsignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Written by the handler, read on the window's thread.
std::array<int, 2> sockets = {-1, -1};
constexpr std::array handled = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int signalNumber) {
    const char byte = char(signalNumber);
    // Nothing to do when it fails: the pair is full of quit requests already.
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handled)
        ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent) {
    // The socket pair is file-static, so only one instance may exist at a time.
    Q_ASSERT(sockets[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets.data()) != 0) {
        qWarning("Beenden durch Signale nicht eingerichtet: keine Socket-Verbindung");
        return;
    }
    m_notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
    setHandler(onSignal);
}

QuitSignals::~QuitSignals() {
    if (!m_notifier)
        return;
    // The default handlers are restored before the sockets close, so no handler writes into a
    // closed descriptor.
    setHandler(SIG_DFL);
    delete m_notifier;
    for (int &fd : sockets) {
        ::close(fd);
        fd = -1;
    }
}

void QuitSignals::onReadable() {
    char byte = 0;
    // Reads until the nonblocking socket is drained, emitting one quitRequested per queued byte.
    while (::read(sockets[1], &byte, 1) == 1)
        Q_EMIT quitRequested(byte);
}
