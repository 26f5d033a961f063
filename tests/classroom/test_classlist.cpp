#include "classroom/classlist.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList labels(const SchoolClass &c) {
    QStringList out;
    for (const ShownChild &s : shownChildren(c))
        out << s.label;
    return out;
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

class TestClassList : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Klassenliste.json")); }

private Q_SLOTS:
    // Names of any script, written and read back as they are; ids stay
    // when a name changes; deletions survive the round trip.
    void writtenAndReadBack() {
        ClassList list;
        const QStringList names = {QStringLiteral("Özlem"), QStringLiteral("Zoë"),
                                   QStringLiteral("Ђорђе"), QStringLiteral("Ali 🦊"),
                                   QStringLiteral("Lena")};
        QCOMPARE(list.addChildren(QStringLiteral("3b"), names), 5);
        QCOMPARE(list.addChildren(QStringLiteral("4a"), {QStringLiteral("Max")}), 1);
        const QString lenaId = list.classes[0].children[4].id;
        list.renameChild(lenaId, QStringLiteral(" Lena M. "));
        list.deleteResultsOf(lenaId, 1797235200000);
        list.removeChild(list.classes[1].children[0].id);
        list.deleteAllResults(1790000000000);
        QCOMPARE(writeClassList(path(), list), QString());
        QCOMPARE(QFileInfo(path()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup |
                     QFileDevice::WriteGroup | QFileDevice::ReadOther);

        const ClassListReading back = readClassList(path());
        QVERIFY(back.exists);
        QCOMPARE(back.problems, QStringList());
        QCOMPARE(back.list.classes.size(), 2);
        QString className;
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
        QTest::newRow("empty") << QByteArray() << 0 << "beschädigt";
        QTest::newRow("truncated")
            << QByteArray(R"({"format": 1, "classes": [{"name": "3b", "children": [{"id": "a",)")
            << 0 << "beschädigt";
        QTest::newRow("not JSON") << QByteArray("Lena\nMax\n") << 0 << "beschädigt";
        QTest::newRow("a child without id or name")
            << QByteArray(R"({"format": 1, "classes": [{"name": "3b", "children": [
                {"id": "a", "name": "Lena"}, {"name": "Max"}, {"id": "c", "name": " "},
                {"id": "a", "name": "Lena again"}]}]})")
            << 1 << "ohne Namen oder Kennung";
        QTest::newRow("a class without a name")
            << QByteArray(R"({"format": 1, "classes": [{"children": [{"id": "a", "name": "L"}]},
                {"name": "4a", "children": [{"id": "b", "name": "Max"}]}]})")
            << 1 << "ohne Namen";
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
        QVERIFY2(reading.problems.join(QLatin1Char(' ')).contains(problem),
                 qPrintable(reading.problems.join(QLatin1Char(' '))));
    }

    void missingFileIsNoProblem() {
        const ClassListReading reading = readClassList(dir.filePath(QStringLiteral("nichts.json")));
        QVERIFY(!reading.exists);
        QVERIFY(reading.problems.isEmpty());
        QVERIFY(!reading.list.hasChildren());
    }

    // A place that takes no file is refused with a reason, and whatever was
    // there stays.
    void unwritablePlaceKeepsTheOldList() {
        ClassList list;
        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena")});
        QVERIFY(!writeClassList(dir.filePath(QStringLiteral("fehlt/Klassenliste.json")), list)
                     .isEmpty());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ordner.json")));
        QVERIFY(!writeClassList(dir.filePath(QStringLiteral("ordner.json")), list).isEmpty());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.json"))).isDir());
    }
};

QTEST_GUILESS_MAIN(TestClassList)
#include "test_classlist.moc"
