/*
 * Checks the two ways a key is identified from outside: by its text name, which must survive a
 * round trip, and by its SDL keycode. Input without a matching key gives Key::Unknown in both
 * lookups.
 */
#include "engine/input/Key.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/SdlKeys.h"

namespace eng {
namespace {

TEST(Key, EveryKeyHasAUniqueNameThatReadsBack) {
  std::set<std::string> names;
  for (int i = 1; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    std::string name = KeyName(k);
    // A key added to the enum without a name fails here, and one that reuses a name fails at the
    // insert below.
    EXPECT_NE(name, "Unknown") << i;
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(KeyFromName(name), k) << name;
  }
  struct Case {
    Key key;
    const char* name;
  };
  for (Case c : {Case{Key::A, "A"}, {Key::Z, "Z"}, {Key::Num0, "Num0"}, {Key::Num9, "Num9"}, {Key::Space, "Space"},
                 {Key::Escape, "Escape"}, {Key::Left, "Left"}, {Key::LeftCtrl, "LeftCtrl"}, {Key::F1, "F1"},
                 {Key::F12, "F12"}, {Key::Equals, "Equals"}}) {
    EXPECT_STREQ(KeyName(c.key), c.name);
  }
  EXPECT_STREQ(KeyName(Key::Count), "Unknown");
  // Lookup is exact: case matters, spaces are not trimmed, and the placeholder names Unknown and
  // Count are not accepted as keys.
  for (std::string_view bad : {"", "a", "space", "F13", "Num10", "Unknown", "Count", "A "}) {
    EXPECT_EQ(KeyFromName(bad), Key::Unknown) << bad;
  }
}

TEST(Key, SdlKeycodesMapToOurKeys) {
  struct Case {
    int32_t sdl;
    Key key;
  };
  // The rows take both ends of the letter and function key ranges, with F13 just past the end.
  // Several codes may share one key: Return and keypad Enter both give Enter, and the Android back
  // button gives Escape.
  const Case cases[] = {
      {SDLK_a, Key::A},           {SDLK_m, Key::M},         {SDLK_z, Key::Z},          {SDLK_0, Key::Num0},
      {SDLK_7, Key::Num7},        {SDLK_F1, Key::F1},       {SDLK_F12, Key::F12},      {SDLK_SPACE, Key::Space},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_LEFT, Key::Left},
      {SDLK_DOWN, Key::Down},     {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RCTRL, Key::RightCtrl},
      {SDLK_LALT, Key::LeftAlt},  {SDLK_COMMA, Key::Comma}, {SDLK_EQUALS, Key::Equals}, {SDLK_AC_BACK, Key::Escape},
      {SDLK_F13, Key::Unknown},   {SDLK_RALT, Key::Unknown}, {SDLK_UNKNOWN, Key::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdlKeycode(c.sdl), c.key) << "SDL keycode " << c.sdl;
}

}  // namespace
}  // namespace eng
