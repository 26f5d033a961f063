/*
 * Implements the recording doubles declared in fakeservices.h. Each call is appended to a public
 * list and answered from a queue the test fills, with a fixed default once the queue is empty.
 * RecordingResults guards its fields with a mutex because the window reads on workers. It sleeps
 * for delayMs before taking the lock, so a slow read does not hold back record calls meanwhile.
 */
#include "fakeservices.h"

#include <QEventLoop>
#include <QPrinter>
#include <QThread>
#include <QTimer>

double ScriptedRandom::draw() {
    ++drawCount;
    if (!m_script.isEmpty())
        return m_script.dequeue();
    // The factor keeps draws strictly below 1, so a caller that scales by a count, say draw() * 6,
    // never reaches the count itself.
    return std::generate_canonical<double, 53>(m_fallback) * 0.999999;
}

void RecordingDialogs::stayOpen() {
    if (whileOpen)
        whileOpen();
    // With openMs at 0 the dialog returns at once, and no timers or queued events run while it is
    // "open".
    if (openMs > 0) {
        QEventLoop loop;
        QTimer::singleShot(openMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void RecordingDialogs::message(const QString &text, const QString &title, Icon icon) {
    calls.append({Kind::Message, text, title, icon});
    stayOpen();
}

bool RecordingDialogs::question(const QString &text, const QString &title) {
    calls.append({Kind::Question, text, title, Icon::None});
    stayOpen();
    // An empty answer queue means Ja.
    return answers.isEmpty() ? true : answers.dequeue();
}

QString RecordingDialogs::saveFileName(const QString &caption, const QString &suggestedPath,
                                       const QString &) {
    calls.append({Kind::SaveFile, caption, QString(), Icon::None});
    suggestedPaths.append(suggestedPath);
    // An empty queue gives an empty name, which reads like a cancelled chooser.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString RecordingDialogs::openFileName(const QString &caption, const QString &folder,
                                       const QString &filter) {
    calls.append({Kind::OpenFile, caption, QString(), Icon::None});
    // Folders offered by the open chooser go into the same list as the save suggestions, in call
    // order.
    suggestedPaths.append(folder);
    filters.append(filter);
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QStringList RecordingDialogs::texts() const {
    QStringList out;
    for (const Call &c : calls)
        out << c.text;
    return out;
}

bool RecordingDialogs::choosePrinter(QPrinter &printer) {
    calls.append({Kind::Print, QString(), QString(), Icon::None});
    if (printFiles.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFiles.dequeue());
    return true;
}

void RecordingResults::wait() const {
    if (delayMs > 0)
        QThread::msleep(delayMs);
}

ClassListReading RecordingResults::classList() {
    wait();
    const QMutexLocker lock(&m_mutex);
    ClassListReading reading{exists, list, problems, refused, unreachable, fromCache};
    // An unreachable folder with no kept copy still reports its flags and texts, but the list is
    // empty, as if nothing could be read.
    if (!unreachable.isEmpty() && !fromCache)
        reading.list = {};
    return reading;
}

ClassListReading RecordingResults::keptClassList() {
    const QMutexLocker lock(&m_mutex);
    if (!fromCache)
        return {};
    // The kept copy reads as existing and cached, carrying no problems or refusal but still naming
    // the unreachable folder.
    return {true, list, {}, {}, unreachable, true};
}

QString RecordingResults::saveClassList(const ClassList &saved) {
    wait();
    const QMutexLocker lock(&m_mutex);
    // A set saveProblem leaves the list and its problems exactly as they were.
    if (!saveProblem.isEmpty())
        return saveProblem;
    list = saved;
    // A successful save clears the problems, so a damaged list reads as sound afterwards.
    problems.clear();
    exists = true;
    return {};
}

QString RecordingResults::unreachableResultsFolder() {
    const QMutexLocker lock(&m_mutex);
    return resultsUnreachable;
}

void RecordingResults::record(const AnswerRecord &answer) {
    const QMutexLocker lock(&m_mutex);
    answers.append(answer);
}

void RecordingResults::record(const LevelEndRecord &end) {
    const QMutexLocker lock(&m_mutex);
    levelEnds.append(end);
}

MergedResults RecordingResults::readAll() {
    // An empty child id selects every child.
    return readChild(QString());
}

MergedResults RecordingResults::readChild(const QString &childId) {
    wait();
    const QMutexLocker lock(&m_mutex);
    return readLocked(childId);
}

MergedResults RecordingResults::readLocked(const QString &childId) const {
    const auto wanted = [&](const QString &id, qint64 atMs) {
        // A record is left out when the class list marks its child deleted at the time of the
        // record, so deletion marks hide older results just as they do on reading.
        return (childId.isEmpty() || id == childId) && !list.isDeleted(id, atMs);
    };
    MergedResults merged;
    for (const AnswerRecord &a : answers) {
        if (wanted(a.who.childId, a.atMs))
            merged.answers.append({QStringLiteral("dieser Computer"), a});
    }
    for (const LevelEndRecord &e : levelEnds) {
        if (wanted(e.who.childId, e.atMs))
            merged.levelEnds.append({QStringLiteral("dieser Computer"), e});
    }
    // Everything counts as one computer's copy.
    merged.copiesRead = 1;
    return merged;
}

QStringList RecordingSpeech::lines() const {
    QStringList out;
    for (const Call &c : calls)
        out << (c.kind == Kind::Stop ? QStringLiteral("stop")
                                     : c.text + QLatin1Char(' ') + c.language.name());
    return out;
}
