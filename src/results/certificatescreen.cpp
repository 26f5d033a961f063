#include "certificatescreen.h"

#include "certificateprintout.h"

#include "app/duration.h"
#include "app/screens.h"
#include "app/twips.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

CertificateScreen::CertificateScreen(Screens &screens, const CertificateSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

void CertificateScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QString::fromUtf8(m_spec.caption));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(m_spec.client.width(), m_spec.client.height());
    window.setBackColor(Qt::white);
    controls::build(window.client(), m_spec.controls);

    auto *print = control<QPushButton>(QStringLiteral("cmdDrucken"));
    auto *back = control<QPushButton>(QStringLiteral("cmdanfang"));
    QObject::connect(print, &QPushButton::clicked, print, [this] { onPrintClicked(); });
    QObject::connect(back, &QPushButton::clicked, back, [this] { onBackClicked(); });
    QWidget::setTabOrder(back, print);
    back->setFocus();
    setFrameVisible(false);
}

void CertificateScreen::onLoad() {
    // The run to certify: its times and the name typed for it.
    const Run run = handedValue<Run>();
    control<QLabel>(QStringLiteral("lblZeit"))
        ->setText(formatDuration(run.times.total(m_spec.screen.language())));
    control<QLabel>(QString::fromLatin1(m_spec.nameLabel))->setText(run.childName);
}

void CertificateScreen::setFrameVisible(bool visible) {
    for (const char *name : m_spec.frameLines)
        control(QString::fromLatin1(name))->setVisible(visible);
}

QSizeF CertificateScreen::pageSizeInches() const {
    const QSize pixels = window()->client()->size();
    const double twipsPerInch = 1440.0;
    return QSizeF(pixels.width() * twips::perPixel / twipsPerInch,
                  pixels.height() * twips::perPixel / twipsPerInch);
}

QImage CertificateScreen::capturePage() {
    auto *print = control<QPushButton>(QStringLiteral("cmdDrucken"));
    auto *back = control<QPushButton>(QStringLiteral("cmdanfang"));
    // Hiding a button moves the focus away; it comes back with the buttons.
    const QPointer<QWidget> focus = window()->focusWidget();
    print->hide();
    back->hide();
    setFrameVisible(true);
    const QImage page = window()->client()->grab().toImage();
    setFrameVisible(false);
    back->show();
    print->show();
    if (focus)
        focus->setFocus();
    return page;
}

void CertificateScreen::onPrintClicked() {
    // Captured before any dialog opens, so the page never shows one.
    const QImage page = capturePage();
    CertificatePrintout(services()).deliver(page, pageSizeInches());
}

void CertificateScreen::onBackClicked() {
    unloadSelf();
    screens().show(ScreenId::Start);
}
