/*
 * Writes one line per top-level window, the monotonic time in nanoseconds and the title, to the
 * descriptor named by TF_FRAME_FD, once the window is first exposed. A property on each window
 * keeps the line to one, and the write is queued behind the paint.
 */
#include "framereport.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <ctime>
#include <unistd.h>

namespace {
class FrameReport : public QObject {
public:
    explicit FrameReport(int fd)
        : QObject(qApp)
        , m_fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Expose)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        // Child windows, unexposed windows and windows already marked are passed over.
        if (!window || window->parent() || !window->isExposed() ||
            window->property(reportedKey).toBool())
            return false;
        window->setProperty(reportedKey, true);
        // Queued, so the stamp follows the paint this expose event starts.
        QMetaObject::invokeMethod(
            this, [this, w = QPointer<QWindow>(window)] { write(w ? w->title() : QString()); },
            Qt::QueuedConnection);
        return false;
    }

private:
    void write(const QString &title) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // At 5 s and 250 ns this gives 5000000250.
        const QByteArray line =
            QByteArray::number(qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec) + ' ' +
            title.toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written =
            ::write(m_fd, line.constData(), size_t(line.size()));
    }

    static constexpr const char *reportedKey = "tfFirstFrameReported";
    int m_fd;
};
} // namespace

void reportFirstFrames() {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TF_FRAME_FD", &ok);
    // 0, 1 and 2, the standard streams, are never written to.
    if (ok && fd > 2)
        qApp->installEventFilter(new FrameReport(fd));
}
