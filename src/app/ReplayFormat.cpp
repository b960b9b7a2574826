// The body is a stream of tokens. A token is a varint whose low bit says what follows: 0, a
// run of (value >> 1) frames equal to the one before; 1, one new frame whose changed fields
// are the set bits of (value >> 1), each field written in the order of the bits. Floats are
// kept as their exact bits: a replay must hand the game the very numbers it read. The body is
// compressed as a whole when written to a file (see ReplayFile.cpp).
#include "app/ReplayFormat.h"

#include <bit>
#include <cstring>

namespace Vostremar::App {

namespace {

// KeysHeld and KeysDown are written with to_ullong and rebuilt from a single 64-bit word, so a key
// past bit 63 would have no place in the body.
static_assert(Engine::KeyCount <= 64, "keys are stored as one 64-bit word");
// Held buttons take the low four bits of the byte and down buttons the high four; a fifth button
// would run into the other half.
static_assert(Engine::MouseButtonCount <= 4, "held and down buttons share one byte");
// PadButtonBits also packs the down buttons above bit 31, which needs the held ones to stay below
// it.
static_assert(Engine::GamepadButtonCount <= 32, "gamepad buttons are stored as varints of up to 32 bits");

// These values are part of the file format. Add writes the fields and ReadFrameFields reads them
// from the lowest bit to the highest, so a new field takes the next free bit, goes last in both
// methods and widens AllFields. Moving a bit would make existing bodies decode wrongly.
enum Field : std::uint64_t {
    StepField = 1u << 0,
    KeysHeldField = 1u << 1,
    KeysDownField = 1u << 2,
    ButtonsField = 1u << 3,
    MouseField = 1u << 4,
    LeftStickField = 1u << 5,
    RightStickField = 1u << 6,
    ViewportField = 1u << 7,
    ScreenField = 1u << 8,
    RepliesField = 1u << 9,
    UiField = 1u << 10,
    PadButtonsField = 1u << 11,
    // Added after the first files were written; those never set it and read as before.
    FocusField = 1u << 12,
    // Thirteen set bits, 0x1fff. The decoder refuses a mask with a bit outside this value, since
    // it could not know how many bytes such a field takes.
    AllFields = (1u << 13) - 1,
};

// Bounds of one frame's values: far beyond any real frame, small enough that nothing a file
// says can make the game allocate or loop without end.
constexpr std::uint64_t MaxPixels = 1u << 15;
// Both counts are checked before use, so the UI event list is resized to at most 4096 entries for
// one frame.
constexpr std::uint64_t MaxRepliesPerFrame = 1u << 16;
constexpr std::uint64_t MaxUiEventsPerFrame = 1u << 12;
constexpr std::uint64_t MaxRun = std::uint64_t {1} << 40;

// Comparing bits rather than values keeps the replay exact: 0.0 and -0.0 are equal under == but
// differ here, while a NaN matches itself and so does not force a new frame each time.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(glm::vec2 a, glm::vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Held buttons 0 and 1 (binary 0011) with button 1 down (0010) give 0x23.
std::uint8_t ButtonBits(const Engine::InputSnapshot& input)
{
    return static_cast<std::uint8_t>(input.ButtonsHeld.to_ulong() | (input.ButtonsDown.to_ulong() << 4));
}

// Serves only to compare both sets in one step; Add writes them as two separate varints.
std::uint64_t PadButtonBits(const Engine::InputSnapshot& input)
{
    return static_cast<std::uint64_t>(input.PadButtonsHeld.to_ullong()) |
           (static_cast<std::uint64_t>(input.PadButtonsDown.to_ullong()) << 32);
}

// Builds the mask Add writes. A result of 0 means the frame can be folded into a run, so a value
// added to ReplayFrame but not compared here would be lost silently.
std::uint64_t ChangedFields(const ReplayFrame& was, const ReplayFrame& now)
{
    std::uint64_t mask = 0;
    if (!SameBits(was.StepSeconds, now.StepSeconds))
        mask |= StepField;
    if (was.Input.KeysHeld != now.Input.KeysHeld)
        mask |= KeysHeldField;
    if (was.Input.KeysDown != now.Input.KeysDown)
        mask |= KeysDownField;
    if (ButtonBits(was.Input) != ButtonBits(now.Input))
        mask |= ButtonsField;
    if (!SameBits(was.Input.MousePosition, now.Input.MousePosition))
        mask |= MouseField;
    if (!SameBits(was.Input.Joysticks[0], now.Input.Joysticks[0]))
        mask |= LeftStickField;
    if (!SameBits(was.Input.Joysticks[1], now.Input.Joysticks[1]))
        mask |= RightStickField;
    if (was.Viewport != now.Viewport)
        mask |= ViewportField;
    if (was.ScreenSize != now.ScreenSize || !SameBits(was.SafeArea.Position, now.SafeArea.Position) ||
        !SameBits(was.SafeArea.Size, now.SafeArea.Size))
        mask |= ScreenField;
    // Replies and UI events belong to one frame only, so they are tested for presence, not change.
    // Two frames in a row with one reply each must both be written, because the decoder starts
    // every frame from zero replies and no events.
    if (now.ServiceReplies != 0)
        mask |= RepliesField;
    if (!now.Ui.empty())
        mask |= UiField;
    if (PadButtonBits(was.Input) != PadButtonBits(now.Input))
        mask |= PadButtonsField;
    if (was.Input.FocusLost != now.Input.FocusLost)
        mask |= FocusField;
    return mask;
}

// Writes seven bits per byte, lowest group first, with the high bit set while more follow. 300
// becomes 0xac 0x02; zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Copies the value's bytes in the machine's own order, and Reader::Raw copies them back the same
// way. T must be trivially copyable, and its size is part of the format.
template <class T>
void PutRaw(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void PutVec(std::string& out, glm::vec2 v)
{
    PutRaw(out, v.x);
    PutRaw(out, v.y);
}

// Folds the sign into the low bit so that small negative numbers stay short: -1 becomes 1, 1
// becomes 2, -2 becomes 3. Without it -1 would take ten bytes as a varint.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
// Undoes ZigZag: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// The order here must match Reader::UiEvent, as nothing in the bytes marks where one value ends.
void PutUiEvent(std::string& out, const Engine::UiInputEvent& event)
{
    out.push_back(static_cast<char>(event.What));
    out.push_back(static_cast<char>(event.Direction));
    PutVarint(out, ZigZag(event.PointerId));
    PutVec(out, event.Point);
    PutVec(out, event.Notches);
}

} // namespace

void ReplayEncoder::Add(const ReplayFrame& frame)
{
    ++_frames;
    // The first frame has nothing to differ from, so it carries every field, even those equal to
    // the defaults.
    const std::uint64_t mask = _frames == 1 ? AllFields : ChangedFields(_previous, frame);
    if (mask == 0) {
        ++_pendingRepeats;
        return;
    }
    // The run repeats the frame already written, so it has to go out before the new frame's token.
    // Five repeats become the token 10.
    if (_pendingRepeats > 0)
        PutVarint(_bytes, _pendingRepeats << 1);
    _pendingRepeats = 0;
    // If only the mouse moved, the mask is 16 and the token 33: one byte, followed by eight for
    // the position.
    PutVarint(_bytes, (mask << 1) | 1);
    if (mask & StepField)
        PutRaw(_bytes, frame.StepSeconds);
    if (mask & KeysHeldField)
        PutRaw(_bytes, static_cast<std::uint64_t>(frame.Input.KeysHeld.to_ullong()));
    if (mask & KeysDownField)
        PutRaw(_bytes, static_cast<std::uint64_t>(frame.Input.KeysDown.to_ullong()));
    if (mask & ButtonsField)
        _bytes.push_back(static_cast<char>(ButtonBits(frame.Input)));
    if (mask & MouseField)
        PutVec(_bytes, frame.Input.MousePosition);
    if (mask & LeftStickField)
        PutVec(_bytes, frame.Input.Joysticks[0]);
    if (mask & RightStickField)
        PutVec(_bytes, frame.Input.Joysticks[1]);
    if (mask & ViewportField) {
        PutVarint(_bytes, static_cast<std::uint32_t>(frame.Viewport.x));
        PutVarint(_bytes, static_cast<std::uint32_t>(frame.Viewport.y));
    }
    if (mask & ScreenField) {
        PutVarint(_bytes, static_cast<std::uint32_t>(frame.ScreenSize.x));
        PutVarint(_bytes, static_cast<std::uint32_t>(frame.ScreenSize.y));
        PutVec(_bytes, frame.SafeArea.Position);
        PutVec(_bytes, frame.SafeArea.Size);
    }
    if (mask & RepliesField)
        PutVarint(_bytes, static_cast<std::uint64_t>(frame.ServiceReplies));
    if (mask & UiField) {
        PutVarint(_bytes, frame.Ui.size());
        for (const auto& event : frame.Ui)
            PutUiEvent(_bytes, event);
    }
    if (mask & PadButtonsField) {
        PutVarint(_bytes, frame.Input.PadButtonsHeld.to_ullong());
        PutVarint(_bytes, frame.Input.PadButtonsDown.to_ullong());
    }
    if (mask & FocusField)
        _bytes.push_back(frame.Input.FocusLost ? '\1' : '\0');
    _previous = frame;
    // The kept frame matches what the decoder keeps after the same token: lasting state without
    // the one-frame replies and events.
    _previous.ServiceReplies = 0;
    _previous.Ui.clear();
}

// The pending run is added to a copy, so recording can go on afterwards and the run keeps growing
// as one token. BodyBytes does not count that pending run.
std::string ReplayEncoder::Body() const
{
    std::string body = _bytes;
    if (_pendingRepeats > 0)
        PutVarint(body, _pendingRepeats << 1);
    return body;
}

namespace {

// Reads values from the body, remembering the first failure.
class Reader {
public:
    // The position and the error are references into the decoder, so a Reader made in Next and
    // another in ReadFrameFields continue from the same place and report to the same string.
    Reader(const std::string& bytes, std::size_t& at, std::string& error) : _bytes(bytes), _at(at), _error(error) {}

