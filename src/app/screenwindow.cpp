#include "screenwindow.h"

#include "art.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace {
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QColor back = Qt::white;
    bool growable = false;

    // Decoded on a worker while the screen builds its controls. A window
    // that cannot grow needs only the part of the picture it shows; one
    // that changes its size before the first paint decodes again then.
    void setArt(const QString &name) {
        dropBackground();
        m_art = name;
        m_comingFor = shownPart();
        m_coming = art::background(name, m_comingFor);
    }

    void dropBackground() {
        m_art.clear();
        m_coming = {};
        m_picture = QPixmap();
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        if (m_picture.isNull() && !m_art.isEmpty()) {
            const QSize shown = shownPart();
            m_picture = QPixmap::fromImage(
                m_comingFor == shown ? m_coming.result() : art::background(m_art, shown).result());
            m_art.clear();
            m_coming = {};
        }
        QPainter p(this);
        // Piece by piece, each under a clip of its own: under a clip of
        // several pieces (controls that paint themselves cut holes in it) Qt
        // blends the picture row by row on helper threads instead of copying
        // it, and the first frame waits for them. A piece an opaque picture
        // covers is drawn without a fill beneath.
        for (const QRect &r : event->region()) {
            p.setClipRect(r);
            if (m_picture.hasAlphaChannel() || !m_picture.rect().contains(r))
                p.fillRect(r, back);
            if (!m_picture.isNull())
                p.drawPixmap(r.topLeft(), m_picture, r);
        }
    }

private:
    QSize shownPart() const { return growable ? QSize() : size(); }

    QString m_art;
    QFuture<QImage> m_coming;
    QSize m_comingFor;
    QPixmap m_picture;
};

ClientArea *area(QWidget *client) {
    return static_cast<ClientArea *>(client);
}
} // namespace

ScreenWindow::ScreenWindow(const QString &name)
    : m_client(new ClientArea(this)) {
    setObjectName(name);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAttribute(Qt::WA_OpaquePaintEvent);
    setCentralWidget(m_client);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBorder(Border::FixedSingle);
}

void ScreenWindow::setClientTwips(int width, int height) {
    m_clientTwips = QSize(width, height);
    m_clientPixels = QSize(twips::toPixels(width), twips::toPixels(height));
    applySize();
}

void ScreenWindow::setBorder(Border border) {
    m_border = border;
    area(m_client)->growable = border == Border::Sizable;
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::Sizable) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (border == Border::FixedDialog)
            flags |= Qt::Dialog;
    }
    setWindowFlags(flags);
    applySize();
}

void ScreenWindow::applySize() {
    if (!m_clientPixels.isValid())
        return;
    if (m_border == Border::Sizable) {
        m_client->setMinimumSize(0, 0);
        m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_client->resize(m_clientPixels);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        resize(m_clientPixels.width(),
               m_clientPixels.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
    } else {
        m_client->setFixedSize(m_clientPixels);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void ScreenWindow::setBackColor(const QColor &colour) {
    area(m_client)->back = colour;
    m_client->update();
}

void ScreenWindow::setBackground(const QString &artName) {
    area(m_client)->setArt(artName);
    m_client->update();
}

void ScreenWindow::discard() {
    m_discarded = true;
    hide();
    area(m_client)->dropBackground();
    // The native window and its backing store; the widgets stay, as a
    // running handler may still use them.
    destroy();
}

void ScreenWindow::centreOnScreen() {
    // A sizable window keeps the size it was given; a fixed one fits its client.
    if (m_border != Border::Sizable)
        adjustSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool ScreenWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate)
        Q_EMIT activated();
    return QMainWindow::event(event);
}

void ScreenWindow::closeEvent(QCloseEvent *event) {
    if (m_discarded) {
        event->accept();
        return;
    }
    event->ignore();
    Q_EMIT closeRequested();
}
