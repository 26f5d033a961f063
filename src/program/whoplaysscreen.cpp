/*
 * Lets a child pick a name from the class list before the start screen opens. open() loads the
 * window hidden and reads the list on the results-reading pool. Whichever answers first, the read
 * or the kept list after slowReadMs, goes to onRead(). That either hands a guest to the start
 * screen or fills the class box and the name grid and shows the window. Picking a name or the
 * guest button opens the start screen with that Player and unloads this screen, and onKey() walks
 * the visible names and the guest button in walkOrder().
 */
#include "whoplaysscreen.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/keyhandler.h"
#include "app/look.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/twips.h"
#include "classroom/resultsstore.h"
#include "workers/pools.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int clientWidth = 9000;
constexpr int clientHeight = 7200;
// Names per row of the grid. Both nameButton() and the Up and Down keys in onKey() rely on it.
constexpr int columns = 4;
const QString classKey = QStringLiteral("class");
const QString guestCaption = QStringLiteral("Gast");
// How long the class list may take before the kept one is shown.
constexpr int slowReadMs = 3000;

// Cells go row by row. For k = 5: column 1, row 1, so left 360 + 2100 = 2460 and top 1680 + 600 =
// 2280.
QRect nameButton(int k) {
    return QRect(360 + (k % columns) * 2100, 1680 + (k / columns) * 600, 1980, 540);
}

// What could not be read of the class list, in the log.
void logProblems(const ClassListReading &reading) {
    if (!reading.refused.isEmpty())
        qCWarning(lcResults, "%s", qUtf8Printable(reading.refused));
    for (const QString &problem : reading.problems)
        qCWarning(lcResults, "Klassenliste: %s", qUtf8Printable(problem));
    // A cached list and a plain guest both follow an unreachable folder; only the wording of the
    // log line differs.
    if (reading.fromCache)
        qCWarning(lcResults, "%s Gezeigt wird die zuletzt gelesene Klassenliste dieses Computers.",
                  qUtf8Printable(unreachableClassesLine(reading.unreachable)));
    else if (!reading.unreachable.isEmpty())
        qCWarning(lcResults, "%s Es wird als Gast gespielt.",
                  qUtf8Printable(unreachableClassesLine(reading.unreachable)));
}
} // namespace

WhoPlaysScreen::WhoPlaysScreen(Screens &screens)
    : Screen(screens, ScreenId::WhoPlays) {}

void WhoPlaysScreen::open() {
    // If a read is already in flight, a second open neither starts another read nor shows the
    // still empty window.
    if (m_reading)
        return;
    if (isLoaded()) {
        screens().show(id());
        return;
    }
    Results *results = services().results;
    if (!results) {
        // Without a results service there is no list to read, so the start screen opens at once
        // with a default Player.
        screens().open(ScreenId::Start, Player());
        return;
    }
    // Loaded hidden, the window keeps the program while the list is read.
    if (!screens().load(id()))
        return;
    m_reading = new QFutureWatcher<ClassListReading>(window());
    // The result is taken before the watcher is dropped. m_reading is cleared so that the timer
    // below and any later open() see no read in flight.
    QObject::connect(m_reading, &QFutureWatcherBase::finished, window(), [this] {
        const ClassListReading reading = m_reading->result();
        m_reading->deleteLater();
        m_reading = nullptr;
        onRead(reading);
    });
    m_reading->setFuture(
        QtConcurrent::run(pools::resultsReading(), [results] { return results->classList(); }));
    // A share that stopped answering may hold the read for minutes: the
    // list kept from before lets the children start meanwhile.
    QTimer::singleShot(slowReadMs, m_reading, [this, results] {
        const ClassListReading kept = results->keptClassList();
        // A kept list is used only if it names children; otherwise the live read is awaited
        // however long it takes.
        if (!m_reading || !kept.list.hasChildren())
            return;
        m_reading->deleteLater();
        m_reading = nullptr;
        onRead(kept);
    });
}

