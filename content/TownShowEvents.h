#pragma once
// The town's hero show, wedding and UFO: their managers, the bodies they make
// (resource templates under "Enemy/" and "Character/"), the UFO itself, the
// chapel bell and the lost ranger's exit, placed at the layout's markers.
#include "content/TownLayout.h"

namespace content {

// Registers the event bodies' templates (once per program).
void RegisterShowEventTemplates();
// Builds the three managers under "TimedEvents" and hands them their markers.
void BuildTownShowEvents(const TownLayout& layout);

}  // namespace content
