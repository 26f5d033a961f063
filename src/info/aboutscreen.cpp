/*
 * Builds a fixed-size About dialog with an image, a table of labels, an etched separator and two
 * buttons, then fills in the title and version when the screen loads. build creates the labels
 * named lblTitle and lblVersion, and onLoad later finds them by those names, so build must run
 * first. The Systeminfo button looks up a system-information program and starts it without waiting
 * for it. If no program is found, or it cannot be started, a message is shown instead.
 */
#include "aboutscreen.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/lineshape.h"
#include "app/look.h"
#include "app/services.h"
#include "app/twips.h"
#include "dialogkeys.h"
#include "sysinfolookup.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>

AboutScreen::AboutScreen(Screens &screens)
    : Screen(screens, ScreenId::About) {}

namespace {
// Position and size of one label in twips, as twips::place takes them.
struct LabelSpec {
    const char *name;
    int left, top, width, height;
    const char *text; // empty: set when the box loads
    // True draws the text black; false uses look::labelText().
    bool black;
};

// The two entries with empty text are filled in onLoad, which looks them up by these names.
const LabelSpec labels[] = {
    {"lblTitle", 1050, 240, 3885, 480, "", true},
    {"lblVersion", 1050, 780, 3885, 225, "", false},
    {"Label1", 240, 1200, 5655, 975,
     "Tintenfunkel ist ein deutsch-englisches Vokabellernspiel für die Grundschulklassen 3 und 4. "
     "Es soll das "
     "Lernen vereinfachen, aber auch der Spaß an dem Spiel soll das Lernen unterstützen.",
     false},
    {"lblDisclaimer", 720, 2760, 4575, 225, "Warnung: Tägliche Lernzeit --> max. 30 - 60 Minuten",
     true},
};
} // namespace

// For example, (1, 2, 3) gives "Version 1.2.3".
QString AboutScreen::versionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

void AboutScreen::build(ScreenWindow &window) {
    window.setBorder(ScreenWindow::Border::FixedDialog);
    window.setClientTwips(6015, 4260);
    window.setBackground(QStringLiteral("bg_about.jpg"));
    QWidget *client = window.client();

    auto *image = new ImageBox(client, QStringLiteral("Image1"));
    twips::place(image, 120, 240, 735, 735);
    art::showIn(*image, QStringLiteral("lettuce_right.jpg"));

    for (const LabelSpec &spec : labels) {
        // The texts contain umlauts, so they are decoded as UTF-8.
        auto *label = new QLabel(QString::fromUtf8(spec.text), client);
        label->setObjectName(QString::fromLatin1(spec.name));
        look::styleLabel(label, 8.25, Qt::AlignLeft | Qt::AlignTop,
                         spec.black ? QColor(Qt::black) : look::labelText());
        label->setWordWrap(true);
        twips::place(label, spec.left, spec.top, spec.width, spec.height);
    }

    // A grey line with a wider white one beneath: one etched separator.
    const auto line = [&](int index, QPoint from, QPoint to, int width, QColor colour) {
        // Indexes 0 and 1 give the two lines array-style names under the base name Line1.
        auto *l = new LineShape(client, twips::arrayName(QStringLiteral("Line1"), index), from, to,
                                width);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    };
    line(0, QPoint(120, 2400), QPoint(6120, 2400), 2, Qt::white);
    // Created after the white line, so as a later sibling it is drawn on top of it.
    line(1, QPoint(0, 2400), QPoint(6000, 2400), 1, QColor(128, 128, 128));

    QPushButton *ok = look::button(client, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                                   QRect(960, 3600, 1260, 345), [this] { unloadSelf(); });
    QPushButton *sysInfo =
        look::button(client, QStringLiteral("cmdSysInfo"), QStringLiteral("&Systeminfo..."),
                     QRect(3840, 3600, 1245, 345), [this] { startSystemInformation(); });
    // Return triggers OK, which unloads the screen.
    ok->setDefault(true);
    QWidget::setTabOrder(ok, sysInfo);
    ok->setFocus();
    new DialogKeys(&window, ok, ok);
}

void AboutScreen::onLoad() {
    window()->setWindowTitle(QStringLiteral("Info zu ") + appTitle);
    control<QLabel>(QStringLiteral("lblVersion"))
        ->setText(versionText(TF_VERSION_MAJOR, TF_VERSION_MINOR, TF_VERSION_PATCH));
    control<QLabel>(QStringLiteral("lblTitle"))->setText(appTitle);
}

void AboutScreen::startSystemInformation() {
    const QString program = sysinfo::findProgram();
    // An empty result skips the start. Failing to find the program and failing to start it both
    // fall through to the message.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return;
    services().dialogs->message(
        QStringLiteral("Systeminformationen sind momentan nicht verfügbar"));
}
