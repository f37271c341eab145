/*
 * Checks that synthesised sounds are stored on disk under a key made from their source text and
 * read back from there unchanged. The fixture gives each test its own temporary folder, with sound
 * sources in one subfolder and the cache in another. The tests load a source through LoadClipFile,
 * then look at or tamper with the stored file and load again, which shows whether the samples came
 * from disk or from a new synthesis. The last test uses the shipped sounds instead and compares
 * the clips baked beside the executable with fresh ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

// Used both as file content and as key input. Its loop flag is true, so the tests can see the hint
// survive storage.
const char* kTone = R"({"duration": 0.05, "loop": true, "layers": [{"wave": "sine", "freq": 330}]})";

class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("tapes_clipcache_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only the source folder is made. The cache folder is left to the cache, and a later test
    // checks that a bad source puts nothing in it.
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Source(const std::string& name, const std::string& text) {
    fs::path p = dir_ / "src" / (name + ".sfx.json");
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before the path is returned. Binary mode keeps the bytes equal to the string used for the
    // key.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  fs::path dir_;
};

}  // namespace

TEST_F(ClipCacheTest, FirstLoadStoresTheSynthesisAndLaterLoadsReadIt) {
  eng::ClipCache cache(dir_ / "cache");
  fs::path src = Source("Tone", kTone);
  std::string error;
  auto made = eng::LoadClipFile(src, &error, &cache);
  ASSERT_TRUE(made) << error;
  const fs::path file = cache.FileFor(eng::ClipCache::Key(kTone));
  ASSERT_TRUE(fs::exists(file));

  auto read = eng::LoadClipFile(src, &error, &cache);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Samples(), made->Samples());
  EXPECT_EQ(read->Channels(), made->Channels());
  EXPECT_TRUE(read->LoopHint());
  EXPECT_EQ(read->Name(), "Tone");

  // A file of another name with the same text reads the same samples under its own name.
  auto twin = eng::LoadClipFile(Source("Twin", kTone), &error, &cache);
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->Name(), "Twin");

  // The load really reads the file: a clip filed under the key comes back instead of a synthesis.
  eng::AudioClip marker("", 1, std::vector<float>(7, 0.25f));
  // Seven constant mono samples cannot be mistaken for the 0.05 s tone, and the marker carries no
  // loop hint while the source asks for one.
  ASSERT_TRUE(cache.Store(eng::ClipCache::Key(kTone), marker));
  auto fromFile = eng::LoadClipFile(src, &error, &cache);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->Frames(), 7);
  EXPECT_FALSE(fromFile->LoopHint());
}

// Each damaged file must be refused by the cache itself, then replaced by the next full load.
TEST_F(ClipCacheTest, DamagedOrForeignFilesReadAsAMissAndAreReplaced) {
  eng::ClipCache cache(dir_ / "cache");
  fs::path src = Source("Tone", kTone);
  std::string error;
  auto good = eng::LoadClipFile(src, &error, &cache);
  ASSERT_TRUE(good);
  const fs::path file = cache.FileFor(eng::ClipCache::Key(kTone));
  const std::string bytes = ReadFile(file);
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"cut short", bytes.substr(0, bytes.size() - 5)},
      {"one byte more", bytes + "x"},
      {"another format", "XXXX" + bytes.substr(4)},
      {"filed under another key", [&] {
         std::string b = bytes;
         // Flipping one bit here changes the stored key but leaves the length and the leading
         // format mark intact, so only a key comparison can refuse the file.
         b[8] ^= 1;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    // Load is asked directly first, because LoadClipFile below rewrites the file and would hide a
    // wrong hit.
    EXPECT_EQ(cache.Load(eng::ClipCache::Key(kTone)), nullptr) << c.what;
    auto clip = eng::LoadClipFile(src, &error, &cache);
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(clip->Samples(), good->Samples()) << c.what;
    // Comparing whole files also requires that storing the same clip twice gives identical bytes.
    EXPECT_EQ(ReadFile(file), bytes) << c.what << ": the synthesis was stored again";
  }
}

TEST_F(ClipCacheTest, KeysFollowTheTextAndBadSourcesAreNotStored) {
  // One trailing space changes the key, although the sound described is the same.
  EXPECT_NE(eng::ClipCache::Key(kTone), eng::ClipCache::Key(std::string(kTone) + " "));
  eng::ClipCache cache(dir_ / "cache");
  std::string error;
  EXPECT_FALSE(eng::LoadClipFile(Source("Bad", R"({"duration": 1, "layers": [{"wave": "sinus"}]})"), &error, &cache));
  EXPECT_NE(error.find("sinus"), std::string::npos) << error;
  // Either outcome passes: no cache folder, or an empty one.
  EXPECT_FALSE(fs::exists(dir_ / "cache") && !fs::is_empty(dir_ / "cache"));
  // An unwritable folder only costs the synthesis.
  eng::ClipCache nowhere(dir_ / "src" / "Bad.sfx.json" / "under-a-file");
  // Bad.sfx.json was written above as a regular file, so no folder can be created beneath it and
  // storing must fail, yet the clip still loads.
  EXPECT_TRUE(eng::LoadClipFile(Source("Tone", kTone), &error, &nowhere));
}

// The build bakes every shipped sound beside the executables, so scene loads read samples instead of
// rendering them; the baked clip must be exactly what the synthesiser makes now.
TEST(ClipCacheBake, EveryShippedSoundIsBakedBesideTheExecutable) {
  eng::ClipCache baked(eng::ClipCache::BesideExecutable());
  int count = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TAPES_SOURCE_ASSETS) / "sounds")) {
    if (!e.path().string().ends_with(".sfx.json")) continue;
    ++count;
    const std::string text = ReadFile(e.path());
    // The cache is read directly, with no fall back to synthesis, so a sound that was not baked
    // fails the test.
    auto clip = baked.Load(eng::ClipCache::Key(text));
    ASSERT_TRUE(clip) << e.path() << " is not baked in " << baked.dir();
    std::string error;
    auto fresh = eng::AudioClip::FromSynthJson(text, &error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(clip->Samples(), fresh->Samples()) << e.path();
    EXPECT_EQ(clip->LoopHint(), fresh->LoopHint()) << e.path();
  }
  // Without this, a folder with no matching sounds would pass with nothing checked.
  EXPECT_GT(count, 10);
}
