#pragma once

#include "drives.h"

#include <QComboBox>

#include <functional>

// The drive list, read again each time it opens: a stick put in while the
// manager is open is there to choose.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    using Source = std::function<QList<drives::Drive>()>;
    DriveList(QWidget *parent, const QString &name, Source source);

    // Shows the drive holding `folder`, without opening it.
    void showDriveOf(const QString &folder);
    void showPopup() override;

private:
    void refill();

    Source m_source;
};
