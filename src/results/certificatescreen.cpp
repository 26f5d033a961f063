/*
 * Shows one certificate built from its spec and fills in the name and total time from the handed
 * Run each time it loads. It prints through CertificatePrintout or goes back to the start screen.
 * page() rebuilds the printable form from the same spec and Run.
 */
#include "certificatescreen.h"

#include "certificateprintout.h"

#include "app/screens.h"
#include "app/services.h"
#include "classroom/duration.h"

#include <QLabel>
#include <QPushButton>

CertificateScreen::CertificateScreen(Screens &screens, const CertificateSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

void CertificateScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QString::fromUtf8(m_spec.caption));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(m_spec.client.width(), m_spec.client.height());
    window.setBackColor(Qt::white);
    // The buttons below are looked up by the object names the table gave them.
    controls::build(window.client(), m_spec.controls);

    auto *print = control<QPushButton>(QStringLiteral("cmdDrucken"));
    auto *back = control<QPushButton>(QStringLiteral("cmdanfang"));
    QObject::connect(print, &QPushButton::clicked, print, [this] { onPrintClicked(); });
    QObject::connect(back, &QPushButton::clicked, back, [this] { onBackClicked(); });
    // Focus starts on the back button, and Tab goes from it to the print button.
    QWidget::setTabOrder(back, print);
    back->setFocus();
    // The frame is drawn on paper only.
    for (const char *name : m_spec.frameLines)
        control(QString::fromLatin1(name))->hide();
}

// The total of the run's times for this screen's language, formatted for display.
QString CertificateScreen::total() const {
    return formatDuration(handedValue<Run>().times.total(m_spec.screen.language()));
}

void CertificateScreen::onLoad() {
    // Reset on every load, so a new run's certificate prints without the question.
    m_printed = false;
    control<QLabel>(QString::fromLatin1(m_spec.totalLabel))->setText(total());
    control<QLabel>(QString::fromLatin1(m_spec.nameLabel))->setText(handedValue<Run>().childName);
}

CertificatePage CertificateScreen::page() const {
    return CertificatePage(m_spec, handedValue<Run>().childName, total());
}

void CertificateScreen::onPrintClicked() {
    if (m_printed) {
        const bool again =
            services().dialogs->question(QStringLiteral("Die Urkunde noch einmal drucken?"));
        // It also stops if the screen was unloaded while the question was open.
        if (!again || !isLoaded())
            return;
    }
    const Printer::Result result =
        CertificatePrintout(services()).deliver(page().document(), handedValue<Run>().childName);
    // The program may have been ended while a message was open.
    if (!isLoaded() || result.outcome != Printer::Outcome::Printed)
        return;
    // Set only after Printed; a failure or a PDF leaves it false, so the next press prints without
    // asking.
    m_printed = true;
    control<QLabel>(QStringLiteral("lblDruck"))
        ->setText(QStringLiteral("Die Urkunde wird gedruckt: ") + result.printerName);
}

// The screen is unloaded before the start screen is shown.
void CertificateScreen::onBackClicked() {
    unloadSelf();
    screens().show(ScreenId::Start);
}
