// WAVE chunk location, format checks and PCM conversion.
#include "audio/wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "unit/audio/wave_builder.h"

using namespace wavetest;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(ParseWave, SkipsOtherChunksWithPaddingAndTakesTheFirstOfEach) {
  std::vector<uint8_t> data = ConstantData(1, 16, 4, 1000);
  std::vector<uint8_t> bytes = WaveWriter()
                                   .Chunk("LIST", Bytes("odd"))  // 3 bytes, padded to 4
                                   .Chunk("fmt ", FormatBody(1, 1, 22050, 16))
                                   .Chunk("fact", Bytes("1234"))
                                   .Chunk("data", data)
                                   .Chunk("data", ConstantData(1, 16, 9, 7))
                                   .Finish();
  WaveChunks chunks;
  const char* reason = nullptr;
  ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), &chunks, &reason)) << reason;
  EXPECT_EQ(chunks.format, bytes.data() + 12 + 8 + 4 + 8);
  EXPECT_EQ(chunks.formatSize, 16u);
  EXPECT_EQ(chunks.dataSize, data.size());
  EXPECT_EQ(0, std::memcmp(chunks.data, data.data(), data.size()));

  // A RIFF size larger than the file is cut to the file.
  std::vector<uint8_t> longer = WaveWriter()
                                    .Chunk("fmt ", FormatBody(1, 1, 22050, 16))
                                    .Chunk("data", data)
                                    .Finish(0xFFFFFFF0);
  EXPECT_TRUE(ParseWave(longer.data(), longer.size(), &chunks, &reason)) << reason;
}

