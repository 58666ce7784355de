/*
 * Reads entries of .e5 archives from a file or from bytes in memory. E5Archive keeps either an
 * open QFile or a memory view behind Impl. entry() reads the 12-byte directory slot through
 * bytesToLongBE, then either copies a raw entry or unpacks a packed one with decodeEntry, which
 * pulls gamma-coded tokens from a BitReader. That reader starts wherever the file was last seeked,
 * so entry() seeks before building it. Every failure becomes an E5Status carrying the file offset
 * of the faulty field or byte, which the message functions turn into user-facing lines.
 */
#include "core/game/e5_archive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace core::game {

std::optional<qint32> bytesToLongBE(QByteArrayView bytes, qsizetype pos)
{
    // Written as pos > size - 4 so no pos + 4 sum can overflow; a view shorter than 4 bytes gives
    // nullopt for every pos.
    if (pos < 0 || pos > bytes.size() - 4)
        return std::nullopt;
    const auto b = [&](qsizetype i) { return quint32(quint8(bytes[pos + i])); };
    // Rejecting a first byte of 0x80 or more keeps every result non-negative, so directory sizes
    // and offsets are never below zero.
    if (b(0) >= 0x80)
        return std::nullopt;
    return qint32((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
}

// ---- bit reader -----------------------------------------------------------

namespace {
constexpr qint64 kChunkSize = 64 * 1024;
}

BitReader::BitReader(QByteArrayView bytes) : m_view(bytes) {}

BitReader::BitReader(QIODevice *device, qint64 limit) : m_device(device), m_deviceLeft(limit) {}

bool BitReader::nextByte()
{
    if (m_viewPos >= m_view.size()) {
        if (!m_device || m_deviceLeft == 0)
            return false;
        // A limit of -1 means read to the device's end, so only a positive limit caps the chunk:
        // with 10 bytes left it reads 10, not 65,536.
        qint64 want = kChunkSize;
        if (m_deviceLeft > 0)
            want = std::min(want, m_deviceLeft);
        m_chunk = m_device->read(want);
        if (m_chunk.isEmpty())
            return false;
        if (m_deviceLeft > 0)
            m_deviceLeft -= m_chunk.size();
        m_view = m_chunk;
        m_viewPos = 0;
    }
    m_current = quint8(m_view[m_viewPos++]);
    m_bitsLeft = 8;
    // Counted per byte loaded, so bytesConsumed includes a partly used last byte; entry() uses
    // this for the error position.
    ++m_consumed;
    return true;
}

qint64 BitReader::ReadBits(int n)
{
    if (n <= 0)
        return 0;
    qint64 result = 0;
    for (int i = 0; i < n; ++i) {
        if (m_bitsLeft == 0 && !nextByte())
            return -1;
        --m_bitsLeft;
        // Takes the top bit and shifts the byte left, so bits come most significant first: byte
        // 0xA0 read with ReadBits(3) gives 0b101 = 5.
        result = (result << 1) | ((m_current >> 7) & 1);
        m_current = quint8(m_current << 1);
    }
    return result;
}

qint64 BitReader::ReadGamma()
{
    qint64 value = 0;
    int count = 0;
    for (;;) {
        const qint64 b = ReadBits(1);
        if (b < 0)
            return -1;
        // value holds the prefix read as binary, so k ones then a zero give 2^(k+1) - 2 and count
        // ends as k + 1; prefix 10 gives value 2 and count 2, and its 2 suffix bits make 2..5.
        value = value * 2 + b;
        ++count;
        if (b == 0)
            break;
        // 31 ones would already need a value beyond 2^31 - 1.
        if (count >= 31)
            return -1;
    }
    const qint64 s = ReadBits(count);
    if (s < 0)
        return -1;
    const qint64 result = value + s;
    return result > 0x7FFFFFFF ? -1 : result;
}

// ---- decoder --------------------------------------------------------------

int decodeEntry(std::span<quint8> dst, const E5Dictionary &dict, qint64 remaining, BitReader &bits)
{
    // Each entry's stream starts on a byte boundary, so bits left over from an earlier decode with
    // the same reader are dropped.
    bits.resetBits();
    // Since remaining starts no larger than dst and falls by exactly the bytes written, every
    // write below stays inside dst.
    if (remaining < 0 || remaining > qint64(dst.size()))
        return -1;
    qint64 i = 0;
    while (remaining > 0) {
        const qint64 v = bits.ReadGamma();
        if (v < 0)
            return -1;
        if (v < 256) {
            dst[size_t(i++)] = dict[size_t(v)];
            --remaining;
            continue;
        }
        const qint64 d = v - 256;
        // A distance equal to i reaches dst[0] at most; anything larger points before the output.
        // Distance 0 copies each byte onto itself, keeping the zero fill.
        if (d > i)
            return -1;
        const qint64 m = bits.ReadGamma();
        if (m < 0)
            return -1;
        const qint64 length = m + 3;
        // Copy what fits so a reader that shows damaged entries gets as much
        // as the stream held, then report the overrun.
        const qint64 n = std::min(length, remaining);
        // Copies byte by byte so an overlapping copy repeats data: at i = 5, token 257 (distance
        // 1) with length 3 writes dst[4] into dst[5], dst[6] and dst[7].
        for (qint64 k = 0; k < n; ++k, ++i)
            dst[size_t(i)] = dst[size_t(i - d)];
        remaining -= length;
    }
    return remaining < 0 ? -1 : 0;
}

// ---- archive --------------------------------------------------------------

QString e5StatusMessage(E5Status status, const QString &fileName, int entry, qint64 position)
{
    const QString where = position >= 0
        ? QStringLiteral(" (위치 0x%1)").arg(QString::number(position, 16).toUpper())
        : QString();
    switch (status) {
    case E5Status::Ok:
        return {};
    case E5Status::CannotOpen:
        return QStringLiteral("%1 파일을 열 수 없습니다.").arg(fileName);
    case E5Status::BadDirectory:
        return QStringLiteral("%1 파일의 %2번 항목 목록이 손상되었습니다.%3").arg(fileName).arg(entry).arg(where);
    case E5Status::BadOffset:
        return QStringLiteral("%1 파일의 %2번 항목 위치가 파일 밖을 가리킵니다.%3").arg(fileName).arg(entry).arg(where);
    case E5Status::TooLarge:
        return QStringLiteral("%1 파일의 %2번 항목 크기가 너무 큽니다.%3").arg(fileName).arg(entry).arg(where);
    case E5Status::Damaged:
        return QStringLiteral("%1 파일의 %2번 항목을 풀 수 없습니다.%3").arg(fileName).arg(entry).arg(where);
    }
    return {};
}

QString e5OpenFailureMessage(const QString &path, const QString &fileName)
{
    // Checked in this order so a missing file, a folder in its place and an unreadable file each
    // get their own line; the last has no position.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 파일이 없습니다.").arg(fileName);
    if (info.isDir())
        return QStringLiteral("%1 파일 자리에 폴더가 있습니다.").arg(fileName);
    return e5StatusMessage(E5Status::CannotOpen, fileName, 0, -1);
}

struct E5Archive::Impl
{
    std::unique_ptr<QFile> file;
    QByteArrayView memory;

    qint64 size() const { return file ? file->size() : memory.size(); }

    QByteArray readAt(qint64 pos, qint64 len) const
    {
        // A start outside the data gives empty bytes and a length past the end is trimmed, so
        // callers compare the size they got with what they asked for.
        if (pos < 0 || len <= 0 || pos >= size())
            return {};
        len = std::min(len, size() - pos);
        if (!file)
            return memory.sliced(pos, len).toByteArray();
        if (!file->seek(pos))
            return {};
        return file->read(len);
    }
};

E5Archive::E5Archive(const QString &path) : d(std::make_unique<Impl>())
{
    if (path.isEmpty())
        return;
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadOnly))
        d->file = std::move(file);
}

