#pragma once
// Moved to the core; kept for code that still includes it here.
#include "engine/core/Fresh.h"
