#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// Files dragged from the file manager onto a window.
namespace picturedrop {

struct Sorted {
    QStringList pictures; // paths of local picture files, in the dragged order
    QStringList ignored;  // names of what is no picture file: folders, texts
};

Sorted sort(const QList<QUrl> &urls);

} // namespace picturedrop

// Takes what is dropped anywhere on `window` (apart from controls that take
// drops themselves) and hands the dragged addresses on.
class PictureDrop : public QObject {
    Q_OBJECT
public:
    PictureDrop(QWidget *window, std::function<void(const QList<QUrl> &)> dropped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QList<QUrl> &)> m_dropped;
};
