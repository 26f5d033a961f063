#pragma once

// A game screen opened straight away, with the real services, on ./Pics when
// it has a first German level, else on a small library in a temporary folder.

#include "app/screens.h"
#include "app/systemservices.h"
#include "game/gamescreen.h"
#include "game/gamescreens.h"
#include "library/picturelibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include "picturetree.h"

class OpenGame {
public:
    OpenGame() {
        if (!PictureLibrary(root).isDir(QStringLiteral("Pics\\BilderD\\Level1"))) {
            writeLibrary(m_temp.path());
            root = m_temp.path();
        }
        m_library = std::make_unique<PictureLibrary>(root);
        m_screens = std::make_unique<Screens>(m_services, *m_library);
        registerGameScreens(*m_screens);
    }

    // The shown game screen, null when it did not open.
    GameScreen *show() {
        if (!m_screens->show(ScreenId::game(Language::German, 1)))
            return nullptr;
        return dynamic_cast<GameScreen *>(m_screens->instance(ScreenId::game(Language::German, 1)));
    }

    QString root = QDir::currentPath();

private:
    static void writeLibrary(const QString &root) {
        using namespace picturetree;
        makeLetters(root);
        for (int i = 0; i < 25; ++i)
            writeImage(root + QStringLiteral("/Pics/BilderD/Level1/Bild%1.jpg").arg(QChar('a' + i)),
                       QSize(640, 480), "JPG", QColor::fromHsv(i * 14, 180, 220));
        writeImage(root + QStringLiteral("/Pics/Hintergrundbilder/Wiese.jpg"), QSize(800, 600),
                   "JPG", QColor(90, 160, 90));
    }

    QTemporaryDir m_temp;
    SystemServices m_system;
    Services m_services = m_system.services();
    std::unique_ptr<PictureLibrary> m_library;
    std::unique_ptr<Screens> m_screens;
};
