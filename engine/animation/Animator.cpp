/*
 * Plays a controller's state machine on one object and poses its bones from the clips' curves.
 * Play and CrossFade calls only leave a request on a layer; Evaluate, called by AnimationSystem,
 * serves it, advances the layer's times, fires clip events, tests transitions and runs state
 * behaviours, and then ApplyPose blends the layers and writes the transforms. Events and
 * behaviours may disable, rebuild or destroy the animator, so the steps that call them return
 * false when the work must stop, and their callers return at once.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// One query serves all animators; as a function-local static it is built on first use, whatever
// the order of static initialization.
Animator::VisibilityQuery& VisibilityHook() {
  static Animator::VisibilityQuery q;
  return q;
}
// Slack for comparing times, used both on normalized times and on seconds, so that a time a
// rounding error short of a mark still counts as there.
constexpr double kEpsilon = 1e-6;
// A huge step through a short looping clip fires each event at most this many times.
constexpr long kMaxLoopsPerStep = 64;

enum Callback { kEnter, kUpdate, kExit };

// Has an exit time been reached between two normalized times?
bool ExitTimeReached(double prevN, double curN, double exitTime, bool loop) {
  if (loop && exitTime < 1.0) {
    // Looping states test it on every pass.
    double k = std::floor(curN - exitTime + kEpsilon);
    // k is the last pass whose exit point curN has reached. With exitTime 0.75, a step from 1.7 to
    // 1.8 gives k = 1 and the point 1.75, which lies past 1.7: reached. A step from 1.8 to 1.9
    // finds the same point behind prevN: not reached.
    return k >= 0 && exitTime + k > prevN;
  }
  // This stays true once the time is passed, so a condition that comes true later can still take
  // the transition. Loops with an exit time of 1 or more end up here too.
  return curN >= exitTime - kEpsilon;
}

}  // namespace

Animator::Animator() : avatar_(Avatar::Humanoid()) {}

// Copies the settings and the rest pose but no playback: layers, parameters, bone handles and the
// system index take their initial values. The rest has to come along because the original may be
// in mid-pose, when its bones no longer show it; restFromCopy_ makes the first bind keep it.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      speed(o.speed),
      cullingMode(o.cullingMode),
      updateMode(o.updateMode),
      applyRootMotion(o.applyRootMotion),
      keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable),
      controller_(o.controller_),
      avatar_(o.avatar_),
      restPos_(o.restPos_),
      restRot_(o.restRot_),
      restKnown_(o.restKnown_),
      restFromCopy_(o.restKnown_ != 0),
      poseRig_(o.poseRig_),
      rigScale_(o.rigScale_) {}

// The index test also keeps an animator that is not listed from creating the system just to leave
// it.
Animator::~Animator() {
  if (systemIndex_ >= 0) AnimationSystem::Get().Remove(this);
}

// ---- controller and runtime

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  // Setting the same controller again also restarts the layers and puts the parameters back to
  // their defaults.
  controller_ = std::move(controller);
  ResetRuntime();
}

// Public calls that index layers_ or params_ come through here first, so those arrays match the
// controller as it is now. The const_cast lets const queries trigger the rebuild.
void Animator::EnsureRuntime() const {
  if (builtFor_ != controller_.get() || (controller_ && builtVersion_ != controller_->version()))
    const_cast<Animator*>(this)->ResetRuntime();
}

void Animator::ResetRuntime() {
  // A new epoch tells callback loops further up the stack that the layers and behaviours they were
  // working on are gone.
  ++epoch_;
  layers_.clear();
  params_.clear();
  behaviours_.clear();
  builtFor_ = controller_.get();
  builtVersion_ = controller_ ? controller_->version() : 0;
  if (!controller_) return;
  const auto& cl = controller_->layers();
  layers_.resize(cl.size());
  behaviours_.resize(cl.size());
  for (size_t i = 0; i < cl.size(); ++i) {
    layers_[i].state = cl[i].defaultState;
    layers_[i].weight = cl[i].defaultWeight;
    // Behaviours are made per animator from the state's factories, so they can hold their own
    // data; a factory that returns null adds nothing.
    behaviours_[i].resize(cl[i].states.size());
    for (size_t s = 0; s < cl[i].states.size(); ++s)
      for (auto& f : cl[i].states[s].behaviours)
        if (auto b = f()) behaviours_[i][s].push_back(std::move(b));
  }
  // params_ runs parallel to the controller's parameters: one index serves both.
  for (const auto& p : controller_->parameters()) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_.push_back(v);
  }
}

// Returns null for a layer or state out of range, which includes the -1 that stands for no state.
// The pointer leads into the controller's own vectors, so do not hold it across a callback that
// may swap the controller.
const AnimatorState* Animator::StateAt(int layer, int state) const {
  if (!controller_ || layer < 0 || state < 0) return nullptr;
  const auto& cl = controller_->layers();
  if (layer >= static_cast<int>(cl.size())) return nullptr;
  const auto& states = cl[static_cast<size_t>(layer)].states;
  return state < static_cast<int>(states.size()) ? &states[static_cast<size_t>(state)] : nullptr;
}

// Playing time of a state at its own speed, leaving out the animator's: a 2 s clip at speed 4
// takes 0.5 s. At speed 0 or below the plain clip length is used, which avoids the division.
double Animator::StateSeconds(int layer, int state) const {
  const AnimatorState* s = StateAt(layer, state);
  if (!s) return 1.0;
  double len = s->clipLength();
  return s->speed > 0 ? len / s->speed : len;
}

// `time` is in clip seconds and is not wrapped, so 3 s into a looping 2 s clip gives a
// normalizedTime of 1.5. The length, by contrast, is scaled by the state's speed.
AnimatorStateInfo Animator::MakeInfo(int layer, int state, double time) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateAt(layer, state);
  if (!s) return info;
  double len = s->clipLength();
  info.fullPathHash = s->fullPathHash;
  info.shortNameHash = s->shortNameHash;
  info.nameHash = s->nameHash;
  info.normalizedTime = static_cast<float>(time / len);
  info.speed = s->speed;
  info.length = static_cast<float>(StateSeconds(layer, state));
  info.loop = s->loop();
  info.name = s->name;
  return info;
}

// ---- avatar and bones

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
  avatar_ = std::move(avatar);
  bonesBound_ = false;
  poseBound_ = false;
  FindRigEarly();
}

// Called on enable, on rebind and when the avatar changes, because binding is also what records
// the rest pose.
void Animator::FindRigEarly() {
  bonesBound_ = false;
  EnsureBones();
  // No rig yet: the first ask after it is built looks again.
  if (!bones_[static_cast<size_t>(HumanBodyBones::Hips)]) bonesBound_ = false;
}

void Animator::EnsureBones() {
  if (bonesBound_) return;
  // Set whatever the search finds, so that missing bones are not searched for again on each call.
  bonesBound_ = true;
  std::array<Transform*, Avatar::kBoneSlots> raw{};
  if (avatar_) avatar_->Bind(transform(), raw);
  for (size_t i = 0; i < raw.size(); ++i) bones_[i] = Handle<Transform>(raw[i]);
  TakeHumanoidRest();
}

// A humanoid bone's rest is its pose when the animator first finds it: scripts
// that pose the bones later (arms lowered when a body wakes) do not move the
// rest the clips are keyed on.
void Animator::TakeHumanoidRest() {
  if (!avatar_ || !avatar_->isHuman() || !bones_[static_cast<size_t>(HumanBodyBones::Hips)]) return;
  if (!poseRig_.empty() && poseRig_ != "Humanoid") return;  // a prop rig's bones hold the slots
  poseRig_ = "Humanoid";
  for (int s = 0; s < kPoseSlots; ++s) {
    const size_t k = static_cast<size_t>(s);
    Transform* t = bones_[static_cast<size_t>(HumanoidPoseBones()[k])].get();
    const uint32_t bit = 1u << s;
    // The rest is read when the slot has none yet or when its bone was exchanged. In a fresh copy
    // each bone looks exchanged, as poseBones_ starts out empty, so restFromCopy_ holds back the
    // second case for this one pass.
    if (t && (!(restKnown_ & bit) || (!restFromCopy_ && t != poseBones_[k].get()))) {
      restPos_[k] = t->localPosition();
      restRot_[k] = t->localRotation();
      restKnown_ |= bit;
    }
    // Stored even when the rest was kept, since the next pass compares against it to notice an
    // exchanged bone.
    poseBones_[k] = Handle<Transform>(t);
  }
  restFromCopy_ = false;
}

// A humanoid avatar alone is not enough: the hips must have been found under this object. Asking
// may bind the bones, hence no const.
bool Animator::isHuman() {
  EnsureBones();
  return avatar_ && avatar_->isHuman() && bones_[static_cast<size_t>(HumanBodyBones::Hips)];
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= Avatar::kBoneSlots) return nullptr;
  EnsureBones();
  return bones_[static_cast<size_t>(i)].get();
}

// Also restarts the state machine with default parameters. Rests already known stay, so only bones
// that are new to their slot have theirs read.
void Animator::Rebind() {
  bonesBound_ = false;
  poseBound_ = false;
  FindRigEarly();
  ResetRuntime();
}

// ---- layers

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

std::string Animator::GetLayerName(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return controller_->layers()[static_cast<size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
  EnsureRuntime();
  // Answered before the range check, so the base layer reports 1 even without a controller.
  if (layerIndex == 0) return 1.0f;
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return 0.0f;
  return layers_[static_cast<size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  EnsureRuntime();
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
    AnimationSystem::WarnOnce("layerweight:" + gameObject()->name + ":" + std::to_string(layerIndex),
                              "Animator on \"" + gameObject()->name + "\": no layer " + std::to_string(layerIndex));
    return;
  }
  if (layerIndex == 0) return;  // the base layer always plays at full weight
  layers_[static_cast<size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- parameters

int Animator::parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters().size()) : 0; }

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  static const std::vector<AnimatorControllerParameter> none;
  return controller_ ? controller_->parameters() : none;
}

// Shared lookup of the parameter getters and setters. It returns null, after a warning given once,
// if there is no controller, no such name or another type. Callers leave `index` uninitialized and
// may use it only when the result is not null.
const AnimatorControllerParameter* Animator::Param(std::string_view name, AnimatorControllerParameterType type,
                                                    bool forSet, int& index) const {
  EnsureRuntime();
  if (!controller_) {
    const std::string owner = gameObject() ? gameObject()->name : std::string();
    AnimationSystem::WarnOnce("param-nocontroller:" + owner,
                              "Animator on \"" + owner + "\" has no controller; parameter \"" + std::string(name) +
                                  "\" ignored");
    return nullptr;
  }
  index = controller_->ParameterIndex(name);
  if (index < 0 || index >= static_cast<int>(params_.size())) {
    AnimationSystem::WarnOnce("param:" + controller_->name + ":" + std::string(name),
                              "Animator: parameter \"" + std::string(name) + "\" does not exist in controller \"" +
                                  controller_->name + "\"");
    return nullptr;
  }
  const AnimatorControllerParameter& p = controller_->parameters()[static_cast<size_t>(index)];
  bool ok = p.type == type;
  // Triggers read like bools.
  if (!forSet && type == AnimatorControllerParameterType::Bool && p.type == AnimatorControllerParameterType::Trigger)
    ok = true;
  if (!ok) {
    AnimationSystem::WarnOnce("paramtype:" + controller_->name + ":" + std::string(name),
                              "Animator: parameter \"" + std::string(name) + "\" of controller \"" +
                                  controller_->name + "\" has another type");
    return nullptr;
  }
  return &p;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i;
  if (Param(name, AnimatorControllerParameterType::Bool, true, i)) params_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i;
  return Param(name, AnimatorControllerParameterType::Bool, false, i) && params_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
  int i;
  if (Param(name, AnimatorControllerParameterType::Int, true, i)) params_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i;
  return Param(name, AnimatorControllerParameterType::Int, false, i) ? params_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  int i;
  if (Param(name, AnimatorControllerParameterType::Float, true, i)) params_[static_cast<size_t>(i)].f = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  int i;
  if (!Param(name, AnimatorControllerParameterType::Float, true, i)) return;
  // A reference to the stored value, so each call moves it by a share of what is left. With
  // dampTime 0.3 and deltaTime 0.1 that is 0.1 / 0.4, a quarter of the gap. The share stays below
  // 1, so a long frame cannot overshoot.
  float& v = params_[static_cast<size_t>(i)].f;
  // Without damping the value jumps to its target even if no time has passed; with damping and no
  // time it holds still.
  if (dampTime <= 0 || deltaTime <= 0) {
    if (dampTime <= 0) v = value;
    return;
  }
  // First-order lag: covers about 63% of the gap per `dampTime`.
  v += (value - v) * (deltaTime / (dampTime + deltaTime));
}
float Animator::GetFloat(std::string_view name) const {
  int i;
  return Param(name, AnimatorControllerParameterType::Float, false, i) ? params_[static_cast<size_t>(i)].f : 0.0f;
}
// The flag stays up until a transition that tests it is taken, ResetTrigger is called or the
// runtime is rebuilt, so it can wait over many frames.
void Animator::SetTrigger(std::string_view name) {
  int i;
  if (Param(name, AnimatorControllerParameterType::Trigger, true, i)) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int i;
  if (Param(name, AnimatorControllerParameterType::Trigger, true, i)) params_[static_cast<size_t>(i)].b = false;
}

// ---- state requests

int Animator::ResolveLayer(std::string_view stateName, int layer, int& state, const char* caller) const {
  // Layer -1 searches them all, and the first that has the state wins. Returns the layer and fills
  // in `state`, or returns -1 after a warning. The controller must not be null here.
  const auto& cl = controller_->layers();
  state = -1;
  if (layer >= static_cast<int>(cl.size()) || layer < -1) {
    AnimationSystem::WarnOnce("layer:" + controller_->name + ":" + std::to_string(layer),
                              std::string("Animator.") + caller + ": controller \"" + controller_->name +
                                  "\" has no layer " + std::to_string(layer));
    return -1;
  }
  if (layer >= 0) {
    state = cl[static_cast<size_t>(layer)].FindState(stateName);
  } else {
    for (size_t i = 0; i < cl.size() && state < 0; ++i) {
      state = cl[i].FindState(stateName);
      if (state >= 0) layer = static_cast<int>(i);
    }
  }
  if (state < 0) {
    const std::string owner = gameObject() ? gameObject()->name : std::string();
    AnimationSystem::WarnOnce("state:" + controller_->name + ":" + std::string(stateName),
                              std::string("Animator.") + caller + " on \"" + owner + "\": controller \"" +
                                  controller_->name + "\" has no state \"" + std::string(stateName) + "\"" +
                                  (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    return -1;
  }
  return layer;
}

// Only notes the request on the layer for ApplyRequest to carry out during Evaluate. A second call
// for the same layer before that replaces the first.
void Animator::Queue(Request kind, std::string_view stateName, int layer, float offset, bool keepTime, bool fixed,
                     float duration, const char* caller) {
  EnsureRuntime();
  if (!controller_) {
    const std::string owner = gameObject() ? gameObject()->name : std::string();
    AnimationSystem::WarnOnce("state-nocontroller:" + owner, std::string("Animator.") + caller + " on \"" + owner +
                                                                 "\" without a controller; \"" +
                                                                 std::string(stateName) + "\" ignored");
    return;
  }
  int state;
  int li = ResolveLayer(stateName, layer, state, caller);
  if (li < 0) return;
  Layer& L = layers_[static_cast<size_t>(li)];
  L.request = kind;
  L.requestState = state;
  L.requestKeepTime = keepTime;
  L.requestFixed = fixed;
  // Infinity and NaN must not reach the time arithmetic, so they become 0; the negative infinity
  // that means "keep the time" travels in keepTime instead.
  L.requestOffset = keepTime || !std::isfinite(offset) ? 0.0f : offset;
  // With 0 as the first argument, std::max also turns a NaN duration into 0.
  L.requestDuration = std::max(0.0f, duration);
}

// Negative infinity as the time means the state keeps its own: if it is already playing, the
// request changes nothing. The three calls below use the same sign.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  Queue(Request::Play, stateName, layer, normalizedTime, keep, false, 0, "Play");
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  bool keep = std::isinf(fixedTime) && fixedTime < 0;
  Queue(Request::Play, stateName, layer, fixedTime, keep, true, 0, "PlayInFixedTime");
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  bool keep = std::isinf(normalizedTimeOffset) && normalizedTimeOffset < 0;
  Queue(Request::CrossFade, stateName, layer, normalizedTimeOffset, keep, false, normalizedTransitionDuration,
        "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
  bool keep = std::isinf(fixedTimeOffset) && fixedTimeOffset < 0;
  Queue(Request::CrossFade, stateName, layer, fixedTimeOffset, keep, true, fixedTransitionDuration,
        "CrossFadeInFixedTime");
}

// ---- queries

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  EnsureRuntime();
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return {};
  const Layer& L = layers_[static_cast<size_t>(layerIndex)];
  return MakeInfo(layerIndex, L.state, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  EnsureRuntime();
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return {};
  const Layer& L = layers_[static_cast<size_t>(layerIndex)];
  return L.next >= 0 ? MakeInfo(layerIndex, L.next, L.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
  EnsureRuntime();
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return false;
  return layers_[static_cast<size_t>(layerIndex)].next >= 0;
}

// Asks the controller directly, so it needs no EnsureRuntime.
bool Animator::HasState(int layerIndex, int stateHash) const {
  if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return false;
  const auto& lookup = controller_->layers()[static_cast<size_t>(layerIndex)].lookup;
  return lookup.count(stateHash) > 0;
}

bool Animator::HasState(int layerIndex, std::string_view stateName) const {
  return HasState(layerIndex, AnimatorNameHash(stateName));
}

// ---- culling

void Animator::SetVisibilityQuery(VisibilityQuery query) { VisibilityHook() = std::move(query); }

bool Animator::IsSeenForCulling() const {
  const VisibilityQuery& q = VisibilityHook();
  return q ? q(*this) : seen_;
}

// ---- lifecycle

void Animator::OnEnable() {
  AnimationSystem::Get().Add(this);
  // Bones may have been exchanged while the animator was off, so both bindings are looked up
  // again.
  poseBound_ = false;
  FindRigEarly();
  // When the state is kept, the layers carry on where they stopped, a running transition included.
  if (!keepAnimatorStateOnDisable) ResetRuntime();
}

void Animator::OnDisable() { AnimationSystem::Get().Remove(this); }

// ---- evaluation

bool Animator::StillRunning(const Handle<Animator>& self, uint64_t epoch) const {
  // Must come before any member is read: the callback may have destroyed this animator.
  if (!self) return false;
  // A changed epoch means the layers were rebuilt, so the caller's references into them no longer
  // hold.
  return epoch_ == epoch && enabled() && gameObject()->activeInHierarchy();
}

bool Animator::CallBehaviours(int li, int state, double time, int which) {
  if (li >= static_cast<int>(behaviours_.size()) || state < 0) return true;
  auto& list = behaviours_[static_cast<size_t>(li)];
  if (state >= static_cast<int>(list.size()) || list[static_cast<size_t>(state)].empty()) return true;
  // Taken once before the loop, so each behaviour in the list is told the same time.
  AnimatorStateInfo info = MakeInfo(li, state, time);
  Handle<Animator> self(this);
  uint64_t epoch = epoch_;
  for (size_t i = 0; i < list[static_cast<size_t>(state)].size(); ++i) {
    StateMachineBehaviour* b = list[static_cast<size_t>(state)][i].get();
    if (which == kEnter) {
      b->OnStateEnter(*this, info, li);
    } else if (which == kUpdate) {
      b->OnStateUpdate(*this, info, li);
    } else {
      b->OnStateExit(*this, info, li);
    }
    if (!StillRunning(self, epoch)) return false;
  }
  return true;
}

bool Animator::EnterState(int li, int state, double time) {
  Layer& L = layers_[static_cast<size_t>(li)];
  // `entered` speaks only of L.state; a state that is blending in gets it when it takes over. It
  // is set before the callback, so a behaviour that stops the animator there does not cause a
  // second OnStateEnter later.
  if (state == L.state) L.entered = true;
  return CallBehaviours(li, state, time, kEnter);
}

bool Animator::ExitState(int li, int state, double time) { return CallBehaviours(li, state, time, kExit); }

// Cuts to a state at once and drops a running transition. The layer is put in its new condition
// before the first callback, so a script that asks from OnStateExit already sees the new state;
// the old values are saved for the exit calls. The state that was blending in exits first, then
// the current one, and then the new one enters.
bool Animator::SwitchTo(int li, int state, double time) {
  Layer& L = layers_[static_cast<size_t>(li)];
  int oldNext = L.next;
  double oldNextTime = L.nextTime;
  int old = L.state;
  double oldTime = L.time;
  bool wasEntered = L.entered;
  L.next = -1;
  L.state = state;
  L.time = time;
  // Makes the first window of FireEvents include its start, so an event exactly at the starting
  // time is not lost.
  L.fresh = true;
  L.entered = false;
  if (oldNext >= 0 && !ExitState(li, oldNext, oldNextTime)) return false;
  // A state whose OnStateEnter was not sent gets no OnStateExit either.
  if (old >= 0 && wasEntered && !ExitState(li, old, oldTime)) return false;
  return EnterState(li, state, time);
}

// Blends into a state while the current one goes on playing; Evaluate completes the change. A
// duration of about 0 is a cut. If a transition is already running, its target exits and the new
// blend starts from the current state, not from the half-blended pose.
bool Animator::StartTransition(int li, int state, double offset, double duration) {
  if (duration <= kEpsilon) return SwitchTo(li, state, offset);
  Layer& L = layers_[static_cast<size_t>(li)];
  int oldNext = L.next;
  double oldNextTime = L.nextTime;
  L.next = state;
  L.nextTime = offset;
  L.nextFresh = true;
  L.transitionElapsed = 0;
  L.transitionDuration = duration;
  if (oldNext >= 0 && !ExitState(li, oldNext, oldNextTime)) return false;
  return EnterState(li, state, offset);
}

bool Animator::ApplyRequest(int li) {
  Layer& L = layers_[static_cast<size_t>(li)];
  Request kind = L.request;
  int s = L.requestState;
  // Cleared before any callback runs, so a new request made by a behaviour is not wiped out.
  L.request = Request::None;
  const AnimatorState* target = StateAt(li, s);
  if (!target) return true;
  // A fixed offset is in clip seconds, otherwise it is a share of the clip: 0.25 of a 2 s clip
  // starts at 0.5 s.
  double offset = L.requestFixed ? L.requestOffset : L.requestOffset * target->clipLength();
  offset = std::max(0.0, offset);
  // A state that is neither playing nor blending in has no time to keep; it falls through and
  // starts at 0, the offset Queue stored.
  if (L.requestKeepTime) {
    if (s == L.state && L.next < 0) return true;  // already playing: carry on
    if (s == L.next) {
      if (kind == Request::CrossFade) return true;  // already blending in
      // Play the state that was blending in: it takes over where it is.
      int from = L.state;
      double fromTime = L.time;
      L.state = s;
      L.time = L.nextTime;
      L.fresh = L.nextFresh;
      // OnStateEnter went out when the blend began, so only the state being left gets a callback.
      L.entered = true;
      L.next = -1;
      return ExitState(li, from, fromTime);
    }
    if (s == L.state) {
      // Back to the state being left: drop the transition.
      int n = L.next;
      double nt = L.nextTime;
      L.next = -1;
      return ExitState(li, n, nt);
    }
  }
  // Without a current state there is nothing to blend from, so even a cross-fade is a cut.
  if (kind == Request::Play || L.state < 0) return SwitchTo(li, s, offset);
  // A normalized duration is a share of the state being left, not of the target: 0.25 of a state
  // that takes 2 s is 0.5 s.
  double duration = L.requestFixed ? L.requestDuration : L.requestDuration * StateSeconds(li, L.state);
  return StartTransition(li, s, offset, duration);
}

// All conditions must hold. An empty list holds, so a transition can depend on its exit time
// alone. A condition whose parameter index is out of range blocks its transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(params_.size())) return false;
    const ParamValue& v = params_[static_cast<size_t>(c.parameterIndex)];
    auto type = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type;
    float num = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
      case AnimatorConditionMode::Less: ok = num < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Lowers only the triggers this transition tests; others stay up. The indexes need no check
// because ConditionsHold has just passed them.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
        AnimatorControllerParameterType::Trigger)
      params_[static_cast<size_t>(c.parameterIndex)].b = false;
  }
}

// Tries the any-state transitions first, then those of the current state, and takes the first that
// matches in list order. Evaluate calls this only while no transition is running, so parameters do
// not interrupt a blend.
bool Animator::CheckTransitions(int li, double prevTime) {
  const AnimatorControllerLayer& cl = controller_->layers()[static_cast<size_t>(li)];
  Layer& L = layers_[static_cast<size_t>(li)];
  const AnimatorState* cur = StateAt(li, L.state);
  if (!cur) return true;
  const AnimatorStateTransition* chosen = nullptr;
  for (int ti : cl.anyStateTransitions) {
    const AnimatorStateTransition& t = cl.transitions[static_cast<size_t>(ti)];
    // Otherwise a condition that stays true would start the state over again and again.
    if (t.destination == L.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    double len = cur->clipLength();
    // Exit times count in clip lengths and the times are not wrapped, so ExitTimeReached can tell
    // one pass of a loop from the next.
    double prevN = prevTime / len, curN = L.time / len;
    for (int ti : cur->transitions) {
      const AnimatorStateTransition& t = cl.transitions[static_cast<size_t>(ti)];
      if (t.hasExitTime && !ExitTimeReached(prevN, curN, t.exitTime, cur->loop())) continue;
      if (ConditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return true;
  ConsumeTriggers(*chosen);
  // `chosen` points into the controller, which a callback may replace, so all that is needed from
  // it is read before StartTransition.
  const AnimatorState* dest = StateAt(li, chosen->destination);
  double duration = chosen->hasFixedDuration ? chosen->duration : chosen->duration * StateSeconds(li, L.state);
  double offset = dest ? std::max(0.0f, chosen->offset) * dest->clipLength() : 0.0;
  return StartTransition(li, chosen->destination, offset, duration);
}

// Fires the events with a time in (from, to], or [from, to] on a state's first step. Each step's
// window begins where the last one ended, and the open start keeps an event on that seam from
// firing twice. Returns false if a receiver stopped the animator.
bool Animator::FireEvents(int li, int state, double from, double to, bool inclusive) {
  const AnimatorState* st = StateAt(li, state);
  if (!st || !st->clip || st->clip->events.empty() || to < from) return true;
  // Held here: a callback may swap the controller that owns the state.
  std::shared_ptr<const AnimationClip> clip = st->clip;
  const double len = st->clipLength();
  const bool loop = clip->isLooping;
  Handle<Animator> self(this);
  uint64_t epoch = epoch_;
  GameObject* go = gameObject();
  // Both limits move by the same slack: an event within 1e-6 s after `to` fires now and is left
  // out by the next window.
  auto inWindow = [&](double t) { return (inclusive ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon; };
  auto fire = [&](size_t index, long cycle) {
    // Two layers, or both sides of a blend, may play the same clip; the same event in the same
    // pass then goes out once per Evaluate.
    for (const FiredEvent& f : firedThisStep_)
      if (f.clip == clip.get() && f.index == index && f.cycle == cycle) return true;
    firedThisStep_.push_back({clip.get(), index, cycle});
    const AnimationEvent& e = clip->events[index];
    bool received = go->SendMessage(e.functionName, e.parameter);
    // Checked on its own before the warning, because `go` may be gone together with the animator.
    if (!self) return false;
    if (!received)
      AnimationSystem::WarnOnce("receiver:" + clip->name + ":" + e.functionName,
                                "AnimationEvent \"" + e.functionName + "\" of clip \"" + clip->name +
                                    "\" has no receiver on \"" + go->name + "\"");
    return StillRunning(self, epoch);
  };
  if (!loop) {
    for (size_t i = 0; i < clip->events.size(); ++i) {
      if (inWindow(clip->events[i].time) && !fire(i, 0)) return false;
    }
    return true;
  }
  long first = static_cast<long>(std::floor(from / len));
  long last = static_cast<long>(std::floor(to / len));
  last = std::min(last, first + kMaxLoopsPerStep);
  // For a 1 s loop stepped from 0.9 to 2.1, c runs from 0 to 2. An event at 0.5 is tested at 0.5,
  // 1.5 and 2.5, and only 1.5 lies in the window.
  for (long c = first; c <= last; ++c) {
    for (size_t i = 0; i < clip->events.size(); ++i) {
      if (inWindow(static_cast<double>(c) * len + clip->events[i].time) && !fire(i, c)) return false;
    }
  }
  return true;
}

// During a blend both states get OnStateUpdate, the one being left first.
bool Animator::UpdateBehaviours(int li) {
  Layer& L = layers_[static_cast<size_t>(li)];
  int next = L.next;
  double nextTime = L.nextTime;
  if (L.state >= 0 && !CallBehaviours(li, L.state, L.time, kUpdate)) return false;
  if (next >= 0 && !CallBehaviours(li, next, nextTime, kUpdate)) return false;
  return true;
}

// Takes the layers in order and returns at the first step that reports false, since layers_ may be
// rebuilt or gone by then. The pose comes after the loop, when all layers have reached their new
// times.
void Animator::Evaluate(float deltaTime) {
  if (!controller_ || !isActiveAndEnabled()) return;
  EnsureRuntime();
  firedThisStep_.clear();
  // A negative speed counts as 0, so no state's time runs backwards.
  const double dt = static_cast<double>(deltaTime) * std::max(0.0f, speed);
  for (size_t i = 0; i < layers_.size(); ++i) {
    const int li = static_cast<int>(i);
    // The state that ResetRuntime put in place gets its OnStateEnter here, not during the reset.
    if (layers_[i].state >= 0 && !layers_[i].entered) {
      if (!EnterState(li, layers_[i].state, layers_[i].time)) return;
    }
    // Requests are served before the test for standing time, so Play takes effect even while time
    // is stopped.
    if (layers_[i].request != Request::None) {
      if (!ApplyRequest(li)) return;
    }
    // Standing time (time scale 0, speed 0) moves nothing and fires nothing.
    if (dt <= 0 || layers_[i].state < 0) continue;

    Layer* L = &layers_[i];
    const AnimatorState* cur = StateAt(li, L->state);
    const double prev = L->time;
    const bool inclusive = L->fresh;
    L->time = prev + dt * std::max(0.0f, cur->speed);
    L->fresh = false;
    if (!FireEvents(li, L->state, prev, L->time, inclusive)) return;

    // Looked up again after the callbacks; the true result has just confirmed that the layers were
    // not rebuilt.
    L = &layers_[i];
    if (L->next >= 0) {
      const AnimatorState* nxt = StateAt(li, L->next);
      const double nprev = L->nextTime;
      const bool ninclusive = L->nextFresh;
      L->nextTime = nprev + dt * std::max(0.0f, nxt->speed);
      L->nextFresh = false;
      L->transitionElapsed += dt;
      if (!FireEvents(li, L->next, nprev, L->nextTime, ninclusive)) return;
      L = &layers_[i];
      if (L->next >= 0 && L->transitionElapsed >= L->transitionDuration - kEpsilon) {
        // The blend is over and the incoming state becomes the current one, keeping its time.
        // Transitions out of it are tested from the next step on.
        const int from = L->state;
        const double fromTime = L->time;
        L->state = L->next;
        L->time = L->nextTime;
        // Its starting events already had their chance while it was blending in.
        L->fresh = false;
        L->entered = true;
        L->next = -1;
        if (!ExitState(li, from, fromTime)) return;
      }
    } else if (!CheckTransitions(li, prev)) {
      return;
    }
    if (!UpdateBehaviours(li)) return;
  }
  // Times, events and transitions have moved on by now; only the pose is skipped. Gait phases
  // advance while sampling, so they pause as well.
  if (cullingMode == AnimatorCullingMode::CullUpdateTransforms && !IsSeenForCulling()) return;
  ApplyPose(dt);
}

// ---- pose

namespace {

// Searches below `t`, not `t` itself. It goes depth first, so a match deep under an early child
// wins over a later sibling.
const Transform* FindNamed(const Transform* t, const std::string& name) {
  for (const Transform* c : t->children()) {
    if (c->gameObject()->name == name) return c;
    if (const Transform* f = FindNamed(c, name)) return f;
  }
  return nullptr;
}

// Rounding down rather than toward zero keeps negative values in range: -0.25 becomes 0.75.
float Fract(double x) { return static_cast<float>(x - std::floor(x)); }

}  // namespace

// Ties the pose slots to the bones of the clip's rig and reads any rest still missing. It is
// called for each sample and returns at once while the rig stays the same. On a change of rig the
// known rests are dropped, since the slots then stand for other bones.
void Animator::BindPose(const ClipCurves& curves) {
  if (poseBound_ && poseRig_ == curves.rig) return;
  if (poseRig_ != curves.rig) restKnown_ = 0;
  poseRig_ = curves.rig;
  poseBound_ = true;
  const bool human = curves.rig == "Humanoid";
  for (int s = 0; s < kPoseSlots; ++s) {
    Transform* t = nullptr;
    if (human) {
      t = GetBoneTransform(HumanoidPoseBones()[static_cast<size_t>(s)]);
    } else if (static_cast<size_t>(s) < curves.boneNames.size()) {
      t = const_cast<Transform*>(FindNamed(transform(), curves.boneNames[static_cast<size_t>(s)]));
    }
    const uint32_t bit = 1u << s;
    // A copy keeps the rest its original found; a new bone brings its own.
    if (t && (!(restKnown_ & bit) || (!restFromCopy_ && t != poseBones_[static_cast<size_t>(s)].get()))) {
      restPos_[static_cast<size_t>(s)] = t->localPosition();
      restRot_[static_cast<size_t>(s)] = t->localRotation();
      restKnown_ |= bit;
    }
    poseBones_[static_cast<size_t>(s)] = Handle<Transform>(t);
  }
  restFromCopy_ = false;
  // Curves are made for a body 1.7 m tall, hips 0.95 m up.
  rigScale_ = 1;
  // Hips resting at 0.76 m give 0.76 / 0.95 = 0.8, which scales both the position offsets and the
  // strides. A height of 0.2 m or less is not taken as a measure, and the scale stays 1.
  if (human && (restKnown_ & 1u) && restPos_[0].y > 0.2f) rigScale_ = restPos_[0].y / 0.95f;
}

// Fills `out` with the pose of one state, or returns false if its clip has no curves. Only
// movement blends use `dt`, to advance their gait phase.
bool Animator::SampleState(Layer& L, int li, int state, double time, double dt, PoseSample& out) {
  const AnimatorState* st = StateAt(li, state);
  if (!st || !st->clip || !st->clip->curves) return false;
  const ClipCurves& c = *st->clip->curves;
  BindPose(c);
  if (!c.isBlend()) {
    const double len = st->clipLength();
    // Loops wrap, so 5 s into a 2 s clip samples at 1 s; other clips hold their end.
    double t = st->loop() ? time - std::floor(time / len) * len : std::min(time, len);
    SampleCurves(c.curves, static_cast<float>(t), out);
    if (!c.turnParameter.empty()) AddTurn(out, c.turn, GetFloat(c.turnParameter));
    return true;
  }
  // The gait cycle of this state on this layer (a cross-fade runs two).
  Cycle* cyc = nullptr;
  for (Cycle& k : L.cycles)
    if (k.state == state) cyc = &k;
  if (!cyc) {
    const int other = state == L.state ? L.next : L.state;
    // A state new to the layer takes the entry the other side of the blend is not using, so that
    // side's phase survives the fade.
    cyc = L.cycles[0].state == other ? &L.cycles[1] : &L.cycles[0];
    cyc->state = state;
    cyc->phase = 0;
  }
  float x = c.xParameter.empty() ? 0.0f : GetFloat(c.xParameter);
  float z = GetFloat(c.zParameter);
  const float speed = std::sqrt(x * x + z * z) * c.unitSpeed;
  const auto& m = c.motions;
  // At or below the slowest motion, and at or above the fastest, one motion plays alone and w
  // stays 0.
  size_t lo = 0, hi = 0;
  float w = 0;
  if (speed >= m.back().speed) {
    lo = hi = m.size() - 1;
  } else if (speed > m.front().speed) {
    while (hi < m.size() && m[hi].speed <= speed) ++hi;
    lo = hi - 1;
    // With motions for 1, 2 and 4 m/s, a speed of 3 picks those for 2 and 4 with w = (3 - 2) / (4
    // - 2) = 0.5. The upper speed is greater than `speed` and the lower is not, so the divisor is
    // above 0.
    w = (speed - m[lo].speed) / (m[hi].speed - m[lo].speed);
  }
  const float stride = (m[lo].stride + (m[hi].stride - m[lo].stride) * w) * rigScale_;
  // Walking backwards runs the cycle in reverse; the small margin keeps noise around 0 from
  // flipping it.
  const double dir = z < -1e-3f ? -1.0 : 1.0;
  // The phase is added up step by step instead of being worked out from `time`, so a change of
  // speed alters the rate without a jump. At 2 m/s with a stride of 1 m, 0.1 s adds 0.2, and 0.95
  // wraps to 0.15.
  cyc->phase = Fract(cyc->phase + dir * dt * std::max(0.0f, st->speed) * speed / stride);
  const float phase = static_cast<float>(cyc->phase);
  SampleCurves(m[lo].curves, phase, out);
  if (hi != lo) {
    // Both motions are sampled at one phase, so their steps line up when they are mixed.
    PoseSample b;
    SampleCurves(m[hi].curves, phase, b);
    BlendPose(out, b, w);
  }
  if (!c.turnParameter.empty()) AddTurn(out, c.turn, GetFloat(c.turnParameter));
  return true;
}

namespace {
// Exact equality (the operators allow a small difference).
bool Exactly(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Exactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// Builds one pose from the layers, base layer first, and writes it to the bones that differ from
// it. The touched masks remember each slot posed so far, so a bone that is no longer keyed can be
// brought back.
void Animator::ApplyPose(double dt) {
  if (!controller_ || layers_.empty()) return;
  PoseSample pose;
  bool any = false;
  const auto& cl = controller_->layers();
  for (size_t i = 0; i < layers_.size(); ++i) {
    const int li = static_cast<int>(i);
    Layer& L = layers_[i];
    const float weight = i == 0 ? 1.0f : L.weight;
    if (L.state < 0 || weight <= 0) continue;
    PoseSample layer;
    bool has = SampleState(L, li, L.state, L.time, dt, layer);
    if (L.next >= 0) {
      PoseSample next;
      if (SampleState(L, li, L.next, L.nextTime, dt, next)) {
        const double d = L.transitionDuration;
        // Progress of the blend: 0.1 s into a blend of 0.4 s gives 0.25. A duration of 0 counts as
        // complete.
        const float t = d > 0 ? static_cast<float>(std::clamp(L.transitionElapsed / d, 0.0, 1.0)) : 1.0f;
        // Into a state without curves: toward the rest pose.
        BlendPose(layer, next, t);
        // The state being left may have no curves; its slots then start from rest and blend in
        // from there.
        has = true;
      } else if (has) {
        const double d = L.transitionDuration;
        const float t = d > 0 ? static_cast<float>(std::clamp(L.transitionElapsed / d, 0.0, 1.0)) : 1.0f;
        PoseSample rest;
        // Poses are relative to rest, so identity rotations and zero offsets are the rest pose.
        // The masks are copied so that this target covers the slots the layer keys.
        rest.rotMask = layer.rotMask;
        rest.posMask = layer.posMask;
        for (auto& q : rest.rot) q = Quaternion::identity();
        BlendPose(layer, rest, t);
      }
    }
    if (!has) continue;
    any = true;
    const AnimatorControllerLayer& info = cl[i];
    const uint32_t mask = info.poseMask;
    if (i == 0) {
      // The base layer is taken whole; its weight and mask play no part.
      pose = layer;
      continue;
    }
    if (info.additive) {
      for (int s = 0; s < kPoseSlots; ++s) {
        const uint32_t bit = 1u << s;
        if (!(mask & bit)) continue;
        const size_t k = static_cast<size_t>(s);
        if (layer.rotMask & bit) {
          Quaternion base = (pose.rotMask & bit) ? pose.rot[k] : Quaternion::identity();
          // The layer's turn is scaled by slerping from identity, so weight 0.5 adds half of it,
          // on top of what the lower layers gave.
          pose.rot[k] = base * Quaternion::Slerp(Quaternion::identity(), layer.rot[k], weight);
          pose.rotMask |= bit;
        }
        if (layer.posMask & bit) {
          pose.pos[k] = ((pose.posMask & bit) ? pose.pos[k] : Vector3{}) + layer.pos[k] * weight;
          pose.posMask |= bit;
        }
      }
    } else {
      // Limited to bones that this layer keys and its mask allows, so the others keep the pose of
      // the layers below.
      BlendPose(pose, layer, weight, mask & (layer.rotMask | layer.posMask));
    }
  }
  if (!any && !touchedRot_ && !touchedPos_) return;
  // Bones posed before and left out now go back to rest.
  touchedRot_ |= pose.rotMask;
  touchedPos_ |= pose.posMask;
  for (int s = 0; s < kPoseSlots; ++s) {
    const uint32_t bit = 1u << s;
    const size_t k = static_cast<size_t>(s);
    Transform* t = poseBones_[k].get();
    if (!t || !(restKnown_ & bit)) continue;
    // A bone already where the pose puts it is left alone, so that nothing
    // under a held pose counts as moved.
    bool turn = false, shift = false;
    Quaternion q;
    Vector3 p;
    if (touchedRot_ & bit) {
      q = restRot_[k] * ((pose.rotMask & bit) ? pose.rot[k] : Quaternion::identity());
      turn = !Exactly(t->localRotation(), q.normalized());
    }
    if (touchedPos_ & bit) {
      // Only the offset is scaled to this body; the rest position was read from the body itself.
      p = restPos_[k] + ((pose.posMask & bit) ? pose.pos[k] * rigScale_ : Vector3{});
      shift = !Exactly(t->localPosition(), p);
    }
    // One write for both: each write marks everything under the bone moved.
    if (turn && shift)
      t->SetLocalPositionAndRotation(p, q);
    else if (turn)
      t->SetLocalRotation(q);
    else if (shift)
      t->SetLocalPosition(p);
  }
}

}  // namespace engine
