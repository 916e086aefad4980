// Cost of posing one armature per frame, and of reading a description.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/ArmatureJson.h"
#include "engine/armature/ArmatureSampler.h"

namespace {

// A busy armature: `bones` bones in a chain, each with a 12-keyframe track.
eng::ArmatureData makeArmature(int bones) {
  eng::ArmatureData a;
  a.name = "bench";
  eng::AnimationData anim;
  anim.name = "busy";
  anim.duration = 120;
  anim.loop = true;
  for (int b = 0; b < bones; ++b) {
    eng::BoneData bone;
    bone.name = "bone" + std::to_string(b);
    // The first bone gets -1 and so is the root of the chain; bone 5, say, hangs from bone 4, and
    // a parent comes before its child in the list.
    bone.parent = b - 1;
    bone.displays = {"frame.png"};
    bone.display = 0;
    a.bones.push_back(bone);
    eng::BoneTrack track{b, {}};
    // Twelve keys at frames 0, 10 and so on to 110. The animation lasts 120 frames, so its last
    // ten lie beyond the final key.
    for (int k = 0; k <= 11; ++k) {
      eng::Keyframe key;
      key.frame = k * 10;
      key.transform.position = {static_cast<float>(k), static_cast<float>(b)};
      key.transform.rotation = static_cast<float>(k * 30);
      // Cycles through the easing values 0 to 3, giving each to three of the twelve keys.
      key.easing = static_cast<eng::Easing>(k % 4);
      track.keys.push_back(key);
    }
    anim.tracks.push_back(track);
  }
  a.animations.push_back(anim);
  return a;
}

void BM_SampleAnimation(benchmark::State& state) {
  const eng::ArmatureData a = makeArmature(static_cast<int>(state.range(0)));
  // Kept outside the loop so that every sample writes into the same vector.
  std::vector<eng::BonePose> poses;
  float t = 0;
  for (auto _ : state) {
    const eng::PlayPosition p = eng::playPositionAtTime(a.animations[0], t);
    eng::sampleAnimation(a, a.animations[0], p.frame, poses);
    benchmark::DoNotOptimize(poses.data());
    // One frame at 60 per second. The time is never wound back; the looping animation lets it run
    // past the end.
    t += 1.0f / 60;
  }
  // Counts bones rather than poses of the whole armature: with 32 bones each iteration adds 32
  // items, so the rates of the two sizes can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SampleAnimation)->Arg(8)->Arg(32);

void BM_ReadDescription(benchmark::State& state) {
  std::string error;
  // Written once before the timing starts, so the loop measures reading alone.
  const std::string text = eng::writeArmatureJson(makeArmature(32), error);
  for (auto _ : state) {
    auto a = eng::readArmatureJson(text, "bench.ExportJson", error);
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadDescription);

}  // namespace

BENCHMARK_MAIN();
