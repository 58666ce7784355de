#pragma once
// How much memory the system can still give this process, so that a large
// task can be refused with a reason before it starts, instead of the system
// ending the process (and every open document with it) half way.
#include <cstdint>
#include <optional>

namespace platform {

// The memory the system reports available (MemAvailable of /proc/meminfo),
// lowered to what an address-space limit of the process still leaves; none
// when the system says nothing.
std::optional<std::int64_t> availableMemoryBytes();

// Makes availableMemoryBytes answer `bytes` (none: the system's answer
// again). For tests, which cannot make the machine short of memory.
void overrideAvailableMemory(std::optional<std::int64_t> bytes);

} // namespace platform
