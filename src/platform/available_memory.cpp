/*
 * Tells how many bytes the process may still take: MemAvailable from /proc/meminfo, lowered to
 * what RLIMIT_AS leaves above the process's VmSize. A test override replaces both figures. The
 * override is one atomic, so it can be set and read from different threads without a lock.
 */
#include "platform/available_memory.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace platform {

namespace {

// -1: no override.
std::atomic<std::int64_t> g_override{-1};

// "MemAvailable:   12345678 kB".
std::optional<std::int64_t> meminfoAvailable()
{
    // Searches only the first 64 KiB. A kB suffix scales the value by 1024, so "2048 kB" gives
    // 2097152 bytes. A missing line, a bad number or a negative number gives none.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = meminfo.read(64 * 1024);
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        QByteArray value = line.mid(13).trimmed();
        std::int64_t scale = 1;
        if (value.endsWith("kB")) {
            value.chop(2);
            scale = 1024;
        }
        bool ok = false;
        const qlonglong n = value.trimmed().toLongLong(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        return std::int64_t(n) * scale;
    }
    return std::nullopt;
}

// What an address-space limit leaves of the process's room; none without one.
std::optional<std::int64_t> addressSpaceLeft()
{
#ifdef Q_OS_UNIX
    // No limit, or an unlimited one, gives none. The limit is capped at the int64 maximum, and the
    // result never drops below 0: with a 4 GiB limit and a VmSize of 5242880 kB (5 GiB), it gives
    // 0.
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.read(64 * 1024).split('\n')) {
        if (!line.startsWith("VmSize:"))
            continue;
        QByteArray value = line.mid(7).trimmed();
        value.chop(2);  // "kB"
        bool ok = false;
        const qlonglong kb = value.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        const std::int64_t cap = limit.rlim_cur > rlim_t(std::numeric_limits<std::int64_t>::max())
                                     ? std::numeric_limits<std::int64_t>::max()
                                     : std::int64_t(limit.rlim_cur);
        return std::max<std::int64_t>(0, cap - std::int64_t(kb) * 1024);
    }
#endif
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> availableMemoryBytes()
{
    // An override of 0 or more wins. Otherwise the answer is the smaller of the two system
    // figures, or whichever one exists.
    const std::int64_t forced = g_override.load();
    if (forced >= 0)
        return forced;
    std::optional<std::int64_t> available = meminfoAvailable();
    if (const auto left = addressSpaceLeft())
        available = available ? std::min(*available, *left) : *left;
    return available;
}

void overrideAvailableMemory(std::optional<std::int64_t> bytes)
{
    // A negative request stores 0, so a request of -5 reads as 0 bytes, not as the system's
    // answer. None stores -1, which the reader treats as no override.
    g_override.store(bytes ? std::max<std::int64_t>(0, *bytes) : -1);
}

} // namespace platform
