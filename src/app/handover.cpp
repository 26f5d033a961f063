/*
 * RunTimes keeps both languages' times in one array: German levels first, English levels after
 * them.
 */
#include "handover.h"

#include <QtGlobal>

namespace {
int slotOf(Language language, int level) {
    // Out-of-range levels are clamped. With 3 levels, English level 2 takes slot 3 + 2 - 1 = 4.
    return (language == Language::English ? ScreenId::levels : 0) +
           qBound(1, level, ScreenId::levels) - 1;
}
} // namespace

std::chrono::seconds RunTimes::level(Language language, int level) const {
    return m_times[slotOf(language, level)];
}

void RunTimes::setLevel(Language language, int level, std::chrono::seconds time) {
    m_times[slotOf(language, level)] = time;
}

std::chrono::seconds RunTimes::total(Language language) const {
    std::chrono::seconds sum{0};
    for (int level = 1; level <= ScreenId::levels; ++level)
        sum += this->level(language, level);
    return sum;
}
