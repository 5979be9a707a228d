#pragma once
// The trophy page's rows and close button, and the banner shown on a clear.
#include "engine/core/Component.h"

namespace content {

// Two columns of rows in the page panel, one row per trophy of the list.
void BuildTrophyPage(engine::GameObject* canvas, engine::GameObject* panel, int rows);
// The banner canvas and its manager.
void BuildTrophyBanner();

}  // namespace content
