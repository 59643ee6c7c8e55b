// Playing a 1 MB WAVE as PlaySoundFile and the mixer do it: the archive read, the chunk walk
// and check, and the whole sound converted to the device format in the pieces the mixer
// reads (the channel bookkeeping around it is left out). Compared with a bare memcpy of the same
// bytes, so the ratio means something on a noisy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "../tests/unit/audio/wave_builder.h"
#include "audio/wave_source.h"
#include "resources/archive.h"

namespace {

struct BenchData {
  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;

  BenchData() {
    root = std::filesystem::temp_directory_path() / "larkspur_audio_bench";
    std::filesystem::create_directories(root / "data");
    // 1 MB of 16-bit stereo: at the device rate (a copy) and at half of it (resampled).
    const double seconds = (1 << 20) / (44100.0 * 4);
    WriteArchive(
        (root / "data" / "sounds.dat").string(),
        {{u"sounds\\same_rate.wav", wavetest::ConstantWave(2, 44100, 16, seconds, 1000)},
         {u"sounds\\half_rate.wav", wavetest::ConstantWave(2, 22050, 16, 2 * seconds, 1000)},
         {u"sounds\\mono8.wav", wavetest::ConstantWave(1, 22050, 8, 8 * seconds, 1000)}});
    archives = std::make_unique<ArchiveSet>(root.string());
  }
  ~BenchData() {
    archives.reset();
    std::filesystem::remove_all(root);
  }
};

BenchData& Data() {
  static BenchData data;
  return data;
}

// A channel reads its source the way this does, a mixing block at a time.
void ReadWhole(const char16_t* path, std::vector<int16_t>* piece) {
  uint32_t size = 0;
  WaveSource::Bytes bytes(ReadArchiveFile(path, &size));
  const char* reason = nullptr;
  std::unique_ptr<WaveSource> source = WaveSource::Open(std::move(bytes), size, 44100, 2, &reason);
  if (!source) return;
  for (uint64_t first = 0; first < source->Frames(); first += kAudioBufferFrames) {
    const uint64_t count = std::min<uint64_t>(kAudioBufferFrames, source->Frames() - first);
    source->Read(first, static_cast<uint32_t>(count), piece->data());
    benchmark::DoNotOptimize(piece->data());
  }
}

void PlayWave(benchmark::State& state, const char16_t* path) {
  Data();
  std::vector<int16_t> piece(2 * kAudioBufferFrames);
  for (auto _ : state) ReadWhole(path, &piece);
}

void BM_PlaySoundFile_SameRate(benchmark::State& state) {
  PlayWave(state, u"sounds\\same_rate.wav");
}
void BM_PlaySoundFile_HalfRate(benchmark::State& state) {
  PlayWave(state, u"sounds\\half_rate.wav");
}
void BM_PlaySoundFile_Mono8(benchmark::State& state) { PlayWave(state, u"sounds\\mono8.wav"); }

// The archive read alone, the part of PlaySoundFile that is not ours to speed up.
void BM_ReadArchiveFile1MB(benchmark::State& state) {
  Data();
  for (auto _ : state) {
    uint32_t size = 0;
    uint8_t* bytes = ReadArchiveFile(u"sounds\\same_rate.wav", &size);
    benchmark::DoNotOptimize(bytes);
    FreeArchiveBuffer(bytes);
  }
}

// The floor: copying 1 MB once into a fresh buffer.
void BM_Memcpy1MB(benchmark::State& state) {
  std::vector<uint8_t> source(1 << 20, 7);
  for (auto _ : state) {
    std::vector<uint8_t> copy(source.size());
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.data());
  }
}

BENCHMARK(BM_PlaySoundFile_SameRate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySoundFile_HalfRate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySoundFile_Mono8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadArchiveFile1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy1MB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
