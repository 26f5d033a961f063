#include "managerscreen.h"

#include "app/imagebox.h"
#include "app/look.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/twips.h"
#include "drives.h"
#include "filelist.h"
#include "folderlist.h"
#include "folderlisting.h"
#include "library/picturelibrary.h"
#include "library/wordpairs.h"
#include "libraryfiles.h"
#include "classlistdialog.h"
#include "classoverviewwindow.h"
#include "passworddialog.h"
#include "quoting.h"
#include "savetargets.h"
#include "wordcheck.h"
#include "wordtiles.h"
#include "worksheetdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <map>

ManagerScreen::ManagerScreen(Screens &screens)
    : Screen(screens, ScreenId::Manager) {}

QString ManagerScreen::programFolder() {
    return QCoreApplication::applicationDirPath();
}

namespace {
// The game's letter tiles are 49 pixels square.
const QSize tileSize(49, 49);
// Below the layout's controls: the word's tiles, the word check, the status.
constexpr int wordCheckTop = 7200;
constexpr int clientHeight = 8760;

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

QLabel *line(QWidget *parent, const char *name, int top) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    look::styleLabel(label, 9.75, Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    twips::place(label, 240, top, 7845, 330);
    return label;
}
} // namespace

void ManagerScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QStringLiteral("Neue Grafiken einbinden"));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(8325, clientHeight);
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    QWidget *client = window.client();
    std::map<int, QWidget *> tabOrder;

    heading(client, "lblaussuchen", QStringLiteral("Hier das Bild aussuchen:"), 120, 240);

    m_drives = new QComboBox(client);
    m_drives->setObjectName(QStringLiteral("drvlaufwerke"));
    twips::place(m_drives, 240, 840, 2895, 315);
    const QList<drives::Drive> offered = drives::mounted();
    for (const drives::Drive &drive : offered)
        m_drives->addItem(drive.label, drive.path);
    m_drives->setCurrentIndex(drives::indexHolding(offered, QDir::currentPath()));
    QObject::connect(m_drives, &QComboBox::currentIndexChanged, m_drives,
                     [this] { onDriveChosen(); });
    tabOrder[0] = m_drives;

    m_folders = new FolderList(client, QStringLiteral("Dirverzeichnis"));
    twips::place(m_folders, 240, 1320, 2895, 2565);
    QObject::connect(m_folders, &FolderList::changed, m_folders, [this] { onFolderOpened(); });
    tabOrder[1] = m_folders;

    m_files = new FileList(client, QStringLiteral("filanzeige"));
    twips::place(m_files, 240, 4080, 2895, 2235);
    QObject::connect(m_files, &FileList::fileClicked, m_files, [this] { onFileClicked(); });
    tabOrder[2] = m_files;

    tabOrder[5] =
        look::button(client, QStringLiteral("cmdzurück"), QStringLiteral("Zurück zum Hauptmenü"),
                     QRect(360, 6480, 2415, 615), [this] { onBackClicked(); });

    m_preview = new ImageBox(client, QStringLiteral("Image1"));
    twips::place(m_preview, 4440, 240, 2655, 2535);
    // The thin border, drawn over the stretched picture.
    auto *border = new QFrame(client);
    border->setFrameShape(QFrame::Box);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    twips::place(border, 4440, 240, 2655, 2535);

    m_word = new QLineEdit(client);
    m_word->setObjectName(QStringLiteral("txteingabe"));
    m_word->setFont(look::font(9.75));
    twips::place(m_word, 4440, 2880, 2655, 405);
    QObject::connect(m_word, &QLineEdit::textChanged, m_word, [this] { onWordEdited(); });
    tabOrder[3] = m_word;

    tabOrder[14] = look::button(
        client, QStringLiteral("cmdlöschen"), QStringLiteral("Bild löschen"),
        QRect(4440, 3480, 2655, 615), [this] { onDeleteClicked(); }, 9.75);

    heading(client, "lblspeichern", QStringLiteral("Bild in Ordner speichern:"), 4200, 4320);

    m_saveButtons.clear();
    for (const SaveTarget &t : savetargets::all()) {
        QPushButton *b =
            look::button(client, QString::fromUtf8(t.button), QString::fromUtf8(t.caption),
                         QRect(t.left, t.top, t.width, 615), [this, &t] { onSaveClicked(t); });
        m_saveButtons << b;
        tabOrder[t.tabIndex] = b;
    }
    buildWordCheck(client);

    QWidget *previous = nullptr;
    for (const auto &[index, widget] : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    m_drives->setFocus();
    buildMenu(window);
}

void ManagerScreen::buildWordCheck(QWidget *client) {
    m_tiles = new WordTiles(client, QStringLiteral("picwortprobe"), library(), tileSize);
    twips::place(m_tiles, 240, wordCheckTop, 7845, tileSize.height() * twips::perPixel);
    m_verdict = line(client, "lblwortprobe", wordCheckTop + 780);
    m_status = line(client, "lblstatus", wordCheckTop + 1140);
}

