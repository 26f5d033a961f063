/*
 * Tests the word checks run before a picture is saved. initTestCase builds one temporary library:
 * the letter pictures, plus three folders holding Ente in German level 1, ENTE in German level 3
 * and duck in English level 1. verdicts covers single words: the letter count and length limit,
 * characters with no letter picture, and the case hint for each language. notesBeforeSaving covers
 * the notes shown for one save target, where the target's language picks the case hint and that
 * language's other levels are searched for the word. Every row opens its own PictureLibrary on the
 * shared directory.
 */
#include "picturetree.h"

#include "library/picturelibrary.h"
#include "teacher/savetargets.h"
#include "teacher/wordcheck.h"

#include <QTemporaryDir>
#include <QtTest>


class TestWordCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // The temporary directory lives as long as the test object, so every row reads the same tree.
    void initTestCase() {
        picturetree::makeLetters(dir.path());
        picturetree::makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level1"),
                                {QStringLiteral("Ente")});
        picturetree::makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level3"),
                                {QStringLiteral("ENTE")});
        picturetree::makeFolder(dir.path(), QStringLiteral("Pics/BilderE/Level1"),
                                {QStringLiteral("duck")});
    }

    void verdicts_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("playable");
        QTest::addColumn<QString>("hint");
        const int de = int(Language::German);
        const int en = int(Language::English);
        // -1 becomes std::nullopt below, which means a folder with no language, so caseHint has no
        // case rule to apply.
        const int none = -1; // the backgrounds: a folder of no language
        QTest::newRow("German noun") << "Hund" << de << "4 Buchstaben: passt" << true << "";
        QTest::newRow("13 letters") << "Feuerwehrauto" << de << "13 Buchstaben: passt" << true
                                    << "";
        QTest::newRow("one letter") << "a" << en << "1 Buchstabe: passt" << true << "";
        // ü and ß count as one letter each, giving 9 for this word.
        QTest::newRow("umlauts and sharp s") << "Süßigkeit" << de << "9 Buchstaben: passt"
                                             << true << "";
        // 15 letters is over the limit of 13, so the word is not playable, while the 13-letter row
        // above passes.
        QTest::newRow("15 letters") << "Feuerwehrautoss" << de
                                    << "zu lang (15 Buchstaben, höchstens 13)" << false << "";
        QTest::newRow("accent") << "Café" << de << "\u201E\u00E9\u201C hat kein Buchstabenbild"
                                << false << "";
        // The emoji is a surrogate pair in QString, and the verdict must quote the whole
        // character, not half of it.
        QTest::newRow("emoji quoted whole")
            << "Hund\U0001F436" << none << "\u201E\U0001F436\u201C hat kein Buchstabenbild"
            << false << "";
        QTest::newRow("blank") << "Eis bär" << de << "das Leerzeichen hat kein Buchstabenbild"
                               << false << "";
        QTest::newRow("path sign") << "../Hund" << de << "Schrägstrich" << false << "";
        QTest::newRow("English word with a capital")
            << "Dog" << en << "3 Buchstaben: passt" << true << "Englische Wörter klein schreiben?";
        QTest::newRow("English word in lower case") << "dog" << en << "3 Buchstaben: passt"
                                                    << true << "";
        QTest::newRow("German noun in lower case")
            << "hund" << de << "4 Buchstaben: passt" << true << "Deutsche Namenwörter groß schreiben?";
        QTest::newRow("German umlaut noun in lower case")
            << "äpfel" << de << "5 Buchstaben: passt" << true << "Deutsche Namenwörter groß schreiben?";
        QTest::newRow("background in any case") << "Wiese" << none << "5 Buchstaben: passt"
                                                << true << "";
        // An empty word gives an empty verdict and is not playable.
        QTest::newRow("empty") << "" << de << "" << false << "";
    }
    void verdicts() {
        QFETCH(QString, word);
        QFETCH(int, language);
        QFETCH(QString, verdict);
        QFETCH(bool, playable);
        QFETCH(QString, hint);
        const PictureLibrary library(dir.path());
        const wordcheck::Verdict got = wordcheck::check(word, library);
        // contains alone would accept any text when the expected verdict is empty, so the
        // emptiness of both strings must also agree.
        QVERIFY2(got.text.contains(verdict) && (verdict.isEmpty() == got.text.isEmpty()),
                 qPrintable(got.text));
        QCOMPARE(got.playable, playable);
        const std::optional<Language> folder =
            language < 0 ? std::nullopt : std::optional<Language>(Language(language));
        // The case hint is checked apart from the verdict, so a playable word can still get a
        // hint.
        QCOMPARE(wordcheck::caseHint(word, folder), hint);
    }

    // What the question of a save button says first: the language of its
    // level decides the case hint, the other levels of that language whether
    // the word is there already.
    void notesBeforeSaving_data() {
        QTest::addColumn<QString>("word");
        // Holds a savetargets enum value that serves as an index into savetargets::all().
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("notes");
        using namespace savetargets;
        const QString german = QStringLiteral("Deutsche Namenwörter groß schreiben?");
        const QString english = QStringLiteral("Englische Wörter klein schreiben?");
        const QString inL1AndL3 =
            QStringLiteral("\u201EEnte\u201C gibt es schon in Deutsch L1 und Deutsch L3.");
        QTest::newRow("German noun") << "Hund" << int(DeutschL1) << QStringList{};
        QTest::newRow("German noun in lower case")
            << "hund" << int(DeutschL2) << QStringList{german};
        QTest::newRow("English word") << "dog" << int(EnglischL2) << QStringList{};
        QTest::newRow("English word with a capital")
            << "Dog" << int(EnglischL3) << QStringList{english};
        QTest::newRow("background in any case") << "wiese" << int(Hintergruende) << QStringList{};
        // Ente is found in level 1 as Ente and in level 3 as ENTE, so the existing-word lookup
        // ignores case.
        QTest::newRow("in two other levels") << "Ente" << int(DeutschL2) << QStringList{inL1AndL3};
        // When both notes apply, the case hint comes first and the existing levels follow.
        QTest::newRow("in other levels, typed in lower case")
            << "ente" << int(DeutschL2) << QStringList{german, inL1AndL3};
        // Saving to level 3, which holds ENTE, names only level 1.
        QTest::newRow("its own level is not another")
            << "Ente" << int(DeutschL3)
            << QStringList{QStringLiteral("\u201EEnte\u201C gibt es schon in Deutsch L1.")};
        // German levels are not searched for an English target, so only the English case hint
        // remains for the capital E.
        QTest::newRow("the other language does not count")
            << "Ente" << int(EnglischL2) << QStringList{english};
        // The note quotes the spelling stored in the library, duck, not the typed Duck.
        QTest::newRow("English word in another English level")
            << "Duck" << int(EnglischL3)
            << QStringList{english,
                           QStringLiteral("\u201Educk\u201C gibt es schon in Englisch L1.")};
        QTest::newRow("the backgrounds hold no words")
            << "Ente" << int(Hintergruende) << QStringList{};
        QTest::newRow("empty") << "" << int(DeutschL2) << QStringList{};
    }
    void notesBeforeSaving() {
        QFETCH(QString, word);
        QFETCH(int, target);
        QFETCH(QStringList, notes);
        const PictureLibrary library(dir.path());
        // Every target in savetargets::all() gets the same library, so only the target and the
        // word vary between rows.
        QCOMPARE(wordcheck::notes(word, savetargets::all()[target], library), notes);
    }
};

QTEST_GUILESS_MAIN(TestWordCheck)
#include "test_wordcheck.moc"
