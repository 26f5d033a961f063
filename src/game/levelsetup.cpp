/*
 * Turns a level's folder, the word pairs or a handed-over word list into decoded pictures with
 * their words, a background and letter pictures. Each preparation first lists or looks up file
 * names, then builds a list of decode jobs for decodeAll to run in parallel on the
 * picture-decoding pool, and finally pairs each decoded picture with its word and a maker for its
 * file. prepareLevel builds a LevelSetup over fresh letter pictures and picks the preparation
 * named by the spec's rules source. Failures come back in the problem text of the result, which
 * may then hold fewer pictures or none.
 */
#include "levelsetup.h"

#include "library/filesystems.h"
#include "library/letterpictures.h"
#include "library/picturelibrary.h"
#include "library/randomdraws.h"
#include "library/randomsource.h"
#include "library/wordpairs.h"
#include "translationround.h"
#include "workers/pools.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

namespace {
// One picture to decode: its full path, the largest size it is shown at, and how it is fitted into
// that size.
struct DecodeJob {
    QString path;
    QSize bound;
    // Word pictures are shown whole, the background fills the board.
    Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
};

// QImage decoding is thread-safe; the jobs touch nothing else. Called from a
// level's preparation, which may wait for the decoders: they wait for nothing.
QVector<Picture> decodeAll(const QVector<DecodeJob> &jobs) {
    const std::function<Picture(const DecodeJob &)> decode = [](const DecodeJob &job) {
        return loadPictureFile(job.path, job.bound, job.fit);
    };
    // The results keep the order of the jobs, which every caller relies on when it pairs
    // decoded[i] with jobs[i].
    return QtConcurrent::blockingMapped<QVector<Picture>>(pools::pictureDecoding(), jobs, decode);
}
} // namespace

// Only the bounds are copied; the library, letters and random source are held by reference and
// must outlive the setup.
LevelSetup::LevelSetup(const PictureLibrary &library, LetterPictures &letters, RandomSource &random,
                       const Bounds &bounds)
    : m_library(library)
    , m_letters(letters)
    , m_random(random)
    , m_bounds(bounds) {}

// Picks one of three messages: the folder is missing, it cannot be listed, or it holds only
// `playable` usable files.
QString LevelSetup::tooFew(const QString &folder, int playable) const {
    // Named as it is on this computer, where a teacher goes to look.
    const QString path = m_library.resolve(folder);
    const QFileInfo dir(path);
    if (!dir.isDir())
        return QStringLiteral("Der Bilderordner \"%1\" fehlt. Diese Stufe braucht dort "
                              "mindestens %2 Bilder.")
            .arg(path)
            .arg(PictureLibrary::picturesPerLevel);
    // A folder that cannot be listed looks empty; say what really is wrong.
    if (!dir.isReadable() || !dir.isExecutable())
        return QStringLiteral("Der Ordner \"%1\" kann nicht gelesen werden. Bitte lassen Sie "
                              "die Leserechte für diesen Ordner prüfen.")
            .arg(path);
    return QStringLiteral("Im Bilderordner \"%1\" sind nur %2 spielbare Bilder. Diese Stufe "
                          "braucht mindestens %3.\n\nSpielbar ist ein Bild, das sich öffnen lässt "
                          "und dessen Wort höchstens %4 Zeichen hat, zu denen es alle "
                          "Buchstabenbilder gibt.")
        .arg(path)
        .arg(playable)
        .arg(PictureLibrary::picturesPerLevel)
        .arg(PictureLibrary::maxWordLength);
}

FolderOnDisk LevelSetup::look(const PictureLibrary &library, const QString &folder) {
    const QString path = library.resolve(folder);
    return {path, filesystems::isOnNetwork(path)};
}