// Every malformed or unplayable file fails with a reason, and never reads outside its bytes
// (the sanitizer build checks that part).
TEST(DecodeWave, RefusesBadFilesWithAReason) {
  const std::vector<uint8_t> fmt = FormatBody(1, 2, 22050, 16);
  const std::vector<uint8_t> data = ConstantData(2, 16, 100, 500);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> mp3 = Bytes("ID3\x04");
  mp3.resize(400, 0xFB);
  std::vector<uint8_t> truncated = WaveWriter().Chunk("fmt ", fmt).Chunk("data", data).Finish();
  truncated.resize(truncated.size() - 10);
  std::vector<uint8_t> headerOnly = Bytes("RIFF");
  const Case cases[] = {
      {"empty file", {}},
      {"only RIFF", headerOnly},
      {"real mp3", mp3},
      {"not WAVE", Bytes(std::string("RIFF\x04\0\0\0AVI LIST", 16))},
      {"truncated data", truncated},
      {"data size past the end",
       WaveWriter().Chunk("fmt ", fmt).Chunk("data", data, 1 << 30).Finish()},
      {"fmt past the end", WaveWriter().Chunk("fmt ", fmt, 0xFFFFFFFF).Finish()},
      {"huge chunk before data",
       WaveWriter().Chunk("fmt ", fmt).Chunk("JUNK", {}, 0xFFFFFFF7).Chunk("data", data).Finish()},
      {"RIFF size hides data", WaveWriter().Chunk("fmt ", fmt).Chunk("data", data).Finish(30)},
      {"fmt of 12 bytes",
       WaveWriter().Chunk("fmt ", FormatBody(1, 2, 22050, 16, 12)).Chunk("data", data).Finish()},
      {"fmt of 14 bytes",
       WaveWriter().Chunk("fmt ", FormatBody(1, 2, 22050, 16, 14)).Chunk("data", data).Finish()},
      {"no data chunk", WaveWriter().Chunk("fmt ", fmt).Finish()},
      {"no fmt chunk", WaveWriter().Chunk("data", data).Finish()},
      {"zero channels",
       WaveWriter().Chunk("fmt ", FormatBody(1, 0, 22050, 16)).Chunk("data", data).Finish()},
      {"six channels",
       WaveWriter().Chunk("fmt ", FormatBody(1, 6, 22050, 16)).Chunk("data", data).Finish()},
      {"rate 1", WaveWriter().Chunk("fmt ", FormatBody(1, 2, 1, 16)).Chunk("data", data).Finish()},
      {"rate 4e9",
       WaveWriter().Chunk("fmt ", FormatBody(1, 2, 4000000000u, 16)).Chunk("data", data).Finish()},
      {"ADPCM",
       WaveWriter().Chunk("fmt ", FormatBody(2, 2, 22050, 16, 20)).Chunk("data", data).Finish()},
      {"float",
       WaveWriter().Chunk("fmt ", FormatBody(3, 2, 22050, 32)).Chunk("data", data).Finish()},
      {"24 bit",
       WaveWriter().Chunk("fmt ", FormatBody(1, 2, 22050, 24)).Chunk("data", data).Finish()},
      {"extensible float", WaveWriter()
                               .Chunk("fmt ", FormatBody(0xFFFE, 2, 22050, 16, 40))
                               .Chunk("data", data)
                               .Finish()},
      {"no frames", WaveWriter().Chunk("fmt ", fmt).Chunk("data", Bytes("abc")).Finish()},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> out{1, 2, 3};
    const char* reason = nullptr;
    EXPECT_FALSE(DecodeWave(c.bytes.data(), c.bytes.size(), 44100, 2, &out, &reason)) << c.name;
    EXPECT_TRUE(reason && *reason) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

// A refused sound says what it holds; a float sound is not "compressed".
TEST(DecodeWave, ARefusalNamesWhatTheSoundHolds) {
  const std::vector<uint8_t> data = ConstantData(2, 16, 100, 500);
  std::vector<uint8_t> extensibleFloat = FormatBody(0xFFFE, 2, 22050, 32, 40);
  extensibleFloat[24] = 3;  // the sub-format GUID starts with the plain tag
  const struct {
    std::vector<uint8_t> fmt;
    const char* says;
  } cases[] = {
      {FormatBody(3, 2, 22050, 32), "floating-point"}, {extensibleFloat, "floating-point"},
      {FormatBody(2, 2, 22050, 4, 20), "ADPCM"},       {FormatBody(0x55, 2, 22050, 0, 30), "MPEG"},
      {FormatBody(0x1234, 2, 22050, 16), "unknown"},
  };
  for (const auto& c : cases) {
    const auto bytes = WaveWriter().Chunk("fmt ", c.fmt).Chunk("data", data).Finish();
    std::vector<int16_t> out;
    const char* reason = nullptr;
    EXPECT_FALSE(DecodeWave(bytes.data(), bytes.size(), 22050, 2, &out, &reason)) << c.says;
    ASSERT_NE(reason, nullptr);
    EXPECT_NE(std::string(reason).find(c.says), std::string::npos) << reason;
  }
}

// Sounds sox made (tests/data/sounds/README.md): a WAVE whose RIFF size is 0, as a writer that
// streamed it leaves it, reads to the same samples as sox's own decode; sox's float WAVE is
// refused as floating-point.
TEST(DecodeWave, OtherToolsSoundsMatchTheirReferenceDecode) {
  const std::string dir = std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/sounds/";
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
  };
  const auto wave = read(dir + "riff_size_zero.wav");
  const auto raw = read(dir + "riff_size_zero.raw");
  ASSERT_FALSE(raw.empty());
  std::vector<int16_t> out;
  const char* reason = nullptr;
  ASSERT_TRUE(DecodeWave(wave.data(), wave.size(), 8000, 1, &out, &reason)) << reason;
  ASSERT_EQ(out.size() * 2, raw.size());
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(out[i], static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8)) << i;

  const auto floating = read(dir + "float.wav");
  EXPECT_FALSE(DecodeWave(floating.data(), floating.size(), 8000, 1, &out, &reason));
  EXPECT_NE(std::string(reason).find("floating-point"), std::string::npos) << reason;
}

TEST(DecodeWave, RefusesSoundsLongerThanTheLimit) {
  const uint32_t frames = kMaxSoundSeconds * kMinWaveRate + kMinWaveRate;
  std::vector<uint8_t> bytes = WaveWriter()
                                   .Chunk("fmt ", FormatBody(1, 1, kMinWaveRate, 8))
                                   .Chunk("data", ConstantData(1, 8, frames, 0))
                                   .Finish();
  std::vector<int16_t> out;
  const char* reason = nullptr;
  EXPECT_FALSE(DecodeWave(bytes.data(), bytes.size(), 44100, 2, &out, &reason));
  EXPECT_STREQ(reason, "sound too long");
}