void ManagerScreen::buildMenu(ScreenWindow &window) {
    QMenuBar *bar = window.menuBar();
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

void ManagerScreen::discardControls() {
    m_drives = nullptr;
    m_folders = nullptr;
    m_files = nullptr;
    m_preview = nullptr;
    m_word = nullptr;
    m_tiles = nullptr;
    m_verdict = nullptr;
    m_status = nullptr;
    m_saveButtons.clear();
}

void ManagerScreen::onLoad() {
    // A save killed midway left a hidden file that the file list cannot show.
    libraryfiles::removeStaleTemporaries(library(), QDateTime::currentDateTime());
    m_folders->setPath(programFolder());
}

void ManagerScreen::onDriveChosen() {
    // A drive that is gone or cannot be read leads back to the program's
    // folder; the drive list keeps showing the chosen drive.
    m_folders->setPath(
        folderlisting::openable(m_drives->currentData().toString(), programFolder()));
}

void ManagerScreen::onFolderOpened() {
    m_files->setFolder(m_folders->path());
}

void ManagerScreen::onFileClicked() {
    const QString name = m_files->selectedName();
    if (name.isEmpty())
        return;
    // Decoded no larger than it is ever saved: a camera photo stays quick.
    const QSize bound(libraryfiles::maxSide, libraryfiles::maxSide);
    const QString path = QDir(m_files->folder()).filePath(name);
    if (Picture picture = loadPictureFile(path, bound)) {
        m_preview->setPicture(std::move(picture));
        m_previewSource = QFileInfo(path).absoluteFilePath();
    } else
        tell(QStringLiteral("Die Datei %1 ist kein lesbares Bild oder zu groß. Die Vorschau "
                            "bleibt, wie sie war.")
                 .arg(quoting::quoted(name)));
    if (isLoaded())
        m_word->clear();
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

void ManagerScreen::onSaveClicked(const SaveTarget &target) {
    QStringList text = wordcheck::notes(m_word->text(), target, library());
    text << QString::fromUtf8(target.question);
    const bool yes = services().dialogs->question(text.join(QStringLiteral("\n\n")), appTitle);
    if (!isLoaded())
        return;
    if (yes)
        savePreview(target);
    if (target.emptiesWord && isLoaded())
        m_word->clear();
}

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

void ManagerScreen::savePreview(const SaveTarget &target) {
    const Picture picture = m_preview->picture();
    // Nothing previewed: nothing to save, and nothing to say about it.
    if (!picture)
        return;
    const QString word = m_word->text();
    const QString problem = refusal(word);
    if (!problem.isEmpty()) {
        tell(QStringLiteral("Das Bild wurde nicht gespeichert. ") + problem);
        return;
    }
    const QString place = QString::fromUtf8(target.place);
    QString mayReplace;
    for (;;) {
        const libraryfiles::SaveOutcome outcome =
            libraryfiles::savePicture(library(), target.folder, word, *picture, mayReplace);
        switch (outcome.kind) {
        case libraryfiles::SaveOutcome::Kind::Saved:
            m_status->setText(QStringLiteral("Gespeichert: %1 in %2").arg(outcome.fileName, place) +
                              notePair(target, word));
            if (listsFolderOf(target))
                m_files->refresh();
            return;
        case libraryfiles::SaveOutcome::Kind::Failed:
            tell(QStringLiteral("Das Bild wurde nicht gespeichert. ") + outcome.problem);
            return;
        case libraryfiles::SaveOutcome::Kind::Exists:
            // A replaced picture is lost, so ask again for every file in the way.
            if (!services().dialogs->question(QStringLiteral("%1 gibt es schon in %2. Ersetzen?")
                                                  .arg(outcome.fileName, place),
                                              appTitle) ||
                !isLoaded())
                return;
            mayReplace = outcome.fileName;
            break;
        }
    }
}

QString ManagerScreen::notePair(const SaveTarget &target, const QString &word) {
    const std::optional<PairMemory::Pair> pair =
        m_pairs.saved(m_previewSource, target.language, word);
    if (!pair)
        return {};
    const QString problem = wordpairs::append(library(), pair->german, pair->english);
    if (!problem.isEmpty()) {
        tell(problem);
        return {};
    }
    return QStringLiteral(". Wortpaar: ") + wordpairs::line(pair->german, pair->english);
}

bool ManagerScreen::listsFolderOf(const SaveTarget &target) const {
    const QString shown = QFileInfo(m_files->folder()).canonicalFilePath();
    return !shown.isEmpty() &&
           shown == QFileInfo(library().resolve(target.folder)).canonicalFilePath();
}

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
    (new PasswordDialog(window(), *services().settings, *services().dialogs))->open();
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

void ManagerScreen::tell(const QString &text) {
    services().dialogs->message(text, appTitle, Dialogs::Icon::Warning);
}
