#pragma once

namespace content {

// Connects the status record's hooks that no manager provides (the seen test,
// the seat and desk-action links) when the town is built. The save, town and
// particle managers connect their own when they wake.
void ConnectCharacterLinks();

}  // namespace content
