#include "game/actors/camera_ctrl.h"

void CameraCtrl::InitCamera() {}
