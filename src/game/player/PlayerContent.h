#pragma once

#include "foundation/Content/ContentFile.h"
#include "game/core/PlayerComponents.h"

#include <filesystem>

namespace Zelvorin::Vostremar {

// The camera rig's authored pose.
struct CameraRigSettings {
    float PitchDegrees = 60.0f;   // downward tilt of the view
    float Distance = 24.0f;       // from the pivot back along the view
    float FieldOfViewDegrees = 42.0f;
};

// The authored character: body, shield, camera rig and the fire area's size.
struct PlayerContent {
    float FootprintRadius = 0.45f;
    float Mass = 4.0f;
    float LinearDamping = 4.0f;
    Vostremar::Shield Shield;
    CameraRigSettings Camera;
    float FireAreaHalfSize = 5000.0f;

    // Reads [body], [shield], [camera] and [fire_area]; a ContentError names file, line and field.
    [[nodiscard]] static PlayerContent Read(const ContentTable& root);
    // Reads "player.toml" of a content folder.
    [[nodiscard]] static PlayerContent Load(const std::filesystem::path& folder);
};

} // namespace Zelvorin::Vostremar
