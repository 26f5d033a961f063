/*
 * Shows the class list for the teacher to edit and saves every change at once. The constructor
 * reads the list on a worker, and onFirstRead fills the class chooser and the children list from
 * it. Each edit button goes through change, which reads the list again, checks that reading,
 * applies its edit to a copy of the fresh list and hands that copy to save. Only a save that
 * reports no problem replaces m_list and redraws the view. inBackground runs every read and save,
 * and keeps the change buttons disabled from start to end through setBusy.
 */
#include "classlistdialog.h"

#include "app/look.h"
#include "app/services.h"
#include "workers/pools.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {
// Not auto-default: in a QDialog an auto-default button becomes the default once it has focus, and
// Enter in the name field would then press it.
QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    look::styleButton(b);
    return b;
}
} // namespace

ClassListDialog::ClassListDialog(QWidget *parent, Services &services)
    : QDialog(parent)
    , m_services(services)
    , m_classes(new QComboBox(this))
    , m_children(new QListWidget(this))
    , m_name(new QLineEdit(this))
    , m_status(new QLabel(this)) {
    setObjectName(QStringLiteral("dlgklassenliste"));
    setWindowTitle(QStringLiteral("Klassenliste"));
    // Closing deletes the dialog, and with it any watcher still waiting, so a read or save that
    // ends later calls no done.
    setAttribute(Qt::WA_DeleteOnClose);
    // The program's own letters: the names as the children see them, capital
    // umlauts whole.
    setFont(look::font(11));
    m_classes->setObjectName(QStringLiteral("cboKlasse"));
    // A name typed here that is not a class yet makes one with the first child.
    m_classes->setEditable(true);
    m_children->setObjectName(QStringLiteral("lstKinder"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_status->setObjectName(QStringLiteral("lblstatus"));
    m_status->setWordWrap(true);

    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Klasse:"), m_classes);
    outer->addLayout(form);
    outer->addWidget(m_children);
    auto *nameForm = new QFormLayout;
    nameForm->addRow(QStringLiteral("Name:"), m_name);
    outer->addLayout(nameForm);

    auto *childButtons = new QHBoxLayout;
    // Every button made here goes into m_changeButtons, so setBusy disables all five during a read
    // or save; Schließen is made apart and stays usable.
    const auto add = [&](const char *name, const QString &text,
                         void (ClassListDialog::*handler)()) {
        QPushButton *b = button(this, name, text);
        connect(b, &QPushButton::clicked, this, handler);
        m_changeButtons << b;
        return b;
    };
    childButtons->addWidget(
        add("cmdhinzufügen", QStringLiteral("Hinzufügen"), &ClassListDialog::onAddClicked));
    childButtons->addWidget(
        add("cmdumbenennen", QStringLiteral("Umbenennen"), &ClassListDialog::onRenameClicked));
    childButtons->addWidget(
        add("cmdentfernen", QStringLiteral("Entfernen"), &ClassListDialog::onRemoveClicked));
    outer->addLayout(childButtons);
    outer->addWidget(add("cmdergebnisselöschen", QStringLiteral("Ergebnisse eines Kindes löschen"),
                         &ClassListDialog::onDeleteResultsClicked));
    outer->addWidget(add("cmdalleslöschen",
                         QStringLiteral("Alle Ergebnisse löschen (neues Schuljahr)"),
                         &ClassListDialog::onDeleteAllClicked));
    outer->addWidget(m_status);

    auto *closing = new QDialogButtonBox(this);
    QPushButton *close =
        closing->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdschließen"));
    look::styleButton(close);
    connect(closing, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(closing);

    // showList silences this signal while it refills the chooser, so showChildren runs once there
    // and not once per added class.
    connect(m_classes, &QComboBox::currentIndexChanged, this, [this] { showChildren(); });
    // Picking a child copies its name into the name field, ready to be edited for Umbenennen; an
    // item whose id is not in m_list leaves the field as it is.
    connect(m_children, &QListWidget::currentItemChanged, this, [this] {
        QString name;
        if (chosenChild(&name))
            m_name->setText(name);
    });

    // Only the results pointer goes to the worker, so the work touches none of the dialog's
    // members.
    Results *results = m_services.results;
    m_status->setText(QStringLiteral("Die Klassenliste wird gelesen …"));
    // The first read only shows the list; nothing is saved from it.
    inBackground<ClassListReading>(
        [results] { return results->classList(); },
        [this](const ClassListReading &reading) { onFirstRead(reading); });
}

template <class Result>
void ClassListDialog::inBackground(std::function<Result()> work,
                                   std::function<void(const Result &)> done) {
    setBusy(true);
    // Owned by the dialog: closed meanwhile, the work still ends (a save is
    // never cut off), and nothing is shown.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
        // Deferred, because the watcher is the sender of the signal being handled; its result is
        // still read below, before the event loop deletes it.
        watcher->deleteLater();
        // Cleared before done runs, so that a done which starts the next step (change starting
        // save) disables the buttons again at once.
        setBusy(false);
        done(watcher->result());
    });
    // The watcher is connected before it gets the future, so a quick finish is not missed.
    watcher->setFuture(QtConcurrent::run(pools::resultsReading(), std::move(work)));
}

void ClassListDialog::setBusy(bool busy) {
    m_busy = busy;
    for (QPushButton *b : std::as_const(m_changeButtons))
        b->setEnabled(!busy);
}

// The list is taken and shown whatever the reading says; the status line names only the first of
// unreachable, refused and problems, in that order.
void ClassListDialog::onFirstRead(const ClassListReading &reading) {
    m_list = reading.list;
    m_status->clear();
    if (!reading.unreachable.isEmpty())
        m_status->setText(unreachableClassesLine(reading.unreachable));
    else if (!reading.refused.isEmpty())
        m_status->setText(reading.refused);
    else if (!reading.problems.isEmpty())
        m_status->setText(QStringLiteral("Die Klassenliste ist nicht ganz lesbar: %1")
                              .arg(reading.problems.join(QStringLiteral("; "))));
    // With no class the chooser stays empty, its index is -1 and the children list stays empty.
    showList(m_list.classes.isEmpty() ? QString() : m_list.classes.first().name);
}

void ClassListDialog::showList(const QString &className) {
    const QSignalBlocker quiet(m_classes);
    m_classes->clear();
    for (const SchoolClass &c : std::as_const(m_list.classes))
        m_classes->addItem(c.name);
    // A name not among the classes gives index -1, so no class is chosen.
    m_classes->setCurrentIndex(m_classes->findText(className));
    showChildren();
}

void ClassListDialog::showChildren() {
    m_children->clear();
    const int index = m_classes->currentIndex();
    // Covers an empty chooser (index -1) and a typed class not yet in the list.
    if (index < 0 || index >= m_list.classes.size())
        return;
    for (const ShownChild &shown : shownChildren(m_list.classes[index])) {
        auto *item = new QListWidgetItem(shown.label, m_children);
        // The child is found again by this id, never by the shown label.
        item->setData(Qt::UserRole, shown.child.id);
    }
}

const Child *ClassListDialog::chosenChild(QString *name) const {
    const QListWidgetItem *item = m_children->currentItem();
    if (!item)
        return nullptr;
    // The pointer points into m_list and is good only until m_list is replaced after a save;
    // callers copy the id before starting a change.
    const Child *child = m_list.child(item->data(Qt::UserRole).toString());
    if (child && name)
        *name = child->name;
    return child;
}

void ClassListDialog::change(const std::function<void(ClassList &)> &edit,
                             const std::function<QString()> &done) {
    // The class is taken at the click, before the read, so the teacher's choice holds whatever the
    // read brings.
    const QString className = m_classes->currentText().trimmed();
    Results *results = m_services.results;
    inBackground<ClassListReading>(
        [results] { return results->classList(); },
        [this, edit, done, className](const ClassListReading &reading) {
            // A list kept from before is no ground to save on: it may be old.
            if (!reading.unreachable.isEmpty()) {
                m_services.dialogs->message(
                    QStringLiteral("Die Klassenliste wurde nicht gespeichert. %1")
                        .arg(unreachableClassesLine(reading.unreachable)),
                    appTitle, Dialogs::Icon::Warning);
                return;
            }
            // A list that is not believed is not the program's to replace.
            if (!reading.refused.isEmpty()) {
                m_services.dialogs->message(reading.refused, appTitle, Dialogs::Icon::Warning);
                return;
            }
            // What could not be read would be lost by saving: only with the
            // teacher's yes.
            if (!reading.problems.isEmpty() &&
                !m_services.dialogs->question(
                    QStringLiteral("Die Klassenliste ist nicht ganz lesbar (%1). Beim Speichern "
                                   "bleibt nur der lesbare Teil. Trotzdem ändern?")
                        .arg(reading.problems.join(QStringLiteral("; ")))))
                return;
            // The edit works on a copy; m_list changes only once save succeeds.
            ClassList list = reading.list;
            edit(list);
            save(list, className, done);
        });
}

void ClassListDialog::save(const ClassList &list, const QString &className,
                           const std::function<QString()> &done) {
    Results *results = m_services.results;
    inBackground<QString>(
        [results, list] { return results->saveClassList(list); },
        [this, list, className, done](const QString &problem) {
            // On failure m_list and the view stay as they were before the click.
            if (!problem.isEmpty()) {
                m_services.dialogs->message(
                    QStringLiteral("Die Klassenliste wurde nicht gespeichert: %1").arg(problem),
                    appTitle, Dialogs::Icon::Warning);
                return;
            }
            m_list = list;
            // Redrawn with the class named at the click, so a class just made by Hinzufügen is the
            // one shown.
            showList(className);
            // done runs only after a good save, so it can report what the edit recorded.
            m_status->setText(done());
        });
}

void ClassListDialog::onAddClicked() {
    const QString className = m_classes->currentText().trimmed();
    const QString name = m_name->text().trimmed();
    if (className.isEmpty() || name.isEmpty()) {
        m_status->setText(QStringLiteral("Bitte eine Klasse und einen Namen eingeben."));
        return;
    }
    // The edit and the message lambdas are separate copies; the shared counter lets the message
    // see what addChildren returned, and a 0 is reported as the child being already in the class.
    auto added = std::make_shared<int>(0);
    change([=](ClassList &list) { *added = list.addChildren(className, {name}); },
           [=, this] {
               // The field is emptied only after a good save, so a failed add keeps the typed
               // name.
               m_name->clear();
               return *added
                          ? QStringLiteral("%1 ist jetzt in der Klasse %2.").arg(name, className)
                          : QStringLiteral("%1 ist schon in der Klasse %2.").arg(name, className);
           });
}

void ClassListDialog::onRenameClicked() {
    QString old;
    const Child *child = chosenChild(&old);
    const QString name = m_name->text().trimmed();
    if (!child || name.isEmpty()) {
        m_status->setText(QStringLiteral("Bitte ein Kind wählen und den neuen Namen eingeben."));
        return;
    }
    // The id is copied because the pointer would dangle once a save replaces m_list.
    const QString id = child->id;
    change([=](ClassList &list) { list.renameChild(id, name); },
           [=] { return QStringLiteral("%1 heißt jetzt %2.").arg(old, name); });
}

void ClassListDialog::changeChosenChild(
    const QString &question, const std::function<void(ClassList &, const QString &)> &edit,
    const QString &done) {
    QString name;
    const Child *child = chosenChild(&name);
    if (!child) {
        m_status->setText(QStringLiteral("Bitte ein Kind wählen."));
        return;
    }
    const QString id = child->id;
    // The teacher is asked before the read, with the name as m_list shows it; the edit then goes
    // by id on the fresh list.
    if (!m_services.dialogs->question(question.arg(name)))
        return;
    change([=](ClassList &list) { edit(list, id); }, [=] { return done.arg(name); });
}

void ClassListDialog::onRemoveClicked() {
    // The two-argument arg fills %1 with a literal "%1" and %2 with the class in one pass, so for
    // class 3b the text reads "%1 aus der Klasse 3b entfernen? …", and changeChosenChild then puts
    // the child's name into both %1.
    changeChosenChild(
        QStringLiteral("%1 aus der Klasse %2 entfernen? Auch alle Ergebnisse von %1 "
                       "werden gelöscht, auf allen Computern.")
            .arg(QStringLiteral("%1"), m_classes->currentText()),
        [](ClassList &list, const QString &id) { list.removeChild(id); },
        QStringLiteral("%1 wurde entfernt."));
}

void ClassListDialog::onDeleteResultsClicked() {
    // The time of the click, taken here and not on the worker, is what deleteResultsOf gets.
    const qint64 now = m_services.clock->wallMs();
    changeChosenChild(
        QStringLiteral("Alle Ergebnisse von %1 löschen? Das kann nicht rückgängig gemacht werden."),
        [now](ClassList &list, const QString &id) { list.deleteResultsOf(id, now); },
        QStringLiteral("Die Ergebnisse von %1 sind gelöscht. Jeder Computer entfernt sie bei "
                       "seinem nächsten Start."));
}

void ClassListDialog::onDeleteAllClicked() {
    // Asked before anything is read; a no ends it without touching the list.
    if (!m_services.dialogs->question(
            QStringLiteral("Alle Ergebnisse aller Kinder löschen? Die Klassenliste bleibt. Das "
                           "kann nicht rückgängig gemacht werden.")))
        return;
    const qint64 now = m_services.clock->wallMs();
    change([now](ClassList &list) { list.deleteAllResults(now); },
           [] {
               return QStringLiteral(
                   "Alle Ergebnisse sind gelöscht. Jeder Computer entfernt sie bei "
                   "seinem nächsten Start.");
           });
}
