// The kit's heap: where the saved backgrounds of framed panels come from.
// One place to take memory from makes an exhausted heap something a test
// can bring about on purpose.
#pragma once

#include <cstddef>

// A block of at least `bytes` bytes, or nullptr when the heap cannot supply it.
void* kitAllocate(std::size_t bytes);
// Gives a block of kitAllocate back; nullptr is allowed and does nothing.
void kitRelease(void* block);

// The next kitAllocate fails as an exhausted heap would. With false, a
// failure still pending is called off.
void failNextAllocation(bool fail = true);
