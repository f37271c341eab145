/*
 * Drives input through its event queue and checks what the following frame reports. Queued events
 * take effect at the next BeginFrame, so each test queues, begins a frame and then reads. Held
 * keys and live pointers carry over from frame to frame, while edges, deltas and typed text belong
 * to a single frame. A released pointer stays listed for its release frame and is gone in the next
 * one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Input, KeyEdgesLastOneFrame) {
  Input in;
  in.QueueKey(Key::A, true);
  EXPECT_FALSE(in.GetKey(Key::A));  // nothing applies before the frame starts
  in.BeginFrame(1);
  EXPECT_TRUE(in.GetKey(Key::A));
  EXPECT_TRUE(in.GetKeyDown(Key::A));
  EXPECT_TRUE(in.anyKeyDown());
  EXPECT_FALSE(in.GetKeyUp(Key::A));

  in.QueueKey(Key::A, true);  // key repeat while held
  in.BeginFrame(2);
  EXPECT_TRUE(in.GetKey(Key::A));
  // The repeated down event finds the key already held, so it makes no new edge and anyKeyDown
  // stays false too.
  EXPECT_FALSE(in.GetKeyDown(Key::A));
  EXPECT_FALSE(in.anyKeyDown());
  EXPECT_TRUE(in.anyKey());

  in.QueueKey(Key::A, false);
  in.QueueKey(Key::B, false);  // never pressed: ignored
  in.BeginFrame(3);
  EXPECT_FALSE(in.GetKey(Key::A));
  EXPECT_TRUE(in.GetKeyUp(Key::A));
  // An up event counts only for a key that was held, so B gets no edge although its event was
  // queued.
  EXPECT_FALSE(in.GetKeyUp(Key::B));

  in.BeginFrame(4);
  EXPECT_FALSE(in.GetKeyUp(Key::A));
  EXPECT_FALSE(in.anyKey());
}

TEST(Input, QuickTapsBetweenFramesKeepBothEdges) {
  Input in;
  // Pressed and released before the frame: both edges, not held.
  in.QueueKey(Key::Space, true);
  in.QueueKey(Key::Space, false);
  in.BeginFrame(1);
  // Edges have to come from the events themselves. Comparing the held state before and after the
  // frame would show no change here and lose the tap.
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
  in.BeginFrame(2);
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_FALSE(in.GetKeyUp(Key::Space));

  // Held, then released and pressed again before the frame: both edges, still held.
  in.QueueKey(Key::E, true);
  in.BeginFrame(3);
  in.QueueKey(Key::E, false);
  in.QueueKey(Key::E, true);
  in.BeginFrame(4);
  EXPECT_TRUE(in.GetKeyDown(Key::E));
  EXPECT_TRUE(in.GetKeyUp(Key::E));
  EXPECT_TRUE(in.GetKey(Key::E));

  // Unknown and Count stand for no real key, yet both may be queried and read as not held.
  EXPECT_FALSE(in.GetKey(Key::Unknown));
  EXPECT_FALSE(in.GetKey(Key::Count));
}

// A window without focus may not receive the matching up events, so focus loss itself has to
// release every key and pointer or they would stay held.
TEST(Input, FocusLossReleasesEverythingWithUpEdges) {
  Input in;
  in.QueueKey(Key::Left, true);
  in.QueueKey(Key::LeftShift, true);
  in.QueuePointer(0, PointerPhase::Down, {100, 200});
  in.QueuePointer(Input::kMouseId, PointerPhase::Down, {5, 5});
  in.BeginFrame(1);
  in.QueueFocusLost();
  in.BeginFrame(2);
  for (Key k : {Key::Left, Key::LeftShift}) {
    EXPECT_FALSE(in.GetKey(k));
    EXPECT_TRUE(in.GetKeyUp(k));
  }
  // Without this size check an empty list would let the loop below pass without testing anything.
  ASSERT_EQ(in.pointers().size(), 2u);
  for (const Pointer& p : in.pointers()) {
    EXPECT_FALSE(p.held);
    EXPECT_TRUE(p.releasedThisFrame);
    EXPECT_TRUE(p.cancelled) << "focus loss is no click";
  }
  in.BeginFrame(3);
  // The mouse leaves the list as well, although it can also be listed without a button held.
  EXPECT_TRUE(in.pointers().empty());
  EXPECT_FALSE(in.GetKeyUp(Key::Left));
}

TEST(Input, TwoTouchesLiveAndDieIndependently) {
  Input in;
  in.QueuePointer(0, PointerPhase::Down, {10, 10});
  in.BeginFrame(1);
  in.QueuePointer(1, PointerPhase::Down, {500, 300});
  in.QueuePointer(0, PointerPhase::Move, {15, 12});
  in.QueuePointer(0, PointerPhase::Move, {20, 30});
  in.BeginFrame(2);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[0].id, 0);  // order of appearance
  EXPECT_EQ(in.pointers()[1].id, 1);
  const Pointer* t0 = in.GetPointer(0);
  const Pointer* t1 = in.GetPointer(1);
  ASSERT_TRUE(t0 && t1);
  EXPECT_FALSE(t0->pressedThisFrame);
  EXPECT_EQ(t0->position, Vec2(20, 30));
  // The delta is measured from the position at the end of the previous frame: (20, 30) - (10, 10)
  // = (10, 20), not just the last move of (5, 18).
  EXPECT_EQ(t0->delta, Vec2(10, 20));  // both moves of the frame add up
  EXPECT_TRUE(t1->pressedThisFrame);
  EXPECT_TRUE(t1->held);
  // A pointer that has just appeared has no earlier position to move from, so its delta is zero.
  EXPECT_EQ(t1->delta, Vec2(0, 0));

  in.QueuePointer(0, PointerPhase::Up, {22, 30});
  in.BeginFrame(3);
  // Look the pointer up again after BeginFrame instead of reusing the old address, because the
  // list can change there.
  t0 = in.GetPointer(0);
  ASSERT_NE(t0, nullptr);  // still listed in its release frame
  EXPECT_TRUE(t0->releasedThisFrame);
  EXPECT_FALSE(t0->held);
  EXPECT_FALSE(t0->cancelled);
  // The up event carries a position too, and it counts as movement: 22 - 20 = 2.
  EXPECT_EQ(t0->delta, Vec2(2, 0));
  EXPECT_EQ(in.GetPointer(1)->delta, Vec2(0, 0));
  EXPECT_TRUE(in.GetPointer(1)->held);

  in.QueuePointer(1, PointerPhase::Cancel, {500, 300});
  in.BeginFrame(4);
  EXPECT_EQ(in.GetPointer(0), nullptr);
  ASSERT_NE(in.GetPointer(1), nullptr);
  // Cancel ends a touch like an up event, but the flag lets a game tell it from a finished tap.
  EXPECT_TRUE(in.GetPointer(1)->cancelled);
  in.BeginFrame(5);
  EXPECT_TRUE(in.pointers().empty());
}

TEST(Input, TapWithinOneFrameAndStrayEvents) {
  Input in;
  in.QueuePointer(3, PointerPhase::Down, {1, 2});
  in.QueuePointer(3, PointerPhase::Up, {1, 2});
  in.QueuePointer(7, PointerPhase::Move, {9, 9});  // never touched down
  in.QueuePointer(8, PointerPhase::Up, {9, 9});
  in.BeginFrame(1);
  // Only id 3 is listed. Moves and ups for touches that never went down create no pointer.
  ASSERT_EQ(in.pointers().size(), 1u);
  const Pointer& tap = in.pointers()[0];
  EXPECT_TRUE(tap.pressedThisFrame && tap.releasedThisFrame && !tap.held);
  in.BeginFrame(2);
  EXPECT_TRUE(in.pointers().empty());
}

TEST(Input, MouseHoversThenClicks) {
  Input in;
  // Unlike a touch, the mouse gets a pointer from a move alone, because it has a position before
  // any button goes down.
  in.QueuePointer(Input::kMouseId, PointerPhase::Move, {40, 50});
  in.BeginFrame(1);
  const Pointer* m = in.GetPointer(Input::kMouseId);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->held);
  EXPECT_FALSE(m->pressedThisFrame);
  EXPECT_EQ(m->position, Vec2(40, 50));

  in.QueuePointer(Input::kMouseId, PointerPhase::Move, {45, 50});
  in.QueuePointer(Input::kMouseId, PointerPhase::Down, {45, 50});
  in.BeginFrame(2);
  m = in.GetPointer(Input::kMouseId);
  EXPECT_TRUE(m->held && m->pressedThisFrame);
  // The move from 40 to 45 gives the 5. The down event at the same place adds nothing.
  EXPECT_EQ(m->delta, Vec2(5, 0));

  in.QueuePointer(Input::kMouseId, PointerPhase::Down, {60, 50});  // duplicate down: a move
  in.BeginFrame(3);
  m = in.GetPointer(Input::kMouseId);
  EXPECT_FALSE(m->pressedThisFrame);
  // The repeated down still updates the position, 60 - 45 = 15, but makes no second press edge.
  EXPECT_EQ(m->delta, Vec2(15, 0));
}

TEST(Input, TypedTextCollectsPerFrame) {
  Input in;
  in.QueueText("你");
  in.QueueText("好");
  in.BeginFrame(1);
  EXPECT_EQ(in.text(), "你好");
  in.BeginFrame(2);
  EXPECT_EQ(in.text(), "");
}

}  // namespace
}  // namespace eng
