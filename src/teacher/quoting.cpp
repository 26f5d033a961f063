#include "quoting.h"

#include <QDir>

namespace quoting {

namespace {
constexpr int longest = 48;
}

QString quoted(const QString &text) {
    QString shown = QDir::toNativeSeparators(text);
    if (shown.size() > longest) {
        const int keep = longest / 2;
        QString head = shown.left(keep);
        QString tail = shown.right(keep);
        // Never cut a character made of two code units in half.
        if (head.back().isHighSurrogate())
            head.chop(1);
        if (tail.front().isLowSurrogate())
            tail.remove(0, 1);
        shown = head + QChar(0x2026) + tail;
    }
    return QStringLiteral("\u201E%1\u201C").arg(shown);
}

} // namespace quoting
