#include "answertable.h"

#include <QDateTime>

#include <algorithm>

namespace {
QString yesNo(bool value) {
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}
} // namespace

QList<QStringList> answerTable(const MergedResults &results, const ClassList &list) {
    QList<const AnswerRow *> rows;
    for (const AnswerRow &row : results.answers)
        rows << &row;
    std::stable_sort(rows.begin(), rows.end(), [](const AnswerRow *a, const AnswerRow *b) {
        return a->answer.atMs < b->answer.atMs;
    });
    QList<QStringList> table = {{QStringLiteral("Klasse"), QStringLiteral("Kind"),
                                 QStringLiteral("Computer"), QStringLiteral("Datum und Uhrzeit"),
                                 QStringLiteral("Sprache"), QStringLiteral("Level oder Runde"),
                                 QStringLiteral("Wort"), QStringLiteral("Richtig"),
                                 QStringLiteral("Sekunden"), QStringLiteral("Wort angehört"),
                                 QStringLiteral("Aufgegeben")}};
    for (const AnswerRow *row : rows) {
        const AnswerRecord &a = row->answer;
        const Child *child = list.child(a.who.childId);
        table.append(
            {a.who.className, child ? child->name : QStringLiteral("(nicht in der Klassenliste)"),
             row->computer,
             QDateTime::fromMSecsSinceEpoch(a.atMs).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
             a.where.language == QLatin1String("en") ? QStringLiteral("Englisch")
                                                     : QStringLiteral("Deutsch"),
             playedName(a.where), a.word, yesNo(a.right), QString::number(a.seconds), yesNo(a.hint),
             yesNo(a.gaveUp)});
    }
    return table;
}
