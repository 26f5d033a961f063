/*
 * Random-use test that drives the program from a seeded std::mt19937, so one seed always replays
 * the same run. Each step performs one weighted random action: clicking a button or picture,
 * triggering a menu entry, firing an active timer by hand, pressing a key, typing a text, closing
 * a window or filling in the login. It then delivers posted events without letting real time pass.
 * After every step the test checks that loaded screens and visible windows match, and that the
 * program has ended exactly when no screen is loaded. An ended run is replaced by a fresh fixture,
 * and the test requires at least one restart and visits to both first levels, the manager and the
 * About screen.
 */
#include "programfixture.h"

#include "app/imagebox.h"
#include "app/screenwindow.h"
#include "teacher/passwordplace.h"
#include "teacher/teacheraccount.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <random>

namespace {

// Delivers posted events (repaints, queued calls, deferred deletes) but never
// waits for real timers: only the monkey's own ticks move time, so a seed
// gives the same run every time.
void settleWithoutTime() {
    // Level loads run on workers, so they are awaited first. Two rounds are run because delivering
    // events can post further ones, including deferred deletes issued in the first round.
    TestApp::waitForLevelLoads();
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class Monkey {
public:
    explicit Monkey(quint32 seed)
        : m_rng(seed) {
        restart();
    }

    // A step after the program has ended only restarts the run and counts the restart. Otherwise
    // it records every loaded screen and queues one random yes or no answer. The queue is not
    // cleared between steps, so unused answers build up until the next restart.
    void step() {
        if (m_app->ended) {
            ++restarts;
            restart();
            return;
        }
        for (int i = 0; i < ScreenId::count; ++i) {
            if (m_app->screens.isLoaded(ScreenId::at(i)))
                visited.insert(ScreenId::at(i));
        }
        m_app->dialogs.answers.enqueue(chance(50));
        // The weights are 40% click, 8% menu entry, 20% timer tick, 12% key, 8% typing, 3% window
        // close and 2% login. The remaining 7% (values 93 to 99) only settle.
        const int what = pick(100);
        if (what < 40)
            clickSomething();
        else if (what < 48)
            triggerMenuEntry();
        else if (what < 68)
            tick();
        else if (what < 80)
            pressKey();
        else if (what < 88)
            typeText();
        else if (what < 91)
            closeWindow();
        else if (what < 93)
            logIn();
        settleWithoutTime();
    }

    // Returns what is wrong with the manager's state, or an empty text.
    QString invariantBroken() const {
        // For each screen, counts the visible top-level ScreenWindows named after it. There must
        // be at most one, a loaded screen's window must carry the screen's name, and an unloaded
        // screen must leave no window. Afterwards the run must hold at least one screen unless it
        // has ended, and none once it has.
        Screens &screens = m_app->screens;
        for (int i = 0; i < ScreenId::count; ++i) {
            const ScreenId id = ScreenId::at(i);
            const QString name = id.name();
            int windows = 0;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *sw = qobject_cast<ScreenWindow *>(w);
                windows += sw && sw->isVisible() && sw->objectName() == name;
            }
            if (windows > 1)
                return name + QStringLiteral(": more than one window");
            if (screens.isLoaded(id) && screens.instance(id)->window()->objectName() != name)
                return name + QStringLiteral(": loaded without its window");
            if (!screens.isLoaded(id) && windows > 0)
                return name + QStringLiteral(": window left after unloading");
        }
        if (!m_app->ended && screens.loadedCount() == 0)
            return QStringLiteral("no screen loaded, yet the program runs");
        if (m_app->ended && screens.loadedCount() > 0)
            return QStringLiteral("program ended with screens loaded");
        return {};
    }

    int restarts = 0;
    QSet<ScreenId> visited;

private:
    // The old fixture is destroyed and its deferred deletes flushed before the new one exists, so
    // its windows cannot show up in invariantBroken's scan of top-level widgets.
    void restart() {
        m_app.reset();
        settleWithoutTime();
        m_app = std::make_unique<ProgramFixture>();
        // A teacher has set her password: the monkey goes straight to the manager.
        PasswordPlace(m_app->root(), true, nullptr).store(m_teacherRecord);
        m_app->screens.show(ScreenId::Intro);
    }

    // Draws uniformly from 0 to n-1; chance(p) is therefore true with probability p out of 100.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }

    template <class T> T *any(const QList<T *> &list) {
        return list.isEmpty() ? nullptr : list.at(pick(list.size()));
    }

    // Collected in screen-id order, so a random pick over this list depends only on the seed.
    QList<ScreenWindow *> openWindows() const {
        QList<ScreenWindow *> out;
        for (int i = 0; i < ScreenId::count; ++i) {
            Screen *s = m_app->screens.instance(ScreenId::at(i));
            if (s && s->isLoaded() && s->window()->isVisible())
                out << s->window();
        }
        return out;
    }

    template <class T> QList<T *> visibleIn(bool (*usable)(T *)) {
        QList<T *> out;
        for (ScreenWindow *w : openWindows()) {
            for (T *c : w->findChildren<T *>()) {
                if (c->isVisible() && c->isEnabled() && usable(c))
                    out << c;
            }
        }
        return out;
    }

    // Pictures set to ignore the mouse are left out. When any other picture is on screen, a
    // picture is clicked 60% of the time; otherwise a random button is clicked, if there is one.
    void clickSomething() {
        auto buttons = visibleIn<QAbstractButton>([](QAbstractButton *) { return true; });
        auto images = visibleIn<ImageBox>(
            [](ImageBox *b) { return !b->testAttribute(Qt::WA_TransparentForMouseEvents); });
        if (chance(60) && !images.isEmpty())
            QTest::mouseClick(any(images), Qt::LeftButton);
        else if (QAbstractButton *b = any(buttons))
            b->click();
    }

    // Only plain entries count: separators, disabled entries and entries that open a submenu are
    // skipped.
    void triggerMenuEntry() {
        QList<QAction *> entries;
        for (ScreenWindow *w : openWindows()) {
            for (QMenu *m : w->findChildren<QMenu *>()) {
                for (QAction *a : m->actions()) {
                    if (!a->isSeparator() && a->isEnabled() && !a->menu())
                        entries << a;
                }
            }
        }
        if (QAction *a = any(entries))
            a->trigger();
    }

    void tick() {
        QList<QTimer *> timers;
        for (ScreenWindow *w : openWindows()) {
            for (QTimer *t : w->findChildren<QTimer *>()) {
                if (t->isActive())
                    timers << t;
            }
        }
        QPointer<QTimer> timer = any(timers);
        // Sends timer events straight to the timer, usually 1 to 30 of them, and 1 to 400 one time
        // in ten. The QPointer stops the loop if a timeout handler deletes the timer, and the
        // isActive check stops it if the timer is stopped.
        for (int n = 1 + pick(chance(10) ? 400 : 30); timer && timer->isActive() && n > 0; --n) {
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer, &event);
        }
    }

