#pragma once

namespace Engine {

class InputState;

// Where input comes from: the SDL devices, a script (headless runs and tests) or a bot.
class IInputSource {
public:
    virtual ~IInputSource() = default;

    // Called once per frame by InputState::Update after the previous frame's edges are cleared:
    // writes this frame's presses, releases, pointer and sticks. Held keys stay held in the
    // state until the source releases them.
    virtual void Fill(InputState& state) = 0;
};

} // namespace Engine
