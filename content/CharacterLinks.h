#pragma once

namespace content {

// Connects the hooks that no manager provides (the status record's seen test,
// the seat and desk-action links, the new day's rest) when the town is built. The save, town and
// particle managers connect their own when they wake.
void ConnectCharacterLinks();

}  // namespace content
