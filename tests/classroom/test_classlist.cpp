/*
 * Tests reading, writing and trusting the class list file. Helpers build a small list, write raw
 * bytes to fake damaged files, and make classlisttrust Facts and Accounts so the trust rules run
 * on invented owners, groups and modes without real accounts. The pure-rule rows call
 * folderProblem, then fileProblem only if the folder passes; the real-file rows build links,
 * FIFOs, oversized files and chmod'ed folders in their own temporary folder and check that
 * readClassList refuses them and writeClassList writes nothing there. Slots that use path() share
 * the member dir, so each of them overwrites the same Klassenliste.json.
 */
#include "classroom/classlist.h"
#include "classroom/classlisttrust.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Collects the display labels in the order shownChildren gives them.
QStringList labels(const SchoolClass &c) {
    QStringList out;
    for (const ShownChild &s : shownChildren(c))
        out << s.label;
    return out;
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // An empty QByteArray writes 0 of 0 bytes and still counts as success, which the "empty" row
    // needs to create an empty file.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

ClassList lenaAndMax() {
    ClassList list;
    list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("Max")});
    return list;
}

// This account is 1000; the teachers' group is 50, with the teacher 1001;
// 2000 is a child's account outside it.
classlisttrust::Accounts room() {
    classlisttrust::Accounts accounts;
    // The running account is 1000, which is not in group 50.
    accounts.self = 1000;
    // Each user is a member of the group with its own number, and 1001 also of 50: (1001, 50) and
    // (2000, 2000) are true, (1000, 50) is false.
    accounts.isMember = [](uint user, uint group) {
        return (user == 1001 && group == 50) || user == group;
    };
    accounts.userName = [](uint user) {
        // 2000 is named "kind", which is what the refusal rows look for; any other user becomes
        // "konto" plus its number, such as konto1001.
        return user == 2000 ? QStringLiteral("kind") : QStringLiteral("konto%1").arg(user);
    };
    // Every group gets one name, so no row can tell groups apart by name.
    accounts.groupName = [](uint) { return QStringLiteral("tintenfunkel"); };
    return accounts;
}

// A file's Facts are regular, a folder's are not; isLink keeps its default, and 300 bytes lets the
// accepted rows pass the size check.
classlisttrust::Facts entry(uint mode, uint owner, uint group, bool dir) {
    classlisttrust::Facts facts;
    facts.exists = true;
    facts.isDir = dir;
    facts.isRegular = !dir;
    facts.mode = mode;
    facts.owner = owner;
    facts.group = group;
    facts.size = 300;
    return facts;
}
} // namespace

class TestClassList : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Lives in the member dir, so every slot that calls this shares one file.
    QString path() const { return dir.filePath(QStringLiteral("Klassenliste.json")); }

