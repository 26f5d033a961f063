/*
 * Tests the teacher's class overview window against a results double whose reads wait on a
 * semaphore, so a test can look at the window both during a read and after it. init builds class
 * 3b with three children and records answers through answer(), whose times come from the app
 * clock. Each test opens a window, either with openAndRead or by hand, and checks its table,
 * labels, child pages, CSV files and printouts through controls found by object name. cleanup
 * releases the gate and waits for the worker pools before anything is deleted. The chart layout
 * and the page splitting are pure functions and are tested without a window.
 */
#include "testapp.h"

#include "program/startscreen.h"
#include "teacher/childpagewindow.h"
#include "teacher/classoverviewwindow.h"
#include "teacher/managerscreen.h"
#include "teacher/tableprintout.h"
#include "teacher/teacherscreens.h"
#include "teacher/weekchart.h"
#include "workers/pools.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

namespace {
// 24 × 3600 × 1000 is 86 400 000 and fits in an int; answer() multiplies it by a day count as
// qint64 to step answer times back by whole days.
constexpr qint64 dayMs = 24 * 3600 * 1000;

// The results double, read as slowly as a test wants: every read waits for
// a permit, names the copies it skipped and counts answers with impossible dates.
class SlowResults : public RecordingResults {
public:
    // Each read takes one permit. init releases 1000, so reads normally pass at once. A test that
    // drains the gate with acquire(available()) holds the next read until it releases a permit.
    MergedResults readAll() override {
        gate.acquire();
        MergedResults merged = RecordingResults::readAll();
        merged.skipped = skipped;
        merged.impossibleDates = impossibleDates;
        return merged;
    }
    // A permit released with release() lets exactly one readAll through; release(1000) frees every
    // read still waiting.
    QSemaphore gate;
    // These two replace whatever the recorded read produced, so a test controls the "left out"
    // notes directly.
    QStringList skipped;
    int impossibleDates = 0;
};

// A CSV file read as a German spreadsheet program reads it: a byte-order
// mark, ";" between fields, quoted fields with "" for a quote.
QList<QStringList> readCsv(const QByteArray &bytes) {
    // A file without the mark gives no rows at all, so the row-count checks fail instead of
    // reading misencoded text.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    // The three mark bytes are dropped before decoding.
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // A single pass with one flag for "inside quotes"; separators and line ends act only while the
    // flag is off.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, and the index skips the second
            // one. For example, "Jo;""Jojo""" reads as Jo;"Jojo".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    return rows;
}

// Each (week, percent) pair becomes a point on the first Monday plus 7 × week days, with the
// middle value fixed at 4. For example, {3, 25} gives the Monday 21 days after the first, with 25.
QList<WeekPoint> weeksOf(const QList<std::pair<int, int>> &weekAndPercent) {
    // Monday 7 December 2026 and the weeks after it.
    const QDate first(2026, 12, 7);
    QList<WeekPoint> weeks;
    for (const auto &[week, percent] : weekAndPercent)
        weeks.append({first.addDays(7 * week), 4, percent});
    return weeks;
}
} // namespace

