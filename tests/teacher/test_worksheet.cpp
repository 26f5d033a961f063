/*
 * Tests how worksheets are drawn from a picture folder, painted and printed. draw picks distinct
 * words with pictures from the library. paintPage then paints page 0 (the exercise) or page 1 (the
 * answers) onto a recording device that counts rectangles, pictures and text items instead of
 * drawing them. print writes both pages into a real PDF. The last test drives the manager's
 * worksheet dialog through recording dialogs: a queued file path answers the print dialog, and an
 * empty queue cancels it.
 */
#include "picturetree.h"
#include "testapp.h"

#include "program/startscreen.h"
#include "teacher/teacherscreens.h"
#include "teacher/worksheet.h"

#include <QComboBox>
#include <QDialog>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Remembers what a painter draws: rectangles, pictures and texts.
class RecordingEngine : public QPaintEngine {
public:
    // Claims every feature so QPainter hands each call straight to these overrides instead of
    // breaking it down into simpler calls first.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    // Each rectangle counts once, whether it arrives through the float or the int overload.
    void drawRects(const QRectF *, int count) override { rects += count; }
    void drawRects(const QRect *, int count) override { rects += count; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++pictures; }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override {
        ++pictures;
    }
    // Every text item is kept in drawing order, so the test can check both the number of texts and
    // the letters in them.
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    void drawLines(const QLineF *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    int rects = 0;
    int pictures = 0;
    QStringList texts;
};

// An A4 page at 300 dpi that records instead of painting.
class RecordingPage : public QPaintDevice {
public:
    // paintEngine is const but must return a non-const engine, which is why the engine member is
    // mutable.
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            // A4 at 300 dpi: 210 mm / 25.4 × 300 = 2480.3 rounds to 2480, and 297 mm gives 3507.9,
            // which rounds to 3508.
            return 2480;
        case PdmHeight:
            return 3508;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 300;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio equals the scale factor itself.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
    mutable RecordingEngine engine;
};

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

private Q_SLOTS:
    // Each test gets a new app with a generated library of 14 pictures per folder, so files a test
    // removes or adds do not carry over.
    void init() {
        app = std::make_unique<TestApp>();
        picturetree::makeLibrary(app->root(), 14);
    }
    // The app is destroyed first and then settled, so objects it leaves for deferred deletion are
    // gone before the next init.
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

    void eachPictureHasOneBoxPerLetter_data() {
        QTest::addColumn<int>("count");
        // One row for each picture count the worksheet offers.
        for (const int n : worksheet::counts)
            QTest::addRow("%d pictures", n) << n;
    }
    void eachPictureHasOneBoxPerLetter() {
        QFETCH(int, count);
        const Worksheet sheet =
            worksheet::draw(app->library, QStringLiteral("Pics\\BilderE\\Level2"),
                            QStringLiteral("Englisch L2"), count, app->random);
        QCOMPARE(sheet.items.size(), count);
        QStringList words;
        int letters = 0;
        for (const Worksheet::Item &item : sheet.items) {
            QVERIFY(item.picture);
            words << item.word;
            letters += int(item.word.size());
        }
        words.removeDuplicates();
        // The words must be distinct, so no picture appears twice on a sheet.
        QCOMPARE(words.size(), count);

        // Both pages draw the same boxes and pictures: one box per letter and one picture per
        // item.
        for (int page = 0; page < 2; ++page) {
            RecordingPage device;
            QPainter painter(&device);
            worksheet::paintPage(painter, QRectF(0, 0, device.width(), device.height()), sheet,
                                 page);
            painter.end();
            QCOMPARE(device.engine.rects, letters);
            QCOMPARE(device.engine.pictures, count);
            // The exercise shows only its title and the name line; the
            // answers page writes every letter into its box.
            if (page == 1) {
                const QString written = device.engine.texts.join(QString());
                for (const QString &word : words) {
                    for (const QChar c : word)
                        QVERIFY(written.contains(c));
                }
            }
            // Both pages have the same two texts; the answers page adds one text item per letter.
            QCOMPARE(device.engine.texts.size(), page == 1 ? 2 + letters : 2);
        }
    }

    void printsTwoPagesIntoAPdf() {
        const Worksheet sheet =
            worksheet::draw(app->library, QStringLiteral("Pics\\BilderD\\Level1"),
                            QStringLiteral("Deutsch L1"), 9, app->random);
        const QString path = app->root() + QStringLiteral("/blatt.pdf");
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QVERIFY(worksheet::print(writer, sheet));
        }
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // /Page followed by anything but s counts page objects and skips the /Pages tree node, so
        // 2 means the exercise and the answer page.
        QCOMPARE(int(QString::fromLatin1(bytes).count(
                     QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")))),
                 2);
    }

    void managerPrintsThroughThePrintDialog() {
        // A Start screen is registered and shown before the Manager screen, which this test relies
        // on.
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::Start));
        QVERIFY(app->screens.show(ScreenId::Manager));
        ScreenWindow *window = app->screens.instance(ScreenId::Manager)->window();
        const auto open = [&] {
            TestApp::settle(); // the dialog closed last is gone
            window->findChild<QAction *>(QStringLiteral("mnuarbeitsblatt"))->trigger();
            return window->findChild<QDialog *>(QStringLiteral("dlgarbeitsblatt"));
        };
        QDialog *dialog = open();
        QVERIFY(dialog && dialog->isVisible());
        auto *count = dialog->findChild<QComboBox *>(QStringLiteral("cboanzahl"));
        auto *level = dialog->findChild<QComboBox *>(QStringLiteral("cbostufe"));
        // The level chooser lists six levels.
        QCOMPARE(level->count(), 6);

        // 14 pictures in the folder: 12 fit, and the print dialog is asked.
        count->setCurrentIndex(count->findData(12));
        level->setCurrentIndex(level->findText(QStringLiteral("Englisch L3")));
        const QString path = app->root() + QStringLiteral("/arbeitsblatt.pdf");
        // The recording dialogs answer the next print dialog with this file path; once the queue
        // is empty, the next print dialog counts as cancelled.
        app->dialogs.printFiles.enqueue(path);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // Exactly one dialog call, the print dialog, means no message was shown on success.
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().kind, RecordingDialogs::Kind::Print);
        QVERIFY(!dialog->isVisible());
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));

        // Cancelling the print dialog prints nothing and says nothing.
        dialog = open();
        QVERIFY(dialog && dialog->isVisible());
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // The second call is the cancelled print dialog, and no message follows it.
        QCOMPARE(app->dialogs.calls.size(), 2);
        QCOMPARE(app->dialogs.calls.last().kind, RecordingDialogs::Kind::Print);

        // A folder with too few pictures is named before any printing.
        QVERIFY(QDir(app->root() + QStringLiteral("/Pics/BilderD/Level3")).removeRecursively());
        picturetree::makeFolder(app->root(), QStringLiteral("Pics/BilderD/Level3"),
                                picturetree::words(4));
        // The combo box is looked up again on the dialog now in use rather than reusing the
        // pointer taken from the first dialog.
        level = dialog->findChild<QComboBox *>(QStringLiteral("cbostufe"));
        level->setCurrentIndex(level->findText(QStringLiteral("Deutsch L3")));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(app->dialogs.calls.last().kind, RecordingDialogs::Kind::Message);
        // The message appears in place of the print dialog and gives the number of playable
        // pictures found.
        QVERIFY2(app->dialogs.calls.last().text.contains(QStringLiteral("nur 4 spielbare Bilder")),
                 qPrintable(app->dialogs.calls.last().text));
    }
};

QTEST_MAIN(TestWorksheet)
#include "test_worksheet.moc"
