/*
 * Builds the picture manager's window from twip rectangles and leads a picture from the drive,
 * folder and file lists, the browse dialog or a drop through choose and preview, which decodes it
 * on a worker pool and hands it to onPhotoRead. Every edit of the word checks it again and enables
 * or disables the save buttons. A save button asks first; then savePreview refuses, crops and
 * writes the picture, asking again for each name already taken. m_photo, m_reading and m_dropped
 * carry state between these steps. After each modal question the code checks isLoaded before it
 * touches a control, since discardControls nulls them all.
 */
#include "managerscreen.h"

#include "app/look.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/twips.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderlist.h"
#include "folderlisting.h"
#include "library/libraryuse.h"
#include "library/picturelibrary.h"
#include "library/wordpairs.h"
#include "libraryfiles.h"
#include "classlistdialog.h"
#include "classoverviewwindow.h"
#include "cropsquare.h"
#include "cropview.h"
#include "passworddialog.h"
#include "picturedrop.h"
#include "quoting.h"
#include "savetargets.h"
#include "wordcheck.h"
#include "wordtiles.h"
#include "workers/pools.h"
#include "worksheetdialog.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent>

#include <map>

ManagerScreen::ManagerScreen(Screens &screens)
    : Screen(screens, ScreenId::Manager) {}

namespace {
// The folder the last picture was taken from.
const QString folderKey = QStringLiteral("pictureFolder");
} // namespace

// openable keeps the first path where it can be opened and otherwise falls back to the second, so
// an account with no usable pictures location still gets its home folder.
QString ManagerScreen::picturesFolder() {
    return folderlisting::openable(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath());
}

// Reads back the folder that onPhotoRead stores under folderKey. Without settings the candidate is
// an empty string, so browsing starts in picturesFolder, as it does when the stored folder is
// gone.
QString ManagerScreen::startFolder() const {
    const QSettings *settings = services().settings;
    return folderlisting::openable(settings ? settings->value(folderKey).toString() : QString(),
                                   picturesFolder());
}

namespace {
// The game's letter tiles are 49 pixels square.
const QSize tileSize(49, 49);
// Below the layout's controls: the word's tiles, the word check, the status
// and the library the manager writes to.
constexpr int wordCheckTop = 7200;
// The word-check rows sit at 7200 + 780, 7200 + 1140 and 7200 + 1500 twips. The last one ends at
// 8700 + 330 = 9030, which is inside this height.
constexpr int clientHeight = 9120;

// Every heading is 3135 × 375 twips, black on white. The object name matters: showLibraryUse finds
// "lblspeichern" by name to hide it.
QLabel *heading(QWidget *parent, const char *name, const QString &text, int left, int top) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(look::font(12));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    twips::place(label, left, top, 3135, 375);
    return label;
}

// A full-width text row: 240 + 7845 = 8085 twips, which fits the 8325-twip client width. Used for
// the verdict, the status and the library path.
QLabel *line(QWidget *parent, const char *name, int top) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    look::styleLabel(label, 9.75, Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    twips::place(label, 240, top, 7845, 330);
    return label;
}
} // namespace

