// What the writer's tests look at: the lines in the command queue.
#pragma once

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

using Lines = std::vector<std::u16string>;

// Every line queued so far, in order.
inline Lines Queued(const TJGdata& d) {
  return Lines(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN);
}

// The lines that one call added to the queue.
template <class Call>
Lines QueuedBy(TJGdata& d, Call&& call) {
  const int32_t before = d.t_MemN;
  call();
  return Lines(d.t_Mem.begin() + before, d.t_Mem.begin() + d.t_MemN);
}
