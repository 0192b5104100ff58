/*
 * Checks that resetting the kit undoes every change to its global state. A snapshot of the globals
 * is compared with one recorded at the start, after the test has altered them, left a saving panel
 * open and armed an allocation failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/first_values.h"
#include "support/scripted_kit.h"
#include "textwin/heap.h"
#include "textwin/textwin.h"

namespace {

struct KitState {
  std::int16_t defaultFill, fieldFg, fieldBg;
  std::uint8_t lastFieldKey;
  SaveSlot slots[saveSlotCount];
  TextWindow screen;
};

KitState kitState() {
  KitState state{defaultFill, fieldFg, fieldBg, lastFieldKey, {}, screenWindow};
  std::memcpy(state.slots, saveSlots, sizeof saveSlots);
  return state;
}

bool operator==(const KitState& a, const KitState& b) {
  for (int i = 0; i < saveSlotCount; ++i)
    if (a.slots[i].buffer != b.slots[i].buffer || a.slots[i].inUse != b.slots[i].inUse)
      return false;
  return a.defaultFill == b.defaultFill && a.fieldFg == b.fieldFg && a.fieldBg == b.fieldBg &&
         a.lastFieldKey == b.lastFieldKey &&
         std::memcmp(&a.screen, &b.screen, sizeof(TextWindow)) == 0;  // twelve 16-bit fields
}

// The expected values come from the kit's own globals and not from numbers written here, so a
// changed default needs no edit.
const KitState& atStart = recordAtStart(kitState);

TEST(KitReset, EveryGlobalOfTheKitGoesBackToItsFirstValue) {
  ScriptedConsole device;
  freshKit(device);
  defaultFill = 1;
  fieldFg = 2;
  fieldBg = 3;
  lastFieldKey = 27;
  screenWindow.fg = 9;
  screenWindow.cursor = 100;
  TextWindow panel;
  createWindow(&panel, 10, 5, 20, 5, 0, 7, 0, 0);
  openPanel(&panel, 1);
  // Without a held slot the comparison of the slots would prove nothing.
  ASSERT_NE(saveSlots[0].buffer, nullptr);
  failNextAllocation();

  resetWindowKit();

  EXPECT_TRUE(kitState() == atStart);
  // The failure still pending was called off with the rest.
  void* block = kitAllocate(16);
  EXPECT_NE(block, nullptr);
  kitRelease(block);
}

}  // namespace
