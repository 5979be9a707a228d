#pragma once
// Runs an AnimatorController on an object: parameters, states per layer,
// transitions, animation events, humanoid bone lookup and the pose. After
// each update the clips' curves are sampled (cross-fades blended, the upper
// body layer over its bones, additive layers on top) and written to the bones'
// local transforms, headless as in the window; the movement blend runs its
// gait cycle at the rate that keeps the planted foot on the ground.
//
// Animation events call methods by name on this object's components
// (SendMessage). A body plays the same state on its base and upper-body layers
// at once; such a clip's events fire once per update, not once per layer.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurves.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Behaviour {
 public:
  Animator();
  // Copies the settings; the clone starts from its controller's defaults.
  Animator(const Animator& other);
  ~Animator() override;

  // Settings read at each update.
  float speed = 1.0f;  // below 0 reads as 0
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool applyRootMotion = false;
  // When false (the default) disabling the animator drops its states and parameters.
  bool keepAnimatorStateOnDisable = false;

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Swapping the controller restarts every layer at its default state with default parameters.
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

  const std::shared_ptr<const Avatar>& avatar() const { return avatar_; }
  void SetAvatar(std::shared_ptr<const Avatar> avatar);
  // A humanoid avatar whose hips were found under this object.
  bool isHuman();
  // The bone's transform on the rig under this object, or null.
  Transform* GetBoneTransform(HumanBodyBones bone);
  // Finds the bones again and restarts the controller from its defaults.
  void Rebind();

  // Layers.
  int layerCount() const;
  std::string GetLayerName(int layerIndex) const;
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layerIndex) const;
  void SetLayerWeight(int layerIndex, float weight);

  // Parameters by name. An unknown name or a wrong type logs once and is ignored.
  int parameterCount() const;
  const std::vector<AnimatorControllerParameter>& parameters() const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the value toward `value`, smoothed over about `dampTime` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // States. layer -1: the first layer that has the state. The request takes
  // effect at the animator's next update. An unknown state logs once.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Without a time, a state already playing carries on; with one, it restarts there.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = kKeepTime);
  // Blends into the state over a fraction of the current state's length. Without
  // an offset, a state already playing or already blending in is left alone.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  // The same with the duration and offset in seconds.
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = kKeepTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
  bool IsInTransition(int layerIndex) const;
  bool HasState(int layerIndex, int stateHash) const;
  bool HasState(int layerIndex, std::string_view stateName) const;

  // The first behaviour of type T on any state of this animator.
  template <class T>
  T* GetBehaviour() const {
    EnsureRuntime();
    for (auto& layer : behaviours_)
      for (auto& state : layer)
        for (auto& b : state)
          if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  // CullCompletely asks this whether the animator is seen (the render side
  // installs one that looks at the renderers under the animator). Without a
  // query the animator counts as seen unless a renderer on its own object
  // reported it invisible.
  using VisibilityQuery = std::function<bool(const Animator&)>;
  static void SetVisibilityQuery(VisibilityQuery query);
  bool IsSeenForCulling() const;

  // Lifecycle.
  void OnEnable() override;
  void OnDisable() override;
  void OnBecameVisible() override { seen_ = true; }
  void OnBecameInvisible() override { seen_ = false; }

  // Advances the controller by `deltaTime` seconds (before speed). The animation
  // system calls this; tests may too.
  void Evaluate(float deltaTime);

 private:
  friend class AnimationSystem;

  enum class Request { None, Play, CrossFade };
  struct Cycle {
    int state = -1;
    double phase = 0;  // 0..1 through the gait cycle
  };
  struct Layer {
    int state = -1;
    double time = 0;       // seconds into the current state's clip
    bool entered = false;  // OnStateEnter delivered for `state`
    bool fresh = true;     // the next advance includes events at `time` itself
    int next = -1;         // destination of the running transition
    double nextTime = 0;
    bool nextFresh = true;
    double transitionElapsed = 0;
    double transitionDuration = 0;
    float weight = 1;
    Request request = Request::None;
    int requestState = -1;
    bool requestKeepTime = true;
    bool requestFixed = false;  // offset and duration in seconds
    float requestOffset = 0;
    float requestDuration = 0;
    Cycle cycles[2];
  };
  struct FiredEvent {
    const AnimationClip* clip;
    size_t index;
    long cycle;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void EnsureRuntime() const;
  void ResetRuntime();
  void EnsureBones();
  void TakeHumanoidRest();
  // Finds the rig now (to take its rest before anything poses it).
  void FindRigEarly();
  const AnimatorState* StateAt(int layer, int state) const;
  AnimatorStateInfo MakeInfo(int layer, int state, double time) const;
  double StateSeconds(int layer, int state) const;  // one pass at the state's speed
  int ResolveLayer(std::string_view stateName, int layer, int& state, const char* caller) const;
  void Queue(Request kind, std::string_view stateName, int layer, float offset, bool keepTime, bool fixed,
             float duration, const char* caller);
  const AnimatorControllerParameter* Param(std::string_view name, AnimatorControllerParameterType type, bool forSet,
                                           int& index) const;

  // Each returns false when a callback disabled, reset or destroyed the animator.
  bool ApplyRequest(int li);
  bool EnterState(int li, int state, double time);
  bool ExitState(int li, int state, double time);
  bool SwitchTo(int li, int state, double time);
  bool StartTransition(int li, int state, double offset, double duration);
  bool FireEvents(int li, int state, double from, double to, bool inclusive);
  bool CheckTransitions(int li, double prevTime);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  bool UpdateBehaviours(int li);
  bool CallBehaviours(int li, int state, double time, int which);
  bool StillRunning(const Handle<Animator>& self, uint64_t epoch) const;
  void BindPose(const ClipCurves& curves);
  // Samples one state into `out`; false when its clip has no curves.
  bool SampleState(Layer& L, int li, int state, double time, double dt, PoseSample& out);
  void ApplyPose(double dt);

  std::shared_ptr<AnimatorController> controller_;
  std::shared_ptr<const Avatar> avatar_;
  mutable uint64_t builtVersion_ = 0;
  mutable const AnimatorController* builtFor_ = nullptr;
  mutable std::vector<Layer> layers_;
  mutable std::vector<ParamValue> params_;
  // Per layer, per state: this animator's behaviour instances.
  mutable std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
  mutable uint64_t epoch_ = 0;  // bumped by every reset, so a callback that resets is noticed
  // Events fired in the current update: a clip played on two layers at once fires once.
  std::vector<FiredEvent> firedThisStep_;
  std::array<Handle<Transform>, Avatar::kBoneSlots> bones_;
  bool bonesBound_ = false;
  // Pose targets by slot, their rest transforms (taken when a bone is first
  // found, kept across rebinding and copied to clones, so a posed body never
  // becomes the rest), the rig's size.
  std::array<Handle<Transform>, kPoseSlots> poseBones_;
  std::array<Vector3, kPoseSlots> restPos_{};
  std::array<Quaternion, kPoseSlots> restRot_{};
  uint32_t restKnown_ = 0;
  bool restFromCopy_ = false;
  std::string poseRig_;
  bool poseBound_ = false;
  float rigScale_ = 1;
  uint32_t touchedRot_ = 0, touchedPos_ = 0;
  bool seen_ = true;
  int systemIndex_ = -1;
};

}  // namespace engine
