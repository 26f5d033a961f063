#pragma once

#include "app/handover.h"
#include "app/screen.h"
#include "classroom/classlist.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// "Wer spielt?": the names of the class as large buttons, a class chooser
// above them where there are several classes, and "Gast". The chosen child
// opens the start screen. The class list is read on a worker, the window
// loaded hidden meanwhile; while its folder cannot be reached or does not
// answer for a few seconds, the list this computer read last is shown.
class WhoPlaysScreen : public Screen {
public:
    explicit WhoPlaysScreen(Screens &screens);

    // Without a class list that names a child, straight on to the start
    // screen, as a guest.
    void open() override;

protected:
    void build(ScreenWindow &window) override;
    void discardControls() override;

private:
    void onRead(const ClassListReading &reading);
    // The classes and the note of a list kept from before.
    void fill(bool fromCache);
    void showClass(int index);
    void choose(const Player &player);
    bool onKey(QKeyEvent *event);
    // The buttons in the order the arrow keys walk them: the names row by
    // row, then "Gast".
    QList<QPushButton *> walkOrder() const;

    ClassList m_list;
    // The read under way; it belongs to the window and goes with it.
    QPointer<QFutureWatcher<ClassListReading>> m_reading;
    // The names of the chosen class on the buttons, in their order.
    QList<ShownChild> m_shown;
    QString m_shownClass;
    QComboBox *m_classes = nullptr;
    QLabel *m_cacheNote = nullptr;
    QList<QPushButton *> m_names;
    QPushButton *m_guest = nullptr;
};
