// The program next to a bare Qt window on the same display, in alternating
// runs: time from start to the first window painted, memory once the start
// screen shows (the intro skipped with xdotool; resident then, and the peak
// so far) and the peak once German level 1 is open (Enter on the start
// screen), and the CPU and wake-ups of an idle open level against the bare
// window's. Next to each start's wall time, the CPU its main thread used
// up to the first window, which tells the work on the way from the waiting.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/startup/bench_startup [runs] [idle s]
//   [program]
// Run from the repository folder (the program reads ./Pics). Needs xdotool.
// `program` measures another build of the program, e.g. an older one.
// The idle level is also measured at 200 % and full screen, each with
// settings of its own.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {
QString program = QStringLiteral(TF_PROGRAM);
const QString bareWindow = QStringLiteral(TF_BARE_WINDOW);

// The intro's "Intro überspringen", in window pixels.
const QPoint skipIntroButton(640, 460);

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double loadAverage() {
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}

// CPU time a thread has used so far, from its /proc/PID/task/TID folder; 0
// when it is gone.
qint64 taskCpuNs(const QString &taskDir) {
    QFile schedstat(taskDir + QStringLiteral("/schedstat"));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    return schedstat.readAll().split(' ').value(0).toLongLong();
}

// Sums a field over all threads of a process.
struct ProcessTotals {
    qint64 cpuNs = 0;
    qint64 voluntarySwitches = 0;
};

ProcessTotals totalsOf(qint64 pid) {
    ProcessTotals t;
    const QString base = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        t.cpuNs += taskCpuNs(base + '/' + task);
        QFile status(base + '/' + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                t.voluntarySwitches += line.mid(24).trimmed().toLongLong();
        }
    }
    return t;
}

// CPU time of the process's main thread so far, in ms: the work on the way
// to the first window, without the waiting (for the display server, for a
// core) and without what other threads do ahead.
double mainThreadCpuMs(qint64 pid) {
    return taskCpuNs(QStringLiteral("/proc/%1/task/%1").arg(pid)) / 1e6;
}

// A kB figure of /proc/PID/status, in MiB.
double statusMiB(qint64 pid, const char *field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() /
                   1024.0;
    }
    return 0;
}

// A child that reports its first frames through a pipe.
class Launched {
public:
    Launched(const QString &path, const QStringList &args, const QString &configHome = {}) {
        if (pipe2(m_pipe, O_CLOEXEC) != 0) {
            std::perror("pipe2");
            std::exit(1);
        }
        fcntl(m_pipe[1], F_SETFD, 0); // the child's end stays open across exec
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TF_FRAME_FD"), QString::number(m_pipe[1]));
        if (!configHome.isEmpty())
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        startNs = monotonicNs();
        m_process.start(path, args);
        ::close(m_pipe[1]);
        if (!m_process.waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    ~Launched() {
        m_process.kill();
        m_process.waitForFinished();
        ::close(m_pipe[0]);
        // The display server tidies up after a client that went away; the
        // next start should not pay for that.
        QThread::msleep(300);
    }

    qint64 pid() const { return m_process.processId(); }

    // Waits for the first frame of a window with this title (any window for
    // an empty one); its time in ns.
    std::optional<qint64> frameOf(const QString &title, int timeoutMs = 20000) {
        const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
        for (;;) {
            if (const int nl = m_buffer.indexOf('\n'); nl >= 0) {
                const QByteArray line = m_buffer.left(nl);
                m_buffer.remove(0, nl + 1);
                const int space = line.indexOf(' ');
                if (title.isEmpty() || QString::fromUtf8(line.mid(space + 1)) == title)
                    return line.left(space).toLongLong();
                continue;
            }
            const qint64 left = (deadline - monotonicNs()) / 1'000'000;
            pollfd p{m_pipe[0], POLLIN, 0};
            if (left <= 0 || poll(&p, 1, int(left)) <= 0)
                return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(m_pipe[0], chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, int(n));
        }
    }

    qint64 startNs = 0;

private:
    QProcess m_process;
    int m_pipe[2] = {-1, -1};
    QByteArray m_buffer;
};

bool runQuiet(const QString &tool, const QStringList &args, QByteArray *out = nullptr) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

struct StartRun {
    double firstWindowMs = 0;
    double mainCpuMs = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    double levelPeakMiB = 0;
};

std::optional<StartRun> startBare(const QStringList &args) {
    Launched bare(bareWindow, args);
    const auto frame = bare.frameOf(QStringLiteral("bare"));
    if (!frame)
        return std::nullopt;
    const double cpu = mainThreadCpuMs(bare.pid());
    QThread::msleep(1000);
    return StartRun{(*frame - bare.startNs) / 1e6, cpu, statusMiB(bare.pid(), "VmRSS:")};
}

// The first shown window of the process `pid` with this title, other than
// `except`.
QString windowOf(qint64 pid, const QString &title, const QString &except = QString()) {
    QByteArray ids;
    if (!runQuiet(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                   '^' + title + '$'},
                  &ids))
        return {};
    for (const QByteArray &id : ids.split('\n')) {
        if (!id.isEmpty() && QString::fromLatin1(id) != except)
            return QString::fromLatin1(id);
    }
    return {};
}

// Skips the intro of a started program and waits for the start screen.
bool skipIntro(Launched &tf) {
    const QString intro = windowOf(tf.pid(), QStringLiteral("Intro"));
    if (intro.isEmpty())
        return false;
    runQuiet(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), intro,
              QString::number(skipIntroButton.x()), QString::number(skipIntroButton.y()),
              QStringLiteral("click"), QStringLiteral("1")});
    return tf.frameOf(QStringLiteral("Tintenfunkel")).has_value();
}

