// What the writers of the stored elements share: how often the stop probe is asked, the room made in the queue, and how an override
// picks a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace writeback {

constexpr int32_t Keep = -1;

// The stop probe is asked only every this many order-list entries: the Escape key's is a system
// call.
constexpr size_t StopPollInterval = 100;

inline int32_t Pick(int32_t override, int32_t own) { return override != Keep ? override : own; }

// Room in the queue for a line of about this many bytes per element, the attribute lines between
// them included; more than most drawings need, as room left unused costs nothing, while growing a
// queue the size of the file would copy it on the way.
constexpr size_t QueueBytesPerElement = 64;

inline void ReserveQueue(TJwwQueue& queue, size_t elements) {
  queue.Reserve(elements + elements / 4, elements * QueueBytesPerElement);
}

}  // namespace writeback