// Controls are created in layout order, but focus order comes from the keys of tabOrder. The
// browse button gets no key, so it is not chained.
void ManagerScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QStringLiteral("Neue Grafiken einbinden"));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(8325, clientHeight);
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    QWidget *client = window.client();
    // std::map iterates in ascending key order, so gaps such as 4 or 6 to 13 are allowed. The save
    // targets fill those gaps with their own tabIndex.
    std::map<int, QWidget *> tabOrder;

    heading(client, "lblaussuchen", QStringLiteral("Hier das Bild aussuchen:"), 120, 240);

    m_drives = new DriveList(client, QStringLiteral("drvlaufwerke"), drives::mounted);
    twips::place(m_drives, 240, 840, 2895, 315);
    // Passing the drive list as context drops the connection together with the widget, so a
    // rebuilt window never calls into an old one.
    QObject::connect(m_drives, &QComboBox::currentIndexChanged, m_drives,
                     [this] { onDriveChosen(); });
    tabOrder[0] = m_drives;

    m_folders = new FolderList(client, QStringLiteral("Dirverzeichnis"));
    twips::place(m_folders, 240, 1320, 2895, 2565);
    QObject::connect(m_folders, &FolderList::changed, m_folders, [this] { onFolderOpened(); });
    tabOrder[1] = m_folders;

    m_files = new FileList(client, QStringLiteral("filanzeige"));
    twips::place(m_files, 240, 4080, 2895, 1695);
    QObject::connect(m_files, &FileList::fileClicked, m_files, [this] { onFileClicked(); });
    tabOrder[2] = m_files;
    look::button(client, QStringLiteral("cmddurchsuchen"), QStringLiteral("Durchsuchen …"),
                 QRect(240, 5880, 2895, 495), [this] { onBrowseClicked(); });

    tabOrder[5] =
        look::button(client, QStringLiteral("cmdzurück"), QStringLiteral("Zurück zum Hauptmenü"),
                     QRect(360, 6480, 2415, 615), [this] { onBackClicked(); });

    m_preview = new CropView(client, QStringLiteral("Image1"));
    twips::place(m_preview, 4440, 240, 2655, 2535);
    QObject::connect(m_preview, &CropView::squareChanged, m_preview,
                     [this] { onSquareChanged(); });
    // The thin border, drawn over the picture.
    auto *border = new QFrame(client);
    border->setFrameShape(QFrame::Box);
    // The frame is created after the preview and lies on top of it. Without this attribute it
    // would swallow the clicks and wheel turns meant for the crop square.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    twips::place(border, 4440, 240, 2655, 2535);
    // The square's size, for those without a mouse wheel.
    m_side = new QSlider(Qt::Vertical, client);
    m_side->setObjectName(QStringLiteral("sldausschnitt"));
    m_side->setToolTip(QStringLiteral("Größe des Ausschnitts"));
    // Stays disabled until onPhotoRead has a photo whose preview shows a frame.
    m_side->setEnabled(false);
    twips::place(m_side, 7215, 240, 300, 2535);
    // The slider drives the preview's side. The preview then reports squareChanged, and
    // onSquareChanged writes the value back under a QSignalBlocker, which ends the loop.
    QObject::connect(m_side, &QSlider::valueChanged, m_preview,
                     [this](int side) { m_preview->setSide(side); });

    m_word = new QLineEdit(client);
    m_word->setObjectName(QStringLiteral("txteingabe"));
    m_word->setFont(look::font(9.75));
    // Dragged files go to the window, not into the word.
    m_word->setAcceptDrops(false);
    twips::place(m_word, 4440, 2880, 2655, 405);
    // Fires on every keystroke and on programmatic setText or clear, so the tiles and the verdict
    // also follow a word set from a dropped file's name.
    QObject::connect(m_word, &QLineEdit::textChanged, m_word, [this] { onWordEdited(); });
    tabOrder[3] = m_word;

    tabOrder[14] = look::button(
        client, QStringLiteral("cmdlöschen"), QStringLiteral("Bild löschen"),
        QRect(4440, 3480, 2655, 615), [this] { onDeleteClicked(); }, 9.75);

    heading(client, "lblspeichern", QStringLiteral("Bild in Ordner speichern:"), 4200, 4320);

    // The list is refilled on each build, so only the buttons of the current window are enabled,
    // disabled or hidden later.
    m_saveButtons.clear();
    for (const SaveTarget &t : savetargets::all()) {
        QPushButton *b =
            look::button(client, QString::fromUtf8(t.button), QString::fromUtf8(t.caption),
                         QRect(t.left, t.top, t.width, 615), [this, &t] { onSaveClicked(t); });
        m_saveButtons << b;
        // A target whose tabIndex equals an earlier key replaces that widget in the focus chain.
        tabOrder[t.tabIndex] = b;
    }
    buildWordCheck(client);

    QWidget *previous = nullptr;
    // Links each widget to the next by key: 0 drives, 1 folders, 2 files, 3 word, 5 back, then the
    // targets and 14 delete, in whatever order their keys fall.
    for (const auto &[index, widget] : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    m_drives->setFocus();
    // Drops are taken by the whole window; the word field refuses drops above, so a dragged file
    // reaches this handler and not the text.
    new PictureDrop(&window, [this](const QList<QUrl> &urls) { onDropped(urls); });
    buildMenu(window);
}