void WhoPlaysScreen::onRead(const ClassListReading &reading) {
    logProblems(reading);
    m_list = reading.list;
    if (!m_list.hasChildren()) {
        Player guest;
        // The unreachable folder reaches the start screen's note only after a live read; a cached
        // reading hands on a plain guest.
        if (!reading.fromCache)
            guest.unreachableClasses = reading.unreachable;
        screens().open(ScreenId::Start, guest);
        // The start screen is opened before this screen unloads, so a window remains.
        unloadSelf();
        return;
    }
    fill(reading.fromCache);
    screens().show(id());
}

void WhoPlaysScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QStringLiteral("Wer spielt?"));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(clientWidth, clientHeight);
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    QWidget *client = window.client();

    auto *title = new QLabel(QStringLiteral("Wer spielt?"), client);
    title->setObjectName(QStringLiteral("lblWerSpielt"));
    look::styleLabel(title, 24, Qt::AlignCenter);
    twips::place(title, 0, 240, clientWidth, 600);
    m_cacheNote = new QLabel(
        QStringLiteral("Ergebnisse werden gespeichert, sobald der Ordner wieder erreichbar ist"),
        client);
    m_cacheNote->setObjectName(QStringLiteral("lblHinweis"));
    look::styleLabel(m_cacheNote, 9, Qt::AlignCenter);
    twips::place(m_cacheNote, 0, 840, clientWidth, 240);
    m_cacheNote->hide();

    m_classes = new QComboBox(client);
    m_classes->setObjectName(QStringLiteral("cboKlasse"));
    look::setFont(m_classes, look::font(12));
    twips::place(m_classes, 3000, 1080, 3000, 420);
    // It stays hidden until fill() finds at least two classes.
    m_classes->hide();
    QObject::connect(m_classes, &QComboBox::currentIndexChanged, m_classes,
                     [this](int index) { showClass(index); });

    // One button per slot, up to ClassList::shownChildren, all hidden until showClass() labels
    // them. The click lambda reads m_shown at click time, so it picks whoever is shown then.
    for (int k = 0; k < ClassList::shownChildren; ++k) {
        m_names << look::button(
            client, twips::arrayName(QStringLiteral("cmdKind"), k), QString(), nameButton(k),
            [this, k] {
                const Child &child = m_shown[k].child;
                choose({child.id, child.name, m_shownClass});
            },
            12);
    }
    // The lettuce heads of the start screen keep the child company.
    for (const auto &[name, index, left] :
         {std::tuple{"Image14", 0, 240}, std::tuple{"Image14", 1, 7920}}) {
        auto *head = new ImageBox(client, QString::fromLatin1(name), index);
        twips::place(head, left, 6420, 840, 780);
        art::showIn(*head, index == 0 ? QStringLiteral("lettuce_right.jpg")
                                      : QStringLiteral("lettuce_left.jpg"));
    }
    m_guest = look::button(
        client, QStringLiteral("cmdGast"), guestCaption, QRect(3510, 6600, 1980, 480),
        [this] {
            // A guest gets an empty id and name but keeps the class that is shown.
            choose({QString(), QString(), m_shownClass});
        },
        12);
    new KeyHandler(&window, [this](QKeyEvent *event) { return onKey(event); });
    for (QPushButton *name : std::as_const(m_names))
        name->hide();
}

void WhoPlaysScreen::fill(bool fromCache) {
    m_cacheNote->setVisible(fromCache);
    QStringList classNames;
    for (const SchoolClass &c : std::as_const(m_list.classes))
        classNames << c.name;
    // Signals are blocked so that clearing, filling and setting the index do not each call
    // showClass(). It is called once, explicitly, below.
    const QSignalBlocker quiet(m_classes);
    m_classes->clear();
    m_classes->addItems(classNames);
    m_classes->setVisible(classNames.size() > 1);
    // A remembered class that is unknown or missing gives -1, which qMax turns into the first
    // class.
    const int remembered = int(classNames.indexOf(
        services().settings ? services().settings->value(classKey).toString() : QString()));
    m_classes->setCurrentIndex(qMax(0, remembered));
    showClass(m_classes->currentIndex());
}

