/*
 * Checks that leftovers::removeStale deletes only the program's stale temporaries from a folder,
 * judged by name pattern, by kind (file or folder) and by age. Each row builds one entry in a
 * fresh QTemporaryDir, next to a separate woanders tree. It then backdates the entry's own
 * modification time and calls removeStale with the same now. removeStale must return the number of
 * entries it removed, delete the entry or leave it as the row says, and leave woanders intact.
 */
#include "picturetree.h"

#include "library/leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Sets the modification time of `path` itself (a link, not what it points to).
bool age(const QString &path, const QDateTime &when) {
    // Whole seconds are enough, so nanoseconds are zero, and access and modification time are both
    // set to the same value.
    const timespec t{time_t(when.toSecsSinceEpoch()), 0};
    const timespec times[2] = {t, t};
    // AT_SYMLINK_NOFOLLOW makes a link row age the link itself, so the woanders tree it points to
    // keeps its own times.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}
} // namespace

class TestLeftovers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheProgramsOwnStaleTemporariesGo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, folder, link
        QTest::addColumn<int>("minutesOld");
        QTest::addColumn<bool>("removed");
        // Going by the rows, the cutoff lies between 30 and 61 minutes: a 61-minute file goes,
        // while a 30-minute folder stays.
        QTest::newRow("library copy of a killed start") << ".Pics-a1B2c3"
                                                        << "folder" << 120 << true;
        QTest::newRow("library copy under way") << ".Pics-a1B2c3"
                                                << "folder" << 30 << false;
        QTest::newRow("save killed midway") << ".tintenfunkel-Zz9Yy8"
                                            << "file" << 61 << true;
        QTest::newRow("save under way") << ".tintenfunkel-Zz9Yy8"
                                        << "file" << 5 << false;
        // The names the saves make are the names the clean-up knows.
        QTest::newRow("save killed midway, under a fresh name")
            << leftovers::newSaveName() << "file" << 61 << true;
        // Name and kind must both match: a .Pics- name only counts for a folder, and a
        // .tintenfunkel- name only for a file.
        QTest::newRow("a file named like a library copy") << ".Pics-a1B2c3"
                                                          << "file" << 120 << false;
        QTest::newRow("a folder named like a save") << ".tintenfunkel-a1B2c3"
                                                    << "folder" << 120 << false;
        QTest::newRow("a name that goes on") << ".tintenfunkel-a1B2c3.jpg"
                                             << "file" << 120 << false;
        QTest::newRow("a shorter name") << ".Pics-alt"
                                        << "folder" << 120 << false;
        QTest::newRow("the library itself") << "Pics"
                                            << "folder" << 120 << false;
        // A link named like a library copy and pointing at a folder is kept, and the folder it
        // points to must survive too.
        QTest::newRow("a link to a folder") << ".Pics-a1B2c3"
                                            << "link" << 120 << false;
    }
    void onlyTheProgramsOwnStaleTemporariesGo() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, minutesOld);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QString elsewhere = dir.filePath(QStringLiteral("woanders"));
        QVERIFY(
            picturetree::writeFile(elsewhere + QStringLiteral("/BilderD/Level1/Hund.jpg"), "Bild"));
        if (kind == QLatin1String("file"))
            QVERIFY(picturetree::writeFile(path, "halb"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(
                picturetree::writeFile(path + QStringLiteral("/BilderD/Level1/Hund.jpg"), "halb"));
        else
            QVERIFY(QFile::link(elsewhere, path));
        // The same now goes to removeStale, so the age comparison does not depend on how long the
        // run takes.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(age(path, now.addSecs(-60 * minutesOld)));

        QCOMPARE(leftovers::removeStale(dir.path(), now), removed ? 1 : 0);
        // exists() follows links, so isSymLink() is also checked, to see a link that is still
        // present whatever its target.
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
        // The woanders picture must survive every row, including the link row, where it sits under
        // the link's target.
        QVERIFY(QFile::exists(elsewhere + QStringLiteral("/BilderD/Level1/Hund.jpg")));
    }
};

QTEST_GUILESS_MAIN(TestLeftovers)
#include "test_leftovers.moc"