// The teacher's class overview on a small class: Lena and Max played on two
// days, Özlem not yet.
class TestClassOverview : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // app->services.results points at this object, so it must outlive app; cleanup resets app
    // before results.
    std::unique_ptr<SlowResults> results;
    // A plain widget that parents every window opened by hand, so the windows are child widgets
    // and not top-level roots.
    QWidget parent;
    // A QPointer, so it becomes null once the window deletes itself;
    // aWindowClosedDuringTheReadGoesWhenTheReadIsDone waits for exactly that.
    QPointer<ClassOverviewWindow> window;

    // Looks only at the first class in the list; a name with no child gives an empty id.
    QString idOf(const QString &name) {
        for (const Child &child : results->list.classes.first().children)
            if (child.name == name)
                return child.id;
        return {};
    }
    // The time is the clock's wall time, minus whole days, plus one second for each answer already
    // recorded. Answers on the same day therefore keep the order they were given and never share a
    // time. For example, Lena's fifth answer lies 3 days back plus 4000 ms. A give-up is always
    // stored as not right.
    void answer(const QString &name, int daysAgo, const QString &word, bool right,
                bool gaveUp = false) {
        AnswerRecord a;
        a.who = {idOf(name), QStringLiteral("3b")};
        a.where = {QStringLiteral("de"), Played::Kind::Level, 1};
        a.atMs = app->clock.wall - daysAgo * dayMs + results->answers.size() * 1000;
        a.word = word;
        a.right = right && !gaveUp;
        a.gaveUp = gaveUp;
        results->answers.append(a);
    }
    // Object names contain non-ASCII letters, hence fromUtf8. Q_ASSERT checks only in debug
    // builds; elsewhere a missing control comes back as null.
    template <class T> T *control(QWidget *in, const char *name) {
        T *c = in->findChild<T *>(QString::fromUtf8(name));
        Q_ASSERT(c);
        return c;
    }
    QTableWidget *table() { return control<QTableWidget>(window, "tblübersicht"); }
    // Matches the header text exactly; an unknown heading gives -1.
    int column(QTableWidget *t, const QString &heading) {
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c)->text() == heading)
                return c;
        return -1;
    }
    // Reads column 0 in the table's current row order, skipping rows the search filter hides, so
    // it shows both sorting and filtering.
    QStringList shownNames() {
        QStringList names;
        for (int r = 0; r < table()->rowCount(); ++r)
            if (!table()->isRowHidden(r))
                names << table()->item(r, 0)->text();
        return names;
    }
    // Matches the key in column 0 or column 1, so the same helper finds a child in the class table
    // and a word in tables where the word is not first. When no row matches it returns a marker
    // text naming the key, so a failed QCOMPARE shows which row was missing.
    QString cell(QTableWidget *t, const QString &first, const QString &heading) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == first || t->item(r, 1)->text() == first)
                return t->item(r, column(t, heading))->text();
        return QStringLiteral("(keine Zeile %1)").arg(first);
    }
    // QTRY_VERIFY keeps the event loop running until the first read ends, so this only succeeds
    // while the gate still has permits.
    void openAndRead() {
        window = new ClassOverviewWindow(&parent, app->services);
        window->show();
        QTRY_VERIFY(!window->isReading());
    }
    // Counts only visible pages that are children of the overview window; hidden page objects are
    // ignored.
    QList<ChildPageWindow *> pages() {
        QList<ChildPageWindow *> found;
        for (ChildPageWindow *page : window->findChildren<ChildPageWindow *>())
            if (page->isVisible())
                found << page;
        return found;
    }