void WhoPlaysScreen::discardControls() {
    m_classes = nullptr;
    m_cacheNote = nullptr;
    m_names.clear();
    m_guest = nullptr;
}

void WhoPlaysScreen::showClass(int index) {
    // Guards against the -1 of an empty box as well as any stale index.
    if (index < 0 || index >= m_list.classes.size())
        return;
    const SchoolClass &schoolClass = m_list.classes[index];
    m_shown = shownChildren(schoolClass);
    m_shownClass = schoolClass.name;
    // Surplus children are logged and cut off: with n slots, every name after the n-th is dropped.
    if (m_shown.size() > ClassList::shownChildren) {
        qCWarning(lcResults, "Klasse %s: nur die ersten %d von %d Namen werden gezeigt",
                  qUtf8Printable(schoolClass.name), ClassList::shownChildren, int(m_shown.size()));
        m_shown.resize(ClassList::shownChildren);
    }
    for (int k = 0; k < m_names.size(); ++k) {
        m_names[k]->setVisible(k < m_shown.size());
        m_names[k]->setText(k < m_shown.size() ? m_shown[k].label : QString());
    }
    // The class shown becomes the remembered one, which fill() reads back on the next visit.
    if (services().settings)
        services().settings->setValue(classKey, schoolClass.name);
    const QList<QPushButton *> order = walkOrder();
    // walkOrder() always ends with the guest, so it is never empty. The first visible name, or
    // else the guest, takes the focus.
    order.first()->setFocus();
}

void WhoPlaysScreen::choose(const Player &player) {
    // The start screen first: with this screen gone no screen might be left.
    screens().open(ScreenId::Start, player);
    unloadSelf();
}

QList<QPushButton *> WhoPlaysScreen::walkOrder() const {
    QList<QPushButton *> order;
    // isHidden() is used rather than isVisible(), because showClass() runs while the window is
    // still hidden, when isVisible() would be false for every button.
    for (QPushButton *b : m_names) {
        if (!b->isHidden())
            order << b;
    }
    return order << m_guest;
}

bool WhoPlaysScreen::onKey(QKeyEvent *event) {
    const QList<QPushButton *> order = walkOrder();
    // A focus outside the walk makes indexOf return -1, which counts as the first entry.
    const int at =
        qMax(0, int(order.indexOf(qobject_cast<QPushButton *>(window()->focusWidget()))));
    const auto focus = [&](int k) {
        // Targets are clamped to the list, so Left on the first entry or Right on the guest stays
        // put.
        order[qBound(0, k, int(order.size()) - 1)]->setFocus();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_Left:
        return focus(at - 1);
    case Qt::Key_Right:
        return focus(at + 1);
    case Qt::Key_Up:
        // Up from the guest goes to the last name; from anywhere else it goes one row up, clamped
        // at the first entry.
        return focus(at == order.size() - 1 ? at - 1 : at - columns);
    case Qt::Key_Down:
        // Down jumps to the guest when a full row down would reach or pass it. With 6 names plus
        // the guest (size 7), Down from 1 goes to 5, and from 2 (2 + 4 = 6) it goes to the guest.
        return focus(at + columns >= order.size() - 1 ? int(order.size()) - 1 : at + columns);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        order[at]->click();
        return true;
    default:
        break;
    }
    // A typed letter jumps to the next name that starts with it; the order
    // is the names shown, then the guest.
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isLetter())
        return false;
    const auto labelAt = [&](int k) {
        // The indices line up because the visible names are exactly the first m_shown.size()
        // buttons; the entry after them is the guest.
        return k < m_shown.size() ? m_shown[k].label : guestCaption;
    };
    // The search starts after the focus and wraps around, so pressing the same letter again cycles
    // through matches. The last step reaches the focused entry itself.
    for (int step = 1; step <= order.size(); ++step) {
        const int k = (at + step) % int(order.size());
        if (labelAt(k).startsWith(text, Qt::CaseInsensitive))
            return focus(k);
    }
    // A letter with no match is still consumed.
    return true;
}
