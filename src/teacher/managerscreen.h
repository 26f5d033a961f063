#pragma once

#include "app/screen.h"
#include "pairmemory.h"

#include <QList>

class FileList;
class FolderList;
class ImageBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WordTiles;
struct SaveTarget;

// The teacher's picture-library manager: browse for a picture, preview it,
// check the typed word as the child will see it, save the picture under
// that word into a level or the background folder, delete a listed file,
// change the teacher's password and print worksheets.
class ManagerScreen : public Screen {
public:
    explicit ManagerScreen(Screens &screens);

    // Where browsing starts, and where a drive that cannot be opened leads.
    static QString programFolder();

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;
    void discardControls() override;

private:
    void buildMenu(ScreenWindow &window);
    void buildWordCheck(QWidget *client);

    void onDriveChosen();
    void onFolderOpened();
    void onFileClicked();
    void onWordEdited();
    void onSaveClicked(const SaveTarget &target);
    void onDeleteClicked();
    void onBackClicked();
    void onQuitTriggered();
    void onInstructionsTriggered();
    void onChangePasswordTriggered();
    void onPrintWorksheetTriggered();
    void onClassListTriggered();
    void onOverviewTriggered();

    void savePreview(const SaveTarget &target);
    QString refusal(const QString &word) const;
    bool listsFolderOf(const SaveTarget &target) const;
    void tell(const QString &text);
    QString notePair(const SaveTarget &target, const QString &word);

    QComboBox *m_drives = nullptr;
    FolderList *m_folders = nullptr;
    FileList *m_files = nullptr;
    ImageBox *m_preview = nullptr;
    QLineEdit *m_word = nullptr;
    WordTiles *m_tiles = nullptr;
    QLabel *m_verdict = nullptr;
    QLabel *m_status = nullptr;
    QList<QPushButton *> m_saveButtons;
    // The file the preview was read from: one file saved in both languages
    // is a word pair.
    QString m_previewSource;
    PairMemory m_pairs;
};
