#pragma once
// What a load of an ".eex" file ends in: the tree, or why not, and the
// warnings about bytes the tree does not hold as the file does.
#include <QString>

#include <cstdint>
#include <vector>

namespace core {

// Bytes the reader met but could not keep in the tree, or bytes it had to
// assume, and what a save will do about them. Scene and section are 0-based;
// -1 outside any Section. A file can give millions of these, so a warning
// keeps its fields (72 bytes); its text is made only for the lines shown.
struct EexLoadWarning {
    enum class Kind : std::uint8_t {
        UnknownCode,     // a code above 0x79: two bytes passed over
        MarkerDropped,   // a child-event marker not followed by a nested list
        MarkerAssumed,   // the look-ahead assumed a marker the file does not hold
        BytesAfterEnd,   // bytes behind the last Scene, which saving does not write
        BytesSkipped,    // bytes before, between or inside Scenes that no Section holds
        BytesReadTwice,  // bytes two Scenes or Sections both hold: saving writes them twice
        BytesPastEnd,    // the file ends inside what it promises: saving writes zeros there
        NestedLengthRepaired,  // a nested length that disagreed with its list, set to the list's
        Unsaveable,      // the tree cannot be saved as it is: `reason` says why
    };
    std::int64_t offset = 0;  // file offset of the bytes concerned
    std::int64_t byteCount = 0;
    // BytesReadTwice: the bytes of the file held more than once; byteCount
    // counts them once for every further time.
    std::int64_t stretch = 0;
    QString reason;           // Unsaveable
    int scene = -1;
    int section = -1;
    int storedLength = 0;     // NestedLengthRepaired: the length as the file had it
    int listLength = 0;       // NestedLengthRepaired: the length of the list as read
    // 0: found reading the file. n > 0: found in the n-th reading of the
    // saved bytes, which the reader repeats until they read back unchanged;
    // the offset is then one of those bytes.
    int pass = 0;
    Kind kind = Kind::UnknownCode;
};

// What saving does with the bytes of a warning: negative when it drops them,
// positive when it adds them, 0 when the count of bytes stays.
std::int64_t eexSaveByteChange(const EexLoadWarning &warning);

// The most a tree may hold of a file of `fileBytes` bytes, counting bytes
// that overlapping Scenes or Sections name again: an eighth more than the
// file and a small allowance. Beyond it the file is refused (Overlapping),
// so a damaged file costs about what an undamaged one of its size does.
std::int64_t eexReadBudget(std::int64_t fileBytes);

// Larger files are refused unread: no real scenario comes near it, and
// reading one would take the memory of every open document.
constexpr std::int64_t kMaxScenarioBytes = 256LL * 1024 * 1024;

// Child events nested deeper than this are refused at open (and so never
// saved); the batch converter stops at the same depth.
constexpr int kMaxChildEventDepth = 400;

enum class EexLoadFailure {
    None,
    Damaged,      // the bytes are not a scenario: errorOffset says where
    Missing,      // no such file
    NotAFile,     // a folder or a device
    Unreadable,   // the system refused to read it
    TooLarge,     // over kMaxScenarioBytes
    OutOfMemory,  // an allocation failed while loading
    Cancelled,    // the progress callback asked to stop; the tree is left empty
    // Scenes or Sections name the same bytes so often that reading them
    // would take many times the work of an undamaged file of that size.
    Overlapping,
    ExtendedLayout,  // written by the converter into the extended layout, which this editor does not read
    TooDeep,         // child events nest deeper than kMaxChildEventDepth: errorOffset says where
    // The tree would take more memory than the system reports available:
    // memoryNeeded and memoryAvailable say how much. Refused before reading.
    NotEnoughMemory,
};

struct EexLoadResult {
    bool ok = false;
    EexLoadFailure failure = EexLoadFailure::None;
    std::int64_t fileSize = 0;
    std::int64_t errorOffset = 0;  // the read position when the load failed
    QString errorDetail;           // for logs and tests; the user sees eexLoadErrorMessage
    // Overlapping: the offset of the Scene the Scene table names more than
    // once (-1 when Sections overlap instead), and how often it names it.
    std::int64_t repeatedScene = -1;
    int repeatedSceneTimes = 0;
    std::int64_t memoryNeeded = 0;     // NotEnoughMemory: what the open would take, about
    std::int64_t memoryAvailable = 0;  // and what the system has available
    std::vector<EexLoadWarning> warnings;
};

} // namespace core
