/*
 * Tests the certificate screens of both languages through a TestApp. The tests cover the total
 * time shown, the screen layout and focus order, the printed page rendered to PDF and measured
 * with poppler tools, how print outcomes and dialog answers become messages and a status line, the
 * PDF file name and save, and going back to the start screen. Before each test, init builds a
 * fresh app, resets the RecordingPrinter and hands it to the app as its printer service, registers
 * the result screens and shows the start screen. Printer outcomes and dialog answers are queued
 * before the print button is pressed, because each press takes them in order. Page checks turn PDF
 * points and raster pixels into millimetres so they can be compared with the page layout's
 * margins.
 */
#include "recordingprinter.h"
#include "testapp.h"

#include "app/screens.h"
#include "printing/pagerenderer.h"
#include "printing/systemprinter.h"
#include "program/startscreen.h"
#include "results/certificateprintout.h"
#include "results/certificatescreen.h"
#include "results/resultscreens.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

namespace {

// The two certificate screens, used as defaults by the helpers below and as the id column in data
// rows.
const ScreenId german = ScreenId::certificate(Language::German);
const ScreenId english = ScreenId::certificate(Language::English);

// Returns -1 when the file cannot be opened, which the PDF tests expect when nothing was saved.
int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // Counts page objects in the raw bytes. The lookahead stops "/Type /Pages", the page tree,
    // from being counted as a page.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

// What a poppler tool prints; none when it cannot be run.
std::optional<QByteArray> poppler(const QString &tool, const QStringList &arguments) {
    // Any failure gives none: the tool does not start, takes longer than 60 seconds, crashes or
    // exits with a non-zero code. A missing tool therefore makes the test fail with popplerMissing
    // instead of returning empty output.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}
// Failure text for QVERIFY2 whenever a poppler tool gives no output.
const char *const popplerMissing =
    "poppler-utils is missing: tools/setup.sh --with-tests installs it";

// PDF coordinates are in points, 72 to the inch, and an inch is 25.4 mm, so 72 pt becomes 25.4 mm.
constexpr double mmPerPoint = 25.4 / 72;

// A word of a PDF page as pdftotext finds it, its box in millimetres.
struct PdfWord {
    QString text;
    QRectF box;
};
// Runs pdftotext with -bbox, writing to standard output ("-"). Each word element in that output
// gives its corners in points, and they are converted to millimetres here.
std::optional<QList<PdfWord>> pdfWords(const QString &path) {
    const auto html =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!html)
        return std::nullopt;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    // Collects every word element in the order pdftotext writes it. The word text is taken exactly
    // as it appears between the tags.
    for (const auto &m : word.globalMatch(QString::fromUtf8(*html))) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft * mmPerPoint, bottomRight * mmPerPoint)});
    }
    return words;
}

// The box around everything drawn on the page, in millimetres.
std::optional<QRectF> inkBox(const QString &pdf, const QString &imageBase) {
    // At 100 dpi one pixel is 0.254 mm, fine enough for the 0.5 mm and 2 mm tolerances in the page
    // test.
    const int dpi = 100;
    // -singlefile renders only the first page and writes it to imageBase plus ".pgm", with no page
    // number added, so that is the file read next.
    if (!poppler(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                  QStringLiteral("-singlefile"), pdf, imageBase}))
        return std::nullopt;
    const QImage page =
        QImage(imageBase + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 200)
                ink |= QRect(x, y, 1, 1);
    }
    // Turns the pixel box into millimetres; for example pixel 100 lies 25.4 mm from the page edge.
    const double mmPerPixel = 25.4 / dpi;
    return QRectF(ink.left() * mmPerPixel, ink.top() * mmPerPixel, ink.width() * mmPerPixel,
                  ink.height() * mmPerPixel);
}

// Looks up a control of the certificate layout by name. It throws when the name is absent, so the
// reference it returns always points into the spec.
const ControlSpec &layoutControl(ScreenId id, const char *name) {
    for (const ControlSpec &c : certificateSpec(id).controls)
        if (qstrcmp(c.name, name) == 0)
            return c;
    throw std::invalid_argument(name);
}

} // namespace

