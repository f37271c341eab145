/*
 * Checks how keys, pad buttons and stick directions are bound to actions, and how Input turns
 * device events into action state through those bindings. The first tests use InputMap alone: its
 * defaults, rebinding, and storing to and loading from an in-memory Preferences. The last drives
 * an Input step by step: events are queued, BeginFrame applies them, and the held, down and up
 * queries then describe that frame. One rule runs through all of it: a control may serve several
 * actions only if they belong to different contexts.
 */
#include "engine/input/InputMap.h"

#include <gtest/gtest.h>

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

Control K(Key k) { return Control::Of(k); }
Control G(PadControl p) { return Control::Of(p); }

TEST(InputMap, DefaultsKeepTheKeysTheGameAlwaysHadAndAddArrowsAndPad) {
  InputMap m;
  // The listed controls must be present; an action may have further ones without failing here.
  struct Case {
    Action action;
    std::vector<Control> bound;
  };
  const Case cases[] = {
      {Action::WalkLeft, {K(Key::A), K(Key::Left), G(PadControl::DpadLeft), G(PadControl::StickLeft)}},
      {Action::WalkRight, {K(Key::D), K(Key::Right), G(PadControl::DpadRight), G(PadControl::StickRight)}},
      {Action::Into, {K(Key::W), K(Key::Up), G(PadControl::South)}},
      {Action::Interact, {K(Key::U), G(PadControl::West)}},
      {Action::Use, {K(Key::I)}},
      {Action::Bag, {K(Key::P), G(PadControl::North)}},
      {Action::Continue, {K(Key::Space)}},
      {Action::Options, {K(Key::Escape), G(PadControl::Start)}},
      {Action::BackToHub, {K(Key::F1)}},
      {Action::Confirm, {K(Key::Enter), K(Key::Space), K(Key::U), G(PadControl::South)}},
      {Action::Cancel, {K(Key::Escape), G(PadControl::East)}},
      {Action::MenuUp, {K(Key::W), K(Key::Up), G(PadControl::DpadUp), G(PadControl::StickUp)}},
      {Action::MenuDown, {K(Key::S), K(Key::Down), G(PadControl::DpadDown), G(PadControl::StickDown)}},
      {Action::MenuLeft, {K(Key::A), K(Key::Left)}},
      {Action::MenuRight, {K(Key::D), K(Key::Right)}},
  };
  for (const Case& c : cases)
    for (Control x : c.bound) EXPECT_TRUE(m.Binds(c.action, x)) << ActionName(c.action) << " " << ControlName(x);
  // No control means two things in one context.
  for (int a = 0; a < kActionCount; ++a)
    for (int b = a + 1; b < kActionCount; ++b) {
      // Sharing across contexts is allowed: Space is both Continue and Confirm, W both Into and
      // MenuUp.
      if (ContextOf(static_cast<Action>(a)) != ContextOf(static_cast<Action>(b))) continue;
      for (Control x : m.Controls(static_cast<Action>(a)))
        EXPECT_FALSE(m.Binds(static_cast<Action>(b), x))
            << ActionName(static_cast<Action>(a)) << "/" << ActionName(static_cast<Action>(b)) << " " << ControlName(x);
    }
}

