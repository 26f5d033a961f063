/*
 * Checks that each of seven writers in the program refuses to write through a symbolic link
 * planted at its target path. writeOf gives, for each kind, the target path and a closure that
 * runs the real write and returns the sentence it gives instead. plantedLinkIsRefused puts a
 * victim file elsewhere, links the target to it, runs the closure, and then compares the victim's
 * bytes, the link and the folder listing with how they were before. The results store reports
 * failures only to the log, so for the published copy loggedDuring turns the logged text into that
 * sentence.
 */
#include "folderlook.h"
#include "picturetree.h"

#include "classroom/classlist.h"
#include "classroom/csvtable.h"
#include "classroom/resultsstore.h"
#include "library/picturelibrary.h"
#include "library/wordpairs.h"
#include "printing/pdfexport.h"
#include "teacher/libraryfiles.h"
#include "teacher/passwordplace.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// What a child would love to overwrite: the teacher's password record.
const QByteArray victimBytes = "pbkdf2-sha256$100000$c2FsesalzA$c2NobHVlc3NlbA\n";

// What is logged while `work` runs: the results store tells its failures
// only there, as a class plays on.
QString loggedDuring(const std::function<void()> &work) {
    // The handler is a lambda without captures, so it can convert to the QtMessageHandler function
    // pointer; it reaches the local string through this static pointer instead of through a
    // capture.
    static QString *log = nullptr;
    QString caught;
    log = &caught;
    // The previous handler comes back once `work` returns, so only messages logged during `work`
    // land in `caught`.
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { *log += message; });
    work();
    qInstallMessageHandler(before);
    log = nullptr;
    return caught;
}
} // namespace

class TestPlantedLinks : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set only for the published copy: that kind's closure calls publish after writeOf has
    // returned, so the store has to live in the fixture.
    std::unique_ptr<ResultsStore> m_store;

    // One kind of file: where it goes, and its real write, which says why
    // it did not write.
    struct Write {
        // The path the link is planted at; it stays empty when the results store cannot be opened,
        // and the test checks that first.
        QString target;
        std::function<QString()> run;
    };

    QString root() const { return m_dir->path(); }

    // A kind that matches none of the names below falls through to the published copy, which is
    // how the "published copy" row is served.
    Write writeOf(const QString &kind) {
        if (kind == QLatin1String("class list")) {
            const QString target = root() + QStringLiteral("/Klassen/Klassenliste.json");
            return {target, [target] {
                        ClassList list;
                        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena")});
                        return writeClassList(target, list);
                    }};
        }
        if (kind == QLatin1String("CSV export")) {
            const QString target = root() + QStringLiteral("/Kind/Klasse 3b.csv");
            return {target, [target] {
                        return csvtable::write(target,
                                               {{QStringLiteral("Kind"), QStringLiteral("Wort")},
                                                {QStringLiteral("Lena"), QStringLiteral("Igel")}});
                    }};
        }
        if (kind == QLatin1String("PDF export")) {
            const QString target = root() + QStringLiteral("/Kind/Urkunde.pdf");
            return {target, [target] {
                        return saveAsPdf(target, {QStringLiteral("Urkunde"), 1,
                                                  [](QPainter &, const QRectF &, int) {}});
                    }};
        }
        if (kind == QLatin1String("picture")) {
            // The folder goes to savePicture in backslash form, while the link is planted at the
            // slash path below root, which is where the test expects the write to land.
            return {root() + QStringLiteral("/Pics/BilderD/Level1/Katze.jpg"), [this] {
                        QImage image(60, 40, QImage::Format_RGB32);
                        image.fill(Qt::green);
                        return libraryfiles::savePicture(
                                   PictureLibrary(root()), QStringLiteral("Pics\\BilderD\\Level1"),
                                   QStringLiteral("Katze"), image, QStringLiteral("Katze.jpg"))
                            .problem;
                    }};
        }
        if (kind == QLatin1String("password record")) {
            // The record belongs at root/passwort, next to the victim's separate Lehrer folder and
            // not inside it.
            return {root() + QStringLiteral("/passwort"), [this] {
                        return PasswordPlace(root(), true, nullptr)
                            .store(QStringLiteral("pbkdf2-sha256$100000$bmV1$bmV1"));
                    }};
        }
        if (kind == QLatin1String("word pairs")) {
            return {root() + QStringLiteral("/Pics/Wortpaare.txt"), [this] {
                        return wordpairs::append(PictureLibrary(root()), QStringLiteral("Igel"),
                                                 QStringLiteral("hedgehog"));
                    }};
        }
        // The published copy of this computer's results.
        m_store = std::make_unique<ResultsStore>(
            ResultsPlace{root() + QStringLiteral("/Ergebnisse"), root() + QStringLiteral("/lokal"),
                         QStringLiteral("raum3"), QStringLiteral("kind"), QString()});
        // An empty Write comes back here, so the test stops at its check for an empty target.
        if (!m_store->open())
            return {};
        // The published name comes from the opened store, so it can only be read after open
        // succeeds.
        return {root() + QStringLiteral("/Ergebnisse/") + m_store->publishedName(),
                [this] { return loggedDuring([this] { m_store->publish(); }); }};
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/Pics/BilderD/Level1")));
    }
    void cleanup() {
        // The store is dropped before the temporary folder because it works on paths inside that
        // folder.
        m_store.reset();
        m_dir.reset();
    }

    // A child plants a link where the program will write, pointing at a file
    // the child may not change. The write is refused with a sentence naming
    // the file; the file linked to, the link and the folder stay as they were.
    void plantedLinkIsRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"class list", "CSV export", "PDF export", "picture",
                                 "password record", "word pairs", "published copy"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void plantedLinkIsRefused() {
        QFETCH(QString, kind);
        const Write write = writeOf(kind);
        QVERIFY(!write.target.isEmpty());
        // The victim sits in its own folder, so it never appears in the listing of the target's
        // folder.
        const QString victim = root() + QStringLiteral("/Lehrer/passwort");
        QVERIFY(picturetree::writeFile(victim, victimBytes));
        const QString folder = QFileInfo(write.target).path();
        QVERIFY(QDir().mkpath(folder));
        // The link takes the target's place before the program writes, so any write that follows
        // links would reach the victim.
        QVERIFY(QFile::link(victim, write.target));
        // Hidden entries count too, so a temporary file left beside the link shows up as a change.
        const QStringList before = namesIn(folder);

        const QString said = write.run();
        QVERIFY2(said.contains(QStringLiteral("Verknüpfung")), qPrintable(said));
        QVERIFY2(said.contains(QFileInfo(write.target).fileName()), qPrintable(said));
        QCOMPARE(contentOf(victim), victimBytes);
        // The link must still point at the victim; a write that replaced the link with a regular
        // file would fail here even if the victim stayed untouched.
        QCOMPARE(QFileInfo(write.target).symLinkTarget(), victim);
        QCOMPARE(namesIn(folder), before);
    }
};

QTEST_MAIN(TestPlantedLinks)
#include "test_plantedlinks.moc"
