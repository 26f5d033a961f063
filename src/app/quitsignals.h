#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) as a Qt
// signal on the thread that made this object, so that the program ends as
// from its menu and publishes the results a last time. A signal handler may
// call almost nothing: it only writes the signal's number into a socket
// pair, whose other end a QSocketNotifier reads. One at a time; when it
// goes, the signals end the program at once again.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
