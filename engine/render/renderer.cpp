/*
 * Decides whether a frame is drawn and hands its picture to the one pending capture; a screenshot
 * is a capture that saves a PNG.
 */
#include "engine/render/renderer.h"

#include "engine/scene/scene.h"

namespace engine {

Scene* Renderer::scene() const { return scene_ ? scene_ : Scene::Active(); }

void Renderer::RequestScreenshot(std::string path, std::function<void(const std::string&)> done) {
  RequestCapture([path = std::move(path), done = std::move(done)](Image frame) {
    std::string error;
    if (frame.empty()) {
      error = "no pixels to save: the renderer draws none";
    } else {
      try {
        frame.SavePng(path);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    if (done) done(error);
  });
}

void Renderer::DeliverCapture(const std::function<Image()>& read) {
  if (!capture_) return;
  auto deliver = std::move(capture_);
  // A moved-from std::function is unspecified, so it is nulled, and before the call, so that a
  // callback may request another capture.
  capture_ = nullptr;
  deliver(read ? read() : Image());
}

bool Renderer::DrawsThisFrame() {
  bool draw = !drawGate_ || drawGate_();
  if (draw || capture_) return true;
  overlay_.Clear();
  return false;
}

}  // namespace engine