TEST(InputMap, RebindReplacesTheFirstControlOfThatDeviceAndRefusesClashes) {
  InputMap m;
  auto r = m.Rebind(Action::Interact, K(Key::J));
  EXPECT_TRUE(r.ok) << r.message;
  // J takes the place of U, the first key, while the pad button stays because it belongs to
  // another device.
  EXPECT_EQ(m.Controls(Action::Interact), (std::vector<Control>{K(Key::J), G(PadControl::West)}));
  EXPECT_TRUE(m.Binds(Action::Confirm, K(Key::U))) << "menus keep U";

  r = m.Rebind(Action::WalkLeft, G(PadControl::LeftShoulder));
  EXPECT_TRUE(r.ok);
  // The first pad control is replaced where it stands, so the order of the list and the stick
  // binding are kept.
  EXPECT_EQ(m.Controls(Action::WalkLeft),
            (std::vector<Control>{K(Key::A), K(Key::Left), G(PadControl::LeftShoulder), G(PadControl::StickLeft)}));

  // A refused rebind must leave the revision alone as well as the controls, so that no change is
  // signalled when nothing changed.
  const uint64_t rev = m.revision();
  struct Refusal {
    Action action;
    Control control;
    // The action that already has the control, or empty when the control is refused for its own
    // sake and no other action is involved.
    std::optional<Action> holder;
  };
  const Refusal refusals[] = {
      {Action::Bag, K(Key::D), Action::WalkRight},
      {Action::Use, K(Key::J), Action::Interact},  // the key just given away
      {Action::Cancel, K(Key::Enter), Action::Confirm},
      {Action::Into, G(PadControl::North), Action::Bag},
      {Action::Bag, K(Key::Unknown), std::nullopt},
      {Action::Bag, K(Key::F11), std::nullopt},  // the window's fullscreen key
  };
  for (const Refusal& f : refusals) {
    auto before = m.Controls(f.action);
    r = m.Rebind(f.action, f.control);
    EXPECT_FALSE(r.ok) << ControlName(f.control);
    EXPECT_EQ(r.conflict, f.holder) << ControlName(f.control);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(m.Controls(f.action), before);
  }
  EXPECT_EQ(m.revision(), rev);
  EXPECT_EQ(m.Rebind(Action::Bag, K(Key::D)).message, "D is already used for walkRight");

  // Across contexts a key may repeat: W into a door and up a menu.
  EXPECT_TRUE(m.Rebind(Action::MenuUp, K(Key::P)).ok);
  // Moving a secondary key forward does not list it twice.
  EXPECT_TRUE(m.Rebind(Action::WalkRight, K(Key::Right)).ok);
  // Right was the second key. It replaces D at the front and its old entry is dropped, leaving one
  // key.
  EXPECT_EQ(m.Controls(Action::WalkRight),
            (std::vector<Control>{K(Key::Right), G(PadControl::DpadRight), G(PadControl::StickRight)}));
  m.ResetAll();
  EXPECT_EQ(m.Controls(Action::WalkRight), InputMap::Defaults(Action::WalkRight));
}

TEST(InputMap, StoredBindingsRoundTripAndOnlyChangesAreStored) {
  Preferences prefs({});
  InputMap m;
  ASSERT_TRUE(m.Rebind(Action::Interact, K(Key::J)).ok);
  ASSERT_TRUE(m.Rebind(Action::Bag, G(PadControl::LeftShoulder)).ok);
  m.Save(prefs);
  // An action is stored as its full list of control names separated by spaces, so the untouched
  // pad button is written along with the new key.
  EXPECT_EQ(prefs.GetString("input.interact"), "J PadWest");
  EXPECT_EQ(prefs.GetString("input.bag"), "P PadLeftShoulder");
  EXPECT_FALSE(prefs.HasKey("input.walkLeft"));

  InputMap back;
  back.Load(prefs);
  for (int a = 0; a < kActionCount; ++a)
    EXPECT_EQ(back.Controls(static_cast<Action>(a)), m.Controls(static_cast<Action>(a))) << a;

  back.Reset(Action::Interact);
  back.Save(prefs);
  // The preferences still hold "J PadWest" from the first save, so saving has to delete the entry
  // and not merely skip it.
  EXPECT_FALSE(prefs.HasKey("input.interact")) << "an action back at its defaults leaves nothing behind";
}