E5Archive::~E5Archive() = default;

// True only for a file opened by the constructor; an archive over memory reports false.
bool E5Archive::isOpen() const { return d->file != nullptr; }

qint64 E5Archive::fileSize() const { return d->size(); }

std::optional<E5DirectoryEntry> E5Archive::directory(int n) const
{
    if (n < 0)
        return std::nullopt;
    // Slot n starts at 272 + 12n (entry 2 at 296); a short read or a field with its top bit set
    // gives nullopt.
    const QByteArray raw = d->readAt(kE5DirectoryOffset + kE5DirectoryStride * n, kE5DirectoryStride);
    const auto s = bytesToLongBE(raw, 0);
    const auto u = bytesToLongBE(raw, 4);
    const auto o = bytesToLongBE(raw, 8);
    if (!s || !u || !o)
        return std::nullopt;
    return E5DirectoryEntry{*s, *u, *o};
}

std::optional<E5Dictionary> E5Archive::dictionary() const
{
    const QByteArray raw = d->readAt(kE5DictionaryOffset, kE5DictionarySize);
    if (raw.size() != kE5DictionarySize)
        return std::nullopt;
    E5Dictionary dict{};
    std::memcpy(dict.data(), raw.constData(), dict.size());
    return dict;
}

E5Entry E5Archive::entry(int n) const
{
    E5Entry out;
    if (!d->file && d->memory.isNull())
        return out;
    // A negative n is reported at entry 0's slot, since directory() rejects it.
    const qint64 dirPos = kE5DirectoryOffset + kE5DirectoryStride * qint64(std::max(n, 0));
    const auto dir = directory(n);
    if (!dir) {
        out.status = E5Status::BadDirectory;
        out.errorPosition = dirPos;
        return out;
    }
    const qint64 size = d->size();
    if (dir->isRaw()) {
        // Summed in 64 bits so offset plus size cannot overflow; the error points at the offset
        // field, eight bytes into the slot.
        if (qint64(dir->offset) + dir->storedSize > size) {
            out.status = E5Status::BadOffset;
            out.errorPosition = dirPos + 8;
            return out;
        }
        out.bytes = d->readAt(dir->offset, dir->storedSize);
        out.status = out.bytes.size() == dir->storedSize ? E5Status::Ok : E5Status::CannotOpen;
        return out;
    }
    // Checked before the allocation below, so a damaged size never requests more than 64 MiB.
    if (dir->unpackedSize > kE5MaxUnpackedSize) {
        out.status = E5Status::TooLarge;
        out.errorPosition = dirPos + 4;
        return out;
    }
    const auto dict = dictionary();
    if (!dict) {
        out.status = E5Status::BadDirectory;
        out.errorPosition = kE5DictionaryOffset;
        return out;
    }
    if (dir->unpackedSize > 0 && dir->offset >= size) {
        out.status = E5Status::BadOffset;
        out.errorPosition = dirPos + 8;
        return out;
    }
    // Zero-filled as decodeEntry requires; on failure the undecoded tail stays zero.
    out.bytes = QByteArray(dir->unpackedSize, '\0');
    auto dst = std::span<quint8>(reinterpret_cast<quint8 *>(out.bytes.data()), size_t(out.bytes.size()));
    int rc;
    qint64 consumed;
    if (d->file) {
        d->file->seek(dir->offset);
        // The stream may run to the end of the file; storedSize does not bound it.
        BitReader bits(d->file.get(), size - dir->offset);
        rc = decodeEntry(dst, *dict, dir->unpackedSize, bits);
        consumed = bits.bytesConsumed();
    } else {
        // The start is clamped so an empty entry whose offset lies past the end still makes a
        // valid slice.
        BitReader bits(d->memory.sliced(std::min<qint64>(dir->offset, size)));
        rc = decodeEntry(dst, *dict, dir->unpackedSize, bits);
        consumed = bits.bytesConsumed();
    }
    if (rc != 0) {
        out.status = E5Status::Damaged;
        // consumed - 1 is the byte being read when decoding stopped: 40 bytes consumed from offset
        // 0x1000 gives 0x1027.
        out.errorPosition = dir->offset + std::max<qint64>(consumed - 1, 0);
        return out;
    }
    out.status = E5Status::Ok;
    return out;
}

E5Entry readE5EntryFromBytes(QByteArrayView archive, int n)
{
    E5Archive a{QString()};
    // A null view is swapped for an empty non-null one, so entry() treats it as a present but too
    // short archive (BadDirectory), not an unopened one.
    a.d->memory = archive.isNull() ? QByteArrayView("", 0) : archive;
    return a.entry(n);
}

E5Entry readE5Entry(const QString &path, int n)
{
    // Opens the file for this one read; several entries of one file cost less through one
    // E5Archive.
    return E5Archive(path).entry(n);
}

} // namespace core::game
