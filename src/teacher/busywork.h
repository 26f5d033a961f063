#pragma once

#include "workers/pools.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QtConcurrent>

#include <functional>
#include <memory>
#include <utility>

// Runs `work` on a worker thread under a busy cursor and hands its result
// to `done` on the window thread, unless `context` is gone by then. For
// work that would freeze the window: deriving a password's key, which is
// what its pool is for.
template <class Result>
void runBusy(QObject *context, std::function<Result()> work,
             std::function<void(const Result &)> done) {
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    auto busy = std::make_shared<bool>(true);
    const auto restoreCursor = [busy] {
        if (std::exchange(*busy, false))
            QGuiApplication::restoreOverrideCursor();
    };
    auto *watcher = new QFutureWatcher<Result>(context);
    // The context may go first, e.g. a window closed meanwhile.
    QObject::connect(watcher, &QObject::destroyed, restoreCursor);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, restoreCursor, done = std::move(done)] {
                         restoreCursor();
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(pools::keys(), std::move(work)));
}
