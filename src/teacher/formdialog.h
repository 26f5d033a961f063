#pragma once

#include <QString>

#include <functional>

class QDialog;
class QFormLayout;

// The frame of the teacher's small dialogs: a form above "OK" and
// "Abbrechen". `onOk` decides whether the dialog closes.
namespace formdialog {

QFormLayout *setUp(QDialog &dialog, const QString &name, const QString &title,
                   const QString &okText, std::function<void()> onOk);

} // namespace formdialog
