#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The sound server (PulseAudio, or PipeWire speaking its protocol) that
// speech needs. speech-dispatcher started while there is none breaks for
// good: it takes no more words until it ends, even once the sound is there.
namespace soundserver {

// Where the server listens for this session: the socket PULSE_SERVER names,
// else the session's and the system-wide one. None when PULSE_SERVER names
// a server over the network, which is not checked.
QStringList sockets(const QProcessEnvironment &environment);

// Whether a server answers at one of them; true when there is none to check.
bool answers(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace soundserver
