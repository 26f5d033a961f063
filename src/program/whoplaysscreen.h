#pragma once

#include "app/handover.h"
#include "app/screen.h"
#include "classroom/classlist.h"

#include <QList>

class QComboBox;
class QKeyEvent;
class QPushButton;

// "Wer spielt?": the names of the class as large buttons, a class chooser
// above them where there are several classes, and "Gast". The chosen child
// opens the start screen.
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
    void showClass(int index);
    void choose(const Player &player);
    bool onKey(QKeyEvent *event);
    // The buttons in the order the arrow keys walk them: the names row by
    // row, then "Gast".
    QList<QPushButton *> walkOrder() const;

    ClassList m_list;
    // The names of the chosen class on the buttons, in their order.
    QList<ShownChild> m_shown;
    QString m_shownClass;
    QComboBox *m_classes = nullptr;
    QList<QPushButton *> m_names;
    QPushButton *m_guest = nullptr;
};