// Built from the library root and the folder name alone, turning backslashes into slashes, so it
// never waits on the disk. For example, "Pics\BilderD\Level1" under root "/lib" gives
// "/lib/Pics/BilderD/Level1". onNetwork stays false because nothing was asked.
FolderOnDisk LevelSetup::named(const PictureLibrary &library, const QString &folder) {
    return {QDir::cleanPath(library.rootDir() + QLatin1Char('/') +
                            QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'))),
            false};
}

// A folder from named always has onNetwork false, so it gets the short message without the server
// question.
QString LevelSetup::unreachable(const FolderOnDisk &folder) {
    const QString late =
        QStringLiteral("Die Bilder im Ordner \"%1\" konnten nicht rechtzeitig gelesen werden.")
            .arg(folder.path);
    // Only a share has a server to ask about; a slow local disk has none.
    if (!folder.onNetwork)
        return late;
    return late + QStringLiteral(" Der Ordner liegt im Netzwerk: Ist der Schulserver erreichbar?");
}

// Draws count distinct playable files and one background and decodes them in one batch. It then
// keeps redrawing each slot whose decode failed from the files not yet tried, until every slot
// holds a picture or the folder runs out.
LevelPictures LevelSetup::prepare(const QString &folder) {
    constexpr int count = PictureLibrary::picturesPerLevel;
    LevelPictures level;
    const QStringList backgrounds = m_library.listFiles(PictureLibrary::backgroundFolder);
    const auto backgroundPath = [&](int index) {
        return m_library.resolve(
            PictureLibrary::join(PictureLibrary::backgroundFolder, backgrounds[index]));
    };

    // Names are checked up front (cheap); whether a file really decodes shows
    // when it is drawn, and a broken one is replaced then.
    QStringList candidates;
    for (const QString &file : m_library.listFiles(folder)) {
        if (m_letters.isPlayableFile(file))
            candidates << file;
    }
    // Too few name-checked files for a full board: nothing is drawn or decoded, and only the
    // problem is filled in.
    if (candidates.size() < count) {
        level.problem = tooFew(folder, candidates.size());
        return level;
    }
    const auto candidatePath = [&](int pick) {
        return m_library.resolve(PictureLibrary::join(folder, candidates[pick]));
    };

    // picks[i] is the candidate index shown in slot i; the check above keeps count within the
    // number of candidates.
    QVector<int> picks = randomdraws::distinct(m_random, count, candidates.size());
    // -1 stands for "no background file at all" and skips every background step below, the
    // fallback loop included.
    int backgroundIndex = backgrounds.isEmpty() ? -1 : m_random.below(backgrounds.size());

    // The background first: the largest picture, so that it is not the one
    // left over while the other threads have nothing to do.
    QVector<DecodeJob> jobs;
    if (backgroundIndex >= 0)
        jobs.append({backgroundPath(backgroundIndex), m_bounds.background,
                     Qt::KeepAspectRatioByExpanding});
    // firstPicture is 1 with a background job and 0 without, so decoded[firstPicture + i] is
    // always the picture of slot i.
    const int firstPicture = int(jobs.size());
    for (const int pick : picks)
        jobs.append({candidatePath(pick), m_bounds.picture});
    const QVector<Picture> decoded = decodeAll(jobs);
    std::array<Picture, count> pictures;
    for (int i = 0; i < count; ++i)
        pictures[i] = decoded[firstPicture + i];
    // The background job was appended first, so decoded.first() is its result; it may still be
    // null, which the fallback loop below handles.
    if (backgroundIndex >= 0) {
        level.background = decoded.first();
        level.backgroundMaker = fileMaker(jobs.first().path);
    }

    // Each unreadable pick gives way to one drawn from the files still unused.
    QSet<int> broken;
    // Each pass marks the still-empty slots, adds their picks to broken and redraws them. Every
    // pass either fills slots or grows broken, so the candidates run out at the latest and the
    // loop ends.
    for (;;) {
        QVector<int> failed;
        for (int i = 0; i < count; ++i) {
            if (!pictures[i]) {
                failed << i;
                broken.insert(picks[i]);
            }
        }
        if (failed.isEmpty())
            break;
        QVector<int> unused;
        for (int c = 0; c < candidates.size(); ++c) {
            // A slot's broken pick is no longer in picks once replaced, so broken alone keeps it
            // from being drawn again.
            if (!broken.contains(c) && !picks.contains(c))
                unused << c;
        }
        // Once no file is left untried, every candidate is either on the board
        // or known broken, so the count in the message is exact.
        if (unused.isEmpty()) {
            // For example, with 27 candidates, 25 picks and 3 broken: the picks and broken share
            // one candidate, so all 27 are used up and the message reports 27 - 3 = 24 playable.
            level.problem = tooFew(folder, candidates.size() - broken.size());
            return level;
        }
        QVector<DecodeJob> retry;
        QVector<int> retried;
        // With fewer unused files than failed slots, only the first failed slots get a new pick;
        // the rest stay empty until the next pass, where an empty unused list ends the level.
        for (const int slot : failed) {
            if (unused.isEmpty())
                break;
            // takeAt removes the pick, so one pass never gives the same candidate to two slots;
            // qBound keeps the index inside unused.
            const int pick =
                unused.takeAt(qBound(0, m_random.below(unused.size()), int(unused.size()) - 1));
            picks[slot] = pick;
            retried << slot;
            retry.append({candidatePath(pick), m_bounds.picture});
        }
        // The retries are decoded as one batch as well; again[j] belongs to slot retried[j].
        const QVector<Picture> again = decodeAll(retry);
        for (int j = 0; j < retried.size(); ++j)
            pictures[retried[j]] = again[j];
    }

    // A missing, empty or broken background gives way to the others in turn.
    for (int tried = 1; !level.background && tried < backgrounds.size(); ++tried) {
        // Steps through the background files cyclically from the drawn one, trying each at most
        // once. tried starts at 1 because the drawn file was already decoded. With 4 files and
        // index 2, it tries 3, 0, then 1.
        backgroundIndex = (backgroundIndex + 1) % backgrounds.size();
        level.background = loadPictureFile(backgroundPath(backgroundIndex), m_bounds.background);
        level.backgroundMaker = fileMaker(backgroundPath(backgroundIndex));
    }

    // Each slot now holds a picture; its word comes from the candidate's file name, and the shown
    // text is left empty.
    for (int i = 0; i < count; ++i)
        level.pictures.append({PictureLibrary::wordOf(candidates[picks[i]]), QString(),
                               std::move(pictures[i]), fileMaker(candidatePath(picks[i]))});
    return level;
}

// With too few pairs, it returns the word-pair message before drawing. Otherwise a single
// unreadable picture ends the round with a problem instead of being replaced.
LevelPictures LevelSetup::prepareTranslation(Language answer) {
    LevelPictures round;
    const wordpairs::Reading reading = wordpairs::load(m_library);
    round.problem = translationround::tooFew(int(reading.pairs.size()));
    if (!round.problem.isEmpty())
        return round;
    const QList<translationround::Item> items =
        translationround::draw(reading.pairs, answer, m_random);
    QVector<DecodeJob> jobs;
    for (const translationround::Item &item : items)
        jobs.append({m_library.resolve(item.picture), m_bounds.picture});
    const QVector<Picture> decoded = decodeAll(jobs);
    for (int i = 0; i < items.size(); ++i) {
        if (!decoded[i]) {
            round.problem = QStringLiteral("Das Bild \"%1\" konnte nicht gelesen werden.")
                                .arg(items[i].picture);
            return round;
        }
        round.pictures.append(
            {items[i].answer, items[i].shown, decoded[i], fileMaker(jobs[i].path)});
    }
    return round;
}

// An empty round counts as complete, since all_of holds over no elements.
bool hasAllPictures(const Round &round) {
    return std::all_of(round.pictures.cbegin(), round.pictures.cend(),
                       [](const WordPicture &p) { return bool(p.picture); });
}

// Maps words to paths across the folders, then decodes only the words found. Words missing from
// every folder, or whose picture fails to decode, are dropped; only an empty result is a problem.
LevelPictures LevelSetup::prepareWords(const QList<WordPicture> &words,
                                       const QStringList &folders) {
    QHash<QString, QString> pathOf;
    for (const QString &folder : folders) {
        for (const QString &file : m_library.listFiles(folder)) {
            const QString word = PictureLibrary::wordOf(file);
            // The first folder, and within it the first playable file naming a word, wins; later
            // files with the same word are ignored.
            if (!pathOf.contains(word) && m_letters.isPlayableFile(file))
                pathOf.insert(word, m_library.resolve(PictureLibrary::join(folder, file)));
        }
    }
    QList<WordPicture> found;
    QVector<DecodeJob> jobs;
    // found and jobs grow together, so index i in decoded, found and jobs refers to the same word.
    for (const WordPicture &wanted : words) {
        if (pathOf.contains(wanted.word)) {
            found.append(wanted);
            jobs.append({pathOf.value(wanted.word), m_bounds.picture});
        }
    }
    const QVector<Picture> decoded = decodeAll(jobs);
    LevelPictures round;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (decoded[i])
            round.pictures.append(
                {found[i].word, found[i].shown, decoded[i], fileMaker(jobs[i].path)});
    }
    if (round.pictures.isEmpty())
        round.problem = QStringLiteral("Die Bilder dieser Wörter sind nicht mehr in der "
                                       "Bildersammlung.");
    return round;
}