// Presses a key in the start screen.
void keyOnStart(Launched &tf, const QString &key) {
    const QString start = windowOf(tf.pid(), QStringLiteral("Tintenfunkel"));
    runQuiet(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                         start, QStringLiteral("key"), key});
}

// Enter presses the focused "Deutsch" of the start screen: German level 1,
// in a window of its own.
bool openGermanLevel(Launched &tf) {
    const QString start = windowOf(tf.pid(), QStringLiteral("Tintenfunkel"));
    runQuiet(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                         start, QStringLiteral("key"), QStringLiteral("Return")});
    return tf.frameOf(QStringLiteral("Tintenfunkel")).has_value();
}

std::optional<StartRun> startProgram() {
    Launched tf(program, {});
    const auto frame = tf.frameOf(QStringLiteral("Intro"));
    const double cpu = mainThreadCpuMs(tf.pid());
    if (!frame || !skipIntro(tf))
        return std::nullopt;
    QThread::msleep(1000);
    StartRun run{(*frame - tf.startNs) / 1e6, cpu, statusMiB(tf.pid(), "VmRSS:"),
                 statusMiB(tf.pid(), "VmHWM:")};
    if (!openGermanLevel(tf))
        return std::nullopt;
    QThread::msleep(1500);
    run.levelPeakMiB = statusMiB(tf.pid(), "VmHWM:");
    return run;
}

struct Idle {
    double cpuPercent = 0;
    double wakeUpsPerSecond = 0;
};

// Watches a settled process for `seconds`.
Idle idleOf(qint64 pid, double seconds) {
    QThread::msleep(2000);
    const ProcessTotals before = totalsOf(pid);
    const qint64 t0 = monotonicNs();
    QThread::msleep(qint64(seconds * 1000));
    const ProcessTotals after = totalsOf(pid);
    const double wall = (monotonicNs() - t0) / 1e9;
    return Idle{100.0 * (after.cpuNs - before.cpuNs) / 1e9 / wall,
                (after.voluntarySwitches - before.voluntarySwitches) / wall};
}

std::optional<Idle> idleBare(const QStringList &args, double seconds) {
    Launched bare(bareWindow, args);
    if (!bare.frameOf(QStringLiteral("bare")))
        return std::nullopt;
    return idleOf(bare.pid(), seconds);
}

// How the level is shown: as the user's settings say, at a size of its own,
// or full screen (F11 on the start screen).
struct View {
    QString scale;
    bool fullScreen = false;
};

