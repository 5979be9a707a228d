#pragma once
namespace content {

void RegisterTitleScene();

}  // namespace content
