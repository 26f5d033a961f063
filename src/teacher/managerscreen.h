#pragma once

#include "app/screen.h"
#include "pairmemory.h"
#include "photo.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class CropView;
class DriveList;
class FileList;
class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class WordTiles;
struct SaveTarget;

// The teacher's picture-library manager: browse for a picture, preview it,
// check the typed word as the child will see it, save the picture under
// that word into a level or the background folder, delete a listed file,
// change the teacher's password and print worksheets.
class ManagerScreen : public Screen {
public:
    explicit ManagerScreen(Screens &screens);

    // Where a drive that cannot be opened leads, and where browsing starts
    // until a picture was taken from a folder: the account's pictures
    // folder, else its home.
    static QString picturesFolder();

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;
    void discardControls() override;

private:
    void buildMenu(ScreenWindow &window);
    void buildWordCheck(QWidget *client);
    void showLibraryUse();

    void onDriveChosen();
    void onFolderOpened();
    void onFileClicked();
    void onBrowseClicked();
    void onDropped(const QList<QUrl> &urls);
    void takeNextDropped();
    void choose(const QString &path);
    void preview(const QString &path);
    void onPhotoRead(const Photo &photo);
    void onSquareChanged();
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

    QString startFolder() const;
    bool savePreview(const SaveTarget &target);
    QImage croppedPhoto(const SaveTarget &target);
    QString refusal(const QString &word) const;
    bool listsFolderOf(const SaveTarget &target) const;
    void tell(const QString &text);
    QString notePair(const SaveTarget &target, const QString &word);

    DriveList *m_drives = nullptr;
    FolderList *m_folders = nullptr;
    FileList *m_files = nullptr;
    CropView *m_preview = nullptr;
    QSlider *m_side = nullptr;
    QLineEdit *m_word = nullptr;
    WordTiles *m_tiles = nullptr;
    QLabel *m_verdict = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_libraryLine = nullptr;
    QList<QPushButton *> m_saveButtons;
    // The photo previewed; one file saved in both languages is a word pair.
    Photo m_photo;
    // Dragged pictures still to come, one after each save.
    QStringList m_dropped;
    // Counts the photos asked for: only the last one asked for is shown.
    int m_reading = 0;
    PairMemory m_pairs;
};
