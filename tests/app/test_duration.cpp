/*
 * Tests formatDuration and RunTimes. A duration prints as hours, minutes and seconds with whole
 * days dropped. A language's total is the sum of its level times, and setting a level again
 * replaces only that level's time.
 */
#include "app/handover.h"
#include "classroom/duration.h"

#include <QtTest>

using std::chrono::seconds;

class TestDuration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data() {
        QTest::addColumn<int>("secs");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00:00";
        QTest::newRow("59 s") << 59 << "0:00:59";
        QTest::newRow("1:02:03") << 3723 << "1:02:03";
        QTest::newRow("23:59:59") << 86399 << "23:59:59";
        // 86405 s is one day and 5 s; the day is dropped, leaving 0:00:05.
        QTest::newRow("24 h + 5 s keeps the time of day") << 86405 << "0:00:05";
        // 90005 s is 86400 + 3600 + 5, so one day drops and 1:00:05 remains.
        QTest::newRow("25 h 5 s") << 90005 << "1:00:05";
    }
    void format() {
        QFETCH(int, secs);
        QFETCH(QString, text);
        QCOMPARE(formatDuration(seconds(secs)), text);
    }

    // A run keeps one time per language and level; the certificate adds a
    // language's three.
    void runTimes() {
        RunTimes run;
        run.setLevel(Language::German, 1, seconds(600));
        run.setLevel(Language::German, 2, seconds(750));
        run.setLevel(Language::German, 3, seconds(945));
        run.setLevel(Language::English, 1, seconds(3000));
        // 600 + 750 + 945 = 2295 s, which is 38 min 15 s.
        QCOMPARE(run.total(Language::German), seconds(2295));
        QCOMPARE(formatDuration(run.total(Language::German)), "0:38:15");
        QCOMPARE(run.level(Language::English, 1), seconds(3000));
        QCOMPARE(run.total(Language::English), seconds(3000));
        // Finishing a level again replaces its time only.
        run.setLevel(Language::German, 1, seconds(10));
        // 2295 - 600 + 10 = 1705 s; the other German levels are unchanged.
        QCOMPARE(run.total(Language::German), seconds(1705));
    }
};

QTEST_GUILESS_MAIN(TestDuration)
#include "test_duration.moc"
