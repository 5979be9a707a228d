#pragma once
namespace content {

// The resource templates of the managers made before the first scene.
void RegisterManagerTemplates();

}  // namespace content
