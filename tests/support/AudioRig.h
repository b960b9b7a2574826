#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "support/FrameStep.h"

#include <vector>

namespace Zelvorin::Vostremar::Testing {

// A runtime with a silent audio device and the game's sound library, whose frames also
// advance the device on real time.
struct AudioRig {
    Engine::AudioDevice Device {SilentDesc()};
    Engine::SoundLibrary Library {Device};
    Engine::Runtime Runtime;

    AudioRig() { Runtime.SetService(&Device); }

    static Engine::AudioDeviceDesc SilentDesc()
    {
        Engine::AudioDeviceDesc desc;
        desc.Silent = true;
        return desc;
    }

    void Frame(double seconds = VostremarTest::FrameSeconds)
    {
        Runtime.Frame(seconds);
        Device.Update(Runtime.GetTime().UnscaledDeltaTime());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    [[nodiscard]] std::vector<const Engine::SoundClip*> Clips(std::initializer_list<const char*> names)
    {
        std::vector<const Engine::SoundClip*> clips;
        for (const char* name : names)
            clips.push_back(Library.Find(name));
        return clips;
    }
};

} // namespace Zelvorin::Vostremar::Testing
