/*
 * Writes small sound files into a temporary directory and checks what the loaders make of them:
 * name, channels, frame count, samples or error text. WriteWav and Bytes build the WAV files from
 * sample vectors, while the synth descriptions are written as plain JSON. The fixture creates the
 * directory before a test and deletes it afterwards, so files must be written through dir_. Loaded
 * audio is expected at 48000 Hz whatever rate the file had, and the frame counts are worked out
 * from that. The last test feeds samples to FromPcm directly and needs no files.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioAssets.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using audiotest::Peak;
using audiotest::ZeroCrossings;

// A minimal RIFF/WAVE writer: format 1 is integer PCM, 3 is IEEE float.
void WriteWav(const fs::path& path, int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
  // The stream closes when the function returns, so the file is complete before a loader opens it.
  std::ofstream f(path, std::ios::binary);
  // Both helpers copy the value's bytes as they lie in memory. RIFF fields are little-endian, so
  // the output is valid on a little-endian host.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + static_cast<uint32_t>(data.size()));
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(static_cast<uint16_t>(format));
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame below. 16-bit mono at 22050 Hz gives 44100 and 2;
  // 32-bit stereo at 48000 Hz gives 384000 and 8.
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  f.write("data", 4);
  u32(static_cast<uint32_t>(data.size()));
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Copies raw memory, so T has to be trivially copyable. 11025 int16_t values become 22050 bytes.
template <typename T>
std::vector<uint8_t> Bytes(const std::vector<T>& v) {
  std::vector<uint8_t> b(v.size() * sizeof(T));
  std::memcpy(b.data(), v.data(), b.size());
  return b;
}

class AudioClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so one test's TearDown cannot delete the files of
    // another that runs beside it.
    dir_ = fs::temp_directory_path() / ("tapes_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AudioClipFiles, Pcm16MonoIsResampledToTheMixerRate) {
  // 0.5 s of a 441 Hz tone at 22050 Hz, amplitude half scale.
  std::vector<int16_t> pcm(11025);
  // 0.5 s at 22050 Hz is 11025 samples, the size of pcm; the loop below indexes both by the same
  // i.
  auto tone = audiotest::Sine(441.0f, 0.5f, 16384.0f, 22050);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(tone[i]);
  WriteWav(dir_ / "Tone.wav", 1, 1, 22050, 16, Bytes(pcm));

  std::string err;
  auto clip = AudioClip::LoadWav(dir_ / "Tone.wav", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->Name(), "Tone");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 48000);
  // 11025 frames * 48000 / 22050 = 24000.
  EXPECT_EQ(clip->Frames(), 24000);
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);
  // Full scale for 16 bits is 32768, so 16384 loads as 0.5.
  EXPECT_NEAR(Peak(clip->Samples(), 1, 0, 0, clip->Frames()), 0.5f, 0.01f);
  // A sine changes sign twice per cycle: 441 Hz * 0.5 s * 2 = 441.
  EXPECT_NEAR(ZeroCrossings(clip->Samples(), 1, 0, 0, clip->Frames()), 441, 3);  // pitch preserved
}

TEST_F(AudioClipFiles, Float32StereoKeepsChannels) {
  std::vector<float> pcm;
  // The channels differ in size and sign, so swapping them or mixing them down would show in the
  // samples read back.
  for (int i = 0; i < 4800; ++i) {
    pcm.push_back(0.25f);
    pcm.push_back(-0.5f);
  }
  WriteWav(dir_ / "Stereo.wav", 3, 2, 48000, 32, Bytes(pcm));
  std::string err;
  auto clip = LoadClipFile(dir_ / "Stereo.wav", &err);
  ASSERT_TRUE(clip) << err;
  ASSERT_EQ(clip->Channels(), 2);
  ASSERT_EQ(clip->Frames(), 4800);
  EXPECT_FLOAT_EQ(clip->Sample(100, 0), 0.25f);
  EXPECT_FLOAT_EQ(clip->Sample(100, 1), -0.5f);
}

TEST_F(AudioClipFiles, BadFilesGiveAnError) {
  // 300 samples make 100 whole frames of three channels, leaving the channel count as the sole
  // reason to refuse the file.
  std::vector<int16_t> pcm(300, 0);
  WriteWav(dir_ / "Three.wav", 1, 3, 48000, 16, Bytes(pcm));
  { std::ofstream(dir_ / "Junk.wav") << "not a wave file"; }
  { std::ofstream(dir_ / "Bad.sfx.json") << R"({"duration": 1, "layers": [{"wave": "sinus"}]})"; }
  { std::ofstream(dir_ / "Sound.ogg") << "x"; }

  struct Case {
    const char* file;
    const char* expect;
  } cases[] = {
      {"Missing.wav", "Missing.wav"},
      {"Junk.wav", "Junk.wav"},
      {"Three.wav", "mono and stereo"},
      {"Missing.sfx.json", "cannot open"},
      {"Bad.sfx.json", "layers[0].wave"},
      {"Sound.ogg", "unknown sound file type"},
  };
  for (const Case& c : cases) {
    // A fresh string per case, so a message left by the previous file cannot satisfy the check.
    std::string err;
    EXPECT_FALSE(LoadClipFile(dir_ / c.file, &err)) << c.file;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.file << " gave: " << err;
  }
}

TEST_F(AudioClipFiles, SynthFileIsNamedAfterItsFileUnlessNamed) {
  // The body has no "name", so the file name supplies it, with the whole ".sfx.json" removed and
  // not just the last extension.
  const char* body = R"({"duration": 0.1, "loop": true, "layers": [{"wave": "noise"}]})";
  { std::ofstream(dir_ / "Bed_Rain.sfx.json") << body; }
  std::string err;
  auto clip = LoadClipFile(dir_ / "Bed_Rain.sfx.json", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->Name(), "Bed_Rain");
  EXPECT_TRUE(clip->LoopHint());
  EXPECT_EQ(clip->Frames(), 4800);

  { std::ofstream(dir_ / "Other.sfx.json") << R"({"name": "Rain", "duration": 0.1, "layers": [{"wave": "noise"}]})"; }
  clip = LoadClipFile(dir_ / "Other.sfx.json", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->Name(), "Rain");
}

TEST(AudioClip, FromPcmResamplesAndRejectsBadChannels) {
  // Going from 24000 to 48000 Hz doubles the frames, so output frame n reads source position n /
  // 2. Frame 5 reads 2.5, halfway between 0 and -1.
  auto clip = AudioClip::FromPcm("Ramp", 1, 24000, {0.0f, 1.0f, 0.0f, -1.0f});
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->Frames(), 8);
  EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);  // linear between source frames
  EXPECT_FLOAT_EQ(clip->Sample(2, 0), 1.0f);
  EXPECT_FLOAT_EQ(clip->Sample(5, 0), -0.5f);

  // 16 samples divide evenly into four channels, so the channel count itself is what gets refused.
  // The next call has a valid channel count but a rate of zero.
  EXPECT_FALSE(AudioClip::FromPcm("Quad", 4, 48000, std::vector<float>(16)));
  EXPECT_FALSE(AudioClip::FromPcm("NoRate", 1, 0, std::vector<float>(16)));
}

}  // namespace
}  // namespace eng