void ManagerScreen::buildWordCheck(QWidget *client) {
    m_tiles = new WordTiles(client, QStringLiteral("picwortprobe"), library(), tileSize);
    // The height is in twips: 49 tile pixels times twips::perPixel, so the strip is exactly one
    // tile high.
    twips::place(m_tiles, 240, wordCheckTop, 7845, tileSize.height() * twips::perPixel);
    m_verdict = line(client, "lblwortprobe", wordCheckTop + 780);
    m_status = line(client, "lblstatus", wordCheckTop + 1140);
    m_libraryLine = line(client, "lblsammlung", wordCheckTop + 1500);
}

void ManagerScreen::buildMenu(ScreenWindow &window) {
    QMenuBar *bar = window.menuBar();
    // Wraps a member-function pointer in a lambda, so each menu entry calls its handler on this
    // screen.
    const auto entry = [this](QMenu *m, const char *name, const QString &caption,
                              void (ManagerScreen::*handler)()) {
        look::menuEntry(m, QString::fromUtf8(name), caption,
                        [this, handler] { (this->*handler)(); });
    };
    QMenu *datei = look::menu(bar, QStringLiteral("mnudatei"), QStringLiteral("&Datei"));
    entry(datei, "mnuzurück", QStringLiteral("Zurück"), &ManagerScreen::onBackClicked);
    entry(datei, "mnupasswort", QStringLiteral("Passwort ändern …"),
          &ManagerScreen::onChangePasswordTriggered);
    entry(datei, "mnuarbeitsblatt", QStringLiteral("Arbeitsblatt drucken …"),
          &ManagerScreen::onPrintWorksheetTriggered);
    look::menuSeparator(datei, QStringLiteral("Strich"));
    entry(datei, "mnubeenden", QStringLiteral("Beenden"), &ManagerScreen::onQuitTriggered);
    QMenu *schoolClass = look::menu(bar, QStringLiteral("mnuklasse"), QStringLiteral("&Klasse"));
    entry(schoolClass, "mnuklassenliste", QStringLiteral("Klassenliste …"),
          &ManagerScreen::onClassListTriggered);
    entry(schoolClass, "mnuübersicht", QStringLiteral("Übersicht …"),
          &ManagerScreen::onOverviewTriggered);
    QMenu *hilfe = look::menu(bar, QStringLiteral("mnuhilfe"), QStringLiteral("&Hilfe"));
    entry(hilfe, "mnuAnleitung", QStringLiteral("Anleitung"),
          &ManagerScreen::onInstructionsTriggered);
}

// After this, no control pointer refers to a widget until build runs again. Handlers that can run
// after a modal question test isLoaded for this reason.
void ManagerScreen::discardControls() {
    m_drives = nullptr;
    m_folders = nullptr;
    m_files = nullptr;
    m_preview = nullptr;
    m_side = nullptr;
    m_word = nullptr;
    m_tiles = nullptr;
    m_verdict = nullptr;
    m_status = nullptr;
    m_libraryLine = nullptr;
    m_saveButtons.clear();
}

// Runs on each showing of the screen: nothing is previewed and no drops are queued, so savePreview
// says nothing until a new photo arrives.
void ManagerScreen::onLoad() {
    // A save killed midway left a hidden file that the file list cannot show.
    libraryfiles::removeStaleTemporaries(library(), QDateTime::currentDateTime());
    m_photo = Photo();
    m_dropped.clear();
    m_folders->setPath(startFolder());
    // The folder is set first, so the drive list can pick the drive that holds it.
    m_drives->showDriveOf(m_folders->path());
    showLibraryUse();
}

