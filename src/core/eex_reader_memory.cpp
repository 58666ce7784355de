#include "core/eex_reader_memory.h"

#include "core/eex_layout.h"
#include "core/record_lengths.h"
#include "platform/available_memory.h"

#include <algorithm>

namespace core {

namespace {

// A node of the shown document at its peak (node, key, children, index,
// model row) with the flat list and the rereading of a damaged file's
// settling: measured 200 bytes undamaged, up to 360 with a warning every
// other node; the warnings are counted apart.
constexpr std::int64_t kBytesPerNode = 320;
// Per byte of the file: its bytes as read, the reader's image, the
// look-ahead's memory and the bytes of the saves the settling writes.
constexpr std::int64_t kBytesPerFileByte = 6;
// A warning, with the room its list grows into.
constexpr std::int64_t kBytesPerWarning = 2 * std::int64_t(sizeof(EexLoadWarning));
constexpr std::int64_t kFixedBytes = 1 << 20;
// Below this no machine that runs the editor is asked.
constexpr std::int64_t kAlwaysFits = 64LL << 20;

class Counter
{
public:
    explicit Counter(const QByteArray &file)
        : m_d(reinterpret_cast<const std::uint8_t *>(file.constData())), m_size(file.size()),
          m_workLimit(eexReadBudget(file.size()))
    {
    }

    EexRecordCount count()
    {
        const std::int64_t first = u32(10);
        if (first < 0)
            return m_count;
        std::int64_t q = (first - 10) / 4, r = (first - 10) % 4;  // as the reader rounds
        if (r < 0) {
            r += 4;
            --q;
        }
        if (r > 2 || (r == 2 && (q & 1)))
            ++q;
        m_count.nodes = 1;
        for (std::int64_t s = 0; s < q && !m_stop; ++s) {
            const std::int64_t offset = u32(10 + 4 * s);
            const int sections = u16(offset);
            if (offset < 0 || sections < 0)
                break;
            ++m_count.nodes;
            std::int64_t start = offset + 4;
            int length = 0;
            for (int c = 0; c < sections && !m_stop; ++c) {
                if (c > 0)
                    start += length + 2;
                length = u16(start - 2);
                if (length < 0)
                    break;
                m_count.nodes += 2;  // the Section and its head end
                std::int64_t p = walkList(start, false);
                if (p >= 0)
                    walkList(p + 2, true);
            }
        }
        return m_count;
    }

private:
    int u16(std::int64_t o) const
    {
        return o < 0 || o + 2 > m_size ? -1 : int(m_d[o]) | (int(m_d[o + 1]) << 8);
    }
    std::int64_t u32(std::int64_t o) const
    {
        if (o < 0 || o + 4 > m_size)
            return -1;
        return std::int64_t(m_d[o]) | (std::int64_t(m_d[o + 1]) << 8) | (std::int64_t(m_d[o + 2]) << 16) |
               (std::int64_t(m_d[o + 3]) << 24);
    }
    bool spend(std::int64_t bytes)
    {
        m_work += bytes;
        if (m_work > m_workLimit)
            m_stop = true;
        return !m_stop;
    }

    // A list from `p` to its end record (nested lists included for a body);
    // the offset behind it, or -1 where a reading would stop.
    std::int64_t walkList(std::int64_t p, bool body)
    {
        int depth = 0;
        for (;;) {
            const int code = u16(p);
            if (code < 0 || !spend(2))
                return -1;
            if (code == kEndCode) {
                m_count.nodes += body ? 1 : 0;
                p += 2;
                if (!body || depth == 0)
                    return p;
                --depth;
                continue;
            }
            if (code > kHighestCode) {
                ++m_count.unknownCodes;
                p += 2;
                continue;
            }
            if (body && code == kMarkerCode) {
                ++m_count.nodes;
                p += 2;
                while (u16(p) == kMarkerCode && spend(2))
                    p += 2;
                const auto block = measureRecord(m_d, std::size_t(m_size), std::size_t(p));
                if (!block || !spend(block->length))
                    return -1;
                ++m_count.nodes;
                p += block->length + 2;  // the block command and its nested length
                if (++depth > kMaxChildEventDepth)
                    return -1;
                continue;
            }
            const auto m = measureRecord(m_d, std::size_t(m_size), std::size_t(p));
            if (!m || !spend(m->length))
                return -1;
            ++m_count.nodes;
            p += m->length;
        }
    }

    const std::uint8_t *m_d;
    std::int64_t m_size;
    std::int64_t m_workLimit;
    std::int64_t m_work = 0;
    bool m_stop = false;
    EexRecordCount m_count;
};

std::int64_t estimateFor(std::int64_t nodes, std::int64_t unknownCodes, std::int64_t fileBytes)
{
    return nodes * kBytesPerNode + unknownCodes * kBytesPerWarning +
           fileBytes * kBytesPerFileByte + kFixedBytes;
}

} // namespace

EexRecordCount eexCountRecords(const QByteArray &fileBytes)
{
    return Counter(fileBytes).count();
}

std::int64_t eexOpenMemoryEstimate(const QByteArray &fileBytes)
{
    const EexRecordCount c = eexCountRecords(fileBytes);
    return estimateFor(c.nodes, c.unknownCodes, fileBytes.size());
}

std::optional<EexLoadResult> eexMemoryRefusal(const QByteArray &fileBytes)
{
    // At most a node or an unknown code every two bytes.
    const std::int64_t size = fileBytes.size();
    if (estimateFor(size / 2, 0, size) <= kAlwaysFits)
        return std::nullopt;
    const std::optional<std::int64_t> available = platform::availableMemoryBytes();
    if (!available || estimateFor(size / 2, 0, size) <= *available)
        return std::nullopt;
    const std::int64_t needed = eexOpenMemoryEstimate(fileBytes);
    if (needed <= *available)
        return std::nullopt;
    EexLoadResult refused;
    refused.failure = EexLoadFailure::NotEnoughMemory;
    refused.fileSize = size;
    refused.memoryNeeded = needed;
    refused.memoryAvailable = *available;
    refused.errorDetail = QStringLiteral("the tree would take more memory than the system has available");
    return refused;
}

} // namespace core
