#include "resultsatexit.h"

#include "classroom/resultsrecorder.h"
#include "classroom/resultsstore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtGlobal>

#include <atomic>
#include <cstdlib>

namespace {
// Whoever takes it first ends it: the handler at exit() or the destructor.
std::atomic<ResultsRecorder *> pending{nullptr};

void endPending() {
    delete pending.exchange(nullptr);
}

// exit() ends what was made after the handler first, so what the last
// publish needs of Qt's SQL and SQLite driver, made on first use, and the
// results' log are made before it: one query on a database in memory.
void warmUp() {
    const QString name = QStringLiteral("vor-dem-ende");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
    }
    QSqlDatabase::removeDatabase(name);
    (void)lcResults();
}
} // namespace

ResultsAtExit::ResultsAtExit(const ResultsPlace &place) {
    warmUp();
    static const bool registered = std::atexit(endPending) == 0;
    if (!registered)
        qWarning("Ergebnisse werden bei einem verlorenen Bildschirm nicht mehr veröffentlicht");
    m_results = new ResultsRecorder(place);
    pending.store(m_results);
}

ResultsAtExit::~ResultsAtExit() {
    endPending();
}
