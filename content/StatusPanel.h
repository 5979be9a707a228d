#pragma once
// The town's status panel (hidden until a character's status is asked for).
namespace content {

void BuildStatusPanel();

}  // namespace content
