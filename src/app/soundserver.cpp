/*
 * Checks whether a sound server answers on a local socket. sockets() turns PULSE_SERVER, or
 * failing that the session's and the system-wide socket, into paths, and answers() tries a
 * short-lived connection to each in turn until one succeeds.
 */
#include "soundserver.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace soundserver {

namespace {
bool connects(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // A path that fills all of sun_path would leave no terminating zero, so it counts as not
    // connecting.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // SOCK_CLOEXEC keeps this probe's descriptor out of any process started while it is open.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}
} // namespace

QStringList sockets(const QProcessEnvironment &environment) {
    // PULSE_SERVER may list several servers; a socket is written "unix:PATH"
    // or as a plain absolute path.
    const QString named = environment.value(QStringLiteral("PULSE_SERVER"));
    if (!named.isEmpty()) {
        QStringList paths;
        for (const QString &server : named.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (server.startsWith(QLatin1String("unix:")))
                paths << server.mid(5);
            else if (server.startsWith(QLatin1Char('/')))
                paths << server;
            else
                return {};
        }
        return paths;
    }
    QStringList paths;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        paths << runtime + QStringLiteral("/pulse/native");
    paths << QStringLiteral("/run/pulse/native");
    return paths;
}

bool answers(const QProcessEnvironment &environment) {
    const QStringList paths = sockets(environment);
    // Nothing local to check counts as answering.
    if (paths.isEmpty())
        return true;
    for (const QString &path : paths)
        if (connects(path))
            return true;
    return false;
}

} // namespace soundserver
