/*
 * Copies three volume settings from the loaded profile to the audio device each frame, so a
 * changed setting is picked up on the next update without any notification.
 */
#include "game/audio/MixerVolumes.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameData.h"

namespace Zelvorin::Vostremar {

void MixerVolumes::Update()
{
    const GameData* profile = GameData::Instance;
    auto* device = GetRuntime().GetService<Engine::AudioDevice>();
    // The device service can be missing as well, and then there is nothing to set.
    if (!profile || !device)
        return;
    // The device only touches its sources when a volume really changes.
    const DeviceSettings& settings = profile->Device;
    device->SetMasterVolume(DeviceSettings::Gain(settings.MasterVolume));
    device->SetBusVolume(Engine::AudioBus::Music, DeviceSettings::Gain(settings.MusicVolume));
    device->SetBusVolume(Engine::AudioBus::Effects, DeviceSettings::Gain(settings.EffectsVolume));
}

} // namespace Zelvorin::Vostremar
