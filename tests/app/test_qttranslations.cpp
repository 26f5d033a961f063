/*
 * Checks that qttranslations::installGerman turns Qt's standard button texts and its print dialog
 * German. The test sets the default locale to US English first, so the German texts must come from
 * the installed translations.
 */
#include "app/qttranslations.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

// Qt's own buttons and dialogs speak German, whatever the desktop's language.
class TestQtTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // With English as the default, German text can only come from installGerman. If it fails,
        // the message names the package that holds the translations.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(qttranslations::installGerman(),
                 "Qt's German translations are missing: Debian package qt6-translations-l10n");
    }

    void dialogButtons() {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // Yes and No carry a mnemonic ampersand that is removed before comparing; Cancel is
        // compared as it is.
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Ja"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Nein"));
    }

    void printDialog() {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Drucken"));
        QStringList buttons;
        // The text of every push button is collected, so a failure message lists what the dialog
        // actually showed.
        for (const QPushButton *b : dialog.findChildren<QPushButton *>())
            buttons << b->text().remove(QLatin1Char('&'));
        QVERIFY2(buttons.contains(QStringLiteral("Drucken")) &&
                     buttons.contains(QStringLiteral("Abbrechen")),
                 qPrintable(buttons.join(QStringLiteral(", "))));
    }
};

// A full application is needed because the tests create widgets.
QTEST_MAIN(TestQtTranslations)
#include "test_qttranslations.moc"
