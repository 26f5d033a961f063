/*
 * Reads and writes the chosen view size as settings text and holds the size for the whole program.
 * It also turns a size into a window's factor from the room the monitor leaves; fitting() gives
 * the factor at which the client just fits in the tighter direction.
 */
#include "viewsize.h"

#include <QSettings>

#include <algorithm>

namespace {
const QString fitText = QStringLiteral("fit");
const QString key = QStringLiteral("scale");
ViewSize currentSize;

// Beyond this a layout would be larger than any monitor; below "fit" keeps
// the buttons big enough to hit.
constexpr int largestPercent = 400;
constexpr double smallestFit = 0.5;

double fitting(QSize client, QSize room) {
    if (client.isEmpty())
        return 1.0;
    // Example: an 800×600 client in 1600×900 of room gives min(2.0, 1.5) = 1.5.
    return std::min(double(room.width()) / client.width(), double(room.height()) / client.height());
}
} // namespace

ViewSize ViewSize::fromSetting(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(fitText, Qt::CaseInsensitive) == 0)
        return {100, true};
    bool ok = false;
    const int percent = t.toInt(&ok);
    // Missing, unreadable or out-of-range text falls back to the default, which is 100 % without
    // fit.
    if (!ok || percent < 100 || percent > largestPercent)
        return {};
    return {percent, false};
}

QString ViewSize::setting() const {
    return fit ? fitText : QString::number(percent);
}

ViewSize ViewSize::read(const QSettings &settings) {
    return fromSetting(settings.value(key).toString());
}

void ViewSize::write(QSettings &settings) const {
    settings.setValue(key, setting());
}

ViewSize ViewSize::current() {
    return currentSize;
}

void ViewSize::setCurrent(ViewSize size) {
    currentSize = size;
}

namespace viewsize {

double windowFactor(ViewSize size, QSize client, QSize frame, QSize available) {
    const double room = fitting(client, available - frame);
    if (size.fit)
        return std::max(room, smallestFit);
    // Example: 200 % with room for 1.5 gives 1.5. With room for only 0.8 it stays 1.0.
    return std::max(1.0, std::min(size.percent / 100.0, room));
}

double fullScreenFactor(QSize client, int menuHeight, QSize screen) {
    return std::max(fitting(client, screen - QSize(0, menuHeight)), smallestFit);
}

} // namespace viewsize
