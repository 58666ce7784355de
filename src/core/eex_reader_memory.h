#pragma once
// What opening a file will take of memory, known before the tree is built,
// so that an open the system cannot hold is refused with a reason instead of
// ending in the system's out-of-memory kill, which would take the author's
// other open documents with it.
#include "core/eex_reader_result.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace core {

struct EexRecordCount {
    std::int64_t nodes = 0;         // nodes the tree will hold, about
    std::int64_t unknownCodes = 0;  // unknown codes, each at most one warning
};

// Walks the Scenes, Sections and lists as the reader does, without building
// anything: a count for the estimate, not a reading (it stops where a
// reading would fail, and after as much work as a reading may do).
EexRecordCount eexCountRecords(const QByteArray &fileBytes);

// The memory an open of the file takes at its peak, about: the tree, its
// warnings, the file's image and the check of its save.
std::int64_t eexOpenMemoryEstimate(const QByteArray &fileBytes);

// A refusal (NotEnoughMemory) when the open would take more memory than the
// system reports available; none when it fits or the system says nothing.
// Files too small to matter are let through without asking the system.
std::optional<EexLoadResult> eexMemoryRefusal(const QByteArray &fileBytes);

} // namespace core