TEST(ConvertPcm, ConvertsDepthChannelsAndRate) {
  struct Case {
    const char* name;
    int channels, bits;
    uint32_t rate, frames;
    int16_t value;
    size_t outFrames;
    int16_t expected;
  };
  const Case cases[] = {
      {"8-bit mono", 1, 8, 44100, 100, 0x4000, 100, 0x4000},
      {"8-bit stereo negative", 2, 8, 44100, 100, -0x4000, 100, -0x4000},
      {"16-bit mono", 1, 16, 44100, 100, -1234, 100, -1234},
      {"16-bit stereo", 2, 16, 44100, 100, 1234, 100, 1234},
      {"22050 up", 1, 16, 22050, 100, 777, 200, 777},
      {"48000 down", 2, 16, 48000, 480, 777, 441, 777},
      {"8000 up", 1, 8, 8000, 80, 0x1000, 441, 0x1000},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes =
        WaveWriter()
            .Chunk("fmt ", FormatBody(1, c.channels, c.rate, c.bits))
            .Chunk("data", ConstantData(c.channels, c.bits, c.frames, c.value))
            .Finish();
    std::vector<int16_t> out;
    const char* reason = nullptr;
    ASSERT_TRUE(DecodeWave(bytes.data(), bytes.size(), 44100, 2, &out, &reason))
        << c.name << reason;
    ASSERT_EQ(out.size(), c.outFrames * 2) << c.name;
    for (int16_t sample : out) ASSERT_EQ(sample, c.expected) << c.name;
  }
}

TEST(ConvertPcm, KeepsStereoSidesAndInterpolatesBetweenFrames) {
  // Two stereo frames: left 0 then 1000, right -1000 then 0; doubled in rate, the frame
  // between them is the midpoint.
  std::vector<uint8_t> data;
  for (int16_t v : {0, -1000, 1000, 0}) PutU16(&data, static_cast<uint16_t>(v));
  std::vector<uint8_t> bytes =
      WaveWriter().Chunk("fmt ", FormatBody(1, 2, 22050, 16)).Chunk("data", data).Finish();
  std::vector<int16_t> out;
  const char* reason = nullptr;
  ASSERT_TRUE(DecodeWave(bytes.data(), bytes.size(), 44100, 2, &out, &reason)) << reason;
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], -1000);
  EXPECT_EQ(out[2], 500);
  EXPECT_EQ(out[3], -500);
  EXPECT_EQ(out[4], 1000);
  EXPECT_EQ(out[5], 0);

  // Mixed down to mono, the sides are averaged.
  ASSERT_TRUE(DecodeWave(bytes.data(), bytes.size(), 22050, 1, &out, &reason)) << reason;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], -500);
  EXPECT_EQ(out[1], 500);
}

TEST(ConvertPcm, DropsAPartialLastFrameAndAcceptsExtensiblePcm) {
  std::vector<uint8_t> data = ConstantData(2, 16, 10, 300);
  data.resize(data.size() + 3, 0x7F);  // three stray bytes
  std::vector<uint8_t> fmt = FormatBody(0xFFFE, 2, 44100, 16, 40);
  fmt[24] = 1;  // sub-format: PCM
  std::vector<uint8_t> bytes = WaveWriter().Chunk("fmt ", fmt).Chunk("data", data).Finish();
  std::vector<int16_t> out;
  const char* reason = nullptr;
  ASSERT_TRUE(DecodeWave(bytes.data(), bytes.size(), 44100, 2, &out, &reason)) << reason;
  EXPECT_EQ(out.size(), 20u);
}