private Q_SLOTS:
    // Names of any script, written and read back as they are; ids stay
    // when a name changes; deletions survive the round trip.
    void writtenAndReadBack() {
        ClassList list;
        const QStringList names = {QStringLiteral("Özlem"), QStringLiteral("Zoë"),
                                   QStringLiteral("Ђорђе"), QStringLiteral("Ali 🦊"),
                                   QStringLiteral("Lena")};
        // The count returned is the number of children added, five here.
        QCOMPARE(list.addChildren(QStringLiteral("3b"), names), 5);
        QCOMPARE(list.addChildren(QStringLiteral("4a"), {QStringLiteral("Max")}), 1);
        // Lena was added fifth; her id is kept to find her after the rename.
        const QString lenaId = list.classes[0].children[4].id;
        // The surrounding spaces are trimmed on the way back: the name reads "Lena M.".
        list.renameChild(lenaId, QStringLiteral(" Lena M. "));
        // Only Lena's results before this time are deleted: one millisecond earlier is deleted,
        // this instant is not.
        list.deleteResultsOf(lenaId, 1797235200000);
        // Max leaves 4a, which stays as an empty class, and his id goes to removed.
        list.removeChild(list.classes[1].children[0].id);
        // A cutoff for everyone: Zoë, touched by nothing else, is deleted up to 1789999999999 and
        // kept from 1790000000000.
        list.deleteAllResults(1790000000000);
        QCOMPARE(writeClassList(path(), list), QString());
        // The hex mask keeps QFileDevice's User, Group and Other flags and drops its Owner flags;
        // the expected set is rw-rw-r--.
        QCOMPARE(QFileInfo(path()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup |
                     QFileDevice::WriteGroup | QFileDevice::ReadOther);

        const ClassListReading back = readClassList(path());
        QVERIFY(back.exists);
        QCOMPARE(back.problems, QStringList());
        QCOMPARE(back.list.classes.size(), 2);
        QString className;
        // Looks the child up by id across all classes and reports the class through the pointer.
        const Child *lena = back.list.child(lenaId, &className);
        QVERIFY(lena);
        QCOMPARE(lena->name, QStringLiteral("Lena M."));
        QCOMPARE(className, QStringLiteral("3b"));
        QCOMPARE(back.list.classes[0].children[2].name, QStringLiteral("Ђорђе"));
        QCOMPARE(back.list.classes[0].children[3].name, QStringLiteral("Ali 🦊"));
        QVERIFY(back.list.classes[1].children.isEmpty());
        QCOMPARE(back.list.removed.size(), 1);
        // Deleted: a removed child's results, a child's older results, and
        // everything before the new school year.
        QVERIFY(back.list.isDeleted(back.list.removed.first(), 1799999999999));
        QVERIFY(back.list.isDeleted(lenaId, 1797235199999));
        QVERIFY(!back.list.isDeleted(lenaId, 1797235200000));
        const QString zoe = back.list.classes[0].children[1].id;
        QVERIFY(back.list.isDeleted(zoe, 1789999999999));
        QVERIFY(!back.list.isDeleted(zoe, 1790000000000));
    }

    void importAddsANameOnce() {
        ClassList list;
        // The blank name is dropped and "Lena " trims to a repeat of "Lena", so one child is
        // added; the second call adds only Max.
        QCOMPARE(
            list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("  "),
                                                    QStringLiteral("Lena ")}),
            1);
        QCOMPARE(
            list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("Max")}),
            1);
        QCOMPARE(list.classes.size(), 1);
        QCOMPARE(list.classes[0].children.size(), 2);
    }

    // In alphabetical order as German readers expect it; a name given twice
    // is told apart by a number.
    void shownInOrderWithDuplicatesNumbered() {
        SchoolClass c{QStringLiteral("3b"),
                      {{QStringLiteral("1"), QStringLiteral("Zoë")},
                       {QStringLiteral("2"), QStringLiteral("Lena")},
                       {QStringLiteral("3"), QStringLiteral("Özlem")},
                       {QStringLiteral("4"), QStringLiteral("lena")},
                       {QStringLiteral("5"), QStringLiteral("Lena")},
                       {QStringLiteral("6"), QStringLiteral("Anton")}}};
        // Ö sorts with O, and names equal apart from case sit together in list order: Lena (id 2),
        // lena (id 4), then the second exact "Lena" (id 5) as "Lena (2)"; "lena" gets no number.
        QCOMPARE(labels(c), (QStringList{QStringLiteral("Anton"), QStringLiteral("Lena"),
                                         QStringLiteral("lena"), QStringLiteral("Lena (2)"),
                                         QStringLiteral("Özlem"), QStringLiteral("Zoë")}));
    }

    // A bad file never stops the program: what can be read is used, and
    // every problem is told.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("problem");
        // Empty, cut-off and non-JSON content all leave no children.
        QTest::newRow("empty") << QByteArray() << 0 << "beschädigt";
        QTest::newRow("truncated")
            << QByteArray(R"({"format": 1, "classes": [{"name": "3b", "children": [{"id": "a",)")
            << 0 << "beschädigt";
        QTest::newRow("not JSON") << QByteArray("Lena\nMax\n") << 0 << "beschädigt";
        // Only the first Lena counts: Max has no id, c's name is blank, and the last entry repeats
        // id a.
        QTest::newRow("a child without id or name")
            << QByteArray(R"({"format": 1, "classes": [{"name": "3b", "children": [
                {"id": "a", "name": "Lena"}, {"name": "Max"}, {"id": "c", "name": " "},
                {"id": "a", "name": "Lena again"}]}]})")
            << 1 << "ohne Namen oder Kennung";
        // The nameless class is dropped with its child; 4a keeps Max.
        QTest::newRow("a class without a name")
            << QByteArray(R"({"format": 1, "classes": [{"children": [{"id": "a", "name": "L"}]},
                {"name": "4a", "children": [{"id": "b", "name": "Max"}]}]})")
            << 1 << "ohne Namen";
        // An unknown format and unknown fields still leave Lena readable, with a problem naming
        // the newer version.
        QTest::newRow("from a newer program")
            << QByteArray(R"({"format": 7, "classes": [{"name": "3b", "children": [
                {"id": "a", "name": "Lena", "birthday": "no"}]}], "colours": {}})")
            << 1 << "neueren Programmversion";
    }
    void badFiles() {
        QFETCH(QByteArray, content);
        QFETCH(int, children);
        QFETCH(QString, problem);
        QVERIFY(writeBytes(path(), content));
        const ClassListReading reading = readClassList(path());
        QVERIFY(reading.exists);
        int n = 0;
        for (const SchoolClass &c : reading.list.classes)
            n += int(c.children.size());
        QCOMPARE(n, children);
        // Problems are joined by spaces, so the fragment may be found in any one of them.
        QVERIFY2(reading.problems.join(QLatin1Char(' ')).contains(problem),
                 qPrintable(reading.problems.join(QLatin1Char(' '))));
    }

    void missingFileIsNoProblem() {
        const ClassListReading reading = readClassList(dir.filePath(QStringLiteral("nichts.json")));
        // A missing file is not an error: exists is false, problems empty, and no children.
        QVERIFY(!reading.exists);
        QVERIFY(reading.problems.isEmpty());
        QVERIFY(!reading.list.hasChildren());
    }

    // Who could have written the list decides whether it counts: the
    // folder first, then the file.
    void trustRules_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<uint>("fileMode");
        QTest::addColumn<uint>("fileOwner");
        QTest::addColumn<QString>("kind"); // "file", "link", "fifo" or "huge"
        QTest::addColumn<QString>("refused");
        const QString ok;
        // Modes are octal. 02775 is a setgid folder the group may write, owned by root; 0664 by
        // 1001, a teacher in group 50, passes.
        QTest::newRow("a teacher's list in the teachers' folder")
            << 02775u << 0u << 0664u << 1001u << "file" << ok;
        QTest::newRow("written by root's import") << 02775u << 0u << 0664u << 0u << "file" << ok;
        QTest::newRow("this account's own folder") << 0755u << 1000u << 0644u << 1000u << "file"
                                                   << ok;
        // 03777 lets every account write the folder; the refusal is given despite the sticky bit
        // it also carries.
        QTest::newRow("the results folder every account writes")
            << 03777u << 0u << 0664u << 1001u << "file" << "darf jedes Benutzerkonto schreiben";
        QTest::newRow("a folder with the sticky bit")
            << 01775u << 0u << 0664u << 1001u << "file" << "Sticky-Bit";
        QTest::newRow("a folder a child's account owns")
            << 0755u << 2000u << 0644u << 1001u << "file" << "gehört dem Konto „kind“";
        QTest::newRow("a list every account may change")
            << 02775u << 0u << 0666u << 1001u << "file" << "darf jedes Benutzerkonto ändern";
        QTest::newRow("a child's list left from an open folder")
            << 02775u << 0u << 0664u << 2000u << "file" << "gehört dem Konto „kind“";
        // A link is refused as a link even though its mode is 0777.
        QTest::newRow("a link") << 02775u << 0u << 0777u << 1001u << "link" << "Verknüpfung";
        QTest::newRow("a FIFO") << 02775u << 0u << 0664u << 1001u << "fifo"
                                << "keine gewöhnliche Datei";
        QTest::newRow("100 MB") << 02775u << 0u << 0664u << 1001u << "huge" << "zu groß";
    }
    void trustRules() {
        QFETCH(uint, folderMode);
        QFETCH(uint, folderOwner);
        QFETCH(uint, fileMode);
        QFETCH(uint, fileOwner);
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        const classlisttrust::Accounts accounts = room();
        // File and folder both belong to group 50 in every row.
        classlisttrust::Facts file = entry(fileMode, fileOwner, 50, false);
        file.isLink = kind == QLatin1String("link");
        // A "fifo" row is neither a link nor regular; a "huge" row is regular but 100 MiB.
        file.isRegular = kind == QLatin1String("file") || kind == QLatin1String("huge");
        if (kind == QLatin1String("huge"))
            file.size = 100 * 1024 * 1024;
        // The folder is judged first, so a row's expected text is the first problem found.
        QString why = classlisttrust::folderProblem(
            QStringLiteral("/k"), entry(folderMode, folderOwner, 50, true), accounts);
        if (why.isEmpty())
            why = classlisttrust::fileProblem(QStringLiteral("/k/Klassenliste.json"), file,
                                              accounts);
        // An accepted row needs both checks to return an empty string.
        if (refused.isEmpty())
            QCOMPARE(why, QString());
        else
            QVERIFY2(why.contains(refused), qPrintable(why));
    }

    // The same rules on real files: a list that others could have written
    // is not read at all, however harmless its content, and the program
    // never writes where it would not believe the list.
    void untrustedListsAreNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refused");
        QTest::newRow("link to another file") << "link" << "Verknüpfung";
        QTest::newRow("FIFO") << "fifo" << "keine gewöhnliche Datei";
        QTest::newRow("100 MB") << "huge" << "zu groß";
        QTest::newRow("list open to all") << "file 0666" << "darf jedes Benutzerkonto ändern";
        QTest::newRow("folder open to all") << "folder 0777" << "darf jedes Benutzerkonto";
        QTest::newRow("folder with the sticky bit") << "folder 1775" << "Sticky-Bit";
    }
    void untrustedListsAreNotRead() {
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        // This local folder is separate from the member dir, so these files never meet path().
        QTemporaryDir room;
        const QString folder = room.filePath(QStringLiteral("Klassen"));
        QVERIFY(QDir().mkpath(folder));
        const QString list = folder + QStringLiteral("/Klassenliste.json");
        const QString elsewhere = room.filePath(QStringLiteral("woanders.json"));
        // The list is first written elsewhere, as the link's target and the source of the copies.
        QCOMPARE(writeClassList(elsewhere, lenaAndMax()), QString());
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, list));
        } else if (kind == QLatin1String("fifo")) {
            // Opening this FIFO for reading would wait for a writer that never comes.
            QCOMPARE(::mkfifo(QFile::encodeName(list).constData(), 0664), 0);
        } else {
            QVERIFY(QFile::copy(elsewhere, list));
            if (kind == QLatin1String("huge"))
                QVERIFY(QFile(list).resize(100 * 1024 * 1024));
            // Kinds such as "folder 1775" give a target and an octal mode: 01775 is set on the
            // folder.
            const QStringList parts = kind.split(QLatin1Char(' '));
            if (parts.size() == 2)
                QCOMPARE(::chmod(QFile::encodeName(parts[0] == QLatin1String("file") ? list
                                                                                        : folder)
                                     .constData(),
                                 mode_t(parts[1].toUInt(nullptr, 8))),
                         0);
        }
        const ClassListReading reading = readClassList(list);
        QVERIFY(reading.exists);
        // The refusal must give the reason and name the list or its folder.
        QVERIFY2(reading.refused.contains(refused), qPrintable(reading.refused));
        QVERIFY2(reading.refused.contains(list) || reading.refused.contains(folder),
                 qPrintable(reading.refused));
        QVERIFY(!reading.list.hasChildren());
        // For folder rows the copy is removed, then writing there must fail with the same reason
        // and create no file.
        if (kind.startsWith(QLatin1String("folder"))) {
            QFile::remove(list);
            QVERIFY(writeClassList(list, lenaAndMax()).contains(refused));
            QVERIFY(!QFileInfo::exists(list));
        }
    }

    // Earlier versions kept the list in the results folder: a teacher's
    // list moves to the classes folder once; one made by an account outside
    // the teachers' group stays behind, unread.
    void formerListMovesOnce() {
        QTemporaryDir room;
        const QString results = room.filePath(QStringLiteral("Ergebnisse"));
        const QString classes = room.filePath(QStringLiteral("Klassen"));
        QVERIFY(QDir().mkpath(results) && QDir().mkpath(classes));
        const QString former = results + QStringLiteral("/Klassenliste.json");
        const QString list = classes + QStringLiteral("/Klassenliste.json");
        QCOMPARE(writeClassList(former, lenaAndMax()), QString());

        // The first move reports "verschoben", the former file is gone, and the new list holds
        // Lena and Max.
        QVERIFY(moveFormerClassList(former, list).contains(QStringLiteral("verschoben")));
        QVERIFY(!QFileInfo::exists(former));
        QCOMPARE(readClassList(list).list.classes.value(0).children.size(), 2);
        // Once: a list in the new place is never replaced by an old one.
        QCOMPARE(writeClassList(former, ClassList()), QString());
        QCOMPARE(moveFormerClassList(former, list), QString());
        QCOMPARE(readClassList(list).list.classes.value(0).children.size(), 2);
    }
    void formerListOfAChildsAccountStays() {
        // Only root may give a file to another account.
        if (::geteuid() != 0)
            QSKIP("needs root to give the file to another account");
        QTemporaryDir room;
        const QString former = room.filePath(QStringLiteral("Klassenliste.json"));
        const QString list = room.filePath(QStringLiteral("Klassen/Klassenliste.json"));
        QVERIFY(QDir().mkpath(room.filePath(QStringLiteral("Klassen"))));
        QCOMPARE(writeClassList(former, lenaAndMax()), QString());
        // nobody:nogroup stands for a child's account.
        QCOMPARE(::chown(QFile::encodeName(former).constData(), 65534, 65534), 0);
        // The move is refused with "nicht übernommen": no new list appears and the former one
        // stays.
        QVERIFY(moveFormerClassList(former, list).contains(QStringLiteral("nicht übernommen")));
        QVERIFY(!QFileInfo::exists(list));
        QVERIFY(QFileInfo::exists(former));
    }

    // A place that takes no file is refused with a reason, and whatever was
    // there stays.
    void unwritablePlaceKeepsTheOldList() {
        ClassList list;
        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena")});
        // The parent folder fehlt does not exist, so writing returns a reason.
        QVERIFY(!writeClassList(dir.filePath(QStringLiteral("fehlt/Klassenliste.json")), list)
                     .isEmpty());
        // A folder named ordner.json blocks the write, and the folder is still there afterwards.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ordner.json")));
        QVERIFY(!writeClassList(dir.filePath(QStringLiteral("ordner.json")), list).isEmpty());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.json"))).isDir());
    }
};

// No GUI application is needed, since these tests only touch files and lists.
QTEST_GUILESS_MAIN(TestClassList)
#include "test_classlist.moc"