std::optional<Idle> idleLevel(double seconds, const View &view = {}) {
    QTemporaryDir config;
    if (!view.scale.isEmpty()) {
        QDir(config.path()).mkpath(QStringLiteral("tintenfunkel"));
        QFile file(config.filePath(QStringLiteral("tintenfunkel/tintenfunkel.conf")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write("[General]\nscale=" + view.scale.toLatin1() + '\n') < 0)
            return std::nullopt;
    }
    Launched tf(program, {}, view.scale.isEmpty() ? QString() : config.path());
    if (!tf.frameOf(QStringLiteral("Intro")))
        return std::nullopt;
    // The intro's button is elsewhere at another size; Enter presses it.
    if (view.scale.isEmpty()) {
        if (!skipIntro(tf))
            return std::nullopt;
    } else {
        runQuiet(QStringLiteral("xdotool"),
                 {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                  windowOf(tf.pid(), QStringLiteral("Intro")), QStringLiteral("key"),
                  QStringLiteral("Return")});
        if (!tf.frameOf(QStringLiteral("Tintenfunkel")))
            return std::nullopt;
    }
    if (view.fullScreen) {
        keyOnStart(tf, QStringLiteral("F11"));
        QThread::msleep(500);
    }
    if (!openGermanLevel(tf))
        return std::nullopt;
    return idleOf(tf.pid(), seconds);
}

void printIdle(const char *what, const std::optional<Idle> &idle) {
    if (idle)
        std::printf("  %-34s %7.3f %% of a core  %8.1f wake-ups/s\n", what, idle->cpuPercent,
                    idle->wakeUpsPerSecond);
    else
        std::printf("  %-34s did not open\n", what);
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const double idleSeconds = argc > 2 ? qMax(1.0, atof(argv[2])) : 10.0;
    if (argc > 3)
        program = QString::fromLocal8Bit(argv[3]);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display, e.g. xvfb-run -a -s \"-screen 0 1024x768x24\"\n");
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fprintf(stderr, "needs xdotool (Debian package xdotool) to skip the intro\n");
        return 2;
    }
    if (!QDir().exists(QStringLiteral("Pics")))
        std::fprintf(stderr, "warning: no ./Pics here; run from the repository folder\n");

    std::printf("%s\ndisplay %s, %d runs each, alternating; load average %.2f\n",
                qPrintable(program), qPrintable(qEnvironmentVariable("DISPLAY")), runs,
                loadAverage());
    // The bare window empty, and with one line of text: a window with words
    // on it has fonts to find and render, which the empty one never does.
    const QStringList bareArgs[] = {{}, {QStringLiteral("--text")}};
    std::vector<double> bareMs[2], bareCpuMs[2], bareMiB[2], ratios[2], tfMs, tfCpuMs, tfMiB,
        tfPeakMiB, levelMiB;
    // One round not counted: a fresh display server serves its first client
    // faster than any later one, and the files are not all in the cache yet.
    startBare(bareArgs[0]);
    startBare(bareArgs[1]);
    startProgram();
    for (int i = 0; i < runs; ++i) {
        // Alternating which goes first, so none always runs on a warmer cache.
        std::optional<StartRun> bare[2], tf;
        if (i % 2 == 0) {
            bare[0] = startBare(bareArgs[0]);
            bare[1] = startBare(bareArgs[1]);
            tf = startProgram();
        } else {
            tf = startProgram();
            bare[1] = startBare(bareArgs[1]);
            bare[0] = startBare(bareArgs[0]);
        }
        if (!bare[0] || !bare[1] || !tf) {
            std::fprintf(stderr, "run %d: %s did not show its window\n", i + 1,
                         tf ? "the bare window" : "the program");
            return 1;
        }
        tfMs.push_back(tf->firstWindowMs);
        tfCpuMs.push_back(tf->mainCpuMs);
        tfMiB.push_back(tf->residentMiB);
        tfPeakMiB.push_back(tf->peakMiB);
        levelMiB.push_back(tf->levelPeakMiB);
        for (int b = 0; b < 2; ++b) {
            bareMs[b].push_back(bare[b]->firstWindowMs);
            bareCpuMs[b].push_back(bare[b]->mainCpuMs);
            bareMiB[b].push_back(bare[b]->residentMiB);
            ratios[b].push_back(tf->firstWindowMs / bare[b]->firstWindowMs);
        }
        std::printf("run %d: first window %6.1f / %6.1f ms bare / with text, %6.1f ms program "
                    "(main thread's CPU %5.1f / %5.1f / %5.1f ms); resident %5.1f / %5.1f MiB "
                    "bare / with text, %5.1f MiB program at the start screen (peak %5.1f), peak "
                    "%5.1f MiB with level 1 open\n",
                    i + 1, bare[0]->firstWindowMs, bare[1]->firstWindowMs, tf->firstWindowMs,
                    bare[0]->mainCpuMs, bare[1]->mainCpuMs, tf->mainCpuMs, bare[0]->residentMiB,
                    bare[1]->residentMiB, tf->residentMiB, tf->peakMiB, tf->levelPeakMiB);
        std::fflush(stdout);
    }
    std::printf(
        "\nmedians, program %.1f ms to the first window (main thread's CPU %.1f ms), %.1f MiB "
        "resident at the start screen (peak so far %.1f MiB, the intro included)\n",
        median(tfMs), median(tfCpuMs), median(tfMiB), median(tfPeakMiB));
    std::printf("peak with German level 1 open: %.1f MiB (goal <= 55 MiB)\n", median(levelMiB));
    const char *names[] = {"bare window", "bare window with text"};
    for (int b = 0; b < 2; ++b) {
        std::printf("against the %s: %.1f ms, %.2fx (goal <= 1.2x, worst run %.2fx); "
                    "main thread's CPU %.1f ms, %.2fx; %.1f MiB, %.2fx (goal <= 1.3x)\n",
                    names[b], median(bareMs[b]), median(tfMs) / median(bareMs[b]),
                    *std::max_element(ratios[b].begin(), ratios[b].end()), median(bareCpuMs[b]),
                    median(tfCpuMs) / median(bareCpuMs[b]), median(bareMiB[b]),
                    median(tfMiB) / median(bareMiB[b]));
    }

    std::printf("\nidle over %.0f s, after 2 s to settle:\n", idleSeconds);
    std::fflush(stdout);
    printIdle("bare window", idleBare({}, idleSeconds));
    printIdle("bare window with a 1 ms timer",
              idleBare({QStringLiteral("--tick-ms"), QStringLiteral("1")}, idleSeconds));
    printIdle("German level 1, nothing happening", idleLevel(idleSeconds));
    printIdle("the same at 200 %", idleLevel(idleSeconds, {QStringLiteral("200"), false}));
    printIdle("the same full screen", idleLevel(idleSeconds, {QStringLiteral("100"), true}));
    std::printf("goal for the open level: <= 0.1 %% of a core, <= 2 wake-ups/s\n");
    std::printf("load average at the end: %.2f\n", loadAverage());
    return 0;
}
