#pragma once

#include <QtGlobal>
#include <chrono>
#include <optional>

// A level's whole seconds, counted on the monotonic clock: what was really
// played, whatever the time of day or the system clock does meanwhile.
class LevelClock {
public:
    void start(qint64 nowMs);
    int seconds(qint64 nowMs) const;
    // How long until the shown second changes (1 to 1000 ms).
    int msToNextSecond(qint64 nowMs) const;

    // The clock's tick: takes the time to show. Until the first tick it
    // shows nothing.
    void tick(qint64 nowMs) { m_shown = std::chrono::seconds(seconds(nowMs)); }
    std::optional<std::chrono::seconds> shown() const { return m_shown; }

private:
    qint64 m_startMs = 0;
    std::optional<std::chrono::seconds> m_shown;
};
