/*
 * Lets a window take file drops. PictureDrop filters the window's drag events, accepts any drag
 * that carries URLs and passes the dropped URLs to a callback; sort then splits them into local
 * picture files and the names of everything else.
 */
#include "picturedrop.h"

#include "folderlisting.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace picturedrop {

Sorted sort(const QList<QUrl> &urls) {
    Sorted sorted;
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        // A non-local URL gives an empty local path, so it is listed by its display string instead
        // of a file name.
        if (url.isLocalFile() && info.isFile() && folderlisting::isPictureName(info.fileName()))
            sorted.pictures << info.absoluteFilePath();
        else
            sorted.ignored << (url.isLocalFile() ? info.fileName() : url.toDisplayString());
    }
    return sorted;
}

} // namespace picturedrop

PictureDrop::PictureDrop(QWidget *window, std::function<void(const QList<QUrl> &)> dropped)
    : QObject(window)
    , m_dropped(std::move(dropped)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool PictureDrop::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        // Drags without URLs are refused but still consumed here.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasUrls())
            return true;
        drop->acceptProposedAction();
        m_dropped(drop->mimeData()->urls());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
