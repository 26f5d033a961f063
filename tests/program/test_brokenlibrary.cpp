/*
 * Breaks a freshly built library of 25 pictures per level in each way that cases() lists, then
 * opens every level screen from the start screen. A level that can still be played must show a
 * real picture in each of its 25 slots with no message. One that cannot must stay closed behind
 * exactly one message naming Pics. A second test runs the intro with its lettuce and letter
 * folders removed and drives its timers.
 */
#include "picturetree.h"
#include "programfixture.h"

#include "app/imagebox.h"
#include "game/levelspec.h"
#include "intro/introscreen.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

QString folderPath(const QString &root, const QString &relative) {
    // Level folders are given with backslashes; they become slash paths under root.
    return root + QLatin1Char('/') + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void removeAll(const QString &path) {
    QDir(path).removeRecursively();
}

// Keeps only the first n files of a folder.
void keepFirst(const QString &folder, int n) {
    // Files are sorted by name and those after the first n are removed; an n beyond the count
    // removes nothing.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (int i = n; i < files.size(); ++i)
        QFile::remove(folder + QLatin1Char('/') + files.at(i));
}

// Breaks a library of 25 good pictures per level; `folder` is the level's.
using Breaker = std::function<void(const QString &root, const QString &folder)>;

struct Case {
    const char *name;
    Breaker breakIt;
    bool opens; // a level that can still be played opens; one that cannot says why
};

const QList<Case> &cases() {
    using namespace picturetree;
    // The cases assume the 25 pictures that gameScreens builds. Leaving fewer than 25 playable
    // must refuse the level, while extra unreadable files beside 25 good ones must not.
    static const QList<Case> all = {
        {"no Pics",
         [](const QString &root, const QString &) { removeAll(root + QStringLiteral("/Pics")); },
         false},
        {"level folder missing", [](const QString &, const QString &folder) { removeAll(folder); },
         false},
        {"24 pictures", [](const QString &, const QString &folder) { keepFirst(folder, 24); },
         false},
        {"one of 25 is no picture",
         [](const QString &, const QString &folder) {
             // 24 good pictures plus a text file make 25 names but only 24 pictures.
             keepFirst(folder, 24);
             writeFile(folder + QStringLiteral("/Notiz.jpg"), "kein Bild");
         },
         false},
        {"zero-byte and truncated pictures beside 25 good ones",
         [](const QString &, const QString &folder) {
             writeFile(folder + QStringLiteral("/Leer.jpg"), QByteArray());
             QFile good(folder + QStringLiteral("/Aaa.jpg"));
             good.open(QIODevice::ReadOnly);
             // Aaa.jpg stays among the good ones, and Halb.jpg gets the first third of its bytes.
             writeFile(folder + QStringLiteral("/Halb.jpg"), good.read(good.size() / 3));
         },
         true},
        {"a PNG announcing 30000 x 30000 pixels",
         [](const QString &, const QString &folder) {
             keepFirst(folder, 24);
             writeFile(folder + QStringLiteral("/Riese.jpg"), announcingPng(30000, 30000));
         },
         false},
        {"names shorter than four characters",
         [](const QString &, const QString &folder) {
             // 20 good pictures and five names too short to yield a word.
             keepFirst(folder, 20);
             for (const char *name : {"a", "ab", "abc", "x.j", "q"})
                 writeImage(folder + QLatin1Char('/') + QLatin1String(name));
         },
         false},
        {"words over 13 characters",
         [](const QString &, const QString &folder) {
             keepFirst(folder, 24);
             // 16 characters, past the 13 a word may have.
             writeImage(folder + QStringLiteral("/Donaudampfschiff.jpg"));
         },
         false},
        {"characters without letter pictures",
         [](const QString &, const QString &folder) {
             // 22 good pictures and three names with a hyphen, a blank or the euro sign, which the
             // case names as characters without letter pictures.
             keepFirst(folder, 22);
             for (const char *name : {"Ha-ha.jpg", "Zwei Worte.jpg", "Euro€.jpg"})
                 writeImage(folder + QLatin1Char('/') + QString::fromUtf8(name));
         },
         false},
        {"background folder missing",
         [](const QString &root, const QString &) {
             // The background cases all open: a level still plays without a background.
             removeAll(root + QStringLiteral("/Pics/Hintergrundbilder"));
         },
         true},
        {"background folder empty",
         [](const QString &root, const QString &) {
             removeAll(root + QStringLiteral("/Pics/Hintergrundbilder"));
             QDir().mkpath(root + QStringLiteral("/Pics/Hintergrundbilder"));
         },
         true},
        {"background that is no picture",
         [](const QString &root, const QString &) {
             removeAll(root + QStringLiteral("/Pics/Hintergrundbilder"));
             writeFile(root + QStringLiteral("/Pics/Hintergrundbilder/kaputt.jpg"), "nix");
         },
         true},
        {"letter folder missing",
         [](const QString &root, const QString &) {
             // Without letter pictures no word is playable, so no level opens.
             removeAll(root + QStringLiteral("/Pics/Buchstaben"));
         },
         false},
        {"symbolic-link loop in the level folder",
         [](const QString &, const QString &folder) {
             // a.jpg and b.jpg point at each other and ich selbst.jpg points at its own folder.
             // The 25 real pictures remain, so the level opens.
             QFile::link(folder + QStringLiteral("/b.jpg"), folder + QStringLiteral("/a.jpg"));
             QFile::link(folder + QStringLiteral("/a.jpg"), folder + QStringLiteral("/b.jpg"));
             QFile::link(folder, folder + QStringLiteral("/ich selbst.jpg"));
         },
         true},
    };
    return all;
}

} // namespace

class TestBrokenLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gameScreens_data() {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("level");
        for (int c = 0; c < cases().size(); ++c) {
            // One row per case and level screen, named after both.
            for (int l = 0; l < levelCount; ++l) {
                const QString row = QString::fromLatin1(cases().at(c).name) + QStringLiteral(", ") +
                                    levelSpecs().at(l).screen.name();
                QTest::newRow(qPrintable(row)) << c << l;
            }
        }
    }

    void gameScreens() {
        QFETCH(int, caseIndex);
        QFETCH(int, level);
        const Case &c = cases().at(caseIndex);
        const LevelSpec &spec = levelSpecs().at(level);
        // A new program and library for each row, so one case's damage does not reach another.
        ProgramFixture app(25);
        c.breakIt(app.root(), folderPath(app.root(), spec.pictureFolder));
        QVERIFY(app.screens.show(ScreenId::Start));
        // A message stays open as long as a real one might: whatever of the
        // level runs then must have something to run on.
        app.dialogs.openMs = 1100;

        const bool opened = app.screens.show(spec.screen);
        QCOMPARE(opened, c.opens);
        // The start screen stays visible whether or not the level opened.
        QVERIFY(app.screens.isVisible(ScreenId::Start));
        // settle runs pending events and timers, after which the program must not have ended.
        TestApp::settle();
        QVERIFY(!app.ended);
        if (!opened) {
            QCOMPARE(app.dialogs.calls.size(), 1);
            QVERIFY2(app.dialogs.calls.first().text.contains(QStringLiteral("Pics")),
                     qPrintable(app.dialogs.calls.first().text));
            return;
        }
        // Every picture on the board is a real picture with a playable word.
        auto *game = app.screens.instance(spec.screen);
        // img(0) to img(24) are the board's slots.
        for (int i = 0; i < 25; ++i) {
            auto *slot = game->control<ImageBox>(QStringLiteral("img(%1)").arg(i));
            QVERIFY(slot->picture());
        }
        QVERIFY(app.dialogs.calls.isEmpty());
    }

    void introWithoutLettuceFramesRuns() {
        ProgramFixture app(25);
        removeAll(app.root() + QStringLiteral("/Pics/Salatköpfe"));
        removeAll(app.root() + QStringLiteral("/Pics/Buchstaben"));
        QVERIFY(app.screens.show(ScreenId::Intro));
        auto *intro = app.screens.get<IntroScreen>(ScreenId::Intro);
        auto *head = intro->control<ImageBox>(QStringLiteral("Image14"));
        const Picture before = head->picture();
        QVERIFY(before);
        // Invoking timeout directly fires each timer 1000 times, driving the intro many steps
        // without waiting for real time.
        for (int i = 0; i < 1000; ++i) {
            QMetaObject::invokeMethod(intro->control<QTimer>("Timer1"), "timeout");
            QMetaObject::invokeMethod(intro->control<QTimer>("Timer2"), "timeout");
        }
        QVERIFY(app.screens.isLoaded(ScreenId::Intro));
        // The head keeps the picture it started with, and cmdweiter is shown even without the
        // lettuce frames.
        QCOMPARE(head->picture(), before);
        QVERIFY(intro->control<QWidget>(QStringLiteral("cmdweiter"))->isVisible());
    }
};

QTEST_MAIN(TestBrokenLibrary)
#include "test_brokenlibrary.moc"