// Fills the library line and gathers the warnings about where the library lives and whether it may
// be changed, then shows them together in one message.
void ManagerScreen::showLibraryUse() {
    const QString root = library().rootDir();
    m_libraryLine->setText(
        QStringLiteral("Bildersammlung: ") +
        QDir::toNativeSeparators(library().resolve(QStringLiteral("Pics"))));
    const LibraryUse &use = *services().libraryUse;
    QStringList notes;
    if (!use.fallbackReason.isEmpty())
        notes << use.fallbackReason;
    // Read-only mode hides every control that writes, disables the password entry and puts a
    // wrapped notice in the space the save buttons took.
    if (!use.mayChange) {
        // Said before a picture is chosen, not as an error after it.
        const QString readOnly = LibraryUse::readOnlyNotice(root);
        notes << readOnly;
        for (QPushButton *b : std::as_const(m_saveButtons))
            b->hide();
        control<QWidget>(QStringLiteral("cmdlöschen"))->hide();
        control<QWidget>(QStringLiteral("lblspeichern"))->hide();
        window()->findChild<QAction *>(QStringLiteral("mnupasswort"))->setEnabled(false);
        auto *notice = new QLabel(readOnly, window()->client());
        notice->setObjectName(QStringLiteral("lblschreibschutz"));
        look::styleLabel(notice, 9.75, Qt::AlignCenter, Qt::black);
        notice->setWordWrap(true);
        twips::place(notice, 3600, 4320, 4335, 2775);
        // A child added to a window that is already visible is not shown on its own.
        notice->show();
    }
    // With no fallback reason and a writable library, no message is shown.
    if (notes.isEmpty())
        return;
    // Once the manager is on the screen, so that the message stands in front of it.
    QTimer::singleShot(0, window(), [this, text = notes.join(QStringLiteral("\n\n"))] {
        services().dialogs->message(text, appTitle, Dialogs::Icon::Warning);
    });
}

void ManagerScreen::onDriveChosen() {
    // A drive that is gone or cannot be read leads to the pictures folder;
    // the drive list keeps showing the chosen drive.
    m_folders->setPath(
        folderlisting::openable(m_drives->currentData().toString(), picturesFolder()));
}

void ManagerScreen::onFolderOpened() {
    m_files->setFolder(m_folders->path());
}

// Clicking where no file is selected gives an empty name and changes nothing.
void ManagerScreen::onFileClicked() {
    const QString name = m_files->selectedName();
    if (!name.isEmpty())
        preview(QDir(m_files->folder()).filePath(name));
}

void ManagerScreen::onBrowseClicked() {
    const QString path = services().dialogs->openFileName(
        QStringLiteral("Bild aussuchen"), m_files->folder(), folderlisting::pictureFilter());
    // The dialog is modal, so the screen may have been unloaded while it was open. An empty path
    // means nothing was chosen.
    if (isLoaded() && !path.isEmpty())
        choose(path);
}

// A new drop replaces any queue still waiting. The status lists the files that are not pictures,
// or is cleared when there are none.
void ManagerScreen::onDropped(const QList<QUrl> &urls) {
    const picturedrop::Sorted sorted = picturedrop::sort(urls);
    m_dropped = sorted.pictures;
    QStringList names;
    for (const QString &name : sorted.ignored)
        names << quoting::quoted(name);
    m_status->setText(names.isEmpty() ? QString()
                                      : QStringLiteral("Kein Bild, nicht übernommen: ") +
                                            names.join(QStringLiteral(", ")));
    takeNextDropped();
}

// The first queued picture is taken off and previewed. The queue advances only after a successful
// save, in onSaveClicked.
void ManagerScreen::takeNextDropped() {
    if (m_dropped.isEmpty())
        return;
    const QString path = m_dropped.takeFirst();
    choose(path);
    // The word from the file's name, for the teacher to check.
    m_word->setText(QFileInfo(path).completeBaseName());
    m_word->setFocus();
    m_word->selectAll();
    QString note = QStringLiteral("Gezogenes Bild %1: Bitte das Wort prüfen und einen Ordner wählen.")
                       .arg(quoting::quoted(QFileInfo(path).fileName()));
    if (!m_dropped.isEmpty())
        note += QStringLiteral(" Danach folgt das nächste (noch %1).").arg(m_dropped.size());
    const QString before = m_status->text();
    // Keeps the list of non-pictures from onDropped in front of the new note.
    m_status->setText(before.isEmpty() ? note : before + QStringLiteral(" – ") + note);
}

