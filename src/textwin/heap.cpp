// The kit's heap over the general allocator.
#include "textwin/heap.h"

#include <cstdlib>

namespace {
bool failPending = false;
}  // namespace

void* kitAllocate(std::size_t bytes) {
  if (failPending) {
    failPending = false;
    return nullptr;
  }
  // Asking for at least one byte keeps an empty block distinct from a failure.
  return std::malloc(bytes != 0 ? bytes : 1);
}

void kitRelease(void* block) { std::free(block); }

void failNextAllocation(bool fail) { failPending = fail; }
