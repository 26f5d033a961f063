#pragma once

#include <QDialog>

class PictureLibrary;
class QComboBox;
struct Services;

// "Arbeitsblatt drucken …": a level folder and a count of pictures, then the
// print dialog.
class WorksheetDialog : public QDialog {
public:
    WorksheetDialog(QWidget *parent, const PictureLibrary &library, Services &services);

private:
    void onPrintClicked();

    const PictureLibrary &m_library;
    Services &m_services;
    QComboBox *m_level;
    QComboBox *m_count;
};
