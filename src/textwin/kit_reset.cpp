// The kit's module state back to its first values, for a program that
// starts its run again on the same process (the tests do, once per case).
#include "textwin/heap.h"
#include "textwin/textwin.h"

void resetWindowKit() {
  makeScreenWindow();
  defaultFill = defaultFillAtStart;
  for (SaveSlot& slot : saveSlots) {
    kitRelease(slot.buffer);
    slot = SaveSlot{};
  }
  failNextAllocation(false);
  fieldFg = fieldFgAtStart;
  fieldBg = fieldBgAtStart;
  lastFieldKey = 0;
}
