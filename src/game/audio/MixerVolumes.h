#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// Hands the profile's volume settings to the audio device every frame: the master volume,
// the music bus (the playlists) and the effects bus (the sound pool). Lives on the music
// object, so it runs in every scene; without a profile the device keeps what it has.
class MixerVolumes final : public Engine::Component {
protected:
    void Update() override;
};

} // namespace Zelvorin::Vostremar
