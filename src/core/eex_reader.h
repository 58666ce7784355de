#pragma once
// The scenario reader: the bytes of an ".eex" file into a fresh scenario tree.
//
// The reader fills the tree it is given (which it clears first); the caller
// swaps that tree into the document only when the load succeeded
// (DocTree::swapContent), so a failed load leaves the open document as it was.
#include "core/captions.h"
#include "core/doc_tree.h"
#include "core/eex_layout.h"
#include "core/eex_reader_flat.h"
#include "core/eex_reader_messages.h"
#include "core/eex_reader_result.h"
#include "core/work_progress.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace core {

// Reads the file's bytes into `tree` (cleared first). `path` becomes the root's
// text. Keys take their serials from `keySerial`, which keeps counting across
// loads. Never throws; a damaged file gives ok = false with the offset.
// `progress` is told the work done now and then (bytes read, of the file's
// size); when it answers false the load stops as Cancelled.
EexLoadResult eexLoad(const QByteArray &fileBytes, const QString &path, DocTree &tree, KeySerial &keySerial,
                      const CaptionContext &captions = {}, const WorkProgress &progress = {});
// Reads bytes a save is about to write into `flat`, as eexLoad reads into a
// tree, but without trying a save of its own.
EexLoadResult eexReadFlat(const QByteArray &bytes, EexFlatTree &flat);
// Same as eexLoad, reading the file at `path` first. A missing file, a folder, an
// unreadable or too large file fails with its own kind and reads nothing.
EexLoadResult eexLoadFile(const QString &path, DocTree &tree, KeySerial &keySerial,
                          const CaptionContext &captions = {}, const WorkProgress &progress = {});
// Runs a load; a failed allocation in it becomes OutOfMemory with `tree`
// cleared, instead of ending the program.
EexLoadResult eexLoadGuarded(DocTree &tree, const std::function<EexLoadResult()> &load);

// The reader's check whether the bytes at `offset` look like a record of
// `code`: 0 no, 1 yes, 2 the code has no items (nothing was looked at).
// Offsets outside the buffer answer 0.
int eexLooksLikeCommand(const QByteArray &image, int code, std::int64_t offset);

} // namespace core
