#pragma once
// Makes the ball's and the camera's components available to prefabs and scenes by type name.

/// Registers "Ball", "BallRotationFix" and "CameraCtrl".
void RegisterBallAndCameraComponents();
