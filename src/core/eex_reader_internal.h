#pragma once
// What the reader's own files share; not for other callers.
#include "core/eex_reader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace core {

// One reading of `fileBytes` into `tree`, without settling: `doubtful` tells
// whether a save of the tree may read back differently.
EexLoadResult eexReadOnce(const QByteArray &fileBytes, const QString &path, DocTree &tree, KeySerial &keySerial,
                          const CaptionContext &captions, const WorkProgress &progress, bool &doubtful);

// A record's bytes as upper-case hex text, as keys hold them.
inline QString eexHexText(const std::uint8_t *d, int length)
{
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char *>(d), length).toHex().toUpper());
}

} // namespace core
