#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The buttons of the teacher's table windows, in the program's light yellow.
namespace tablebuttons {

QPushButton *button(QWidget *parent, const char *name, const QString &text,
                    std::function<void()> onClick);

// "Als Tabelle speichern …", "Drucken …" and, on the right, "Schließen".
QHBoxLayout *exportRow(QDialog &dialog, std::function<void()> onSave,
                       std::function<void()> onPrint);

} // namespace tablebuttons