class TestCertificate : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // Its address is handed to the app in init; reassigning it there clears the outcomes and
    // titles left by an earlier test.
    RecordingPrinter printer;

    CertificateScreen *certificate(ScreenId id = german) {
        // Null when the screen's instance is not a CertificateScreen.
        return dynamic_cast<CertificateScreen *>(app->screens.instance(id));
    }
    template <class T = QWidget> T *control(const char *name, ScreenId id = german) {
        return certificate(id)->control<T>(QString::fromUtf8(name));
    }
    QImage screenImage(ScreenId id = german) {
        // Grabs only the client area, so the before-and-after comparisons ignore the window frame.
        return certificate(id)->window()->client()->grab().toImage();
    }
    void openFor(const QString &name, ScreenId id = german) {
        Run run;
        run.childName = name;
        // 754 seconds on level 1 is 12 minutes 34 seconds, which the page test looks for as
        // "0:12:34".
        run.times.setLevel(id.language(), 1, std::chrono::seconds(754));
        app->screens.open(id, run);
        QVERIFY(app->screens.isVisible(id));
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        // init runs before every test function, so each test starts with a new app and an empty
        // printer script.
        printer = RecordingPrinter();
        app->services.printer = &printer;
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerResultScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::Start));
    }

    // Each certificate adds its own language's three levels.
    void total_data() {
        // The total adds only the three levels of the certificate's own language and is shown as
        // hours:minutes:seconds.
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<int>("level1");
        QTest::addColumn<int>("level2");
        QTest::addColumn<int>("level3");
        QTest::addColumn<QString>("shown");
        for (ScreenId id : {german, english}) {
            const QString n = id.name() + QLatin1Char(' ');
            // 600 + 750 + 945 = 2295 seconds, which is 38 minutes 15 seconds.
            QTest::newRow(qPrintable(n + "three levels")) << id << 600 << 750 << 945 << "0:38:15";
            QTest::newRow(qPrintable(n + "nothing played")) << id << 0 << 0 << 0 << "0:00:00";
            // 86398 + 1 = 86399 seconds, the last second of a day.
            QTest::newRow(qPrintable(n + "23:59:59")) << id << 86398 << 1 << 0 << "23:59:59";
            // 86400 seconds, a full day, is shown as "0:00:00", so the total shown wraps at a day.
            QTest::newRow(qPrintable(n + "one second more")) << id << 86398 << 1 << 1 << "0:00:00";
        }
    }
    void total() {
        QFETCH(ScreenId, id);
        QFETCH(int, level1);
        QFETCH(int, level2);
        QFETCH(int, level3);
        QFETCH(QString, shown);
        const Language language = id.language();
        // The language whose level times are added to the run only as noise.
        const Language other = language == Language::German ? Language::English : Language::German;
        Run run;
        run.times.setLevel(language, 1, std::chrono::seconds(level1));
        run.times.setLevel(language, 2, std::chrono::seconds(level2));
        run.times.setLevel(language, 3, std::chrono::seconds(level3));
        // The other language's times must not count.
        run.times.setLevel(other, 1, std::chrono::seconds(3000));
        app->screens.open(id, run);
        QVERIFY(app->screens.isVisible(id));
        QCOMPARE(control<QLabel>("lblZeit", id)->text(), shown);
    }

    void opens_data() {
        // The two languages differ in how the total is aligned and in the print button's caption.
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<QString>("printCaption");
        QTest::newRow("German total centred")
            << german << int(Qt::AlignHCenter) << QStringLiteral("Urkunde drucken");
        QTest::newRow("English total on the left")
            << english << int(Qt::AlignLeft) << QStringLiteral("print certificate");
    }
    // The frame is for paper only; Enter goes back to the start.
    void opens() {
        QFETCH(ScreenId, id);
        QFETCH(int, horizontal);
        QFETCH(QString, printCaption);
        QVERIFY(app->screens.show(id));
        // The frame lines stay hidden on the screen.
        for (const char *line : {"Line1", "Line2", "Line3", "Line4"})
            QVERIFY(!control(line, id)->isVisible());
        QCOMPARE(control<QPushButton>("cmdDrucken", id)->text(), printCaption);
        // No status text before anything has been printed.
        QCOMPARE(control<QLabel>("lblDruck", id)->text(), QString());
        // Masking keeps only the horizontal alignment, so the total's vertical alignment does not
        // matter.
        QCOMPARE(int(control<QLabel>("lblZeit", id)->alignment() & Qt::AlignHorizontal_Mask),
                 horizontal);
        // Nothing but the buttons is drawn above the total.
        QWidget *total = control("lblZeit", id);
        // Siblings later in the children list are stacked above earlier ones, so everything after
        // the total in this list is drawn over it.
        const QObjectList stack = total->parentWidget()->children();
        for (qsizetype i = stack.indexOf(total) + 1; i < stack.size(); ++i) {
            auto *above = qobject_cast<QWidget *>(stack.at(i));
            // Children that are not widgets draw nothing and are skipped.
            if (!above)
                continue;
            QVERIFY2(qobject_cast<QPushButton *>(above) ||
                         !above->geometry().intersects(total->geometry()),
                     qPrintable(above->objectName()));
        }
        // Focus starts on cmdanfang, and the next widget in the focus chain that accepts Tab must
        // be cmdDrucken. The loop skips widgets that cannot be reached with Tab.
        QWidget *focus = certificate(id)->window()->focusWidget();
        QCOMPARE(focus, control("cmdanfang", id));
        QWidget *next = focus->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, control("cmdDrucken", id));
    }

    // Drawn onto the page, not pasted as a picture: the name is text that
    // stays inside its box, and the framed certificate fills the printable
    // width, centred, whatever the paper and the printer's margins.
    void pageFillsThePrintableArea_data() {
        // The rows cover both paper sizes, a 40-character name, one long unbroken word, umlauts,
        // Cyrillic and an emoji.
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("name");
        QTest::newRow("German, A4") << german << int(QPageSize::A4) << "Mia";
        QTest::newRow("English, US Letter") << english << int(QPageSize::Letter) << "Mia";
        QTest::newRow("40 characters")
            << german << int(QPageSize::A4) << "Marie-Luise Charlotte von Hohenzollern-S";
        QTest::newRow("one long word, Letter")
            << english << int(QPageSize::Letter) << "Annemarieluisecharlottewilhelmineplatz";
        QTest::newRow("umlauts and ß") << german << int(QPageSize::A4) << "Lönneß";
        QTest::newRow("Cyrillic") << english << int(QPageSize::A4) << "Ђорђе";
        QTest::newRow("emoji") << german << int(QPageSize::Letter) << "Ella 🦄";
    }
    void pageFillsThePrintableArea() {
        QFETCH(ScreenId, id);
        QFETCH(int, paper);
        QFETCH(QString, name);
        openFor(name, id);
        const CertificatePage page = certificate(id)->page();
        const PrintDocument document = page.document();
        // The document title is "Urkunde – " followed by the child's name, and it is also what the
        // recording printer keeps.
        QCOMPARE(document.title, QStringLiteral("Urkunde – ") + name);

        // Uneven margins, as some printers have: centred means in what is left.
        const QMarginsF margins(16, 10, 12, 14);
        const QPageSize size{QPageSize::PageSizeId(paper)};
        const QString pdf = app->root() + QStringLiteral("/page.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageLayout(
                QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
            QVERIFY(pagerenderer::renderPages(writer, document.pageCount, document.paintPage));
        }
        // For A4 (210 × 297 mm) the printable area runs from 16 to 198 mm across and from 10 to
        // 283 mm down, 182 × 273 mm.
        const QRectF printable =
            QRectF(QPointF(0, 0), size.size(QPageSize::Millimeter)).marginsRemoved(margins);

        const auto ink = inkBox(pdf, app->root() + QStringLiteral("/page"));
        QVERIFY2(ink, popplerMissing);
        // The certificate must cover at least 85 % of the printable width, about 154.7 mm on A4.
        QVERIFY2(
            ink->width() >= 0.85 * printable.width(),
            qPrintable(QStringLiteral("%1 of %2 mm").arg(ink->width()).arg(printable.width())));
        // Half a millimetre of slack allows for pixel rounding at 0.254 mm per pixel.
        QVERIFY(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(*ink));
        // Centred means the ink box's centre lies within 2 mm of the printable area's centre, not
        // the paper's centre.
        const QPointF off = ink->center() - printable.center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("off centre by %1, %2 mm").arg(off.x()).arg(off.y())));

        // The name's box on paper, from where the frame was found.
        const QRectF area = page.area();
        // Treats the ink box as the page area's width on paper. This gives one scale from layout
        // twips to millimetres.
        const double mmPerTwip = ink->width() / area.width();
        const QRectF nameLabel(layoutControl(id, certificateSpec(id).nameLabel).rect);
        // The name label's place inside the area, in twips, is scaled to millimetres and measured
        // from the ink box's top-left corner.
        const QRectF nameBox(ink->topLeft() + (nameLabel.topLeft() - area.topLeft()) * mmPerTwip,
                             nameLabel.size() * mmPerTwip);
        const auto words = pdfWords(pdf);
        QVERIFY2(words, popplerMissing);
        // The name is checked word by word, as pdftotext splits it. Parts that do not start with a
        // letter, such as the emoji, are not looked for.
        const QStringList parts = name.split(QLatin1Char(' '));
        for (const QString &part : parts) {
            if (!part.front().isLetter())
                continue;
            const auto found = std::find_if(words->begin(), words->end(),
                                            [&](const PdfWord &w) { return w.text == part; });
            QVERIFY2(found != words->end(), qPrintable(part));
            // One millimetre of slack around the label; a name that ran past its box would fail
            // here.
            QVERIFY2(nameBox.adjusted(-1, -1, 1, 1).contains(found->box), qPrintable(part));
        }
        // The total, which the screen shows only once loaded, is on the page too.
        QVERIFY(std::any_of(words->begin(), words->end(),
                            [](const PdfWord &w) { return w.text == QLatin1String("0:12:34"); }));
    }

    // What the child is told after each press on "Urkunde drucken", and what
    // reached the printer.
    void printOutcomes_data() {
        using O = Printer::Outcome;
        // Outcomes are queued on the printer, answers on the dialogs. Documents is how many print
        // jobs reach the printer, and asked holds the opening text of each dialog in order.
        QTest::addColumn<QList<O>>("outcomes");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("status");
        const QString printing =
            QStringLiteral("Die Urkunde wird gedruckt: Drucker im Klassenzimmer");
        const QString again = QStringLiteral("Die Urkunde noch einmal drucken?");
        const QString none = QStringLiteral("Es ist kein Drucker eingerichtet");
        const QString failed = QStringLiteral("Die Urkunde konnte nicht gedruckt werden");
        QTest::newRow("printed") << QList<O>{O::Printed} << QList<bool>{} << 1 << 1 << QStringList{}
                                 << printing;
        QTest::newRow("pressed twice, printed again")
            << QList<O>{O::Printed, O::Printed} << QList<bool>{true} << 2 << 2 << QStringList{again}
            << printing;
        // The first press prints; the second asks for another copy, the answer is no, so only one
        // document reaches the printer.
        QTest::newRow("pressed twice, not again") << QList<O>{O::Printed} << QList<bool>{false} << 2
                                                  << 1 << QStringList{again} << printing;
        // Each press reaches the printer and gets NoPrinter. Since nothing has printed yet, no
        // copy is offered, and each "no printer" dialog is answered no.
        QTest::newRow("no printer, twice: no question of a copy")
            << QList<O>{O::NoPrinter, O::NoPrinter} << QList<bool>{false, false} << 2 << 2
            << QStringList{none, none} << QString();
        QTest::newRow("failed") << QList<O>{O::Failed} << QList<bool>{false} << 1 << 1
                                << QStringList{failed} << QString();
        // The second copy is agreed to, then fails. The status still shows the first, successful
        // print.
        QTest::newRow("failed on the second copy")
            << QList<O>{O::Printed, O::Failed} << QList<bool>{true, false} << 2 << 2
            << QStringList{again, failed} << printing;
    }
    void printOutcomes() {
        QFETCH(QList<Printer::Outcome>, outcomes);
        QFETCH(QList<bool>, answers);
        QFETCH(int, presses);
        QFETCH(int, documents);
        QFETCH(QStringList, asked);
        QFETCH(QString, status);
        // Once these run out the printer answers Printed.
        printer.outcomes.append(outcomes);
        app->dialogs.answers.append(answers);
        openFor(QStringLiteral("Mia"));
        // Taken before any press, so the certificate part of the screen can be checked as
        // unchanged afterwards.
        const QImage before = screenImage();
        for (int i = 0; i < presses; ++i)
            control<QPushButton>("cmdDrucken")->click();

        // One title per document that reached the printer.
        QCOMPARE(printer.titles, QStringList(documents, QStringLiteral("Urkunde – Mia")));
        QStringList texts = app->dialogs.texts();
        QCOMPARE(texts.size(), asked.size());
        for (int i = 0; i < asked.size(); ++i)
            QVERIFY2(texts[i].startsWith(asked[i]), qPrintable(texts[i]));
        // The status line shows the printing message while the latest print that reached a printer
        // succeeded, and stays empty otherwise.
        QCOMPARE(control<QLabel>("lblDruck")->text(), status);
        // One line, under the buttons; the certificate itself is unchanged.
        const QRect line = control("lblDruck")->geometry();
        // The status must be a single line that sits below the print button, inside the client
        // area, and is wide enough for the whole text.
        QVERIFY(line.top() >= control("cmdDrucken")->geometry().bottom());
        QVERIFY(certificate()->window()->client()->rect().contains(line));
        QVERIFY(control<QLabel>("lblDruck")->fontMetrics().horizontalAdvance(status) <=
                line.width());
        // The strip above the buttons, as wide as the status line, must be pixel for pixel as it
        // was before printing.
        const QRect frame(0, 0, line.width(), control("cmdDrucken")->geometry().top());
        QCOMPARE(screenImage().copy(frame), before.copy(frame));
    }

    void fileName_data() {
        // The file name is "Urkunde", the name with unfit characters removed, the day and ".pdf".
        // An empty name leaves no double space.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Mia"
                               << "Urkunde Mia 14.12.2026.pdf";
        QTest::newRow("no name") << ""
                                 << "Urkunde 14.12.2026.pdf";
        QTest::newRow("Unicode kept") << "Lönneß Ђорђе 🦄"
                                      << "Urkunde Lönneß Ђорђе 🦄 14.12.2026.pdf";
        // Slashes, colons, quotes and question marks are dropped, while the space between the
        // words stays.
        QTest::newRow("no folders, nothing a share refuses")
            << "Anna/Lena: \"Ben\"?"
            << "Urkunde AnnaLena Ben 14.12.2026.pdf";
        QTest::newRow("only unfit characters") << " / "
                                               << "Urkunde 14.12.2026.pdf";
    }
    void fileName() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(certificateFileName(name, QDate(2026, 12, 14)), file);
    }

    // No printer or a failing one: say so, offer a PDF named for the child
    // and the day, and keep the screen.
    void withoutPrinterOffersPdf_data() {
        // An empty file name means the chooser was cancelled or the PDF offer was declined; pages
        // is -1 because then no file exists.
        QTest::addColumn<bool>("noPrinterService");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("wantsPdf");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("reason");
        const QString none = QStringLiteral("kein Drucker eingerichtet");
        const QString failed = QStringLiteral("konnte nicht gedruckt werden");
        const int noPrinter = int(Printer::Outcome::NoPrinter);
        QTest::newRow("no printer service, PDF saved, suffix added")
            << true << noPrinter << true << "urkunde" << 1 << none;
        QTest::newRow("no printer, declined") << false << noPrinter << false << "" << -1 << none;
        QTest::newRow("printer failed, PDF saved")
            << false << int(Printer::Outcome::Failed) << true << "mia.PDF" << 1 << failed;
        QTest::newRow("file chooser cancelled") << false << noPrinter << true << "" << -1 << none;
    }
    void withoutPrinterOffersPdf() {
        QFETCH(bool, noPrinterService);
        QFETCH(int, outcome);
        QFETCH(bool, wantsPdf);
        QFETCH(QString, fileName);
        QFETCH(int, pages);
        QFETCH(QString, reason);
        // Queued even when the printer service is removed below; in that case nothing takes it.
        printer.outcomes.enqueue(Printer::Outcome(outcome));
        if (noPrinterService)
            app->services.printer = nullptr;
        app->dialogs.answers.enqueue(wantsPdf);
        const QString path =
            fileName.isEmpty() ? QString() : app->root() + QLatin1Char('/') + fileName;
        app->dialogs.fileNames.enqueue(path);
        openFor(QStringLiteral("Mia"));
        const QImage before = screenImage();
        QImage shownDuringDialog;
        // Called while a dialog is open, to prove that the screen is not changed or blanked behind
        // it.
        app->dialogs.whileOpen = [&] { shownDuringDialog = screenImage(); };

        control<QPushButton>("cmdDrucken")->click();

        // The first dialog is always the question, naming the reason and offering a PDF.
        QVERIFY(app->dialogs.calls.size() >= 1);
        const auto &question = app->dialogs.calls.first();
        QCOMPARE(question.kind, RecordingDialogs::Kind::Question);
        QVERIFY2(question.text.contains(reason), qPrintable(question.text));
        QVERIFY(question.text.contains(QStringLiteral("PDF")));
        QCOMPARE(shownDuringDialog, before);
        QCOMPARE(screenImage(), before);
        if (wantsPdf) {
            // The chooser is given one suggested path, named by certificateFileName for Mia.
            QCOMPARE(app->dialogs.suggestedPaths.size(), 1);
            QCOMPARE(QFileInfo(app->dialogs.suggestedPaths.first()).fileName(),
                     QStringLiteral("Urkunde Mia 14.12.2026.pdf"));
        }

        // The screen adds ".pdf" unless the chosen name already ends in it, in any case, so
        // "urkunde" becomes "urkunde.pdf" while "mia.PDF" is kept.
        const QString saved = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                  ? path
                                  : path + QStringLiteral(".pdf");
        QCOMPARE(pdfPages(saved), pages);
        // After a successful save the last dialog is an information message with the native path.
        // pdfinfo shows the document title as the PDF's Title.
        if (pages == 1) {
            QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Information);
            QVERIFY(app->dialogs.calls.last().text.contains(QDir::toNativeSeparators(saved)));
            const auto info = poppler(QStringLiteral("pdfinfo"), {saved});
            QVERIFY2(info, popplerMissing);
            QVERIFY2(QString::fromUtf8(*info).contains(
                         QRegularExpression(QStringLiteral("Title: +Urkunde – Mia\n"))),
                     info->constData());
        }
    }

    void systemPrinterWithoutPrinterSaysSo() {
        // Only a machine with no printer at all can show the NoPrinter outcome, so the test is
        // skipped otherwise.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is set up on this machine");
        SystemPrinter system;
        PrintDocument blank;
        // A page painter that draws nothing; the test only checks the outcome.
        blank.paintPage = [](QPainter &, const QRectF &, int) {};
        QCOMPARE(system.print(blank).outcome, Printer::Outcome::NoPrinter);
    }

    // A place that cannot be written: said so, nothing left behind.
    void failedPdfSaveIsReported() {
        printer.outcomes.enqueue(Printer::Outcome::NoPrinter);
        // The folders in this path do not exist, so the save cannot succeed.
        const QString path = app->root() + QStringLiteral("/missing/folder/urkunde.pdf");
        app->dialogs.fileNames.enqueue(path);
        openFor(QStringLiteral("Mia"));
        control<QPushButton>("cmdDrucken")->click();
        const auto &last = app->dialogs.calls.last();
        QCOMPARE(last.kind, RecordingDialogs::Kind::Message);
        QCOMPARE(last.icon, Dialogs::Icon::Warning);
        QVERIFY(last.text.contains(QStringLiteral("nicht gespeichert")));
        QVERIFY(!QFile::exists(path));
        // The "*.pdf*" pattern also catches partial or temporary files that start with a PDF name.
        QVERIFY(QDir(app->root()).entryList({QStringLiteral("*.pdf*")}, QDir::Files).isEmpty());
        // After the warning the certificate screen stays open.
        QVERIFY(control("cmdDrucken")->isVisible());
    }

    void backShowsTheStartScreen_data() {
        QTest::addColumn<bool>("startClosed");
        QTest::newRow("start screen underneath") << false;
        QTest::newRow("start screen had been closed") << true;
    }
    void backShowsTheStartScreen() {
        QFETCH(bool, startClosed);
        QVERIFY(app->screens.show(english));
        // Closing the start screen first checks that going back opens it again.
        if (startClosed)
            app->screens.unload(ScreenId::Start);
        QWidget *focus = certificate(english)->window()->focusWidget();
        // Return goes to the focused button, cmdanfang, as opens checks.
        QTest::keyClick(focus, Qt::Key_Return);
        // Lets queued work finish before the loaded and visible states are checked.
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(english));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!app->ended);
    }
};

QTEST_MAIN(TestCertificate)
#include "test_certificate.moc"
