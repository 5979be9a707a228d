#pragma once
// Tweens of transforms and materials. Each is bound to what it changes and
// dies with it.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "packages/tween/RotateMode.h"
#include "packages/tween/Tween.h"

namespace packages::tween {

Tween DOMove(engine::Transform* t, const engine::Vector3& endValue, float duration);
Tween DOMoveX(engine::Transform* t, float endValue, float duration);
Tween DOMoveY(engine::Transform* t, float endValue, float duration);
Tween DOMoveZ(engine::Transform* t, float endValue, float duration);
Tween DOLocalMove(engine::Transform* t, const engine::Vector3& endValue, float duration);
Tween DOLocalMoveX(engine::Transform* t, float endValue, float duration);
Tween DOLocalMoveY(engine::Transform* t, float endValue, float duration);
Tween DOLocalMoveZ(engine::Transform* t, float endValue, float duration);

// Local scale.
Tween DOScale(engine::Transform* t, const engine::Vector3& endValue, float duration);
Tween DOScale(engine::Transform* t, float endValue, float duration);
Tween DOScaleX(engine::Transform* t, float endValue, float duration);
Tween DOScaleY(engine::Transform* t, float endValue, float duration);
Tween DOScaleZ(engine::Transform* t, float endValue, float duration);

// Euler angles in degrees.
Tween DORotate(engine::Transform* t, const engine::Vector3& endValue, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(engine::Transform* t, const engine::Vector3& endValue, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(engine::Transform* t, const engine::Quaternion& endValue, float duration);
Tween DOLocalRotateQuaternion(engine::Transform* t, const engine::Quaternion& endValue, float duration);

// Shakes the local position (scale) out toward `punch` and back, `vibrato`
// swings a second, overshooting the start by `elasticity` (0..1) of each swing.
Tween DOPunchPosition(engine::Transform* t, const engine::Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(engine::Transform* t, const engine::Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

// A colour property of a material ("_Color" unless named), and its alpha alone.
Tween DOColor(const std::shared_ptr<engine::Material>& m, const engine::Color& endValue, float duration);
Tween DOColor(const std::shared_ptr<engine::Material>& m, const engine::Color& endValue, const std::string& property,
              float duration);
Tween DOFade(const std::shared_ptr<engine::Material>& m, float endValue, float duration);
Tween DOFade(const std::shared_ptr<engine::Material>& m, float endValue, const std::string& property, float duration);
Tween DOFloat(const std::shared_ptr<engine::Material>& m, float endValue, const std::string& property, float duration);

// Kills the free-standing tweens bound to the object (or material); returns how many.
int DOKill(engine::Object* target, bool complete = false);
int DOKill(const std::shared_ptr<engine::Material>& m, bool complete = false);

}  // namespace packages::tween
