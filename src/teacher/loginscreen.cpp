/*
 * Builds the teacher's login screen and checks what is typed against the stored password record.
 * OK reads the record from a PasswordPlace, disables the form and hands name and password to
 * teacheraccount::check through runBusy; onChecked then reports a wrong entry, moves a record
 * still kept in an account over to the library, and either demands a new password or opens the
 * manager. A failure, a wrong entry or Beenden unloads the screen. Controls are placed in twips by
 * twips::place.
 */
#include "loginscreen.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/twips.h"
#include "busywork.h"
#include "library/libraryuse.h"
#include "library/picturelibrary.h"
#include "passworddialog.h"
#include "teacheraccount.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

LoginScreen::LoginScreen(Screens &screens)
    : Screen(screens, ScreenId::Login) {}

namespace {
const QString nameBox = QStringLiteral("txtname");
const QString passwordBox = QStringLiteral("txtpasswort");

// The group box fills its background with the button colour, so the screen's background picture
// does not show through the frame.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                 int width, int height) {
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setFont(look::font(8.25));
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, look::buttonBack());
    f->setPalette(p);
    twips::place(f, left, top, width, height);
    return f;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int left, int top, int width, int height) {
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    twips::place(t, left, top, width, height);
    return t;
}
} // namespace

void LoginScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QStringLiteral("Login"));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(6735, 4110);
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    QWidget *client = window.client();

    auto *emblem = new ImageBox(client, QStringLiteral("Image1"));
    twips::place(emblem, 2160, 0, 2145, 1575);
    art::showIn(*emblem, QStringLiteral("padlock.jpg"));

    frame(client, QStringLiteral("franame"), QStringLiteral("Benutzername eingeben"), 840, 1560,
          4695, 735);
    QLineEdit *name = textBox(client, nameBox, 1080, 1800, 4215, 315);
    QGroupBox *passwordFrame = frame(client, QStringLiteral("frapasswort"),
                                     QStringLiteral("Passwort eingeben"), 840, 2400, 4695, 1455);
    QLineEdit *password = textBox(client, passwordBox, 1080, 2640, 4215, 285);
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    // Every button is 1095 by 615; the handler is a member pointer, so one lambda builds all three
    // buttons.
    const auto button = [this](QWidget *parent, const QString &name, const QString &caption,
                               int left, int top, void (LoginScreen::*handler)()) {
        return look::button(parent, name, caption, QRect(left, top, 1095, 615),
                            [this, handler] { (this->*handler)(); });
    };
    // OK and Beenden sit inside the password frame; Neue Eingabe lies over it.
    QPushButton *ok = button(passwordFrame, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 240,
                             720, &LoginScreen::onOkClicked);
    QPushButton *neu = button(client, QStringLiteral("cmdneu"), QStringLiteral("&Neue Eingabe"),
                              2640, 3120, &LoginScreen::onNewEntryClicked);
    QPushButton *beenden =
        button(passwordFrame, QStringLiteral("cmdbeenden"), QStringLiteral("&Beenden"), 3360, 720,
               &LoginScreen::onQuitClicked);
    ok->setDefault(true);
    // Outside a dialog a default button does not see Enter by itself.
    for (QLineEdit *box : {name, password})
        QObject::connect(box, &QLineEdit::returnPressed, ok, &QPushButton::click);

    // Tab goes from the name to the password and then through the buttons, across the frames they
    // sit in.
    QWidget::setTabOrder(name, password);
    QWidget::setTabOrder(password, ok);
    QWidget::setTabOrder(ok, neu);
    QWidget::setTabOrder(neu, beenden);
    name->setFocus();
}

PasswordPlace LoginScreen::passwordPlace() const {
    // Made anew on each call, so it always reflects the current library root, its change
    // permission and the settings.
    return PasswordPlace(library().rootDir(), services().libraryUse->mayChange,
                         services().settings);
}

void LoginScreen::onOkClicked() {
    // A record that cannot be read ends the login at once, before any check runs.
    const PasswordPlace::Record record = passwordPlace().current();
    if (!record.problem.isEmpty()) {
        services().dialogs->message(record.problem, appTitle, Dialogs::Icon::Critical);
        unloadSelf();
        return;
    }
    // No second attempt and no typing while the first is checked.
    window()->client()->setEnabled(false);
    // Record text, name and password are copied into the task when OK is clicked, so the check
    // sees them as they were then; the verdict comes back to onChecked with the same record.
    runBusy<teacheraccount::Verdict>(
        window(),
        [text = record.text, name = control<QLineEdit>(nameBox)->text(),
         password = control<QLineEdit>(passwordBox)->text()] {
            return teacheraccount::check(text, name, password);
        },
        [this, record](const teacheraccount::Verdict &verdict) { onChecked(verdict, record); });
}

void LoginScreen::onChecked(const teacheraccount::Verdict &verdict,
                            const PasswordPlace::Record &record) {
    // A wrong entry unloads the screen; the teacher gets no second try within it.
    if (!verdict.accepted) {
        services().dialogs->message(
            QStringLiteral("Falscher Benutzername oder falsches Passwort, fragen Sie den "
                           "Administrator, oder versuchen Sie es erneut"),
            QStringLiteral("Falsche Eingabe !"), Dialogs::Icon::Critical);
        unloadSelf();
        return;
    }
    // record is the one read before the check, so the text adopted is the text just verified.
    if (record.source == PasswordPlace::Source::Account) {
        // The password an older version kept in this account now serves
        // every account of the library.
        const QString problem = passwordPlace().adoptAccountRecord(record.text);
        if (!problem.isEmpty())
            services().dialogs->message(problem, appTitle, Dialogs::Icon::Warning);
        // If the screen was unloaded while the warning was up, nothing more runs for it.
        if (!isLoaded())
            return;
    }
    // The starting password has to be replaced before the manager opens.
    if (verdict.isDefault)
        requireChange();
    else
        openManager();
}

void LoginScreen::requireChange() {
    const PasswordPlace place = passwordPlace();
    // A library that may not be changed cannot take a new password, so the login ends with the
    // read-only notice.
    if (!place.mayChange()) {
        services().dialogs->message(
            QStringLiteral("Das Startpasswort muss vor der ersten Anmeldung geändert werden. ") +
                LibraryUse::readOnlyNotice(library().rootDir()),
            appTitle, Dialogs::Icon::Warning);
        unloadSelf();
        return;
    }
    // The form was disabled for the check and is enabled again before the dialog opens.
    window()->client()->setEnabled(true);
    auto *dialog = new PasswordDialog(window(), place, *services().dialogs,
                                      PasswordDialog::Purpose::ReplaceDefault);
    // Accepting the dialog opens the manager, rejecting it unloads the login; both connections
    // hang on the window and end with it.
    QObject::connect(dialog, &QDialog::accepted, window(), [this] { openManager(); });
    QObject::connect(dialog, &QDialog::rejected, window(), [this] { unloadSelf(); });
    dialog->open();
}

void LoginScreen::openManager() {
    // The login is hidden before the manager shows and unloaded last.
    screens().hide(ScreenId::Login);
    screens().show(ScreenId::Manager);
    unloadSelf();
}

void LoginScreen::onNewEntryClicked() {
    // Neue Eingabe only empties both boxes; no record is read and nothing is checked.
    control<QLineEdit>(nameBox)->clear();
    control<QLineEdit>(passwordBox)->clear();
}

void LoginScreen::onQuitClicked() {
    unloadSelf();
}