// Used by browse and drop. A picture from a folder the lists can open shows up selected, just as
// if it had been clicked there.
void ManagerScreen::choose(const QString &path) {
    // As if chosen in the lists: its folder opens and it is selected there.
    const QFileInfo info(path);
    m_folders->setPath(info.absolutePath());
    m_files->setFolder(m_folders->path());
    const QList<QListWidgetItem *> listed = m_files->findItems(info.fileName(), Qt::MatchExactly);
    // Selecting is left to the file list only when exactly one entry matches and the list really
    // shows that folder. Otherwise, for a file the list does not show, the picture is previewed
    // directly.
    if (listed.size() == 1 && m_files->folder() == info.absolutePath())
        m_files->setCurrentItem(listed.first());
    else
        preview(info.absoluteFilePath());
}

void ManagerScreen::preview(const QString &path) {
    // Decoded no larger than the preview shows it: a camera photo stays quick.
    const QSize bound = m_preview->size() * m_preview->devicePixelRatioF();
    // Clicking A takes ticket 1 and clicking B takes ticket 2. A's result then fails 1 == 2
    // whichever finishes first, so only B is shown and waiting lasts until B arrives.
    const int ticket = ++m_reading;
    m_preview->setWaiting(true);
    // With the preview as context, the continuation runs on the preview's thread and is cancelled
    // if the preview is destroyed before the read ends.
    QtConcurrent::run(pools::photos(), photos::read, path, bound)
        .then(m_preview, [this, ticket](const Photo &photo) {
            // A photo clicked later has the say, even when this one came last.
            if (ticket == m_reading)
                onPhotoRead(photo);
        });
    // A new picture never inherits the word typed for the previous one.
    m_word->clear();
}

// An unusable photo only ends the waiting: m_photo, the preview and the remembered folder stay as
// they were.
void ManagerScreen::onPhotoRead(const Photo &photo) {
    m_preview->setWaiting(false);
    if (!photo.isUsable()) {
        tell(photo.problem + QStringLiteral(" Die Vorschau bleibt, wie sie war."));
        return;
    }
    m_photo = photo;
    // Only a readable photo's folder is remembered, and startFolder offers it the next time.
    if (services().settings)
        services().settings->setValue(folderKey, QFileInfo(photo.path).absolutePath());
    m_preview->setPhoto(photo.preview, photo.size);
    // Without the blocker, setRange and setValue would call setSide and change the square just
    // placed.
    const QSignalBlocker quiet(m_side);
    const int shorter = std::min(photo.size.width(), photo.size.height());
    // A 4000 × 3000 photo gives the range minimumSide to 3000. A photo shorter than minimumSide
    // gets a one-value range at its shorter side, and croppedPhoto refuses it later.
    m_side->setRange(std::min(cropsquare::minimumSide, shorter), shorter);
    m_side->setValue(m_preview->square().width());
    m_side->setEnabled(m_preview->hasFrame());
}

// Follows changes made in the view itself, by wheel or drag, without feeding them back through
// setSide.
void ManagerScreen::onSquareChanged() {
    const QSignalBlocker quiet(m_side);
    m_side->setValue(m_preview->square().width());
}

void ManagerScreen::onWordEdited() {
    const QString word = m_word->text();
    m_tiles->setWord(word);
    const wordcheck::Verdict verdict = wordcheck::check(word, library());
    // Hints that depend on the level come with the question of its button.
    m_verdict->setText(verdict.text);
    // The teacher decides, except where the game could never show the word.
    for (QPushButton *b : std::as_const(m_saveButtons))
        b->setEnabled(word.isEmpty() || verdict.playable);
}

