/*
 * Builds ready-made tweens for transforms and materials. The public functions choose a property,
 * an end value and an axis mask; the helpers wrap the object in getter and setter closures, create
 * the tweener and register it through Bind or BindShared. Closures hold a Handle or weak_ptr and
 * look the object up again on each call, so a tween neither owns what it changes nor touches it
 * once it is gone. A missing object gives a warning and an empty Tween.
 */
#include "packages/tween/ShortcutExtensions.h"

#include <memory>

#include "engine/core/Debug.h"
#include "packages/tween/DOTween.h"
#include "packages/tween/TweenManager.h"
#include "packages/tween/Tweener.h"

namespace packages::tween {
namespace {

using engine::Handle;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

enum class Prop { Position, LocalPosition, LocalScale };

// The closure outlives this call, so it captures a Handle rather than the raw pointer. A vanished
// transform reads as a default vector. LocalScale leaves the switch for the final return, which
// keeps a return on all paths.
std::function<Vector3()> Getter(Transform* t, Prop p) {
  Handle<Transform> h(t);
  switch (p) {
    case Prop::Position:
      return [h] { return h ? h->position() : Vector3{}; };
    case Prop::LocalPosition:
      return [h] { return h ? h->localPosition() : Vector3{}; };
    case Prop::LocalScale:
      break;
  }
  return [h] { return h ? h->localScale() : Vector3{}; };
}

// Pairs with Getter: both must be given the same Prop, or the tween would start from one property
// and write another.
std::function<void(const Vector3&)> Setter(Transform* t, Prop p) {
  Handle<Transform> h(t);
  switch (p) {
    case Prop::Position:
      return [h](const Vector3& v) {
        if (h) h->SetPosition(v);
      };
    case Prop::LocalPosition:
      return [h](const Vector3& v) {
        if (h) h->SetLocalPosition(v);
      };
    case Prop::LocalScale:
      break;
  }
  return [h](const Vector3& v) {
    if (h) h->SetLocalScale(v);
  };
}

// The target is set before the core is registered, so the manager receives it already bound.
// hasTarget has to go with it, since DOTween's lookups ignore `target` without the flag.
Tween Bind(std::shared_ptr<detail::TweenCore> core, Transform* t) {
  core->target = t;
  core->hasTarget = true;
  TweenManager::Get().Add(core);
  return Tween(core);
}

// `what` is the public function's name, so the warning points at the call the script made.
bool Check(Transform* t, const char* what) {
  if (t) return true;
  engine::Debug::LogWarning(std::string(what) + ": no transform to tween.");
  return false;
}

// Negative and NaN durations become 0, as in DOTween::To.
double Dur(float d) { return d > 0 ? d : 0.0; }

// `mask` selects axes by bit: 1 for x, 2 for y, 4 for z. Whole-vector tweens pass 0. For a single
// axis the other components of `end` are only fillers.
Tween VectorTween(Transform* t, Prop p, const Vector3& end, float duration, uint32_t mask, const char* what) {
  if (!Check(t, what)) return Tween();
  auto core = std::make_shared<detail::ValueTweener<Vector3>>(Getter(t, p), Setter(t, p), end, Dur(duration));
  core->axisMask = mask;
  return Bind(core, t);
}

// `local` must agree between this getter and RotationSetter, since local and world rotation differ
// as soon as a parent is rotated.
detail::RotationTweener::Getter RotationGetter(Transform* t, bool local) {
  Handle<Transform> h(t);
  return [h, local] { return h ? (local ? h->localRotation() : h->rotation()) : Quaternion{}; };
}

detail::RotationTweener::Setter RotationSetter(Transform* t, bool local) {
  Handle<Transform> h(t);
  return [h, local](const Quaternion& q) {
    if (!h) return;
    if (local)
      h->SetLocalRotation(q);
    else
      h->SetRotation(q);
  };
}

// The end stays in Euler degrees here and goes to the tweener with the mode, because a quaternion
// could not tell 0 from 720 degrees.
Tween RotationTween(Transform* t, bool local, const Vector3& end, float duration, RotateMode mode) {
  if (!Check(t, local ? "DOLocalRotate" : "DORotate")) return Tween();
  return Bind(std::make_shared<detail::RotationTweener>(RotationGetter(t, local), RotationSetter(t, local), end,
                                                        Dur(duration), mode),
              t);
}

// Takes the end as a quaternion, so there are no full turns to count and no RotateMode to pass.
Tween QuaternionTween(Transform* t, bool local, const Quaternion& end, float duration) {
  if (!Check(t, local ? "DOLocalRotateQuaternion" : "DORotateQuaternion")) return Tween();
  return Bind(std::make_shared<detail::RotationTweener>(RotationGetter(t, local), RotationSetter(t, local), end,
                                                        Dur(duration)),
              t);
}

// `punch` is handed over as an offset from the property's value, not as an end value like the one
// VectorTween takes.
Tween PunchTween(Transform* t, Prop p, const Vector3& punch, float duration, int vibrato, float elasticity,
                 const char* what) {
  if (!Check(t, what)) return Tween();
  auto core =
      std::make_shared<detail::PunchTweener>(Getter(t, p), Setter(t, p), punch, Dur(duration), vibrato, elasticity);
  return Bind(core, t);
}

// The counterpart of Bind for materials, which are held by shared_ptr and not by Handle. The
// material goes into sharedTarget, where the material overload of DOKill looks for it; the object
// overload does not see it.
Tween BindShared(std::shared_ptr<detail::TweenCore> core, const std::shared_ptr<engine::Material>& m) {
  core->sharedTarget = m;
  core->hasSharedTarget = true;
  TweenManager::Get().Add(core);
  return Tween(core);
}

Tween MaterialColor(const std::shared_ptr<engine::Material>& m, const engine::Color& end, const std::string& prop,
                    float duration, bool alphaOnly, const char* what) {
  if (!m) {
    engine::Debug::LogWarning(std::string(what) + ": no material to tween.");
    return Tween();
  }
  // A weak reference, because capturing `m` itself would keep the material alive for as long as
  // the tween exists.
  std::weak_ptr<engine::Material> w = m;
  auto get = [w, prop] {
    auto mm = w.lock();
    return mm ? mm->GetColor(prop) : engine::Color{};
  };
  auto set = [w, prop, alphaOnly](const engine::Color& c) {
    auto mm = w.lock();
    if (!mm) return;
    // The colour is read afresh at each write and only its alpha replaced, so a fade can run
    // beside a change of the other channels. If the material shows (1, 0.2, 0, 0.8) and the tween
    // delivers alpha 0.65, (1, 0.2, 0, 0.65) is written and the tween's own red, green and blue
    // are dropped.
    if (alphaOnly) {
      engine::Color cur = mm->GetColor(prop);
      cur.a = c.a;
      mm->SetColor(prop, cur);
    } else {
      mm->SetColor(prop, c);
    }
  };
  return BindShared(std::make_shared<detail::ValueTweener<engine::Color>>(get, set, end, Dur(duration)), m);
}

}  // namespace

Tween DOMove(Transform* t, const Vector3& v, float d) { return VectorTween(t, Prop::Position, v, d, 0, "DOMove"); }
// The value sits in the component its mask bit names; the two must be changed together, here and
// in the other single-axis functions.
Tween DOMoveX(Transform* t, float v, float d) { return VectorTween(t, Prop::Position, {v, 0, 0}, d, 1, "DOMoveX"); }
Tween DOMoveY(Transform* t, float v, float d) { return VectorTween(t, Prop::Position, {0, v, 0}, d, 2, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float v, float d) { return VectorTween(t, Prop::Position, {0, 0, v}, d, 4, "DOMoveZ"); }

Tween DOLocalMove(Transform* t, const Vector3& v, float d) {
  return VectorTween(t, Prop::LocalPosition, v, d, 0, "DOLocalMove");
}
Tween DOLocalMoveX(Transform* t, float v, float d) {
  return VectorTween(t, Prop::LocalPosition, {v, 0, 0}, d, 1, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* t, float v, float d) {
  return VectorTween(t, Prop::LocalPosition, {0, v, 0}, d, 2, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* t, float v, float d) {
  return VectorTween(t, Prop::LocalPosition, {0, 0, v}, d, 4, "DOLocalMoveZ");
}

Tween DOScale(Transform* t, const Vector3& v, float d) { return VectorTween(t, Prop::LocalScale, v, d, 0, "DOScale"); }
// Uniform scale: 2 becomes the end value (2, 2, 2) with no mask, so differing axis scales all end
// up equal.
Tween DOScale(Transform* t, float v, float d) { return VectorTween(t, Prop::LocalScale, {v, v, v}, d, 0, "DOScale"); }
Tween DOScaleX(Transform* t, float v, float d) { return VectorTween(t, Prop::LocalScale, {v, 0, 0}, d, 1, "DOScaleX"); }
Tween DOScaleY(Transform* t, float v, float d) { return VectorTween(t, Prop::LocalScale, {0, v, 0}, d, 2, "DOScaleY"); }
Tween DOScaleZ(Transform* t, float v, float d) { return VectorTween(t, Prop::LocalScale, {0, 0, v}, d, 4, "DOScaleZ"); }

Tween DORotate(Transform* t, const Vector3& v, float d, RotateMode m) { return RotationTween(t, false, v, d, m); }
Tween DOLocalRotate(Transform* t, const Vector3& v, float d, RotateMode m) { return RotationTween(t, true, v, d, m); }
Tween DORotateQuaternion(Transform* t, const Quaternion& q, float d) { return QuaternionTween(t, false, q, d); }
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& q, float d) { return QuaternionTween(t, true, q, d); }

// Works on the local position, so the punch direction is in the parent's space and the object
// keeps following a moving parent.
Tween DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return PunchTween(t, Prop::LocalPosition, punch, duration, vibrato, elasticity, "DOPunchPosition");
}
Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return PunchTween(t, Prop::LocalScale, punch, duration, vibrato, elasticity, "DOPunchScale");
}

Tween DOColor(const std::shared_ptr<engine::Material>& m, const engine::Color& v, float d) {
  return MaterialColor(m, v, "_Color", d, false, "DOColor");
}
Tween DOColor(const std::shared_ptr<engine::Material>& m, const engine::Color& v, const std::string& property,
              float d) {
  return MaterialColor(m, v, property, d, false, "DOColor");
}
// The zeros for red, green and blue never reach the material, because alphaOnly is true.
Tween DOFade(const std::shared_ptr<engine::Material>& m, float v, float d) {
  return MaterialColor(m, engine::Color(0, 0, 0, v), "_Color", d, true, "DOFade");
}
// The property name comes before the duration, as in the matching DOColor overload.
Tween DOFade(const std::shared_ptr<engine::Material>& m, float v, const std::string& property, float d) {
  return MaterialColor(m, engine::Color(0, 0, 0, v), property, d, true, "DOFade");
}

// Follows the same weak_ptr pattern as MaterialColor; a material that has gone reads as 0 and
// writes are skipped.
Tween DOFloat(const std::shared_ptr<engine::Material>& m, float v, const std::string& property, float d) {
  if (!m) {
    engine::Debug::LogWarning("DOFloat: no material to tween.");
    return Tween();
  }
  std::weak_ptr<engine::Material> w = m;
  auto get = [w, property] {
    auto mm = w.lock();
    return mm ? mm->GetFloat(property) : 0.0f;
  };
  auto set = [w, property](const float& x) {
    if (auto mm = w.lock()) mm->SetFloat(property, x);
  };
  return BindShared(std::make_shared<detail::ValueTweener<float>>(get, set, v, Dur(d)), m);
}

// Finds tweens through target or link, so passing a transform reaches the transform tweens made
// above.
int DOKill(engine::Object* target, bool complete) { return DOTween::Kill(target, complete); }

int DOKill(const std::shared_ptr<engine::Material>& m, bool complete) {
  if (!m) return 0;
  int n = 0;
  for (auto& t : TweenManager::Get().Alive()) {
    // `m` is alive here, so a tween whose material has expired locks to null and cannot match.
    if (!t->hasSharedTarget || t->sharedTarget.lock().get() != m.get()) continue;
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

}  // namespace packages::tween
