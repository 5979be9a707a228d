#pragma once
// Moved: the window tests' helpers live in tests/support/WindowTest.h.
#include "tests/support/WindowTest.h"
