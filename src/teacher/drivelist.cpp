/*
 * Fills a combo box from the drive source each time its popup opens, keeps the chosen drive by its
 * path across refills, and can point at the drive holding a folder without emitting selection
 * signals.
 */
#include "drivelist.h"

#include "app/look.h"

#include <QSignalBlocker>

DriveList::DriveList(QWidget *parent, const QString &name, Source source)
    : QComboBox(parent)
    , m_source(std::move(source)) {
    setObjectName(name);
    setFont(look::font(9.75));
    refill();
}

void DriveList::refill() {
    // The choice is remembered by the path kept as item data, since the order of drives may change
    // between readings.
    const QString chosen = currentData().toString();
    const QSignalBlocker quiet(this);
    clear();
    for (const drives::Drive &drive : m_source())
        addItem(drive.label, drive.path);
    // A drive gone meanwhile leaves the choice on the first.
    setCurrentIndex(std::max(0, findData(chosen)));
}

void DriveList::showDriveOf(const QString &folder) {
    QList<drives::Drive> listed;
    for (int i = 0; i < count(); ++i)
        listed.append({itemText(i), itemData(i).toString()});
    const QSignalBlocker quiet(this);
    setCurrentIndex(drives::indexHolding(listed, folder));
}

void DriveList::showPopup() {
    refill();
    QComboBox::showPopup();
}
