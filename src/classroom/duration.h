#pragma once

#include <QString>
#include <chrono>

// "h:mm:ss" of the part of a duration below 24 hours, hours without a
// leading zero: the way every level time is shown.
QString formatDuration(std::chrono::seconds duration);
