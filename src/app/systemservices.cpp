/*
 * Backs the program's clock, random source and dialogs with the system: real time, a Mersenne
 * Twister seeded from time and random_device, and modal Qt message boxes, file dialogs and print
 * dialogs that block until the user answers.
 */
#include "systemservices.h"

#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

qint64 SystemClock::wallMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemRandom::randomize() {
    // Each call reseeds from the wall time mixed with random_device, so the draws after it do not
    // repeat those of an earlier run.
    m_engine.seed(quint64(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
}

double SystemRandom::draw() {
    // generate_canonical may round up to 1.0 with some engines; keep [0, 1).
    const double r = std::generate_canonical<double, 53>(m_engine);
    return r < 1.0 ? r : 0.0;
}

namespace {
QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::None:
        break;
    }
    // Icon::None falls through to a box without an icon.
    return QMessageBox::NoIcon;
}
} // namespace

void MessageBoxDialogs::message(const QString &text, const QString &title, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok);
    box.exec();
}

bool MessageBoxDialogs::question(const QString &text, const QString &title) {
    // Ja/Nein questions come without an icon.
    QMessageBox box(QMessageBox::NoIcon, title, text);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Any way of closing other than the Ja button, such as Nein, counts as no.
    return box.clickedButton() == yes;
}

QString MessageBoxDialogs::saveFileName(const QString &caption, const QString &suggestedPath,
                                        const QString &filter) {
    // An empty string means the user cancelled the dialog.
    return QFileDialog::getSaveFileName(nullptr, caption, suggestedPath, filter);
}

QString MessageBoxDialogs::openFileName(const QString &caption, const QString &folder,
                                        const QString &filter) {
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

bool MessageBoxDialogs::choosePrinter(QPrinter &printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}