TEST(InputMap, CorruptStoredBindingsFallBackToDefaultsWithAWarning) {
  struct Case {
    const char* key;
    const char* value;  // nullptr: stored as the number 7
    const char* warning;
  };
  const Case cases[] = {
      {"input.interact", "Banana", "\"Banana\" is not a key"},
      {"input.interact", "", "no control given"},
      {"input.interact", "   ", "no control given"},
      {"input.interact", "PadStickSideways", "is not a key"},
      {"input.interact", "Unknown", "is not a key"},
      {"input.interact", nullptr, "is a number"},
      {"input.interact", "D", "already used for walkRight"},  // clashes with a default
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Each case starts from an empty store and a new map, so no binding carries over from the case
    // before.
    Preferences prefs({});
    if (c.value)
      prefs.SetString(c.key, c.value);
    else
      prefs.SetInt(c.key, 7);
    prefs.SetString("input.bag", "O");  // a good neighbour survives
    InputMap m;
    m.Load(prefs);
    EXPECT_EQ(m.Controls(Action::Interact), InputMap::Defaults(Action::Interact)) << c.key << "=" << (c.value ? c.value : "7");
    // A stored list replaces the defaults entirely: only O remains, and the default pad button is
    // gone too.
    EXPECT_EQ(m.Controls(Action::Bag), std::vector<Control>{K(Key::O)});
    EXPECT_TRUE(log.Contains(LogLevel::Warn, c.warning)) << (c.value ? c.value : "7");
    // The warning has to name the stored entry as well as the reason.
    EXPECT_TRUE(log.Contains(LogLevel::Warn, c.key));
  }

  // Two stored lists that clash: one gives way, never both keys on one context.
  LogCapture log;
  Preferences prefs({});
  prefs.SetString("input.use", "K");
  prefs.SetString("input.bag", "K");
  InputMap m;
  m.Load(prefs);
  // Comparing two bools for inequality means exactly one of them holds K; which one wins is left
  // open.
  EXPECT_NE(m.Binds(Action::Use, K(Key::K)), m.Binds(Action::Bag, K(Key::K)));
  // One clash gives one warning, with nothing else logged.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(InputMap, ActionsFollowTheMapAndAStickLeansLikeADpad) {
  Input in;
  in.QueueKey(Key::Left, true);
  in.BeginFrame(1);
  // One key press starts both actions at once, since walking and menus are separate contexts.
  EXPECT_TRUE(in.GetActionDown(Action::WalkLeft));
  EXPECT_TRUE(in.GetActionDown(Action::MenuLeft));
  EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);

  // Two controls on one action: the action lets go with the last of them.
  in.QueueKey(Key::A, true);
  in.BeginFrame(2);
  EXPECT_FALSE(in.GetActionDown(Action::WalkLeft) && !in.GetKeyDown(Key::A));
  in.QueueKey(Key::Left, false);
  in.BeginFrame(3);
  // A is still down, so releasing Left neither ends the action nor gives an up edge.
  EXPECT_FALSE(in.GetActionUp(Action::WalkLeft));
  EXPECT_TRUE(in.GetAction(Action::WalkLeft));
  in.QueueKey(Key::A, false);
  in.BeginFrame(4);
  EXPECT_TRUE(in.GetActionUp(Action::WalkLeft));

  // The stick presses past 0.5 and lets go below 0.35: no chatter in between.
  struct Lean {
    float x;
    bool held, down, up;
  };
  // The rows depend on their order, as each starts from the state the one before left. 0.4 counts
  // as held only because 0.55 came first, and 0.6 gives no second down edge. At 0.2 the action is
  // released.
  const Lean leans[] = {{0.3f, false, false, false}, {0.55f, true, true, false}, {0.4f, true, false, false},
                        {0.6f, true, false, false},  {0.2f, false, false, true},  {-0.9f, false, false, false}};
  for (const Lean& l : leans) {
    in.QueuePadAxis(PadAxis::LeftX, l.x);
    in.BeginFrame(in.frame() + 1);
    EXPECT_EQ(in.GetAction(Action::WalkRight), l.held) << l.x;
    EXPECT_EQ(in.GetActionDown(Action::WalkRight), l.down) << l.x;
    EXPECT_EQ(in.GetActionUp(Action::WalkRight), l.up) << l.x;
  }
  // The last row left the stick at -0.9. No further axis event follows, so this action stays held
  // until the pad is removed below.
  EXPECT_TRUE(in.GetAction(Action::WalkLeft)) << "full left";
  EXPECT_EQ(in.lastDevice(), InputDevice::Pad);

  // Rebinding through the live map takes effect for the events queued next.
  in.map().Rebind(Action::Into, G(PadControl::LeftShoulder));
  in.QueuePad(PadControl::LeftShoulder, true);
  in.QueuePad(PadControl::StickUp, true);  // sticks only lean through the axis
  in.BeginFrame(in.frame() + 1);
  EXPECT_TRUE(in.GetActionDown(Action::Into));
  EXPECT_FALSE(in.GetPad(PadControl::StickUp));

  // Pulling the pad out lets go of everything it held, with up edges, for one frame.
  in.QueuePadConnection(true);
  in.BeginFrame(in.frame() + 1);
  EXPECT_EQ(in.padCount(), 1);
  in.QueuePadConnection(false);
  // No release events were queued for the stick or the shoulder button; the disconnection alone
  // has to produce both up edges.
  in.BeginFrame(in.frame() + 1);
  EXPECT_TRUE(in.padRemoved());
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_TRUE(in.GetActionUp(Action::WalkLeft));
  EXPECT_TRUE(in.GetActionUp(Action::Into));
  in.BeginFrame(in.frame() + 1);
  // The removal flag, like the edges, lasts a single frame.
  EXPECT_FALSE(in.padRemoved());
  EXPECT_FALSE(in.GetAction(Action::WalkLeft));

  in.QueuePointer(3, PointerPhase::Down, {1, 1});
  in.BeginFrame(in.frame() + 1);
  // A pointer press is enough to change the last device, without any action being triggered.
  EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
}

}  // namespace
}  // namespace eng
