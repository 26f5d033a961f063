#include "workers/pools.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {
// Tasks that wait until the test lets them go, at the latest when it ends;
// the gate outlives them.
struct HeldTasks {
    ~HeldTasks() { gate->release(held); }
    void hold(QThreadPool *pool, int count) {
        for (int i = 0; i < count; ++i)
            pool->start([gate = gate] { gate->acquire(); });
        held += count;
    }
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    int held = 0;
};
} // namespace

class TestPools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QThreadPool::globalInstance()->setMaxThreadCount(2); }

    // Twice as many outer tasks as the outer pool has threads, each waiting
    // for a map on its inner pool, while every thread of Qt's global pool is
    // held: all of them finish.
    void outerTasksWaitOnlyOnTheirInnerPool_data() {
        QTest::addColumn<QThreadPool *>("outer");
        QTest::addColumn<QThreadPool *>("inner");
        QTest::newRow("a level's setup and its decoding")
            << pools::levelSetup() << pools::pictureDecoding();
        QTest::newRow("a results read and its parts")
            << pools::resultsReading() << pools::resultsParts();
    }
    void outerTasksWaitOnlyOnTheirInnerPool() {
        QFETCH(QThreadPool *, outer);
        QFETCH(QThreadPool *, inner);
        HeldTasks global;
        global.hold(QThreadPool::globalInstance(), QThreadPool::globalInstance()->maxThreadCount());
        QList<int> parts(16);
        std::iota(parts.begin(), parts.end(), 1);
        QList<QFuture<int>> tasks;
        for (int i = 0; i < 2 * outer->maxThreadCount(); ++i) {
            tasks << QtConcurrent::run(outer, [inner, parts] {
                const QList<int> squares =
                    QtConcurrent::blockingMapped(inner, parts, [](int p) { return p * p; });
                return std::accumulate(squares.cbegin(), squares.cend(), 0);
            });
        }
        // Generous: only a starved pool takes this long.
        QDeadlineTimer deadline(20000);
        for (const QFuture<int> &task : std::as_const(tasks)) {
            while (!task.isFinished() && !deadline.hasExpired())
                QThread::msleep(5);
            QVERIFY2(task.isFinished(), "an outer task waits for good");
            QCOMPARE(task.result(), 16 * 17 * 33 / 6);
        }
    }

    // One task that does not end in every pool, as on a share that stopped
    // answering: the wait gives up once, at its deadline, not once a pool.
    void waitForAllKeepsOneDeadline() {
        const QList<QThreadPool *> all = {pools::levelSetup(),     pools::pictureDecoding(),
                                          pools::resultsReading(), pools::resultsParts(),
                                          pools::photos(),         pools::keys(),
                                          pools::startUp()};
        {
            HeldTasks stuck;
            for (QThreadPool *pool : all)
                stuck.hold(pool, 1);
            QElapsedTimer waited;
            waited.start();
            QVERIFY(!pools::waitForAll(QDeadlineTimer(300)));
            QVERIFY2(waited.elapsed() < 300 * all.size() / 2,
                     qPrintable(QString::number(waited.elapsed())));
        }
        // Let go, they end, and the wait says so.
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
    }
};

QTEST_MAIN(TestPools)
#include "test_pools.moc"
