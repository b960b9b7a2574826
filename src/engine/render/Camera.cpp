// The world uses +Z forward, +Y up and +X to the right of the screen, which is a left-handed
// view of a right-handed frame. The view matrix is therefore the inverse camera pose with its Z
// row negated (so OpenGL's -Z look direction becomes the camera's +Z), the same construction a
// left-handed engine uses on a right-handed graphics API. Triangles appear mirrored, so the
// back end culls with clockwise front faces.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {

namespace {

bool Finite(float value)
{
    return std::isfinite(value);
}

Camera Sanitized(const Camera& camera)
{
    const Camera defaults;
    Camera result = camera;
    if (!Finite(result.FieldOfViewDegrees) || result.FieldOfViewDegrees <= 0.0f || result.FieldOfViewDegrees >= 179.0f)
        result.FieldOfViewDegrees = defaults.FieldOfViewDegrees;
    if (!Finite(result.OrthographicSize) || result.OrthographicSize <= 0.0f)
        result.OrthographicSize = defaults.OrthographicSize;
    if (!Finite(result.NearClip) || !Finite(result.FarClip) || result.NearClip <= 0.0f || result.FarClip <= result.NearClip) {
        result.NearClip = defaults.NearClip;
        result.FarClip = defaults.FarClip;
    }
    const float length = glm::length(result.Rotation);
    if (!Finite(length) || length < 1.0e-6f)
        result.Rotation = defaults.Rotation;
    else
        result.Rotation = result.Rotation / length;
    return result;
}

} // namespace

glm::mat4 ViewMatrix(const Camera& camera)
{
    const Camera c = Sanitized(camera);
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), c.Position) * glm::mat4_cast(c.Rotation);
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * glm::inverse(pose);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect)
{
    const Camera c = Sanitized(camera);
    if (!Finite(aspect) || aspect <= 0.0f)
        aspect = 1.0f;
    if (c.Kind == Projection::Orthographic) {
        const float h = c.OrthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, c.NearClip, c.FarClip);
    }
    return glm::perspective(glm::radians(c.FieldOfViewDegrees), aspect, c.NearClip, c.FarClip);
}

Ray ScreenPointToRay(const Camera& camera, glm::vec2 screenPoint, glm::vec2 viewportPixels)
{
    return ScreenRayCaster(camera, viewportPixels).Cast(screenPoint);
}

ScreenRayCaster::ScreenRayCaster(const Camera& camera, glm::vec2 viewportPixels)
    : _camera(Sanitized(camera)), _viewport(viewportPixels),
      _hasViewport(viewportPixels.x >= 1.0f && viewportPixels.y >= 1.0f)
{
    if (_hasViewport)
        _inverse = glm::inverse(ProjectionMatrix(_camera, _viewport.x / _viewport.y) * ViewMatrix(_camera));
}

Ray ScreenRayCaster::Cast(glm::vec2 screenPoint) const
{
    if (!_hasViewport || !Finite(screenPoint.x) || !Finite(screenPoint.y))
        return {_camera.Position, CameraForward(_camera)};
    const glm::vec2 ndc = screenPoint / _viewport * 2.0f - 1.0f;
    glm::vec4 nearPoint = _inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = _inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 CameraForward(const Camera& camera)
{
    return glm::normalize(Sanitized(camera).Rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 CameraRight(const Camera& camera)
{
    return glm::normalize(Sanitized(camera).Rotation * glm::vec3(1.0f, 0.0f, 0.0f));
}

glm::vec3 CameraUp(const Camera& camera)
{
    return glm::normalize(Sanitized(camera).Rotation * glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace Engine
