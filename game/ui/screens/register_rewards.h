#pragma once
// The reward pages' window types, by class name, in the component registry.

void RegisterRewardWindows();
