#pragma once

// What the tests of the results store and of its readers make and look at.

#include "classroom/records.h"
#include "classroom/resultsdatabase.h"
#include "classroom/resultsreader.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

namespace resultsfixtures {

// Past: the reader leaves out what is dated after its copy was written.
inline const qint64 monday = 1765785600000; // 15 December 2025, 9:00 in Germany

inline AnswerRecord answer(const QString &child, const QString &word, qint64 atMs,
                           bool right = true) {
    return {{child, QStringLiteral("3b")},
            {QStringLiteral("de"), Played::Kind::Level, 1},
            atMs,
            word,
            right ? word : word.left(2),
            right,
            7,
            false,
            false};
}

// The words of a merged read, sorted.
inline QStringList words(const MergedResults &merged) {
    QStringList out;
    for (const AnswerRow &row : merged.answers)
        out << row.answer.word;
    out.sort();
    return out;
}

// The words a database holds in the order they were written, read as it
// is, without the reader's rules.
inline QStringList wordsInOrder(const QString &path) {
    QStringList out;
    {
        ResultsDatabase db(path, ResultsDatabase::Mode::ReadLive);
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("SELECT word FROM answers ORDER BY id"));
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

inline QStringList storedWords(const QString &path) {
    QStringList out = wordsInOrder(path);
    out.sort();
    return out;
}

inline QStringList copiesIn(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
}

// Changes a database file as a newer program, or a child's account, might.
inline void runSql(const QString &path, const QStringList &statements) {
    const QString connection = QStringLiteral("test-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &statement : statements)
            QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace resultsfixtures
