#include "testapp.h"

#include "app/spokenwords.h"
#include "app/systemspeech.h"

#include <QMutex>
#include <QtTest>

namespace {
// Collects the speech log lines, which arrive from the speech thread.
struct SpeechLog {
    static inline QMutex lock;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (context.category && qstrcmp(context.category, lcSpeech().categoryName()) == 0) {
            QMutexLocker locker(&lock);
            lines << text;
            return;
        }
        previous(type, context, text);
    }
    static QStringList taken() {
        QMutexLocker locker(&lock);
        return lines;
    }
};
} // namespace

class TestSpokenWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsInTheLevelsLanguage_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QStringList>("spoken");
        QTest::newRow("on") << true << QStringList{"Hund de_DE", "dog en_GB", "Straße de_DE"};
        QTest::newRow("off") << false << QStringList{"stop"};
    }
    void wordsInTheLevelsLanguage() {
        QFETCH(bool, soundOn);
        QFETCH(QStringList, spoken);
        TestApp app;
        SpokenWords words(app.services);
        QVERIFY(words.isOn());
        if (!soundOn)
            words.setOn(false);
        words.sayWord(QStringLiteral("Hund"), Language::German);
        words.sayWord(QStringLiteral("dog"), Language::English);
        words.sayWord(QStringLiteral("Straße"), Language::German);
        QCOMPARE(app.speech.lines(), spoken);
    }

    void closestLocale_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("same country first")
            << "de_DE" << QStringList{"en_GB", "de_AT", "de_DE"} << "de_DE";
        QTest::newRow("another country of the language")
            << "de_DE" << QStringList{"en_US", "de_CH", "de_AT"} << "de_CH";
        QTest::newRow("British before American") << "en_GB" << QStringList{"en_US", "en_GB"}
                                                 << "en_GB";
        QTest::newRow("American when nothing else") << "en_GB" << QStringList{"de_DE", "en_US"}
                                                    << "en_US";
        QTest::newRow("English only: no German voice") << "de_DE" << QStringList{"en_US"} << "";
        QTest::newRow("no voices at all") << "en_GB" << QStringList{} << "";
    }
    void closestLocale() {
        QFETCH(QString, wanted);
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QList<QLocale> locales;
        for (const QString &name : available)
            locales << QLocale(name);
        const std::optional<QLocale> found = ::closestLocale(QLocale(wanted), locales);
        QCOMPARE(found ? found->name() : QString(), chosen);
    }

    void withoutAnyEngineOneLogLineThenSilence() {
        SpeechLog::previous = qInstallMessageHandler(SpeechLog::handler);
        {
            SystemSpeech speech({QStringLiteral("no-such-engine"), QStringLiteral("nor-this")});
            speech.say(QStringLiteral("Hund"), QLocale(QLocale::German, QLocale::Germany));
            speech.say(QStringLiteral("dog"), QLocale(QLocale::English, QLocale::UnitedKingdom));
            QTRY_COMPARE(SpeechLog::taken().size(), 1);
            speech.say(QStringLiteral("Katze"), QLocale(QLocale::German, QLocale::Germany));
            speech.stop();
            speech.say(QStringLiteral("cat"), QLocale(QLocale::English, QLocale::UnitedKingdom));
        } // joins the speech thread
        qInstallMessageHandler(SpeechLog::previous);
        const QStringList lines = SpeechLog::taken();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QLatin1String("no-such-engine")) &&
                     lines.first().contains(QLatin1String("nor-this")),
                 qPrintable(lines.first()));
    }
};

QTEST_MAIN(TestSpokenWords)
#include "test_spokenwords.moc"
