#include "picturepreview.h"

#include <QIODevice>
#include <QtEndian>

#include <optional>

namespace picturepreview {

namespace {
constexpr uchar app0 = 0xE0;
constexpr uchar app15 = 0xEF;
const QByteArray identifier("TF-PREVIEW\0", 11);
// After the identifier: width and height of the full picture (2 bytes
// each), then length and fingerprint of the rest of the file (4 and 8).
constexpr int sizeAt = 11;
constexpr int restLengthAt = 15;
constexpr int fingerprintAt = 19;
constexpr int headerSize = 27;
constexpr int maxPayload = 0xFFFF - 2;

// Not cryptographic: it only has to notice that a picture was edited. Fed
// in pieces whose sizes are multiples of 8 but for the last.
class Fingerprint {
public:
    explicit Fingerprint(qsizetype length)
        : m_h(0x9E3779B97F4A7C15ull ^ quint64(length)) {}

    void add(const char *p, qsizetype n) {
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            m_h ^= qFromLittleEndian<quint64>(p + i);
            m_h *= 0xFF51AFD7ED558CCDull;
            m_h ^= m_h >> 32;
        }
        for (; i < n; ++i) {
            m_h ^= uchar(p[i]);
            m_h *= 0x100000001B3ull;
        }
    }
    quint64 value() const { return m_h; }

private:
    quint64 m_h;
};

// Marker and length of a segment: 4 bytes; the length counts itself.
struct SegmentHead {
    uchar marker = 0;
    int length = 0;
};

std::optional<SegmentHead> segmentHead(const char *p) {
    if (uchar(p[0]) != 0xFF)
        return std::nullopt;
    const int length = qFromBigEndian<quint16>(p + 2);
    if (length < 2)
        return std::nullopt;
    return SegmentHead{uchar(p[1]), length};
}

bool readExactly(QIODevice &device, char *to, qint64 n) {
    return device.read(to, n) == n;
}
} // namespace

QByteArray embed(const QByteArray &jpeg, QSize fullSize, const QByteArray &preview) {
    if (!jpeg.startsWith("\xFF\xD8") || headerSize + preview.size() > maxPayload ||
        fullSize.width() > 0xFFFF || fullSize.height() > 0xFFFF || jpeg.size() < 6)
        return {};
    // After the JFIF header, which must come first.
    qsizetype at = 2;
    if (const auto head = segmentHead(jpeg.constData() + at); head && head->marker == app0)
        at += 2 + head->length;
    if (at > jpeg.size())
        return {};
    const qsizetype restLength = jpeg.size() - at;
    QByteArray segment(4 + headerSize, '\0');
    char *s = segment.data();
    s[0] = char(0xFF);
    s[1] = char(app15);
    qToBigEndian<quint16>(quint16(2 + headerSize + preview.size()), s + 2);
    char *payload = s + 4;
    std::copy(identifier.begin(), identifier.end(), payload);
    qToBigEndian<quint16>(quint16(fullSize.width()), payload + sizeAt);
    qToBigEndian<quint16>(quint16(fullSize.height()), payload + sizeAt + 2);
    qToBigEndian<quint32>(quint32(restLength), payload + restLengthAt);
    Fingerprint fingerprint(restLength);
    fingerprint.add(jpeg.constData() + at, restLength);
    qToBigEndian<quint64>(fingerprint.value(), payload + fingerprintAt);
    return jpeg.left(at) + segment + preview + jpeg.mid(at);
}

Found find(QIODevice &file) {
    char head[4];
    if (!readExactly(file, head, 2) || uchar(head[0]) != 0xFF || uchar(head[1]) != 0xD8)
        return {};
    // The preview counts only in its own place: a segment put before it, an
    // orientation say, could change what the picture shows.
    std::optional<SegmentHead> segment;
    for (int i = 0; i < 2; ++i) {
        if (!readExactly(file, head, 4) || !(segment = segmentHead(head)))
            return {};
        if (segment->marker != app0 || i == 1)
            break;
        if (file.skip(segment->length - 2) != segment->length - 2)
            return {};
    }
    const int payloadSize = segment->length - 2;
    if (segment->marker != app15 || payloadSize <= headerSize)
        return {};
    QByteArray payload(payloadSize, Qt::Uninitialized);
    if (!readExactly(file, payload.data(), payloadSize) || !payload.startsWith(identifier))
        return {};
    const char *p = payload.constData();
    const quint32 restLength = qFromBigEndian<quint32>(p + restLengthAt);
    if (file.size() - file.pos() != restLength)
        return {};
    // In pieces through one small buffer: fresh memory for the whole rest
    // would cost more than the check itself.
    Fingerprint fingerprint(restLength);
    char piece[16384];
    for (qint64 left = restLength; left > 0;) {
        const qint64 n = qMin<qint64>(left, sizeof piece);
        if (!readExactly(file, piece, n))
            return {};
        fingerprint.add(piece, n);
        left -= n;
    }
    if (fingerprint.value() != qFromBigEndian<quint64>(p + fingerprintAt))
        return {};
    return {payload.mid(headerSize),
            QSize(qFromBigEndian<quint16>(p + sizeAt), qFromBigEndian<quint16>(p + sizeAt + 2))};
}

} // namespace picturepreview
