/*
 * Changes a level folder after LevelSetup has listed it and before it reads the pictures. The test
 * then checks that the level still fills 25 distinct places from pictures that can be read, or
 * that it reports how few are playable. The change runs from inside the random source's first
 * draw. The same callback also removes the only background picture, so a playable level must come
 * without one.
 */
#include "picturetree.h"

#include "app/services.h"
#include "game/levelsetup.h"
#include "library/letterpictures.h"
#include "library/picturelibrary.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <random>

namespace {
// Changes the library at its first draw: after the level folder was listed
// and before its pictures are read, as another computer on a shared library
// might.
class MeddlingRandom : public RandomSource {
public:
    explicit MeddlingRandom(std::function<void()> meddle)
        : m_meddle(std::move(meddle)) {}
    void randomize() override {}
    // The meddle runs only once: std::exchange clears the member and hands back the old function,
    // which is then called. Every draw returns a number in [0, 1).
    double draw() override {
        if (m_meddle)
            std::exchange(m_meddle, nullptr)();
        return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
    }

private:
    std::function<void()> m_meddle;
    // A fixed seed, and randomize does nothing, so each run draws the same sequence.
    std::mt19937_64 m_engine{13};
};

enum class Change { Delete, Truncate, ReplaceWithOther };
} // namespace

class TestVanishingPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With 30 pictures, deleting 5 or cutting 5 to 20 bytes leaves 25 that can be read. Replacing
    // 5 of 25 with another picture still leaves 25. 28 - 5 = 23 falls short of the 25 the board
    // checks for.
    void levelSurvivesChangesAfterListing_data() {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("playable");
        QTest::newRow("deleted") << 30 << 5 << int(Change::Delete) << true;
        QTest::newRow("half written") << 30 << 5 << int(Change::Truncate) << true;
        QTest::newRow("replaced by another picture")
            << 25 << 5 << int(Change::ReplaceWithOther) << true;
        QTest::newRow("too many deleted") << 28 << 5 << int(Change::Delete) << false;
    }
    void levelSurvivesChangesAfterListing() {
        QFETCH(int, pictures);
        QFETCH(int, changed);
        QFETCH(int, change);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        picturetree::makeLetters(dir.path());
        picturetree::makeFolder(dir.path(), QStringLiteral("Pics/Hintergrundbilder"),
                                {QStringLiteral("Wiese")});
        const QStringList words = picturetree::words(pictures);
        picturetree::makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level1"), words);
        const QStringList gone = words.mid(0, changed);

        // The first `changed` words are altered in the way the row names, and the background
        // Wiese.jpg is removed with them.
        MeddlingRandom random([&] {
            for (const QString &word : gone) {
                const QString file = dir.filePath(QStringLiteral("Pics/BilderD/Level1/") + word +
                                                  QStringLiteral(".jpg"));
                if (Change(change) == Change::Delete)
                    QVERIFY(QFile::remove(file));
                else if (Change(change) == Change::Truncate)
                    QVERIFY(QFile::resize(file, 20));
                else
                    QVERIFY(picturetree::writeImage(file, QSize(60, 30), "PNG", Qt::blue));
            }
            QVERIFY(
                QFile::remove(dir.filePath(QStringLiteral("Pics/Hintergrundbilder/Wiese.jpg"))));
        });
        const PictureLibrary library(dir.path());
        LetterPictures letters(library, QSize(49, 49));
        LevelSetup setup(library, letters, random, LevelSetup::Bounds());
        const LevelPictures level = setup.prepare(QStringLiteral("Pics\\BilderD\\Level1"));

        if (!playable) {
            // The problem text must name the count left, for example "nur 23 spielbare" for the
            // last row.
            QVERIFY2(
                level.problem.contains(QStringLiteral("nur %1 spielbare").arg(pictures - changed)),
                qPrintable(level.problem));
            return;
        }
        QCOMPARE(level.problem, QString());
        QSet<QString> onBoard;
        for (const WordPicture &p : level.pictures) {
            QVERIFY2(p.picture, qPrintable(p.word));
            onBoard.insert(p.word);
        }
        QCOMPARE(onBoard.size(), 25);
        // Replaced files still decode, so any word may appear; in the other rows only words after
        // the first `changed` may.
        const QStringList survivors =
            Change(change) == Change::ReplaceWithOther ? words : words.mid(changed);
        for (const QString &word : onBoard)
            QVERIFY2(survivors.contains(word), qPrintable(word));
        // The background went too: the level plays on a plain board.
        QVERIFY(!level.background);
    }
};

QTEST_MAIN(TestVanishingPictures)
#include "test_vanishingpictures.moc"
