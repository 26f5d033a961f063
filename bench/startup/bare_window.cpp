// The floor the start-up benchmark compares the program with: an empty Qt
// window of the intro's size, nothing else.
//   bare_window [--text] [--tick-ms N]
// --text shows one line of text, the floor of any window with words on it
// (fonts found and rendered).
// --tick-ms adds a timer that does nothing every N ms, to check that the
// benchmark sees wake-ups where there are some.

#include "app/framereport.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    reportFirstFrames();
    const QStringList args = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(704, 479);
    if (args.contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Hallo"), &window))->move(20, 20);
    window.show();
    QTimer tick;
    if (const int at = int(args.indexOf(QStringLiteral("--tick-ms")));
        at > 0 && at + 1 < args.size()) {
        QObject::connect(&tick, &QTimer::timeout, &tick, [] {});
        tick.setTimerType(Qt::PreciseTimer);
        tick.start(args[at + 1].toInt());
    }
    return app.exec();
}
