#include "answertable.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <limits>

namespace {
constexpr qint64 hourMs = 3600 * 1000;
constexpr qint64 dayMs = 24 * hourMs;
// Julian day of 1 January 1970.
constexpr qint64 epochJulianDay = 2440588;

QString yesNo(bool value) {
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

qint64 floorDiv(qint64 value, qint64 by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

// "dd.MM.yyyy HH:mm:ss" in local time, for a whole year of answers. Asking
// the time zone costs microseconds and a look at /etc/localtime each time,
// so its offset is asked at the start and the end of each hour met: where
// they agree, the whole hour has it (a zone changes its offset at most once
// an hour); where not, each time of that hour is asked itself.
class LocalTimeText {
public:
    QString operator()(qint64 ms) {
        const qint64 hour = floorDiv(ms, hourMs);
        if (hour != m_hour) {
            m_hour = hour;
            m_offsetMs = offsetAt(hour * hourMs);
            m_steady = m_offsetMs == offsetAt((hour + 1) * hourMs - 1);
        }
        const qint64 local = ms + (m_steady ? m_offsetMs : offsetAt(ms));
        const qint64 day = floorDiv(local, dayMs);
        if (day != m_day) {
            m_day = day;
            m_dayText =
                QDate::fromJulianDay(day + epochJulianDay).toString(QStringLiteral("dd.MM.yyyy "));
        }
        const qint64 second = (local - day * dayMs) / 1000;
        std::array<QChar, 8> time{};
        const auto twoDigits = [&](qsizetype at, qint64 value) {
            time[size_t(at)] = QLatin1Char(char('0' + value / 10));
            time[size_t(at) + 1] = QLatin1Char(char('0' + value % 10));
        };
        twoDigits(0, second / 3600);
        time[2] = QLatin1Char(':');
        twoDigits(3, second / 60 % 60);
        time[5] = QLatin1Char(':');
        twoDigits(6, second % 60);
        QString text;
        text.reserve(m_dayText.size() + qsizetype(time.size()));
        text.append(m_dayText).append(time.data(), qsizetype(time.size()));
        return text;
    }

private:
    static qint64 offsetAt(qint64 ms) {
        return qint64(QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc()) * 1000;
    }

    qint64 m_hour = std::numeric_limits<qint64>::min();
    qint64 m_offsetMs = 0;
    bool m_steady = false;
    qint64 m_day = std::numeric_limits<qint64>::min();
    QString m_dayText;
};
} // namespace

void answerTable(const MergedResults &results, const ClassList &list,
                 const std::function<void(const QStringList &)> &row) {
    QList<const AnswerRow *> rows;
    rows.reserve(results.answers.size());
    for (const AnswerRow &row : results.answers)
        rows << &row;
    std::stable_sort(rows.begin(), rows.end(), [](const AnswerRow *a, const AnswerRow *b) {
        return a->answer.atMs < b->answer.atMs;
    });
    QHash<QString, QString> names;
    for (const SchoolClass &schoolClass : list.classes) {
        for (const Child &child : schoolClass.children) {
            if (!names.contains(child.id))
                names.insert(child.id, child.name);
        }
    }
    const QString notListed = QStringLiteral("(nicht in der Klassenliste)");
    const QString german = QStringLiteral("Deutsch");
    const QString english = QStringLiteral("Englisch");
    // Texts that every row repeats are made once and shared.
    QHash<int, QString> numbers;
    QHash<std::pair<int, int>, QString> placeNames;
    LocalTimeText timeText;
    QStringList fields = {QStringLiteral("Klasse"),    QStringLiteral("Kind"),
                          QStringLiteral("Computer"),  QStringLiteral("Datum und Uhrzeit"),
                          QStringLiteral("Sprache"),   QStringLiteral("Level oder Runde"),
                          QStringLiteral("Wort"),      QStringLiteral("Richtig"),
                          QStringLiteral("Sekunden"),  QStringLiteral("Wort angehört"),
                          QStringLiteral("Aufgegeben")};
    row(fields);
    for (const AnswerRow *answerRow : std::as_const(rows)) {
        const AnswerRecord &a = answerRow->answer;
        QString &place = placeNames[{int(a.where.kind), a.where.level}];
        if (place.isNull())
            place = playedName(a.where);
        QString &seconds = numbers[a.seconds];
        if (seconds.isNull())
            seconds = QString::number(a.seconds);
        // The same list each row: its fields are replaced, never made anew.
        fields[0] = a.who.className;
        fields[1] = names.value(a.who.childId, notListed);
        fields[2] = answerRow->computer;
        fields[3] = timeText(a.atMs);
        fields[4] = a.where.language == QLatin1String("en") ? english : german;
        fields[5] = place;
        fields[6] = a.word;
        fields[7] = yesNo(a.right);
        fields[8] = seconds;
        fields[9] = yesNo(a.hint);
        fields[10] = yesNo(a.gaveUp);
        row(fields);
    }
}