// Keeps the order of levelSpecs, which decides the folder that wins in prepareWords.
QStringList levelFolders(Language language) {
    QStringList folders;
    for (const LevelSpec &spec : levelSpecs()) {
        if (spec.screen.language() == language)
            folders << spec.pictureFolder;
    }
    return folders;
}

LevelPictures prepareLevel(const PictureLibrary &library, RandomSource &random,
                           const LevelSpec &spec, const Round &handed,
                           const LevelSetup::Bounds &bounds) {
    // Built here with the letter bound and shared with the result, so the letter pictures outlive
    // the setup that checked words against them.
    auto letters = std::make_shared<LetterPictures>(library, bounds.letter);
    LevelSetup setup(library, *letters, random, bounds);
    LevelPictures prepared;
    switch (spec.rules.source) {
    case RoundRules::Source::LevelFolder:
        prepared = setup.prepare(spec.pictureFolder);
        break;
    case RoundRules::Source::WordPairs:
        prepared = setup.prepareTranslation(handed.language);
        break;
    case RoundRules::Source::HandedOver:
        // Cut to a level's count. When any picture of the handed round is null, the kept words are
        // looked up again in the language's level folders.
        prepared.pictures = handed.pictures.mid(0, PictureLibrary::picturesPerLevel);
        if (!hasAllPictures(handed))
            prepared = setup.prepareWords(prepared.pictures, levelFolders(handed.language));
        break;
    }
    // Set after the switch so that every branch's result carries the letters, including one that
    // reports a problem.
    prepared.letters = std::move(letters);
    return prepared;
}