// The question joins the word's notes for this target with the target's own question, separated by
// blank lines.
void ManagerScreen::onSaveClicked(const SaveTarget &target) {
    QStringList text = wordcheck::notes(m_word->text(), target, library());
    text << QString::fromUtf8(target.question);
    const bool yes = services().dialogs->question(text.join(QStringLiteral("\n\n")), appTitle);
    if (!isLoaded())
        return;
    const bool saved = yes && savePreview(target);
    // The word is cleared whatever the answer, for targets that ask for it, but never after an
    // unload.
    if (target.emptiesWord && isLoaded())
        m_word->clear();
    // A refused or cancelled save leaves the dropped picture on screen, and the queue waits.
    if (saved && isLoaded())
        takeNextDropped();
}

// The first problem wins, in this order: empty word, unsafe word, word the game cannot show. An
// empty result means the word may be saved.
QString ManagerScreen::refusal(const QString &word) const {
    if (word.isEmpty())
        return QStringLiteral("Bitte geben Sie unter dem Bild das Wort ein, für das es steht.");
    const QString unsafe = wordcheck::unsafe(word);
    if (!unsafe.isEmpty())
        return unsafe;
    const QString unplayable = wordcheck::unplayable(word, library());
    if (!unplayable.isEmpty())
        return QStringLiteral("Das Wort %1 passt nicht ins Spiel: %2.")
            .arg(quoting::quoted(word), unplayable);
    return {};
}

