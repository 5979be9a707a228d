// 150 animated bodies, as many as the town shows at once: three layers each,
// parameters set every frame, looping clips with events, a trigger-driven
// transition now and then, and a bone lookup per body.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"

namespace {

using namespace engine;

int g_sink = 0;

class Footsteps : public Behaviour {
 public:
  void Step() { ++g_sink; }
  // The name is the link: the clips' events carry the string "Step", and this table maps it to the
  // method.
  static void RegisterMethods(MethodTable& m) { m.Add("Step", &Footsteps::Step); }
};

// Builds the one controller that all 150 bodies share. States name their clips by string, so those
// names must match the ones given to AnimationClip::Create. The three layers get identical states
// and transitions.
std::shared_ptr<AnimatorController> MakeController() {
  auto walk = AnimationClip::Create("bench_walk", 1.0f, true);
  walk->AddEvent(0.25f, "Step");
  walk->AddEvent(0.75f, "Step");
  AnimationClip::Create("bench_idle", 2.0f, true);
  AnimationClip::Create("bench_wave", 1.5f, false)->AddEvent(1.5f, "Step");
  auto c = AnimatorController::Create("bench_body");
  c->AddParameter("ForwardMovement", AnimatorControllerParameterType::Float);
  c->AddParameter("HorizontalMovement", AnimatorControllerParameterType::Float);
  c->AddParameter("Yaw", AnimatorControllerParameterType::Float);
  c->AddParameter("Wave", AnimatorControllerParameterType::Trigger);
  for (const char* layer : {"Base Layer", "Upper Body", "Additive"}) {
    int l = c->AddLayer(layer);
    c->AddState(l, "Idle", "bench_idle");
    c->AddState(l, "Movement", "bench_walk");
    c->AddState(l, "Wave", "bench_wave");
    AnimatorStateTransition toWave;
    toWave.conditions = {{AnimatorConditionMode::If, "Wave"}};
    c->AddTransition(l, "Any State", "Wave", toWave);
    // No condition is set on the way back: exit time alone ends the wave, and the body goes on to
    // Movement rather than Idle.
    AnimatorStateTransition back;
    back.hasExitTime = true;
    c->AddTransition(l, "Wave", "Movement", back);
  }
  return c;
}

// Makes 19 bones under the root: five from hips to head, and seven on each side, from shoulder to
// hand and from upper leg to foot.
void BuildRig(Transform* root) {
  auto child = [](Transform* p, const std::string& n) {
    GameObject* go = GameObject::Create(n);
    go->transform()->SetParent(p, false);
    return go->transform();
  };
  Transform* hips = child(root, "mixamorig:Hips");
  Transform* spine = child(hips, "mixamorig:Spine");
  Transform* chest = child(spine, "mixamorig:Spine1");
  Transform* neck = child(chest, "mixamorig:Neck");
  child(neck, "mixamorig:Head");
  for (const char* side : {"Left", "Right"}) {
    std::string s = side;
    Transform* arm = child(child(chest, "mixamorig:" + s + "Shoulder"), "mixamorig:" + s + "Arm");
    child(child(arm, "mixamorig:" + s + "ForeArm"), "mixamorig:" + s + "Hand");
    child(child(child(hips, "mixamorig:" + s + "UpLeg"), "mixamorig:" + s + "Leg"), "mixamorig:" + s + "Foot");
  }
}

void BM_Animators150(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine& e = Engine::Get();
  e.Reset();
  auto ctrl = MakeController();
  std::vector<Animator*> animators;
  for (int i = 0; i < 150; ++i) {
    GameObject* body = GameObject::Create("Body" + std::to_string(i));
    body->AddComponent<Footsteps>();
    BuildRig(body->transform());
    auto* a = body->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    // Staggers the start times so that the bodies do not all reach their clip events in the same
    // frame. Bodies 7, 17 and 27 start at 0.7, for example, and each of the ten offsets is shared
    // by 15 bodies.
    a->Play("Movement", -1, static_cast<float>(i % 10) / 10.0f);
    animators.push_back(a);
  }
  // One frame is run ahead of the timed loop, which keeps first-frame work out of the measurement.
  e.Tick(1.0f / 60.0f);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator* a = animators[i];
      a->SetFloat("ForwardMovement", 1.0f, 0.1f, 1.0f / 60.0f);
      a->SetFloat("HorizontalMovement", 0.0f);
      a->SetFloat("Yaw", 0.1f);
      // Each body waves once in 240 frames, four seconds at this step, and no two in the same
      // frame. Body 149 is first at frame 91 (91 + 149 = 240) and body 0 last at frame 240; frames
      // 1 to 90 of each round trigger nobody.
      if ((frame + static_cast<int>(i)) % 240 == 0) a->SetTrigger("Wave");
      benchmark::DoNotOptimize(a->GetBoneTransform(HumanBodyBones::Head));
      benchmark::DoNotOptimize(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
    e.Tick(1.0f / 60.0f);
  }
  state.counters["animators"] = static_cast<double>(AnimationSystem::Get().evaluatedLastFrame());
  e.Reset();
}
BENCHMARK(BM_Animators150)->Unit(benchmark::kMicrosecond);

// The same 150 bodies on the shipped humanoid controller and its curves, the
// 22 bones posed every frame: most walking or running through the blend,
// some idle, seated, lying or dancing.
void BM_ShippedPoses150(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine& e = Engine::Get();
  e.Reset();
  auto ctrl = AnimatorController::Find("Humanoid");
  // SkipWithError only marks the run as failed, so the return is needed to keep the null
  // controller from being used.
  if (!ctrl) {
    state.SkipWithError("no shipped Humanoid controller");
    return;
  }
  static const char* kStates[] = {"Idle", "Sit.Movement", "bed_01", "Dancing", "pc01"};
  std::vector<Animator*> animators;
  for (int i = 0; i < 150; ++i) {
    GameObject* body = GameObject::Create("Body" + std::to_string(i));
    BuildRig(body->transform());
    auto* a = body->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    // Every third body, 50 in all, takes a state from the list in turn, ten bodies to each: body 0
    // gets "Idle", body 3 "Sit.Movement", and body 15 "Idle" again. The other 100 get "Movement".
    const char* st = i % 3 == 0 ? kStates[(i / 3) % 5] : "Movement";
    a->Play(st, 0, 0.0f);
    a->Play(st, 1, 0.0f);
    animators.push_back(a);
  }
  e.Tick(1.0f / 60.0f);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The targets run from 0.3 to 1.0 in eight steps of 0.1, and each body moves up one step every
    // 30 frames. Body 0 has 0.3 until frame 29, 0.4 from frame 30, 1.0 from frame 210, and is back
    // at 0.3 at frame 240.
    for (size_t i = 0; i < animators.size(); ++i)
      animators[i]->SetFloat("ForwardMovement", 0.3f + 0.7f * static_cast<float>((i + frame / 30) % 8) / 7.0f, 0.1f,
                             1.0f / 60.0f);
    e.Tick(1.0f / 60.0f);
  }
  state.counters["animators"] = static_cast<double>(AnimationSystem::Get().evaluatedLastFrame());
  e.Reset();
}
BENCHMARK(BM_ShippedPoses150)->Unit(benchmark::kMicrosecond);

}  // namespace
