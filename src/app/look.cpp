/*
 * Sets up the program's shared look and the helpers the screens build their controls with.
 * install() runs once: it initialises the resources, installs ProgramStyle and maps the
 * `comicSans` alias onto the bundled fonts, while font() registers the `calibri` fonts on their
 * first request. setFont() stores each control's unscaled layout size as a property, so
 * scaleFonts() can recompute every font when the window's size factor changes. The button, menu
 * and timer helpers give each object a name so it can be found by objectName, and tie each
 * callback to the object it belongs to.
 */
#include "look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QResource>
#include <QTimer>

#include "programstyle.h"
#include "twips.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function sits outside `look`.
static void initResources() {
    Q_INIT_RESOURCE(fonts);
    Q_INIT_RESOURCE(art);
}

namespace look {

namespace {
// Registers the fonts kept in the program image under `alias`, the family
// the screens ask for.
void addFonts(const QString &alias, std::initializer_list<const char *> files) {
    // When several files register, the family of the last one that loaded wins. If none loaded, no
    // substitution is made and the alias is left to the system's own font matching.
    QString family;
    for (const char *file : files) {
        // Stored uncompressed, the font is used where the program image holds
        // it: no copy, and only the pages that are read come into memory.
        const QResource resource(QString::fromLatin1(file));
        // fromRawData is enough because compiled-in resource data stays in memory for the whole
        // run; a compressed font must be unpacked into a buffer of its own.
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                          int(resource.size()))
                : resource.uncompressedData();
        // A failed registration yields id -1, whose family list is empty, so that file is skipped.
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data));
        if (!families.isEmpty())
            family = families.first();
    }
    if (!family.isEmpty())
        QFont::insertSubstitution(alias, family);
}
} // namespace

void install() {
    // A second call returns at once, so the style is set and the fonts are registered only once.
    static bool done = false;
    if (done)
        return;
    done = true;
    initResources();
    // The cast is null when the application is not a QApplication, and then only the fonts are set
    // up. setStyle takes ownership of the style.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyle(new ProgramStyle);
    addFonts(comicSans, {":/fonts/ComicNeue-Bold.otf", ":/fonts/ComicNeue-Regular.otf"});
}

QFont font(double pointSize, bool bold, const QString &family) {
    // Registering reads a font whole, and the instructions' font is 1.3 MB:
    // it comes in only when one of the two instruction screens needs it.
    static bool calibriAdded = false;
    if (family == calibri && !calibriAdded) {
        calibriAdded = true;
        addFonts(calibri, {":/fonts/Carlito-Regular.ttf", ":/fonts/Carlito-Bold.ttf"});
    }
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

namespace {
// Dynamic property that holds the unscaled layout size, so rescaling always starts from it and
// never from a font that is already scaled.
const char *const layoutPointSize = "layoutPointSize";

void showFont(QWidget *w, QFont f, double pointSize) {
    // Example: a layout size of 8.25 pt in a window with factor 1.5 shows at 12.375 pt.
    f.setPointSizeF(pointSize * twips::scaleOf(w));
    w->setFont(f);
}
} // namespace

void setFont(QWidget *w, const QFont &layoutFont) {
    w->setProperty(layoutPointSize, layoutFont.pointSizeF());
    showFont(w, layoutFont, layoutFont.pointSizeF());
}

void scaleFonts(QWidget *root) {
    // findChildren searches every descendant but not root itself. Controls whose font was never
    // set through setFont() have no property and keep their font. After a factor change from 1.5
    // to 2, an 8.25 pt control becomes 16.5 pt, not 12.375 × 2.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QVariant size = w->property(layoutPointSize);
        if (size.isValid())
            showFont(w, w->font(), size.toDouble());
    }
}

QColor buttonBack() {
    return QColor(255, 255, 192);
}
QColor labelText() {
    return QColor(64, 64, 64);
}
QColor paleTurquoise() {
    return QColor(179, 228, 232);
}
QColor gameTurquoise() {
    return QColor(191, 239, 241);
}

void styleButton(QAbstractButton *button, double pointSize) {
    // Enter presses the button that has the focus, on every screen.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setAutoDefault(true);
    setFont(button, font(pointSize));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(255, 255, 192); color: black;"
                       " border: 1px solid rgb(120, 120, 90); border-radius: 3px; padding: 1px; }"
                       "QPushButton:hover { background-color: rgb(255, 255, 220); }"
                       "QPushButton:pressed { background-color: rgb(235, 235, 160); }"
                       "QPushButton:focus { border: 2px solid rgb(60, 60, 40); }"
                       "QPushButton:disabled { color: rgb(150, 150, 150); }"));
}

void styleText(QWidget *widget, double pointSize, QColor colour) {
    setFont(widget, font(pointSize));
    // With no background of its own, the parent's picture or colour shows through behind the text.
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAutoFillBackground(false);
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void styleLabel(QLabel *label, double pointSize, Qt::Alignment alignment, QColor colour) {
    styleText(label, pointSize, colour);
    label->setAlignment(alignment);
}

void setUpButton(QPushButton *button, const QString &name, const QRect &twipsRect,
                 std::function<void()> onClick, double pointSize) {
    button->setObjectName(name);
    styleButton(button, pointSize);
    twips::place(button, twipsRect);
    // The button is the connection's context, so the callback is disconnected when the button is
    // destroyed.
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
}

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption) {
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    // Both the menu and its title action carry the name, so either one can be found by objectName.
    m->menuAction()->setObjectName(name);
    return m;
}

QAction *menuEntry(QMenu *menu, const QString &name, const QString &caption,
                   std::function<void()> onTriggered) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (onTriggered)
        QObject::connect(a, &QAction::triggered, menu, std::move(onTriggered));
    return a;
}

void menuSeparator(QMenu *menu, const QString &name) {
    menu->addSeparator()->setObjectName(name);
}

QTimer *timer(QObject *parent, const QString &name, int intervalMs,
              std::function<void()> onTimeout) {
    // The timer is returned stopped and the caller starts it. A timer parented inside a screen's
    // window is stopped by Screens when that window is discarded.
    auto *t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(intervalMs);
    if (onTimeout)
        QObject::connect(t, &QTimer::timeout, t, std::move(onTimeout));
    return t;
}

} // namespace look