QImage ManagerScreen::croppedPhoto(const SaveTarget &target) {
    const QRect square = m_preview->square();
    // The check is against the square in the photo's own pixels, not the preview's.
    if (square.width() < cropsquare::minimumSide) {
        tell(QStringLiteral("Das Bild wurde nicht gespeichert. Es ist zu klein: Das Spiel braucht "
                            "mindestens %1 × %1 Pixel.")
                 .arg(cropsquare::minimumSide));
        return {};
    }
    // Targets with a language get word pictures; the others get backgrounds, each with its own
    // side.
    const int side = target.language ? libraryfiles::wordPictureSide : libraryfiles::backgroundSide;
    QImage image;
    {
        const QCursor busy(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(busy);
        // Crops from the file's bytes kept in m_photo, not from the reduced preview. The wait
        // cursor is restored inside the same block.
        image = photos::cropped(m_photo.bytes, square, side);
        QGuiApplication::restoreOverrideCursor();
    }
    if (image.isNull())
        tell(QStringLiteral("Das Bild wurde nicht gespeichert. Die Datei %1 ließ sich nicht "
                            "lesen.")
                 .arg(quoting::quoted(QFileInfo(m_photo.path).fileName())));
    return image;
}

// Returns true only when a file was written. Each refusal explains itself, except when there is no
// photo at all.
bool ManagerScreen::savePreview(const SaveTarget &target) {
    // The picture shown is about to give way to the one clicked last.
    if (m_preview->isWaiting()) {
        tell(QStringLiteral("Das Bild wurde nicht gespeichert: Das zuletzt angeklickte Bild wird "
                            "noch gelesen. Bitte gleich noch einmal speichern."));
        return false;
    }
    // Nothing previewed: nothing to save, and nothing to say about it.
    if (m_photo.bytes.isEmpty())
        return false;
    const QString word = m_word->text();
    const QString problem = refusal(word);
    if (!problem.isEmpty()) {
        tell(QStringLiteral("Das Bild wurde nicht gespeichert. ") + problem);
        return false;
    }
    const QImage picture = croppedPhoto(target);
    if (picture.isNull())
        return false;
    const QString place = QString::fromUtf8(target.place);
    // Empty at first, so savePicture may replace nothing. After a yes it names the one file the
    // next try may overwrite.
    QString mayReplace;
    // Loops only on Exists. For example, if "Apfel" exists and the teacher agrees, the next call
    // may replace it; another name in the way is asked about again.
    for (;;) {
        const libraryfiles::SaveOutcome outcome =
            libraryfiles::savePicture(library(), target.folder, word, picture, mayReplace);
        switch (outcome.kind) {
        case libraryfiles::SaveOutcome::Kind::Saved:
            m_status->setText(QStringLiteral("Gespeichert: %1 in %2").arg(outcome.fileName, place) +
                              notePair(target, word));
            // The file list is reloaded only when it shows the folder just written to.
            if (listsFolderOf(target))
                m_files->refresh();
            return true;
        case libraryfiles::SaveOutcome::Kind::Failed:
            tell(QStringLiteral("Das Bild wurde nicht gespeichert. ") + outcome.problem);
            return false;
        case libraryfiles::SaveOutcome::Kind::Exists:
            // A replaced picture is lost, so ask again for every file in the way.
            if (!services().dialogs->question(QStringLiteral("%1 gibt es schon in %2. Ersetzen?")
                                                  .arg(outcome.fileName, place),
                                              appTitle) ||
                !isLoaded())
                return false;
            mayReplace = outcome.fileName;
            break;
        }
    }
}

// m_pairs records this file, language and word. When the same source file has been saved in both
// languages it returns the pair, which is appended to the library's word pairs and named in the
// status.
QString ManagerScreen::notePair(const SaveTarget &target, const QString &word) {
    const std::optional<PairMemory::Pair> pair =
        m_pairs.saved(QFileInfo(m_photo.path).absoluteFilePath(), target.language, word);
    if (!pair)
        return {};
    const QString problem = wordpairs::append(library(), pair->german, pair->english);
    if (!problem.isEmpty()) {
        // The picture is already saved, so only the pair is lost; the status then carries no pair
        // note.
        tell(problem);
        return {};
    }
    return QStringLiteral(". Wortpaar: ") + wordpairs::line(pair->german, pair->english);
}

bool ManagerScreen::listsFolderOf(const SaveTarget &target) const {
    // Canonical paths let two spellings of the same folder match. A folder that no longer exists
    // gives an empty path and never matches.
    const QString shown = QFileInfo(m_files->folder()).canonicalFilePath();
    return !shown.isEmpty() &&
           shown == QFileInfo(library().resolve(target.folder)).canonicalFilePath();
}

// The question is asked even with nothing selected, and an empty name then removes nothing. The
// list is refreshed after every answer.
void ManagerScreen::onDeleteClicked() {
    const QString name = m_files->selectedName();
    const QString path = QDir(m_files->folder()).filePath(name);
    const bool yes = services().dialogs->question(
        QStringLiteral("Möchten Sie das Bild wirklich löschen?"), appTitle);
    if (!isLoaded())
        return;
    if (yes && !name.isEmpty()) {
        const QString problem = libraryfiles::removeFile(path);
        if (!problem.isEmpty())
            tell(problem);
    }
    if (isLoaded())
        m_files->refresh();
}

void ManagerScreen::onBackClicked() {
    unloadSelf();
}

void ManagerScreen::onQuitTriggered() {
    screens().endProgram();
}

void ManagerScreen::onInstructionsTriggered() {
    screens().show(ScreenId::ManagerInstructions);
}

void ManagerScreen::onChangePasswordTriggered() {
    // A fresh place each time, so the dialog sees whether the library may change and which
    // settings are current.
    const PasswordPlace place(library().rootDir(), services().libraryUse->mayChange,
                              services().settings);
    (new PasswordDialog(window(), place, *services().dialogs, PasswordDialog::Purpose::Change))
        ->open();
}

void ManagerScreen::onPrintWorksheetTriggered() {
    (new WorksheetDialog(window(), library(), services()))->open();
}

void ManagerScreen::onClassListTriggered() {
    (new ClassListDialog(window(), services()))->open();
}

void ManagerScreen::onOverviewTriggered() {
    // Not modal: the teacher keeps the manager and the children's pages at hand.
    (new ClassOverviewWindow(window(), services()))->show();
}

// Every problem the manager reports goes through here as a warning with the application title.
void ManagerScreen::tell(const QString &text) {
    services().dialogs->message(text, appTitle, Dialogs::Icon::Warning);
}
