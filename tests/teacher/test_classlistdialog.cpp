/*
 * Drives the teacher's class list dialog inside a TestApp whose RecordingResults keeps the class
 * list in memory. Each test checks what a button left in results.list and what the dialog showed
 * or asked. init seeds class 3b with Lena and Max and opens the dialog. The helpers find controls
 * by object name, click them and wait until the dialog is no longer busy, because reads and saves
 * run on a worker. The answer to any question is queued in dialogs.answers before the click that
 * asks it.
 */
#include "testapp.h"

#include "teacher/classlistdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The teacher's class list dialog on the results double: what each button
// leaves in the saved class list.
class TestClassListDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // The parent outlives every dialog of a test; the dialog is deleted explicitly in cleanup.
    QWidget parent;
    // The QPointer turns null if the dialog is gone, so deleting it again in cleanup does nothing.
    QPointer<ClassListDialog> dialog;

    template <class T> T *control(const char *name) {
        T *c = dialog->findChild<T *>(QString::fromUtf8(name));
        // Q_ASSERT is active only in debug builds; elsewhere a wrong name returns null.
        Q_ASSERT(c);
        return c;
    }
    // Clicks and waits until what the click read or saved is shown.
    void click(const char *name) {
        control<QPushButton>(name)->click();
        // QTRY_VERIFY processes events while it polls, which lets the worker's result reach the
        // dialog.
        QTRY_VERIFY(!dialog->isBusy());
    }
    void open() {
        dialog = new ClassListDialog(&parent, app->services);
        dialog->open();
        QTRY_VERIFY(!dialog->isBusy());
    }
    void choose(const QString &label) {
        const QList<QListWidgetItem *> found =
            control<QListWidget>("lstKinder")->findItems(label, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(label));
        control<QListWidget>("lstKinder")->setCurrentItem(found.first());
    }
    QStringList shown() {
        QStringList names;
        auto *list = control<QListWidget>("lstKinder");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    QString idOf(const QString &name) {
        // The search covers every class and returns the first child of that name, or an empty id
        // when there is none.
        for (const SchoolClass &c : std::as_const(app->results.list.classes))
            for (const Child &child : c.children)
                if (child.name == name)
                    return child.id;
        return {};
    }
    void add(const QString &name) {
        control<QLineEdit>("txtName")->setText(name);
        click("cmdhinzufügen");
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        app->results.list.addChildren(QStringLiteral("3b"),
                                      {QStringLiteral("Lena"), QStringLiteral("Max")});
        // The list counts as existing, so the dialog reads Lena and Max instead of starting empty.
        app->results.exists = true;
        open();
    }
    void cleanup() {
        delete dialog;
        app.reset();
    }

    void addsRenamesAndRemovesChildren() {
        QCOMPARE(shown(), (QStringList{"Lena", "Max"}));
        add(QStringLiteral("Özlem"));
        add(QStringLiteral("Lena"));
        QCOMPARE(control<QLabel>("lblstatus")->text(),
                 QStringLiteral("Lena ist schon in der Klasse 3b."));
        // The duplicate Lena is refused with a status line, and neither the shown nor the saved
        // list grows.
        QCOMPARE(shown(), (QStringList{"Lena", "Max", "Özlem"}));
        QCOMPARE(app->results.list.classes.first().children.size(), 3);

        const QString maxId = idOf(QStringLiteral("Max"));
        choose(QStringLiteral("Max"));
        QCOMPARE(control<QLineEdit>("txtName")->text(), QStringLiteral("Max"));
        control<QLineEdit>("txtName")->setText(QStringLiteral("Maximilian"));
        click("cmdumbenennen");
        // Renaming keeps the child's id, so earlier results stay attached to it.
        QCOMPARE(idOf(QStringLiteral("Maximilian")), maxId);

        // A removal is asked first; "Nein" keeps the child.
        const QString lenaId = idOf(QStringLiteral("Lena"));
        // Each pass queues exactly one answer for the removal question: Nein first, which keeps
        // Lena, then Ja, which removes her and records her id in removed.
        for (const bool yes : {false, true}) {
            app->dialogs.answers.enqueue(yes);
            choose(QStringLiteral("Lena"));
            click("cmdentfernen");
            QCOMPARE(app->results.list.child(lenaId) == nullptr, yes);
            QCOMPARE(app->results.list.removed.contains(lenaId), yes);
        }
        QCOMPARE(shown(), (QStringList{"Maximilian", "Özlem"}));
    }

    void aNewClassIsMadeWithItsFirstChild() {
        control<QComboBox>("cboKlasse")->setEditText(QStringLiteral("4a"));
        add(QStringLiteral("Zoë"));
        QCOMPARE(app->results.list.classes.size(), 2);
        QCOMPARE(control<QComboBox>("cboKlasse")->currentText(), QStringLiteral("4a"));
        QCOMPARE(shown(), QStringList{"Zoë"});
    }

    void deletionsAreMarkedOnlyAfterYes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("yes");
        QTest::newRow("one child, yes") << "cmdergebnisselöschen" << true;
        QTest::newRow("one child, no") << "cmdergebnisselöschen" << false;
        QTest::newRow("all, yes") << "cmdalleslöschen" << true;
        QTest::newRow("all, no") << "cmdalleslöschen" << false;
    }
    void deletionsAreMarkedOnlyAfterYes() {
        QFETCH(QString, button);
        QFETCH(bool, yes);
        const QString lenaId = idOf(QStringLiteral("Lena"));
        choose(QStringLiteral("Lena"));
        app->dialogs.answers.enqueue(yes);
        click(button.toUtf8().constData());
        const ClassList &list = app->results.list;
        const qint64 now = app->clock.wall;
        const bool one = button == QStringLiteral("cmdergebnisselöschen");
        // "One child" marks only Lena's deletion time, while "all" sets allDeletedBefore; both use
        // the fake wall clock. For example, yes with one gives deletedBefore[Lena] = now and
        // allDeletedBefore = 0.
        QCOMPARE(list.deletedBefore.value(lenaId), yes && one ? now : 0);
        QCOMPARE(list.allDeletedBefore, yes && !one ? now : 0);
        // Either mark hides a result from just before now, and Nein leaves both marks at 0.
        QCOMPARE(list.isDeleted(lenaId, now - 1), yes);
        // The children stay on the list either way.
        QCOMPARE(shown(), (QStringList{"Lena", "Max"}));
    }

    void aChangeMadeElsewhereMeanwhileIsKept() {
        // Paul is added behind the open dialog's back; the save starting from the current list
        // keeps him, and the list shows in name order.
        app->results.list.addChildren(QStringLiteral("3b"), {QStringLiteral("Paul")});
        add(QStringLiteral("Ida"));
        QCOMPARE(shown(), (QStringList{"Ida", "Lena", "Max", "Paul"}));
    }

    void aDamagedListIsOnlyReplacedAfterYes() {
        // Listed problems make the dialog ask before replacing the list; after Nein the saved list
        // keeps its two children, and the question names the problem.
        app->results.problems = {QStringLiteral("ein Kind ohne Namen")};
        app->dialogs.answers.enqueue(false);
        add(QStringLiteral("Ida"));
        QCOMPARE(app->results.list.classes.first().children.size(), 2);
        QVERIFY(app->dialogs.texts().last().contains(QStringLiteral("ein Kind ohne Namen")));
        app->dialogs.answers.enqueue(true);
        // After Ja the list is saved with Ida, and that save also clears the problems.
        add(QStringLiteral("Ida"));
        QCOMPARE(app->results.list.classes.first().children.size(), 3);
    }

    // A list that others could have written is not the program's to
    // replace: the window says why and what to change, and saves nothing.
    void aListNotBelievedIsNeverReplaced() {
        const QString why = QStringLiteral("In den Ordner „/srv/klassen“ darf jedes Benutzerkonto "
                                           "schreiben, darum gilt die Klassenliste dort nicht.");
        app->results.refused = why;
        // An empty list that exists, together with the refusal, checks that refused blocks saving
        // even when nothing would be lost.
        app->results.list = ClassList();
        app->results.exists = true;
        add(QStringLiteral("Ida"));
        QCOMPARE(app->dialogs.calls.last().text, why);
        QVERIFY(!app->results.list.hasChildren());
    }

    // The list is saved on a worker; meanwhile the buttons that change it
    // wait, and the window may still be closed.
    void theButtonsWaitWhileSaving() {
        // Every read and save now takes 200 ms, so the buttons can be checked while the save is
        // still running; the click below does not wait.
        app->results.delayMs = 200;
        control<QLineEdit>("txtName")->setText(QStringLiteral("Ida"));
        control<QPushButton>("cmdhinzufügen")->click();
        for (const char *name : {"cmdhinzufügen", "cmdumbenennen", "cmdentfernen",
                                 "cmdergebnisselöschen", "cmdalleslöschen"})
            QVERIFY2(!control<QPushButton>(name)->isEnabled(), name);
        QVERIFY(control<QPushButton>("cmdschließen")->isEnabled());
        QTRY_VERIFY(!dialog->isBusy());
        QVERIFY(control<QPushButton>("cmdhinzufügen")->isEnabled());
        QCOMPARE(shown(), (QStringList{"Ida", "Lena", "Max"}));
        QCOMPARE(control<QLabel>("lblstatus")->text(),
                 QStringLiteral("Ida ist jetzt in der Klasse 3b."));
    }

    // A folder out of reach is named; a list kept from before is shown but
    // never saved over the one in the folder.
    void anUnreachableFolderIsSaidAndNothingSaved_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept list") << true;
        QTest::newRow("nothing kept") << false;
    }
    void anUnreachableFolderIsSaidAndNothingSaved() {
        QFETCH(bool, kept);
        // The dialog opened by init read the list before the folder became unreachable, so it is
        // replaced by one that reads the unreachable state.
        delete dialog;
        app->results.unreachable = QStringLiteral("/srv/schule/Klassen");
        app->results.fromCache = kept;
        open();
        const QString line = QStringLiteral(
            "Der Ordner der Klassenliste „/srv/schule/Klassen“ ist nicht erreichbar.");
        QCOMPARE(control<QLabel>("lblstatus")->text(), line);
        // Without a kept copy classList hands back an empty list, so nothing is shown.
        QCOMPARE(shown(), kept ? (QStringList{"Lena", "Max"}) : QStringList());
        // Class 3b is typed in because, with nothing kept, the class box may hold no class to add
        // to.
        control<QComboBox>("cboKlasse")->setEditText(QStringLiteral("3b"));
        add(QStringLiteral("Ida"));
        QCOMPARE(app->dialogs.calls.last().text,
                 QStringLiteral("Die Klassenliste wurde nicht gespeichert. ") + line);
        // The list in the results double still holds only Lena and Max, so Ida was never saved.
        QCOMPARE(app->results.list.classes.first().children.size(), 2);
    }

    void aFailedSaveIsSaidAndChangesNothing() {
        app->results.saveProblem =
            QStringLiteral("Der Ordner /srv/ergebnisse ist schreibgeschützt.");
        add(QStringLiteral("Ida"));
        QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Warning);
        QCOMPARE(app->dialogs.calls.last().text,
                 QStringLiteral("Die Klassenliste wurde nicht gespeichert: Der Ordner "
                                "/srv/ergebnisse ist schreibgeschützt."));
        // Ida is not shown, because the display follows only what was saved.
        QCOMPARE(shown(), (QStringList{"Lena", "Max"}));
    }
};

QTEST_MAIN(TestClassListDialog)
#include "test_classlistdialog.moc"
