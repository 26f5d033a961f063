#pragma once

#include <QByteArray>
#include <QString>

// A results database as it lies in a folder, looked at before SQLite sees
// any of it: a regular file, opened without following a link and without
// waiting for the writer of a FIFO, no larger than a limit, and beginning as
// every SQLite database begins. Junk is turned away for the price of a few
// bytes read. Read whole or kept open, the bytes come from the descriptor
// that was checked, so a file swapped in meanwhile is never read.
class ResultsFile {
public:
    // A school year of one computer is well under 1 MiB.
    static constexpr qint64 maxCopyBytes = 64 * 1024 * 1024;

    // Kept: the checked descriptor stays open for SQLite to read from.
    enum class Read { HeaderOnly, Whole, Kept };

    ResultsFile(const QString &path, qint64 maxBytes, Read read);
    ~ResultsFile();
    ResultsFile(const ResultsFile &) = delete;
    ResultsFile &operator=(const ResultsFile &) = delete;

    // Short and the same for every file with the same fault, so that many
    // such files make one line; empty when the file may be opened.
    const QString &problem() const { return m_problem; }
    // What exactly was found, for the log.
    const QString &detail() const { return m_detail; }
    // Another account's file: none of this account's business.
    bool forbidden() const { return m_forbidden; }
    qint64 modifiedMs() const { return m_modifiedMs; }
    qint64 size() const { return m_size; }
    // The whole file, when it was read whole.
    QByteArray &bytes() { return m_bytes; }
    // The open descriptor, when it was kept; -1 otherwise.
    int descriptor() const { return m_fd; }

private:
    void check(int fd, qint64 maxBytes, Read read);

    QString m_problem;
    QString m_detail;
    bool m_forbidden = false;
    qint64 m_modifiedMs = 0;
    qint64 m_size = 0;
    QByteArray m_bytes;
    int m_fd = -1;
};
