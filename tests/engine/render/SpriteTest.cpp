/*
 * Exercises the sprite text parser and the file loader from input to packed pixels. Inline text
 * goes through ParseSpriteText and files go through LoadSpriteFile; both give a SpriteSheet, whose
 * sprites are then looked up by name or index and checked for source rect, pivot and texture
 * contents. Bad input has to come back as an empty sheet plus a message in the error string, so
 * the failure tests check both. The shipped-asset tests read the source asset folder, while the
 * PNG test writes its own picture to a temporary folder first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/render/Sprite.h"

using namespace eng;

TEST(SpriteText, ParsesFramesPaletteAndPivot) {
  // A pivot line holds for the frames after it: A_0 keeps 0.5 0 although 0 1 follows, and A_1
  // takes the later value. The blank line ends A_0's rows.
  const char* src =
      "# two frames\n"
      "ppu 32\n"
      "pivot 0.5 0\n"
      "color . #00000000\n"
      "color r #FF0000\n"
      "color g #00FF0080\n"
      "frame A_0\n"
      "r.\n"
      ".g\n"
      "\n"
      "pivot 0 1\n"
      "frame A_1\n"
      "rrr\n";
  std::string err;
  SpriteSheet sheet = ParseSpriteText(src, "t.sprite", &err);
  ASSERT_EQ(sheet.sprites().size(), 2u) << err;
  auto a0 = sheet.Find("A_0");
  auto a1 = sheet.Find("A_1");
  ASSERT_TRUE(a0 && a1);
  EXPECT_EQ(a0->texture, a1->texture);  // one sheet texture
  EXPECT_EQ(a0->sourceRect, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(a1->sourceRect, (Rect{3, 0, 3, 1}));  // a pixel of gap between frames
  EXPECT_EQ(a0->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(a1->pivot, (Vec2{0, 1}));
  EXPECT_FLOAT_EQ(a0->pixelsPerUnit, 32);
  const Image& img = a0->texture->image();
  EXPECT_EQ(img.Get(0, 0), 0xFF0000FFu);   // #RRGGBB gets opaque alpha
  EXPECT_EQ(img.Get(1, 1), 0x00FF0080u);
  EXPECT_EQ(img.Get(1, 0), 0x00000000u);
  // A_1 starts at x 3 and is three pixels wide, so x 5 is its last pixel.
  EXPECT_EQ(img.Get(5, 0), 0xFF0000FFu);
  // The sequence is asked for by the part of the name before the underscore and number, so A
  // gathers A_0 and A_1.
  EXPECT_EQ(sheet.Sequence("A").size(), 2u);
}

TEST(SpriteText, ReportsErrorsWithLineNumbers) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"color a #FFFFFF\nframe X\naa\naaa\n", "t.sprite:4: row is 3 pixels wide"},
      {"color a #FFFFFF\nframe X\nab\n", "t.sprite:3: colour 'b' is not in the palette"},
      {"color a #FFFFF\n", "t.sprite:1: expected 'color"},
      {"color a #FFFFFF\ncolor a #000000\n", "t.sprite:2: colour 'a' defined twice"},
      {"ppu -3\n", "t.sprite:1: expected 'ppu"},
      {"pivot 0.5\n", "t.sprite:1: expected 'pivot"},
      {"\nwobble 3\n", "t.sprite:2: unknown directive 'wobble'"},
      {"color a #FFFFFF\nframe X\na\n\nframe X\na\n", "t.sprite:5: frame 'X' defined twice"},
      {"color a #FFFFFF\nframe X\n\nframe Y\na\n", "t.sprite:2: frame 'X' has no rows"},
      {"# nothing\n", "no frames"},
  };
  for (const auto& c : cases) {
    std::string err;
    SpriteSheet sheet = ParseSpriteText(c.text, "t.sprite", &err);
    EXPECT_TRUE(sheet.empty()) << c.text;
    // A substring match, so an expected text may stop early and leave the rest of the message free
    // to change.
    EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
  }
}

// 120 KB of text that packed into a picture of billions of pixels stalled the load for minutes.
TEST(SpriteText, FramesThatWouldPackIntoAnEnormousSheetAreRefused) {
  std::string text = "color A #FFFFFF\nframe tall\n";
  for (int i = 0; i < 9000; ++i) text += "A\n";
  // With a pixel of gap, 4096 one-pixel frames fill a shelf 4096 * 2 - 1 = 8191 wide. The 9001
  // frames need three shelves, the first 9000 rows tall and the others one each: 9000 + 1 + 1 + 1
  // + 1 = 9004.
  for (int i = 0; i < 9000; ++i) text += "\nframe f" + std::to_string(i) + "\nA\n";
  ASSERT_GT(text.size(), 100000u);
  std::string error;
  auto sheet = eng::ParseSpriteText(text, "Sprites/Huge.sprite.txt", &error);
  EXPECT_TRUE(sheet.sprites().empty());
  EXPECT_NE(error.find("Sprites/Huge.sprite.txt:2: the frames pack to 8191 x 9004 pixels"), std::string::npos) << error;
}

// A sheet whose frames side by side would be wider than a texture may be wraps onto further shelves.
TEST(SpriteText, FramesWiderTogetherThanATextureGoOnShelves) {
  std::string text = "color a #FF0000FF\ncolor b #00FF00FF\n";
  // Two such rows and their gap take 6001 pixels; a third would bring the shelf to 9002.
  const std::string row(3000, 'a');
  for (int i = 0; i < 5; ++i) text += "\nframe W" + std::to_string(i) + "\n" + row + "\n" + row + "\n";
  text += "\nframe Dot\nb\n";
  std::string error;
  SpriteSheet sheet = ParseSpriteText(text, "t", &error);
  ASSERT_EQ(sheet.sprites().size(), 6u) << error;
  // Two 3000-pixel frames to a shelf, each shelf two rows tall and one apart.
  EXPECT_EQ(sheet.Find("W0")->sourceRect, (Rect{0, 0, 3000, 2}));
  EXPECT_EQ(sheet.Find("W1")->sourceRect, (Rect{3001, 0, 3000, 2}));
  EXPECT_EQ(sheet.Find("W2")->sourceRect, (Rect{0, 3, 3000, 2}));
  EXPECT_EQ(sheet.Find("W4")->sourceRect, (Rect{0, 6, 3000, 2}));
  // W4 is alone on the third shelf, so the dot fits beside it at 3000 + 1.
  EXPECT_EQ(sheet.Find("Dot")->sourceRect, (Rect{3001, 6, 1, 1}));
  const Image& img = sheet.Find("Dot")->texture->image();
  EXPECT_EQ(img.width, 6001);
  // Three shelves of two rows and two gaps: 6 + 2 = 8.
  EXPECT_EQ(img.height, 8);
  EXPECT_EQ(img.Get(3001, 6), 0x00FF00FFu) << "the dot is drawn where its rect says";
  EXPECT_EQ(img.Get(0, 3), 0xFF0000FFu);
  EXPECT_EQ(img.Get(0, 2), 0u) << "the gap between shelves stays clear";
}

TEST(SpriteText, CrLfFilesParse) {
  std::string err;
  // A carriage return kept at the end of a row would count as a third pixel, and one with no
  // palette colour.
  SpriteSheet sheet = ParseSpriteText("color a #FFFFFF\r\nframe X\r\naa\r\naa\r\n", "t", &err);
  ASSERT_EQ(sheet.sprites().size(), 1u) << err;
  EXPECT_EQ(sheet.sprites()[0]->sourceRect, (Rect{0, 0, 2, 2}));
}

TEST(SpriteFiles, ShippedSpritesLoad) {
  struct Case {
    const char* file;
    const char* frame;
    size_t frames;
  } cases[] = {{"lamp.sprite", "Lamp", 1}, {"door.sprite", "Door_Open", 2}, {"tape.sprite", "Tape", 1},
               {"figure.sprite", "Figure_Walk_3", 4}};
  for (const auto& c : cases) {
    std::string err;
    SpriteSheet sheet = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/" + c.file, &err);
    EXPECT_EQ(sheet.sprites().size(), c.frames) << c.file << ": " << err;
    EXPECT_TRUE(sheet.Find(c.frame)) << c.file;
  }
  std::string err;
  SpriteSheet fig = LoadSpriteFile(std::string(TAPES_SOURCE_ASSETS) + "/sprites/figure.sprite", &err);
  EXPECT_EQ(fig.Sequence("Figure_Walk").size(), 4u);
  // 32 rows at 64 pixels per unit.
  EXPECT_NEAR(fig.Find("Figure_Walk_0")->worldSize().y, 0.5f, 1e-6f);
}

// A sheet that grew past the packing bounds loads as nothing, and every picture of its scenes goes blank.
TEST(SpriteFiles, EveryShippedSheetLoads) {
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAPES_SOURCE_ASSETS) + "/sprites")) {
    // Only the last extension is compared, so a name ending in .sprite.txt is passed over.
    if (entry.path().extension() != ".sprite") continue;
    std::string err;
    EXPECT_FALSE(LoadSpriteFile(entry.path().string(), &err).empty()) << err;
    ++sheets;
  }
  // Without this count, a folder holding no sheets would pass with nothing checked.
  EXPECT_GT(sheets, 0) << "no sheets found";
}

TEST(SpriteFiles, PngRoundTripAndMissingFile) {
  Image img(3, 2);
  // An alpha of 0x44 shows that colour under partial transparency survives saving and loading
  // unchanged.
  img.Set(0, 0, 0x11223344u);
  img.Set(2, 1, 0xAABBCCFFu);
  // A folder per process: other runs write their own round trip at the same time.
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("sprite_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "roundtrip.png").string();
  std::string err;
  ASSERT_TRUE(SavePng(path, img, &err)) << err;
  SpriteSheet sheet = LoadSpriteFile(path, &err);
  ASSERT_EQ(sheet.sprites().size(), 1u) << err;
  const auto& s = sheet.sprites()[0];
  // A PNG becomes a single sprite named after the file without its extension.
  EXPECT_EQ(s->name, "roundtrip");
  EXPECT_EQ(s->texture->image().Get(0, 0), 0x11223344u);
  EXPECT_EQ(s->texture->image().Get(2, 1), 0xAABBCCFFu);
  std::remove(path.c_str());

  // Cleared so that the text checked next can only come from the next load.
  err.clear();
  EXPECT_TRUE(LoadSpriteFile("/nonexistent/x.sprite", &err).empty());
  EXPECT_NE(err.find("/nonexistent/x.sprite"), std::string::npos);
  err.clear();
  EXPECT_TRUE(LoadSpriteFile("/nonexistent/x.png", &err).empty());
  EXPECT_FALSE(err.empty());
}