private Q_SLOTS:
    // Runs before every test function and every data row. The gate is opened before any window
    // exists. Answers are recorded after results is wired into the services; only their ids come
    // from the class list.
    void init() {
        app = std::make_unique<TestApp>();
        results = std::make_unique<SlowResults>();
        results->exists = true;
        results->list.addChildren(
            QStringLiteral("3b"),
            {QStringLiteral("Lena"), QStringLiteral("Max"), QStringLiteral("Özlem")});
        app->services.results = results.get();
        results->gate.release(1000);
        // Lena: 9 answers, the last 3 days ago; Max: 12, all 21 days ago.
        answer(QStringLiteral("Lena"), 10, QStringLiteral("Hund"), false);
        answer(QStringLiteral("Lena"), 10, QStringLiteral("Hund"), true);
        answer(QStringLiteral("Lena"), 10, QStringLiteral("Katze"), true);
        answer(QStringLiteral("Lena"), 10, QStringLiteral("Maus"), true);
        answer(QStringLiteral("Lena"), 3, QStringLiteral("Hund"), true);
        answer(QStringLiteral("Lena"), 3, QStringLiteral("Katze"), true);
        answer(QStringLiteral("Lena"), 3, QStringLiteral("Maus"), false, true);
        answer(QStringLiteral("Lena"), 3, QStringLiteral("Maus"), true);
        answer(QStringLiteral("Lena"), 3, QStringLiteral("Ente"), true);
        for (int i = 0; i < 12; ++i)
            answer(QStringLiteral("Max"), 21, QStringLiteral("Wort%1").arg(i), true);
    }
    // The gate is opened again first, so a read still blocked in readAll can finish before the
    // pools are awaited. Only then are the window, the app and the results torn down, with the
    // results last.
    void cleanup() {
        results->gate.release(1000);
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
        delete window;
        app.reset();
        TestApp::settle();
        results.reset();
    }

    // Registers the start screen and the teacher screens, so the manager screen can be shown and
    // its menu used. The window found here is stored in the member, so cleanup deletes it like the
    // others.
    void theMenuOpensTheOverview() {
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::Manager));
        QWidget *manager = app->screens.instance(ScreenId::Manager)->window();
        manager->findChild<QAction *>(QStringLiteral("mnuübersicht"))->trigger();
        window = manager->findChild<ClassOverviewWindow *>(QStringLiteral("dlgübersicht"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Klassenübersicht"));
        QTRY_COMPARE(shownNames().size(), 3);
    }

    // All permits are drained, so the window's first read blocks in readAll.
    void theWindowOpensAtOnceAndFillsAfterTheRead() {
        results->gate.acquire(results->gate.available());
        results->skipped = {QStringLiteral("pc07.sqlite (beschädigt)")};
        window = new ClassOverviewWindow(&parent, app->services);
        window->show();
        // The read waits; the window is there, busy and empty.
        TestApp::settle();
        QVERIFY(window->isReading());
        QVERIFY(control<QProgressBar>(window, "prglesen")->isVisible());
        QVERIFY(!control<QPushButton>(window, "cmdaktualisieren")->isEnabled());
        QCOMPARE(table()->rowCount(), 0);

        // One permit lets just this read through.
        results->gate.release();
        QTRY_VERIFY(!window->isReading());
        QVERIFY(!control<QProgressBar>(window, "prglesen")->isVisible());
        QCOMPARE(shownNames(), (QStringList{"Lena", "Max", "Özlem"}));
        QCOMPARE(cell(table(), "Lena", "Antworten"), QStringLiteral("9"));
        // The date comes from Lena's last answers, 3 days before the clock's wall time; her older
        // answers do not count here.
        QCOMPARE(cell(table(), "Lena", "Zuletzt gespielt"), QStringLiteral("11.12.2026"));
        QCOMPARE(cell(table(), "Özlem", "Zuletzt gespielt"), QStringLiteral("noch nicht gespielt"));
        QCOMPARE(cell(table(), "Özlem", "Antworten"), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(window, "lblklasse")->text(), QStringLiteral("Klasse 3b"));
        // The time stamp is the clock's wall time as HH:mm, not the time the read ended.
        QCOMPARE(control<QLabel>(window, "lblstand")->text(),
                 QStringLiteral("Stand: %1")
                     .arg(QDateTime::fromMSecsSinceEpoch(app->clock.wall).toString("HH:mm")));
        QLabel *skipped = control<QLabel>(window, "lblübersprungen");
        QVERIFY(skipped->isVisible());
        QVERIFY(skipped->text().contains(QStringLiteral("pc07.sqlite (beschädigt)")));
    }

    // What the read left out is said below the table, each kind on a line
    // of its own, and only when there is something to say.
    void whatWasLeftOutIsSaid_data() {
        // Each skipped entry is listed after one lead-in, joined by "; ". The count of impossible
        // dates takes "Antwort" for 1 and "Antworten" otherwise. With both kinds present, the
        // skipped list comes first and a newline separates them.
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<int>("impossibleDates");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QStringList() << 0 << QString();
        QTest::newRow("impossible dates alone")
            << QStringList() << 3
            << QStringLiteral("3 Antworten mit unmöglichem Datum nicht gezählt");
        QTest::newRow("one impossible date") << QStringList() << 1
                                             << QStringLiteral("1 Antwort mit unmöglichem Datum "
                                                               "nicht gezählt");
        QTest::newRow("both")
            << QStringList{QStringLiteral("10000 Dateien: keine Ergebnis-Datenbank"),
                           QStringLiteral("x.sqlite (unbekannter Aufbau)")}
            << 2
            << QStringLiteral("Nicht mitgezählt, weil nicht lesbar: 10000 Dateien: keine "
                              "Ergebnis-Datenbank; x.sqlite (unbekannter Aufbau)\n2 Antworten "
                              "mit unmöglichem Datum nicht gezählt");
    }
    // The label's visibility follows exactly whether the row expects any text.
    void whatWasLeftOutIsSaid() {
        QFETCH(QStringList, skipped);
        QFETCH(int, impossibleDates);
        QFETCH(QString, text);
        results->skipped = skipped;
        results->impossibleDates = impossibleDates;
        window = new ClassOverviewWindow(&parent, app->services);
        window->show();
        QTRY_VERIFY(!window->isReading());
        QLabel *line = control<QLabel>(window, "lblübersprungen");
        QCOMPARE(line->isVisible(), !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(line->text(), text);
    }

    // While the read goes on, only the busy bar: no line about a class list
    // not read yet. "No class" is said of a list read and found empty.
    void onlyTheBusyBarWhileReading() {
        // An empty class list, with the read held, so the window first sits busy over a list not
        // read yet.
        results->list = ClassList();
        results->gate.acquire(results->gate.available());
        window = new ClassOverviewWindow(&parent, app->services);
        window->show();
        TestApp::settle();
        QVERIFY(window->isReading());
        QVERIFY(control<QLabel>(window, "lblhinweis")->isHidden());
        results->gate.release();
        QTRY_VERIFY(!window->isReading());
        QLabel *note = control<QLabel>(window, "lblhinweis");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith(QStringLiteral("Es gibt noch keine Klasse.")));

        // After the one permit is used, the gate is empty again, so the refresh read blocks. The
        // note must hide as soon as the refresh starts, not when it ends.
        control<QPushButton>(window, "cmdaktualisieren")->click();
        QVERIFY(note->isHidden());
    }

    // A folder out of reach is named, as the teacher sees it; "no class"
    // only of a list that was read.
    void foldersOutOfReachAreNamed_data() {
        // Each row marks one or both folders unreachable. With both, the results folder line comes
        // first and a newline separates the two.
        QTest::addColumn<QString>("resultsFolder");
        QTest::addColumn<QString>("classesFolder");
        QTest::addColumn<QString>("text");
        QTest::newRow("results folder")
            << "/srv/schule/Ergebnisse"
            << ""
            << "Der Ergebnisordner „/srv/schule/Ergebnisse“ ist nicht erreichbar.";
        QTest::newRow("classes folder")
            << ""
            << "/srv/schule/Klassen"
            << "Der Ordner der Klassenliste „/srv/schule/Klassen“ ist nicht erreichbar.";
        QTest::newRow("both") << "/srv/e"
                              << "/srv/k"
                              << "Der Ergebnisordner „/srv/e“ ist nicht erreichbar.\n"
                                 "Der Ordner der Klassenliste „/srv/k“ ist nicht erreichbar.";
    }
    void foldersOutOfReachAreNamed() {
        QFETCH(QString, resultsFolder);
        QFETCH(QString, classesFolder);
        QFETCH(QString, text);
        results->resultsUnreachable = resultsFolder;
        results->unreachable = classesFolder;
        openAndRead();
        QLabel *note = control<QLabel>(window, "lblhinweis");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), text);
    }

    // Closing during a held read hides the window at once, but the object stays alive until the
    // read ends; after the release the window deletes itself. The second part shows that Escape on
    // a finished window also leads to deletion.
    void aWindowClosedDuringTheReadGoesWhenTheReadIsDone() {
        results->gate.acquire(results->gate.available());
        window = new ClassOverviewWindow(&parent, app->services);
        window->show();
        control<QPushButton>(window, "cmdschließen")->click();
        QVERIFY(!window->isVisible());
        TestApp::settle();
        QVERIFY(window);
        results->gate.release(1000);
        QTRY_VERIFY(!window);

        openAndRead();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window);
    }

    // The clock moves an hour on, and Özlem's new answer is stamped at the new wall time. Both the
    // table and the time stamp must come from the second read.
    void refreshReadsAgain() {
        openAndRead();
        app->clock.advanceSeconds(3600);
        answer(QStringLiteral("Özlem"), 0, QStringLiteral("Igel"), true);
        control<QPushButton>(window, "cmdaktualisieren")->click();
        QTRY_VERIFY(!window->isReading());
        QCOMPARE(cell(table(), "Özlem", "Antworten"), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(window, "lblstand")->text(),
                 QStringLiteral("Stand: %1")
                     .arg(QDateTime::fromMSecsSinceEpoch(app->clock.wall).toString("HH:mm")));
    }

    // A school's folder holds every class: each is read by itself, the
    // one chosen when it is chosen.
    void anotherClassIsReadByItself() {
        // Adds a second class, so the combo box offers two. The window starts on 3b, the class
        // init filled.
        results->list.addChildren(QStringLiteral("4a"), {QStringLiteral("Tom")});
        openAndRead();
        auto *classes = control<QComboBox>(window, "cboKlasse");
        QCOMPARE(classes->count(), 2);
        QCOMPARE(classes->currentText(), QStringLiteral("3b"));
        QStringList names = shownNames();
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("Lena"), QStringLiteral("Max"),
                                     QStringLiteral("Özlem")}));
        // Changing the selection starts the read at once, as the synchronous isReading check
        // shows.
        classes->setCurrentText(QStringLiteral("4a"));
        QVERIFY(window->isReading());
        QTRY_VERIFY(!window->isReading());
        QCOMPARE(classes->currentText(), QStringLiteral("4a"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("Tom")});
    }

    void searchFiltersNames_data() {
        // The search is trimmed, ignores case including umlauts, and matches any part of a name.
        // "en" matches only Lena, and "ÖZ" matches Özlem.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << "" << QStringList{"Lena", "Max", "Özlem"};
        QTest::newRow("part of a name") << "en" << QStringList{"Lena"};
        QTest::newRow("capital umlaut") << "ÖZ" << QStringList{"Özlem"};
        QTest::newRow("spaces around") << " max " << QStringList{"Max"};
        QTest::newRow("no one") << "Zora" << QStringList{};
    }
    void searchFiltersNames() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        openAndRead();
        control<QLineEdit>(window, "txtsuche")->setText(search);
        QCOMPARE(shownNames(), shown);
        // A filter holds across a refresh.
        control<QPushButton>(window, "cmdaktualisieren")->click();
        QTRY_VERIFY(!window->isReading());
        QCOMPARE(shownNames(), shown);
    }

    void sortsNumbersAndDatesByValue_data() {
        // By answer count: Özlem 0, Lena 9, Max 12. By last played: Özlem never, which sorts
        // lowest, then Max at 21 days ago, then Lena at 3 days ago.
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("ascending");
        // As text, "12" < "9" and "11.12.2026" < "23.11.2026".
        QTest::newRow("answers") << "Antworten" << QStringList{"Özlem", "Lena", "Max"};
        QTest::newRow("last played") << "Zuletzt gespielt" << QStringList{"Özlem", "Max", "Lena"};
        QTest::newRow("names") << "Kind" << QStringList{"Lena", "Max", "Özlem"};
    }
    void sortsNumbersAndDatesByValue() {
        QFETCH(QString, heading);
        QFETCH(QStringList, ascending);
        openAndRead();
        table()->sortByColumn(column(table(), heading), Qt::AscendingOrder);
        QCOMPARE(shownNames(), ascending);
        table()->sortByColumn(column(table(), heading), Qt::DescendingOrder);
        // Descending must be the exact reverse, so "never played" also sorts last when the order
        // is turned.
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(shownNames(), ascending);
    }

    // Descending by answers gives Max 12, Lena 9, Özlem 0, so Lena sits in row 1.
    void aClickOrEnterOpensTheChildsPage() {
        openAndRead();
        // Rows found again after sorting: Lena is the second row now.
        table()->sortByColumn(column(table(), QStringLiteral("Antworten")), Qt::DescendingOrder);
        QCOMPARE(shownNames().at(1), QStringLiteral("Lena"));
        const QRect lenaRow = table()->visualItemRect(table()->item(1, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, lenaRow.center());
        QTest::keyClick(table(), Qt::Key_Return);
        // Both the click and Return aim at Lena, yet one page shows, so a second request for the
        // same child adds no page.
        QCOMPARE(pages().size(), 1);
        // Enter went to the table, not to a button of the window.
        QVERIFY(!window->isReading());
        ChildPageWindow *page = pages().first();
        QCOMPARE(page->objectName(), QStringLiteral("dlgkind"));
        QVERIFY(page->windowTitle().startsWith(QStringLiteral("Lena")));
        QTableWidget *words = control<QTableWidget>(page, "tblwörter");
        // Lena's words are Hund, Katze, Maus and Ente, one row each, although she gave 9 answers.
        QCOMPARE(words->rowCount(), 4);
        // Hund: wrong, then right at the first try on a later day; Maus
        // given up on the last day.
        QCOMPARE(cell(words, "Hund", "Kasten"), QStringLiteral("2"));
        QCOMPARE(cell(words, "Maus", "Kasten"), QStringLiteral("1"));
        QCOMPARE(cell(words, "Hund", "Falsch"), QStringLiteral("1"));
        // One row for each of the two days Lena played.
        QCOMPARE(control<QTableWidget>(page, "tblrunden")->rowCount(), 2);

        // Another child's page opens beside it.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualItemRect(table()->item(0, 0)).center());
        // A click on row 0 (Max) adds a second page beside Lena's.
        QCOMPARE(pages().size(), 2);
    }

    void theCsvReadsBackAsASpreadsheetReadsIt() {
        // The name holds both a field separator and quotes, so the file must quote the field and
        // double its quotes, as the raw byte check shows.
        results->list.addChildren(QStringLiteral("3b"), {QStringLiteral("Jo;\"Jojo\"")});
        answer(QStringLiteral("Jo;\"Jojo\""), 1, QStringLiteral("Bär"), false);
        openAndRead();
        const QString path = app->root() + QStringLiteral("/Klasse 3b.csv");
        app->dialogs.fileNames.enqueue(path);
        control<QPushButton>(window, "cmdspeichern")->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\"Jo;\"\"Jojo\"\"\";"));
        const QList<QStringList> rows = readCsv(bytes);
        // A heading row plus Jo, Lena, Max and Özlem, in that order; every row has as many fields
        // as the heading row.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].mid(0, 3), (QStringList{"Kind", "Zuletzt gespielt", "Level Deutsch"}));
        for (const QStringList &row : rows)
            QCOMPARE(row.size(), rows[0].size());
        QCOMPARE(rows[1].mid(0, 2), (QStringList{"Jo;\"Jojo\"", "13.12.2026"}));
        // The last field of Jo's row holds his one word, Bär, which he answered wrong a day ago.
        QCOMPARE(rows[1].last(), QStringLiteral("Bär"));
        QCOMPARE(rows[4].mid(0, 2), (QStringList{"Özlem", "noch nicht gespielt"}));
    }

    // Row 0 is Lena, since the table is unsorted. The dialog returns a path without an extension,
    // and the file is found with ".csv" added.
    void aChildsWordsAreSavedToo() {
        openAndRead();
        table()->setCurrentCell(0, 0);
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(pages().size(), 1);
        const QString path = app->root() + QStringLiteral("/Lena");
        app->dialogs.fileNames.enqueue(path);
        control<QPushButton>(pages().first(), "cmdspeichern")->click();
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QStringList> rows = readCsv(file.readAll());
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].last(), QStringLiteral("Kasten"));
        // A heading row plus Lena's four words. Hund's row ends in Kasten 2, matching the Kasten
        // value the child page shows.
        QCOMPARE(rows[2], (QStringList{"Deutsch", "Hund", "3", "2", "1", "0", "2"}));
    }

    void anUnwritablePathIsSaidAndLeavesNoFile() {
        openAndRead();
        // A folder that cannot be made: a file stands in its place.
        const QString blocker = app->root() + QStringLiteral("/keinordner");
        QFile(blocker).open(QIODevice::WriteOnly);
        const QString path = blocker + QStringLiteral("/Klasse 3b.csv");
        app->dialogs.fileNames.enqueue(path);
        control<QPushButton>(window, "cmdspeichern")->click();
        const RecordingDialogs::Call said = app->dialogs.calls.last();
        QCOMPARE(said.kind, RecordingDialogs::Kind::Message);
        QCOMPARE(said.icon, Dialogs::Icon::Warning);
        QVERIFY2(
            said.text.startsWith(QStringLiteral("Die Tabelle konnte nicht gespeichert werden")),
            qPrintable(said.text));
        QVERIFY(said.text.contains(path));
        QVERIFY(!QFile::exists(path));
        // The "*.csv*" pattern would also catch a partial or temporary file left next to the
        // target.
        QCOMPARE(QDir(app->root()).entryList({QStringLiteral("*.csv*")}, QDir::Files),
                 QStringList());
    }

    void thePrintedPagesNameTheClass_data() {
        QTest::addColumn<bool>("childPage");
        QTest::addColumn<QStringList>("expected");
        // Both printouts must name the class and the date; the class table also shows Özlem as not
        // yet played.
        QTest::newRow("class table")
            << false
            << QStringList{"Klasse 3b", "14.12.2026", "Özlem", "noch nicht gespielt", "Lena"};
        QTest::newRow("child's page")
            << true
            << QStringList{"Lena, Klasse 3b", "14.12.2026", "Hund", "Die letzten zehn Runden"};
    }
    // The dialog double hands back a PDF path instead of a printer; pdftotext then turns the PDF
    // into plain text to search. Row 0 is Lena, so the child's page is hers.
    void thePrintedPagesNameTheClass() {
        QFETCH(bool, childPage);
        QFETCH(QStringList, expected);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is missing; tools/setup.sh --with-tests installs it");
        openAndRead();
        QWidget *from = window;
        if (childPage) {
            table()->setCurrentCell(0, 0);
            QTest::keyClick(table(), Qt::Key_Return);
            from = pages().first();
        }
        const QString path = app->root() + QStringLiteral("/seite.pdf");
        app->dialogs.printFiles.enqueue(path);
        control<QPushButton>(from, "cmddrucken")->click();
        QCOMPARE(app->dialogs.calls.last().kind, RecordingDialogs::Kind::Print);
        QProcess text;
        text.start(pdftotext, {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &part : expected)
            QVERIFY2(printed.contains(part), qPrintable(part + QStringLiteral(" in:\n") + printed));
    }

    // Only Lena missed words: Hund once wrong, and Maus given up. Max got all his words right, so
    // none of them is listed.
    void theClassHardWordsWindow() {
        openAndRead();
        control<QPushButton>(window, "cmdschwerewörter")->click();
        auto *hard = window->findChild<QDialog *>(QStringLiteral("dlgschwerewörter"));
        QVERIFY(hard && hard->isVisible());
        QCOMPARE(hard->windowTitle(), QStringLiteral("Schwere Wörter der Klasse 3b"));
        QTableWidget *words = control<QTableWidget>(hard, "tbltabelle");
        // Only Lena missed words: Hund and Maus, each by one of the one child
        // who met it.
        QCOMPARE(words->rowCount(), 2);
        // Lena is the only child who met Maus, and she missed it, so the share is 100.
        QCOMPARE(cell(words, "Maus", "Anteil (%)"), QStringLiteral("100"));
    }

    void chartBars_data() {
        QTest::addColumn<QList<WeekPoint>>("weeks");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<bool>>("played");
        // The area is 200 high, so a bar's height is twice its percent: 75 gives 150 and 25 gives
        // 50.
        QTest::newRow("none") << QList<WeekPoint>() << QList<double>() << QList<bool>();
        QTest::newRow("one week") << weeksOf({{0, 75}}) << QList<double>{150} << QList<bool>{true};
        // Input order does not matter; bars follow the Mondays in order.
        QTest::newRow("two weeks, the later first")
            << weeksOf({{1, 100}, {0, 0}}) << QList<double>{0, 200} << QList<bool>{true, true};
        // Weeks with no point between two played weeks become bars of height 0 marked as not
        // played.
        QTest::newRow("weeks without answers between")
            << weeksOf({{0, 50}, {3, 25}}) << QList<double>{100, 0, 0, 50}
            << QList<bool>{true, false, false, true};
        // The span is maxWeeks + 5 weeks, so only the last maxWeeks bars are kept; week 0 drops
        // out and the last bar stands at 200 for 100%.
        QList<double> lastWeeks(weekchart::maxWeeks, 0.0);
        lastWeeks.last() = 200;
        QList<bool> lastPlayed(weekchart::maxWeeks, false);
        lastPlayed.last() = true;
        QTest::newRow("older than a school year left out")
            << weeksOf({{0, 50}, {weekchart::maxWeeks + 5, 100}}) << lastWeeks << lastPlayed;
    }
    void chartBars() {
        QFETCH(QList<WeekPoint>, weeks);
        QFETCH(QList<double>, heights);
        QFETCH(QList<bool>, played);
        // Every bar stands on the area's bottom edge and has its center inside the area.
        // Neighbours are 7 days apart and do not touch.
        const QRectF area(10, 20, 400, 200);
        const QList<weekchart::Bar> bars = weekchart::layout(weeks, area);
        QCOMPARE(bars.size(), heights.size());
        for (int i = 0; i < bars.size(); ++i) {
            QCOMPARE(bars[i].rect.height(), heights[i]);
            QCOMPARE(bars[i].played, played[i]);
            QCOMPARE(bars[i].rect.bottom(), area.bottom());
            QVERIFY(area.contains(bars[i].rect.center()));
            if (i > 0) {
                QCOMPARE(bars[i - 1].monday.daysTo(bars[i].monday), 7);
                QVERIFY(bars[i - 1].rect.right() < bars[i].rect.left());
            }
        }
    }

    void longTablesGoOnOverPages_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("chart");
        QTest::addColumn<bool>("onePage");
        // An empty table still yields one page, and a full class fits on one landscape page. A
        // child's printout has two sections plus a chart; 300 words spill onto more pages.
        QTest::newRow("empty class") << 0 << 1 << true << false << true;
        QTest::newRow("a full class") << ClassList::shownChildren << 1 << true << false << true;
        QTest::newRow("a child's few words and sessions") << 10 << 2 << false << true << true;
        QTest::newRow("a child's many words") << 300 << 2 << false << true << false;
    }
    void longTablesGoOnOverPages() {
        QFETCH(int, rows);
        QFETCH(int, sections);
        QFETCH(bool, landscape);
        QFETCH(bool, chart);
        QFETCH(bool, onePage);
        TablePrintout printout;
        printout.landscape = landscape;
        if (chart)
            printout.weeks = weeksOf({{0, 50}});
        // One heading row, "Wort", then the numbered rows. Slices count only data rows, so each
        // section must end at rows, not at rows + 1.
        QList<QStringList> table{{QStringLiteral("Wort")}};
        for (int i = 0; i < rows; ++i)
            table.append({QString::number(i)});
        for (int s = 0; s < sections; ++s)
            printout.sections.append({QStringLiteral("Teil %1").arg(s), table});
        // Height per width of an A4 page: 210/297 in landscape and 297/210 in portrait.
        const double heightPerWidth = landscape ? 210.0 / 297 : 297.0 / 210;
        const QList<QList<tableprintout::Slice>> pages =
            tableprintout::pages(printout, heightPerWidth);
        // Every row once, in order, each section's slices following on.
        QList<int> next(sections, 0);
        for (const QList<tableprintout::Slice> &page : pages) {
            QVERIFY(!page.isEmpty());
            for (const tableprintout::Slice &slice : page) {
                QCOMPARE(slice.firstRow, next[slice.section]);
                next[slice.section] += slice.rows;
            }
        }
        QCOMPARE(next, QList<int>(sections, rows));
        QCOMPARE(pages.size() == 1, onePage);
    }
};

// The file defines its own QObject test class, so its moc output is included at the end.
QTEST_MAIN(TestClassOverview)
#include "test_classoverviewwindow.moc"
