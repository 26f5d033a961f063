#pragma once

#include <QProxyStyle>

// The platform's style, but for the arrows of a menu bar too narrow for its
// menus: the style reads those from image files by name, which makes Qt load
// every image plug-in installed (a dozen libraries, over a megabyte) to find
// the one that reads them, as soon as a window gets a menu bar.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;
};
