#include "testapp.h"

#include "app/soundserver.h"
#include "app/speechthread.h"
#include "app/spokenwords.h"
#include "app/systemspeech.h"

#include <QLocalServer>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Collects the speech log lines, which arrive from the speech thread too.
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
    SpeechLog() {
        lines.clear();
        previous = qInstallMessageHandler(handler);
    }
    ~SpeechLog() { qInstallMessageHandler(previous); }
};

// PULSE_SERVER set for one test.
class PulseServer {
public:
    explicit PulseServer(const QByteArray &server)
        : m_before(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name)) {
        qputenv(name, server);
    }
    ~PulseServer() {
        if (m_wasSet)
            qputenv(name, m_before);
        else
            qunsetenv(name);
    }

private:
    static constexpr const char *name = "PULSE_SERVER";
    const QByteArray m_before;
    const bool m_wasSet;
};

// Real engine threads, made as SystemSpeech asks for them; each goes once
// it has let go of its engines.
struct EngineThreads {
    QStringList engines{QStringLiteral("speechd"), QStringLiteral("flite")};
    QList<QPointer<SpeechEngine>> made;

    SystemSpeech::EngineMaker maker() {
        return [this] {
            auto engine = std::make_unique<SpeechThread>(engines);
            made.append(engine.get());
            return engine;
        };
    }
    bool allGone() const {
        return std::all_of(made.begin(), made.end(), [](const auto &e) { return e.isNull(); });
    }
};

// The sound of a classroom laptop: there or not. An engine made while the
// sound is missing stays broken after it comes (as speech-dispatcher's
// does), one made while it is there speaks whenever it is there.
struct Sound {
    enum class Fault { ErrorState, WordNeverBegins };
    bool present = true;
    Fault fault = Fault::ErrorState;
    // A retired engine that does not let go is kept here.
    bool enginesLetGo = true;
    std::vector<std::unique_ptr<SpeechEngine>> hanging;
    int enginesMade = 0;
    QStringList heard;
};

class ScriptedEngine : public SpeechEngine {
public:
    explicit ScriptedEngine(Sound &sound)
        : m_sound(sound)
        , m_bornBroken(!sound.present) {
        ++sound.enginesMade;
    }
    void warmUp(const QLocale &) override { Q_EMIT ready(); }
    void say(const SpokenWord &word) override {
        if (m_sound.present && !m_bornBroken) {
            m_sound.heard << word.text;
            Q_EMIT started();
        } else if (m_sound.fault == Sound::Fault::ErrorState) {
            Q_EMIT failed(QStringLiteral("no sound device"));
        }
    }
    void stop() override {}
    void retire() override {
        if (m_sound.enginesLetGo)
            deleteLater();
        else
            m_sound.hanging.emplace_back(this);
    }

private:
    Sound &m_sound;
    const bool m_bornBroken;
};
} // namespace

class TestSpokenWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsInTheLevelsLanguage_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<int>("prepared");
        QTest::newRow("on") << true << QStringList{"Hund de_DE", "dog en_GB", "Straße de_DE"} << 1;
        QTest::newRow("off: no engine started either") << false << QStringList{"stop"} << 0;
    }
    void wordsInTheLevelsLanguage() {
        QFETCH(bool, soundOn);
        QFETCH(QStringList, spoken);
        QFETCH(int, prepared);
        TestApp app;
        SpokenWords words(app.services);
        QVERIFY(words.isOn());
        if (!soundOn)
            words.setOn(false);
        words.prepare(Language::German);
        words.sayWord(QStringLiteral("Hund"), Language::German);
        words.sayWord(QStringLiteral("dog"), Language::English);
        words.sayWord(QStringLiteral("Straße"), Language::German);
        QCOMPARE(app.speech.lines(), spoken);
        QCOMPARE(app.speech.prepared.size(), prepared);
    }

    void closestLocale_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("same country first")
            << "de_DE" << QStringList{"en_GB", "de_AT", "de_DE"} << "de_DE";
        QTest::newRow("another country of the language")
            << "de_DE" << QStringList{"en_US", "de_CH", "de_AT"} << "de_CH";
        QTest::newRow("British before American")
            << "en_GB" << QStringList{"en_US", "en_GB"} << "en_GB";
        QTest::newRow("American when nothing else")
            << "en_GB" << QStringList{"de_DE", "en_US"} << "en_US";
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

    // Sound goes and comes back in the middle of a game: the words stop,
    // the reason is logged once, the menu can say so, and with a fresh
    // engine at a later picture the words are heard again, without a
    // restart. Words asked for meanwhile do not pile up.
    void wordsFlowAgainAfterAFailure_data() {
        QTest::addColumn<Sound::Fault>("fault");
        QTest::newRow("engine in its error state") << Sound::Fault::ErrorState;
        QTest::newRow("word never begins") << Sound::Fault::WordNeverBegins;
    }
    void wordsFlowAgainAfterAFailure() {
        QFETCH(Sound::Fault, fault);
        const QLocale german(QLocale::German, QLocale::Germany);
        SpeechLog log;
        Sound sound;
        sound.fault = fault;
        SystemSpeech speech([&sound] { return std::make_unique<ScriptedEngine>(sound); });
        const auto sayUnheard = [&](const char *word) {
            speech.say(QString::fromUtf8(word), german);
            if (fault == Sound::Fault::WordNeverBegins)
                speech.onWordOverdue();
        };

        speech.prepare(german);
        speech.say(QStringLiteral("Hund"), german);
        QVERIFY(speech.isWorking());

        sound.present = false;
        sayUnheard("Katze");
        QVERIFY(!speech.isWorking());
        // The failed engine lets go while the child finds the next picture.
        TestApp::settle();
        // Until the next picture the failed engine is left alone.
        speech.say(QStringLiteral("Maus"), german);
        QCOMPARE(sound.enginesMade, 1);

        // Next picture, still no sound: the fresh engine fails as well,
        // and the log does not fill up with it.
        speech.prepare(german);
        QCOMPARE(sound.enginesMade, 2);
        if (fault == Sound::Fault::WordNeverBegins)
            speech.onWordOverdue();
        QVERIFY(!speech.isWorking());
        TestApp::settle();
        speech.say(QStringLiteral("Igel"), german);

        sound.present = true;
        speech.say(QStringLiteral("Fisch"), german);
        speech.say(QStringLiteral("Vogel"), german);
        QCOMPARE(sound.heard, QStringList{"Hund"});
        speech.prepare(german);
        QCOMPARE(sound.enginesMade, 3);
        QCOMPARE(sound.heard, (QStringList{"Hund", "Vogel"}));
        QVERIFY(speech.isWorking());
        speech.say(QStringLiteral("Ente"), german);
        QCOMPARE(sound.heard, (QStringList{"Hund", "Vogel", "Ente"}));

        const QStringList lines = SpeechLog::taken();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(fault == Sound::Fault::ErrorState
                                       ? QLatin1String("no sound device")
                                       : QLatin1String("did not begin")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QLatin1String("again")), qPrintable(lines[1]));
    }

    // Words keep coming faster than the limit while none begins: the
    // engine is still found out, counted from the first of them.
    void hungEngineFoundOutUnderQuickWords() {
        Sound sound;
        sound.present = false;
        sound.fault = Sound::Fault::WordNeverBegins;
        SystemSpeech speech([&sound] { return std::make_unique<ScriptedEngine>(sound); },
                            std::chrono::milliseconds(300));
        const QLocale german(QLocale::German, QLocale::Germany);
        for (const char *word : {"Hund", "Katze", "Maus", "Igel", "Vogel", "Fisch"}) {
            speech.say(QString::fromUtf8(word), german);
            QTest::qWait(100);
        }
        QVERIFY(!speech.isWorking());
    }

    // A failed engine that hangs is not followed by fresh ones that would
    // hang as well, one a picture; once it lets go, the next picture tries.
    void noFreshEngineWhileTheFailedOneHangs() {
        Sound sound;
        sound.present = false;
        sound.fault = Sound::Fault::WordNeverBegins;
        sound.enginesLetGo = false;
        SystemSpeech speech([&sound] { return std::make_unique<ScriptedEngine>(sound); });
        const QLocale german(QLocale::German, QLocale::Germany);
        speech.say(QStringLiteral("Hund"), german);
        speech.onWordOverdue();
        for (int picture = 0; picture < 3; ++picture) {
            TestApp::settle();
            speech.prepare(german);
        }
        QCOMPARE(sound.enginesMade, 1);
        QVERIFY(!speech.isWorking());

        sound.present = true;
        sound.hanging.clear();
        speech.prepare(german);
        QCOMPARE(sound.enginesMade, 2);
        speech.say(QStringLiteral("Katze"), german);
        QCOMPARE(sound.heard, QStringList{"Katze"});
        QVERIFY(speech.isWorking());
    }

    // A word that never began and the stop of the sound switch leave
    // nothing waiting for the fresh engine.
    void stopDropsTheWaitingWord() {
        Sound sound;
        SystemSpeech speech([&sound] { return std::make_unique<ScriptedEngine>(sound); });
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        sound.present = false;
        speech.say(QStringLiteral("dog"), english);
        speech.say(QStringLiteral("cat"), english);
        speech.stop();
        sound.present = true;
        TestApp::settle();
        speech.prepare(english);
        QVERIFY(sound.heard.isEmpty());
        speech.say(QStringLiteral("fox"), english);
        QCOMPARE(sound.heard, QStringList{"fox"});
    }

    void soundServerSockets_data() {
        QTest::addColumn<QString>("pulseServer");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QStringList>("sockets");
        const QString system = QStringLiteral("/run/pulse/native");
        QTest::newRow("the session's, then the system's")
            << ""
            << "/run/user/1000" << QStringList{"/run/user/1000/pulse/native", system};
        QTest::newRow("no session: the system's only") << ""
                                                       << "" << QStringList{system};
        QTest::newRow("named socket") << "unix:/tmp/p/native"
                                      << "/run/user/1000" << QStringList{"/tmp/p/native"};
        QTest::newRow("named by path, two of them") << "/a/native unix:/b/native"
                                                    << "" << QStringList{"/a/native", "/b/native"};
        QTest::newRow("over the network: not checked") << "tcp:classroom-pc"
                                                       << "" << QStringList{};
    }
    void soundServerSockets() {
        QFETCH(QString, pulseServer);
        QFETCH(QString, runtimeDir);
        QFETCH(QStringList, sockets);
        QProcessEnvironment environment;
        if (!pulseServer.isEmpty())
            environment.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
        if (!runtimeDir.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        QCOMPARE(soundserver::sockets(environment), sockets);
    }

    // A socket file left behind by a server that has gone does not count.
    void soundServerAnswersOnlyWhenListening() {
        QTemporaryDir runtime;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QVERIFY(!soundserver::answers(environment));
        QVERIFY(QDir(runtime.path()).mkpath(QStringLiteral("pulse")));
        const QString path = runtime.path() + QStringLiteral("/pulse/native");
        {
            QLocalServer server;
            server.setSocketOptions(QLocalServer::WorldAccessOption);
            QVERIFY(server.listen(path));
            QVERIFY(soundserver::answers(environment));
            server.close();
            QFile stale(path);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::exists(path));
        QVERIFY(!soundserver::answers(environment));
    }

    // Without a sound server speech-dispatcher is not even started (it would
    // break for the session): the failure is immediate, and a fresh engine
    // at the next picture asks again.
    void noSoundServerFailsAtOnce() {
        QTemporaryDir runtime;
        const PulseServer nowhere("unix:" + QFile::encodeName(runtime.path()) + "/native");
        SpeechLog log;
        EngineThreads threads;
        {
            SystemSpeech speech(threads.maker());
            const QLocale german(QLocale::German, QLocale::Germany);
            speech.prepare(german);
            QTRY_VERIFY_WITH_TIMEOUT(!speech.isWorking(), 2000);
            // A failed engine lets go of everything, its thread included.
            QTRY_VERIFY(threads.allGone());
            speech.say(QStringLiteral("Hund"), german);
            speech.prepare(german);
            QCOMPARE(threads.made.size(), 2);
            QTRY_VERIFY(threads.allGone());
        }
        const QStringList lines = SpeechLog::taken();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QLatin1String("no sound server")),
                 qPrintable(lines.first()));
    }

    // The real engines' thread, with none that works: one line, then
    // silence, however often a fresh engine is tried.
    void withoutAnyEngineOneLogLineThenSilence() {
        // A server elsewhere, which is taken on trust: the engines are tried.
        const PulseServer elsewhere("tcp:classroom-server");
        SpeechLog log;
        EngineThreads threads;
        threads.engines = {QStringLiteral("no-such-engine"), QStringLiteral("nor-this")};
        {
            SystemSpeech speech(threads.maker());
            const QLocale german(QLocale::German, QLocale::Germany);
            speech.prepare(german);
            QTRY_VERIFY(!speech.isWorking());
            speech.say(QStringLiteral("Hund"), german);
            speech.prepare(german);
            speech.say(QStringLiteral("dog"), QLocale(QLocale::English, QLocale::UnitedKingdom));
            speech.stop();
            speech.prepare(german);
            // Time for the fresh engines to fail too.
            QTest::qWait(200);
            QVERIFY(!speech.isWorking());
        } // joins the speech thread
        QTRY_VERIFY(threads.allGone());
        const QStringList lines = SpeechLog::taken();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QLatin1String("no-such-engine")) &&
                     lines.first().contains(QLatin1String("nor-this")),
                 qPrintable(lines.first()));
    }
};

QTEST_MAIN(TestSpokenWords)
#include "test_spokenwords.moc"