    // Fails on a value above the limit, though by then value is set and the position has moved on;
    // callers must give up on false.
    bool Varint(std::uint64_t& value, std::uint64_t limit)
    {
        value = 0;
        // Shifts run from 0 to 63, so at most ten bytes are read, which is what a full 64-bit
        // value needs.
        for (int shift = 0; shift < 64; shift += 7) {
            if (_at >= _bytes.size())
                return Fail("the frames end in the middle of a number");
            const auto byte = static_cast<std::uint8_t>(_bytes[_at++]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                return value <= limit || Fail("a count or size in the frames is out of range");
        }
        return Fail("a number in the frames is too long");
    }

    template <class T>
    bool Raw(T& value)
    {
        // The subtraction cannot wrap, because the position only moves after a check that the
        // bytes are there.
        if (_bytes.size() - _at < sizeof(T))
            return Fail("the frames end in the middle of a value");
        std::memcpy(&value, _bytes.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }

    bool Vec(glm::vec2& v) { return Raw(v.x) && Raw(v.y); }

    // Both numbers are at most 32768, so the casts to int are exact. The target is left alone on
    // failure.
    bool Size(glm::ivec2& size)
    {
        std::uint64_t x = 0, y = 0;
        if (!Varint(x, MaxPixels) || !Varint(y, MaxPixels))
            return false;
        size = {static_cast<int>(x), static_cast<int>(y)};
        return true;
    }

    bool UiEvent(Engine::UiInputEvent& event)
    {
        std::uint8_t kind = 0, direction = 0;
        std::uint64_t pointer = 0;
        if (!Raw(kind) || !Raw(direction) || !Varint(pointer, ~std::uint64_t {0}) || !Vec(event.Point) || !Vec(event.Notches))
            return false;
        const std::int64_t id = UnZigZag(pointer);
        // The raw numbers are checked before they are cast, so the event never holds a kind,
        // direction or pointer id outside its range.
        if (kind >= static_cast<std::uint8_t>(Engine::UiInputEvent::Kind::Count) || direction > 3 || id < INT32_MIN || id > INT32_MAX)
            return Fail("a UI input in the frames is not one this game makes");
        event.What = static_cast<Engine::UiInputEvent::Kind>(kind);
        event.Direction = static_cast<Engine::NavigationDirection>(direction);
        event.PointerId = static_cast<std::int32_t>(id);
        return true;
    }

    // Returns false in every case, so that a caller can report and refuse in one expression. Later
    // reasons are dropped, as they would only follow from the first.
    bool Fail(const char* why)
    {
        if (_error.empty())
            _error = why;
        return false;
    }

private:
    const std::string& _bytes;
    std::size_t& _at;
    std::string& _error;
};

} // namespace

// The caller passes a copy of the previous frame; fields outside the mask keep its values. On
// failure the frame may be half filled and must be thrown away.
bool ReplayDecoder::ReadFrameFields(std::uint64_t mask, ReplayFrame& frame)
{
    Reader in(_bytes, _at, _error);
    std::uint64_t word = 0;
    if ((mask & StepField) && !in.Raw(frame.StepSeconds))
        return false;
    if (mask & KeysHeldField) {
        if (!in.Raw(word))
            return false;
        frame.Input.KeysHeld = decltype(frame.Input.KeysHeld)(word);
    }
    if (mask & KeysDownField) {
        if (!in.Raw(word))
            return false;
        frame.Input.KeysDown = decltype(frame.Input.KeysDown)(word);
    }
    if (mask & ButtonsField) {
        std::uint8_t bits = 0;
        if (!in.Raw(bits))
            return false;
        // The reverse of ButtonBits: 0x23 gives held 0x3 and down 0x2.
        frame.Input.ButtonsHeld = decltype(frame.Input.ButtonsHeld)(bits & 0x0f);
        frame.Input.ButtonsDown = decltype(frame.Input.ButtonsDown)(bits >> 4);
    }
    if ((mask & MouseField) && !in.Vec(frame.Input.MousePosition))
        return false;
    if ((mask & LeftStickField) && !in.Vec(frame.Input.Joysticks[0]))
        return false;
    if ((mask & RightStickField) && !in.Vec(frame.Input.Joysticks[1]))
        return false;
    if ((mask & ViewportField) && !in.Size(frame.Viewport))
        return false;
    if ((mask & ScreenField) && !(in.Size(frame.ScreenSize) && in.Vec(frame.SafeArea.Position) && in.Vec(frame.SafeArea.Size)))
        return false;
    if (mask & RepliesField) {
        if (!in.Varint(word, MaxRepliesPerFrame))
            return false;
        frame.ServiceReplies = static_cast<int>(word);
    }
    if (mask & UiField) {
        if (!in.Varint(word, MaxUiEventsPerFrame))
            return false;
        frame.Ui.resize(word);
        for (auto& event : frame.Ui)
            if (!in.UiEvent(event))
                return false;
    }
    if (mask & PadButtonsField) {
        // One set bit per existing button: four buttons would give 15. A larger number names a
        // button the game lacks and is refused.
        constexpr std::uint64_t known = (std::uint64_t {1} << Engine::GamepadButtonCount) - 1;
        std::uint64_t down = 0;
        if (!in.Varint(word, known) || !in.Varint(down, known))
            return false;
        frame.Input.PadButtonsHeld = decltype(frame.Input.PadButtonsHeld)(word);
        frame.Input.PadButtonsDown = decltype(frame.Input.PadButtonsDown)(down);
    }
    if (mask & FocusField) {
        std::uint8_t lost = 0;
        if (!in.Raw(lost))
            return false;
        if (lost > 1)
            return in.Fail("a focus change in the frames is neither lost nor kept");
        frame.Input.FocusLost = lost == 1;
    }
    return true;
}

std::optional<ReplayFrame> ReplayDecoder::Next()
{
    // An error is final. The position may lie in the middle of a value, so reading on would take
    // data bytes for tokens.
    if (!_error.empty())
        return std::nullopt;
    if (_repeats > 0) {
        --_repeats;
        return _previous;
    }
    // Ending between tokens is the normal end and sets no error, which is how a caller tells it
    // from damage.
    if (_at >= _bytes.size())
        return std::nullopt;
    Reader in(_bytes, _at, _error);
    std::uint64_t token = 0;
    if (!in.Varint(token, ~std::uint64_t {0}))
        return std::nullopt;
    if ((token & 1) == 0) {
        const std::uint64_t run = token >> 1;
        // A run needs a frame before it. Add never writes an empty run, so a count of zero also
        // means damage.
        if (run == 0 || run > MaxRun || !_haveFrame) {
            in.Fail("the frames hold a run that repeats nothing");
            return std::nullopt;
        }
        // This call returns the first repeat itself: token 10 is a run of 5, and 4 are left for
        // later calls.
        _repeats = run - 1;
        return _previous;
    }
    const std::uint64_t mask = token >> 1;
    // Add never writes an empty mask either; an unchanged frame goes into a run.
    if (mask == 0 || (mask & ~static_cast<std::uint64_t>(AllFields)) != 0) {
        in.Fail("a frame holds fields this game does not know");
        return std::nullopt;
    }
    ReplayFrame frame = _previous;
    if (!ReadFrameFields(mask, frame))
        return std::nullopt;
    // The frame becomes the base for the next one only after it was read whole. Its replies and
    // events are cleared so that a repeat does not deliver them again.
    _previous = frame;
    _previous.ServiceReplies = 0;
    _previous.Ui.clear();
    _haveFrame = true;
    return frame;
}

} // namespace Vostremar::App
