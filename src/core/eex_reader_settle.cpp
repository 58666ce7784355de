#include "core/eex_reader.h"

#include "core/eex_converter.h"
#include "core/eex_reader_internal.h"
#include "core/eex_reader_memory.h"
#include "core/eex_writer.h"

#include <algorithm>
#include <new>

namespace core {

namespace {

// Thrown when the progress callback asks the load to stop.
struct LoadCancelled {};

// Readings of a damaged file's saved bytes, at most this many, before the
// document is declared unsaveable.
constexpr int kMaxSettlingPasses = 8;

// What settling a damaged file may cost, in bytes read into a tree: a check
// of the tree's save (serializing, reading it back flat and comparing) costs
// about kCheckCost of a reading, a reading of the saved bytes into the tree
// one more. Together with the first reading (at most eexReadBudget) the open
// stays within about three times that of an undamaged file of the size; a
// tree that has not settled by then is left as it is and says it cannot be
// saved. The allowance (about a tenth of a second of reading) lets files of
// the size real scenarios have settle as often as they need to.
constexpr double kCheckCost = 2.0;
constexpr double kSettleBudget = 3.0;
constexpr std::int64_t kSettleAllowance = 4 * 1024 * 1024;

std::int64_t saveSizeAfter(std::int64_t readBytes, const std::vector<EexLoadWarning> &warnings, int pass)
{
    for (const EexLoadWarning &w : warnings)
        if (w.pass == pass)
            readBytes += eexSaveByteChange(w);
    return readBytes;
}

// Where the tree parted from the file, the look-ahead may read the saved bytes
// differently: a byte dropped or added changes what an earlier look ahead
// sees. So the tree's save is checked as a save checks it, and while it reads
// back differently the tree is read again from its own save: the document
// shows what a save writes. The bytes each pass drops or adds are warned as
// well. A document that cannot be saved says so before the author works on
// it. Only one tree is held at a time: the check reads the save into a flat
// list, and a new reading replaces the tree.
void settle(EexLoadResult &result, DocTree &tree, KeySerial &keySerial, const QString &path,
            const CaptionContext &captions, const WorkProgress &progress)
{
    auto unsaveable = [&](const QString &reason, int scene, int section) {
        EexLoadWarning w;
        w.kind = EexLoadWarning::Kind::Unsaveable;
        w.scene = scene;
        w.section = section;
        w.reason = reason;
        result.warnings.push_back(std::move(w));
    };
    const double budget = kSettleBudget * double(result.fileSize) + double(kSettleAllowance);
    std::int64_t size = saveSizeAfter(result.fileSize, result.warnings, 0);
    double spent = double(std::max(result.fileSize, size));
    for (int pass = 1;; ++pass) {
        spent += kCheckCost * double(size);
        const EexSerializeResult checked = eexSerializeChecked(tree);
        if (checked.ok)
            return;
        if (pass >= kMaxSettlingPasses || spent + (1 + 2 * kCheckCost) * double(size) > budget)
            return unsaveable(checked.message, checked.scene, checked.section);
        const EexSerializeResult saved = eexSerialize(tree);
        if (!saved.ok)
            return unsaveable(saved.message, saved.scene, saved.section);
        {
            EexFlatTree flat;
            const EexLoadResult readable = eexReadFlat(saved.bytes, flat);
            if (readable.failure == EexLoadFailure::OutOfMemory)
                throw std::bad_alloc();
            if (!readable.ok)
                return unsaveable(checked.message, checked.scene, checked.section);
        }
        // The saved bytes read, but into another tree: that tree replaces
        // this one, which goes first so that only one is held.
        tree.clear();
        bool doubtful = false;
        EexLoadResult reread = eexReadOnce(saved.bytes, path, tree, keySerial, captions, progress, doubtful);
        if (reread.failure == EexLoadFailure::Cancelled)
            throw LoadCancelled{};
        if (!reread.ok)  // only memory can fail it now: the flat reading read these bytes
            throw std::bad_alloc();
        spent += (1 + kCheckCost) * double(size);
        for (EexLoadWarning &w : reread.warnings) {
            w.pass = pass;
            result.warnings.push_back(std::move(w));
        }
        size = saveSizeAfter(size, result.warnings, pass);
    }
}

EexLoadResult readInto(const QByteArray &fileBytes, const QString &path, DocTree &tree, KeySerial &keySerial,
                       const CaptionContext &captions, const WorkProgress &progress)
{
    bool doubtful = false;
    EexLoadResult result = eexReadOnce(fileBytes, path, tree, keySerial, captions, progress, doubtful);
    if (doubtful) {
        bool cancelled = false;
        eexLoadGuarded(tree, [&] {
            try {
                settle(result, tree, keySerial, path, captions, progress);
            } catch (const LoadCancelled &) {
                cancelled = true;
            }
            return EexLoadResult{};
        });
        if (cancelled) {
            tree.clear();
            EexLoadResult stopped;
            stopped.failure = EexLoadFailure::Cancelled;
            stopped.fileSize = fileBytes.size();
            return stopped;
        }
        if (tree.root() == kNoNode) {
            EexLoadResult failed;
            failed.failure = EexLoadFailure::OutOfMemory;
            failed.fileSize = fileBytes.size();
            failed.errorDetail = QStringLiteral("out of memory");
            return failed;
        }
    }
    return result;
}

} // namespace

EexLoadResult eexLoad(const QByteArray &fileBytes, const QString &path, DocTree &tree, KeySerial &keySerial,
                      const CaptionContext &captions, const WorkProgress &progress)
{
    if (std::optional<EexLoadResult> refused = eexMemoryRefusal(fileBytes)) {
        tree.clear();
        return std::move(*refused);
    }
    // A file the converter would pass over as converted before is refused
    // by name, unless it is also exactly a file of this editor's layout:
    // read as one, it saves into the same bytes (as every save this editor
    // writes does, so no save of it is ever refused here).
    if (isExtendedLayout(fileBytes)) {
        bool doubtful = false;
        EexLoadResult plain = eexReadOnce(fileBytes, path, tree, keySerial, captions, progress, doubtful);
        if (plain.failure == EexLoadFailure::Cancelled || plain.failure == EexLoadFailure::OutOfMemory)
            return plain;
        if (plain.ok && eexSerialize(tree).bytes == fileBytes)
            return plain;
        tree.clear();
        EexLoadResult refused;
        refused.failure = EexLoadFailure::ExtendedLayout;
        refused.fileSize = fileBytes.size();
        return refused;
    }
    return readInto(fileBytes, path, tree, keySerial, captions, progress);
}

} // namespace core