// The conversion written the plain way, one output sample at a time: the input position of
// output frame i is i * step (32.32 fixed point, step = (in rate << 32) / out rate); the
// value lies (position >> 16 & 0xFFFF) / 65536 of the way from the frame at the position to
// the next one, and the last frame is held once no next frame exists. 8-bit samples are
// (byte - 128) * 256; mono goes to both sides, stereo is averaged for a mono output.
std::vector<int16_t> ReferenceConvert(const std::vector<uint8_t>& data, int channels, int bits,
                                      int inRate, int outRate, int outChannels) {
  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  const uint64_t inFrames = data.size() / frameBytes;
  auto sample = [&](uint64_t frame, int side) -> int32_t {
    const size_t at = frame * frameBytes + static_cast<size_t>(side) * (bits / 8);
    if (bits == 8) return (static_cast<int32_t>(data[at]) - 128) * 256;
    return static_cast<int16_t>(data[at] | (data[at + 1] << 8));
  };
  auto outSample = [&](uint64_t frame, int side) -> int32_t {
    const int32_t left = sample(frame, 0);
    const int32_t right = channels == 2 ? sample(frame, 1) : left;
    if (outChannels == 1) return static_cast<int16_t>((left + right) / 2);
    return side == 0 ? left : right;
  };
  const uint64_t outFrames =
      std::max<uint64_t>(1, inFrames * static_cast<uint64_t>(outRate) / inRate);
  const uint64_t step = (static_cast<uint64_t>(inRate) << 32) / outRate;
  std::vector<int16_t> out;
  for (uint64_t i = 0; i < outFrames; ++i) {
    const uint64_t position = i * step;
    const uint64_t frame = position >> 32;
    const int64_t fraction = static_cast<int64_t>((position >> 16) & 0xFFFF);
    for (int side = 0; side < outChannels; ++side) {
      if (step == (1ull << 32) || frame + 1 >= inFrames) {
        out.push_back(static_cast<int16_t>(outSample(std::min(frame, inFrames - 1), side)));
      } else {
        const int32_t a = outSample(frame, side);
        const int32_t b = outSample(frame + 1, side);
        out.push_back(static_cast<int16_t>(a + (((b - a) * fraction) >> 16)));
      }
    }
  }
  return out;
}

// Every depth, channel count and rate the converter has a path for gives what the plain
// conversion gives, sample for sample, on noise that reaches both ends of the range, whole
// and piece by piece.
TEST(ConvertPcm, MatchesAPlainConversion) {
  uint32_t seed = 12345;
  std::vector<uint8_t> noise(4003);
  for (uint8_t& byte : noise) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(seed >> 16);
  }
  noise[0] = 0;
  noise[1] = 0x80;
  noise[2] = 0xFF;
  noise[3] = 0x7F;
  for (int bits : {8, 16}) {
    for (int channels : {1, 2}) {
      for (int inRate : {8000, 11025, 22050, 32000, 44100, 48000}) {
        for (int outChannels : {2, 1}) {
          for (int outRate : {44100, 22050}) {
            WaveChunks chunks;
            chunks.data = noise.data();
            chunks.dataSize = static_cast<uint32_t>(noise.size());
            const PcmFormat format{channels, inRate, bits};
            std::vector<int16_t> out;
            const char* reason = nullptr;
            ASSERT_TRUE(ConvertPcm(chunks, format, outRate, outChannels, &out, &reason)) << reason;
            const std::vector<int16_t> expected =
                ReferenceConvert(noise, channels, bits, inRate, outRate, outChannels);
            ASSERT_EQ(out, expected) << bits << " bit, " << channels << " channels, " << inRate
                                     << " to " << outRate << " x " << outChannels;
            // Played piece by piece, as the mixer reads it, pieces of odd lengths at odd
            // starts, and a last piece that asks for more than is left.
            const uint64_t frames = ConvertedFrames(chunks, format, outRate, outChannels, nullptr);
            ASSERT_EQ(frames * outChannels, expected.size());
            std::vector<int16_t> pieces(expected.size() + 64 * outChannels, -1);
            const uint64_t lengths[] = {1, 2, 3, 5, 7, 11, 64, 257};
            for (uint64_t first = 0, k = 0; first < frames; first += lengths[k++ % 8]) {
              ConvertPcmRange(chunks, format, outRate, outChannels, first, lengths[k % 8],
                              pieces.data() + first * outChannels);
            }
            ASSERT_EQ(std::vector<int16_t>(pieces.begin(), pieces.begin() + expected.size()),
                      expected)
                << "in pieces: " << bits << " bit, " << channels << " channels, " << inRate
                << " to " << outRate << " x " << outChannels;
            ASSERT_EQ(pieces[expected.size()], -1) << "written past the end";
          }
        }
      }
    }
  }
}

}  // namespace
