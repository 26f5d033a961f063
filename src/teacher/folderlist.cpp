/*
 * Lists the folder chain around one open folder, as folderlisting gives it, and opens a folder
 * when the user activates its row. The open folder's path is kept in m_path, and changed() is
 * emitted only when a new listing opens a different folder than before.
 */
#include "folderlist.h"

#include "app/look.h"
#include "folderlisting.h"

#include <QStyle>

FolderList::FolderList(QWidget *parent, const QString &name)
    : QListWidget(parent) {
    setObjectName(name);
    // The program's letters: the desktop's font cut off the dots of Ä, Ö, Ü.
    setFont(look::font(9.75));
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setPath(item->data(Qt::UserRole).toString()); });
}

void FolderList::setPath(const QString &path) {
    const QList<folderlisting::FolderEntry> rows = folderlisting::entries(path);
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QString openPath;
    for (const folderlisting::FolderEntry &row : rows) {
        auto *item = new QListWidgetItem(row.open ? openIcon : closedIcon,
                                         QString(2 * row.depth, QLatin1Char(' ')) + row.name, this);
        item->setData(Qt::UserRole, row.path);
        if (row.open) {
            openPath = row.path;
            setCurrentItem(item);
        }
    }
    // Rebuilding the rows for the same folder, for example after activating it again, stays
    // silent.
    if (openPath == m_path)
        return;
    m_path = openPath;
    Q_EMIT changed();
}