    void pressKey() {
        static const Qt::Key keys[] = {Qt::Key_Return,   Qt::Key_Enter, Qt::Key_Escape,
                                       Qt::Key_Space,    Qt::Key_Tab,   Qt::Key_A,
                                       Qt::Key_Backspace};
        QList<QWidget *> targets;
        for (QWidget *w : visibleIn<QLineEdit>([](QLineEdit *) { return true; }))
            targets << w;
        for (QWidget *w : visibleIn<QAbstractButton>([](QAbstractButton *) { return true; }))
            targets << w;
        if (QWidget *target = any(targets))
            QTest::keyClick(target, keys[pick(int(std::size(keys)))]);
    }

    void typeText() {
        // Covers a plain word, an empty text, a non-ASCII letter, a path-like text, a long text
        // and a backslash; only editable fields are filled.
        static const QStringList texts = {QStringLiteral("Hund"),
                                          QString(),
                                          QStringLiteral("Bär"),
                                          QStringLiteral("../x"),
                                          QStringLiteral("abcdefghijklmnop"),
                                          QStringLiteral("a\\b")};
        if (QLineEdit *edit =
                any(visibleIn<QLineEdit>([](QLineEdit *e) { return !e->isReadOnly(); })))
            edit->setText(texts.at(pick(texts.size())));
    }

    void closeWindow() {
        if (ScreenWindow *w = any(openWindows()))
            w->close();
    }

    // The monkey would never guess the teacher's password by itself.
    void logIn() {
        // Only fills in the name and password fields; submitting them is left to a later random
        // click or key press.
        Screen *login = m_app->screens.instance(ScreenId::Login);
        if (!login || !login->isLoaded())
            return;
        auto *name = login->control<QLineEdit>(QStringLiteral("txtname"));
        auto *password = login->control<QLineEdit>(QStringLiteral("txtpasswort"));
        if (name && password) {
            name->setText(QStringLiteral("Mentor"));
            password->setText(QStringLiteral("Kreide12"));
        }
    }

    std::mt19937 m_rng;
    // Computed once per monkey and stored again at every restart.
    const QString m_teacherRecord = teacheraccount::hashed(QStringLiteral("Kreide12"));
    std::unique_ptr<ProgramFixture> m_app;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomUseKeepsTheManagerSound() {
        // A positive TF_MONKEY_STEPS replaces the default of 20000 steps; because the seed is
        // fixed, the step number in a failure message replays that failure.
        const int steps = qEnvironmentVariableIntValue("TF_MONKEY_STEPS") > 0
                              ? qEnvironmentVariableIntValue("TF_MONKEY_STEPS")
                              : 20000;
        Monkey monkey(20261210);
        for (int i = 0; i < steps; ++i) {
            monkey.step();
            const QString broken = monkey.invariantBroken();
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(broken)));
        }
        // The run must have reached the ends of the program, not idled on one screen.
        QVERIFY(monkey.restarts > 0);
        QStringList seen;
        for (ScreenId id : monkey.visited)
            seen << id.name();
        seen.sort();
        qInfo() << "screens visited:" << seen.join(QLatin1Char(' '));
        // The run must have reached each of these screens at least once.
        for (ScreenId id :
             {ScreenId::game(Language::German, 1), ScreenId::game(Language::English, 1),
              ScreenId(ScreenId::Manager), ScreenId(ScreenId::About)})
            QVERIFY2(monkey.visited.contains(id), qPrintable(id.name()));
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
