// Saves pictures into a library through the manager's own save code, as a
// second program on the same folder would. Arguments: library root, folder,
// then words; each picture is a different colour. Prints one line per word:
// the word and "saved", "exists" or the problem.
#include "library/picturelibrary.h"
#include "teacher/libraryfiles.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const PictureLibrary library(args[1]);
    QTextStream out(stdout);
    for (int i = 3; i < args.size(); ++i) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        const libraryfiles::SaveOutcome outcome =
            libraryfiles::savePicture(library, args[2], args[i], image);
        using Kind = libraryfiles::SaveOutcome::Kind;
        out << args[i] << ' '
            << (outcome.kind == Kind::Saved    ? QStringLiteral("saved")
                : outcome.kind == Kind::Exists ? QStringLiteral("exists")
                                               : outcome.problem)
            << '\n';
    }
    return 0;
}
