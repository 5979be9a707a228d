#pragma once
// The animation service in one include.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/StateMachineBehaviour.h"
