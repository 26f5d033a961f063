// An open level left alone: the state a class leaves on screen for a lesson.
// Started by bench_startup, which watches its CPU and wake-ups.

#include "app/framereport.h"
#include "app/look.h"

#include <QApplication>

#include <cstdio>

#include "opengame.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    reportFirstFrames();
    look::install();
    OpenGame game;
    if (!game.show()) {
        std::fprintf(stderr, "the game screen did not open\n");
        return 1;
    }
    return app.exec();
}
