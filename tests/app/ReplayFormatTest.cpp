// The replay format: frames come back exactly as they went in (bit for bit), runs of equal
// frames cost nothing, and every kind of bad file is refused with a reason.
#include "app/ReplayFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace Vostremar::App;

// The base frame the samples start from; fields not set here keep their defaults. 200.25 has an
// exact binary form, so any difference after decoding comes from the format.
ReplayFrame Frame(double step, float mouseX)
{
    ReplayFrame frame;
    frame.StepSeconds = step;
    frame.Input.MousePosition = {mouseX, 200.25f};
    frame.Viewport = {1280, 720};
    frame.ScreenSize = {1280, 720};
    frame.SafeArea = {{0.0f, 0.0f}, {1280.0f, 720.0f}};
    return frame;
}

// The step is compared by its bits, because == would take -0.0 for 0.0. Input and Ui go through
// their own ==, so they are checked only as strictly as that operator is. Of the safe area only
// the size is compared. The checks are not fatal, so one bad frame reports all its differing
// fields.
void ExpectSame(const ReplayFrame& got, const ReplayFrame& want, std::size_t index)
{
    SCOPED_TRACE("frame " + std::to_string(index));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.StepSeconds), std::bit_cast<std::uint64_t>(want.StepSeconds));
    EXPECT_TRUE(got.Input == want.Input);
    EXPECT_EQ(got.Viewport, want.Viewport);
    EXPECT_EQ(got.ScreenSize, want.ScreenSize);
    EXPECT_EQ(got.SafeArea.Size, want.SafeArea.Size);
    EXPECT_EQ(got.ServiceReplies, want.ServiceReplies);
    EXPECT_TRUE(got.Ui == want.Ui);
}

// Builds the same 300 frames on every call, with nothing random, which lets a test call it again
// to get the expected value. Fields left alone in a frame fall back to the base, so a release is a
// change as well: the key held from frame 11 to 39 is up again in frame 40.
std::vector<ReplayFrame> SampleFrames()
{
    std::vector<ReplayFrame> frames;
    for (int i = 0; i < 300; ++i)
        frames.push_back(Frame(1.0 / 60.0, 640.0f));
    // A window's uneven steps, held keys with their first-frame edge, sticks, a resize, a
    // services reply, a loss of the window's focus and a click on the UI, each in its own
    // frame and then held.
    frames[10].StepSeconds = 0.0171234567891;
    frames[11].Input.KeysHeld.set(3);
    frames[11].Input.KeysDown.set(3);
    for (int i = 12; i < 40; ++i)
        frames[i].Input.KeysHeld.set(3);
    frames[50].Input.ButtonsHeld.set(0);
    frames[50].Input.ButtonsDown.set(0);
    frames[60].Input.Joysticks[1] = {0.6f, -0.8f};
    // Values that rounding or a detour through text would lose: a negative zero, and the float
    // directly above 300, which differs from it in the last bit only.
    frames[61].Input.MousePosition = {-0.0f, std::nextafter(300.0f, 400.0f)};
    frames[70].Viewport = {800, 600};
    frames[70].ScreenSize = {800, 600};
    frames[80].ServiceReplies = 3;
    frames[85].Input.FocusLost = true;
    frames[90].Ui = {{Engine::UiInputEvent::Kind::PointerDown, {}, -1, {10.5f, 20.0f}},
                     {Engine::UiInputEvent::Kind::PointerUp, {}, -1, {10.5f, 20.0f}},
                     {Engine::UiInputEvent::Kind::Navigate, Engine::NavigationDirection::Left}};
    // A gamepad button pressed (its first frame) and held, then a trigger, the last button.
    frames[100].Input.PadButtonsHeld.set(static_cast<int>(Engine::GamepadButton::Start));
    frames[100].Input.PadButtonsDown.set(static_cast<int>(Engine::GamepadButton::Start));
    for (int i = 101; i < 120; ++i)
        frames[i].Input.PadButtonsHeld.set(static_cast<int>(Engine::GamepadButton::Start));
    frames[110].Input.PadButtonsHeld.set(static_cast<int>(Engine::GamepadButton::RightTrigger));
    frames[110].Input.PadButtonsDown.set(static_cast<int>(Engine::GamepadButton::RightTrigger));
    // Copies from frame 61, so it has to come after that frame is set. The position then stays the
    // same to the end and the odd values cost the encoder one change, not one per frame.
    for (int i = 62; i < 300; ++i)
        frames[i].Input.MousePosition = frames[61].Input.MousePosition;
    for (int i = 71; i < 300; ++i) {
        frames[i].Viewport = frames[70].Viewport;
        frames[i].ScreenSize = frames[70].ScreenSize;
    }
    return frames;
}

TEST(ReplayFormat, FramesComeBackBitForBitAndEqualFramesCostAlmostNothing)
{
    const auto frames = SampleFrames();
    ReplayEncoder encoder;
    for (const auto& frame : frames)
        encoder.Add(frame);
    EXPECT_EQ(encoder.FrameCount(), frames.size());
    // Less than one byte a frame on average, which is possible only if repeated frames are stored
    // as a run.
    EXPECT_LT(encoder.Body().size(), 300u) << "300 frames with a dozen changes";

    ReplayDecoder decoder(encoder.Body());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto got = decoder.Next();
        // Fatal, because the next line dereferences the result. Next gives nothing both at the end
        // and on damage, and Error is what separates the two.
        ASSERT_TRUE(got) << "frame " << i << ": " << decoder.Error();
        ExpectSame(*got, frames[i], i);
    }
    // One call past the last frame must report a plain end, with no error.
    EXPECT_FALSE(decoder.Next());
    EXPECT_TRUE(decoder.Error().empty()) << decoder.Error();
}

TEST(ReplayFormat, ADamagedBodyStopsWithAReasonInsteadOfInventingFrames)
{
    ReplayEncoder encoder;
    for (const auto& frame : SampleFrames())
        encoder.Add(frame);
    const std::string body = encoder.Body();
    // The strings are built with an explicit length so that a zero byte counts as content; the
    // last case ends in one, which a plain literal would drop.
    const std::vector<std::pair<const char*, std::string>> cases = {
        // Inside the first frame, which holds every field: a cut at a fixed fraction of the
        // body may fall between two tokens, which is a shorter replay, not a damaged one.
        {"cut in the middle of a frame", body.substr(0, 20)},
        {"a run before any frame", std::string("\x04", 1) + body},
        {"unknown fields", std::string("\xff\xff\x7f", 3)},
        {"an endless number", std::string(12, '\xff')},
        {"too many UI inputs", std::string("\x81\x10\xff\xff\x03", 5)},
        {"gamepad buttons past the last", std::string("\x81\x20\x80\x80\x08\x00", 6)},
    };
    for (const auto& [name, damaged] : cases) {
        ReplayDecoder decoder(damaged);
        std::size_t decoded = 0;
        // Frames ahead of the damage may still decode, so the count is only reported. The loop
        // relies on Next giving up once it meets an error.
        while (decoder.Next())
            ++decoded;
        EXPECT_FALSE(decoder.Error().empty()) << name << " decoded " << decoded << " frames without complaint";
    }
}

class ReplayFileTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    // Tests within one process share the name, and TearDown empties it between them, even after a
    // fatal failure.
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("vostremar-replay-file-" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(Folder); }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // A complete replay, equal on every call, so it serves both as the file to write and as the
    // expected result. The lengths of AdMode (6) and Language (11) are counted into an offset in
    // the bad file test, so changing either text means changing that sum.
    ReplayFile Sample() const
    {
        ReplayFile file;
        file.Header.Seed = 42;
        file.Header.ContentChecksum = 0x1234abcd5678ef00ull;
        file.Header.StartScene = 1;
        file.Header.Dev = true;
        file.Header.AdMode = "reward";
        file.Header.Language = "de_DE.UTF-8";
        file.Header.Profile = "profile text";
        file.Header.Summary = R"({"seed":42})";
        ReplayEncoder encoder;
        for (const auto& frame : SampleFrames())
            encoder.Add(frame);
        // The count and the body must come from the same encoder, or the file would contradict
        // itself.
        file.FrameCount = encoder.FrameCount();
        file.Body = encoder.Body();
        return file;
    }

    // Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
    // string, not an error.
    std::string Bytes(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ReplayFileTest, AWrittenFileReadsBackWhole)
{
    const auto path = Folder / "a.vreplay";
    std::string error;
    ASSERT_TRUE(WriteReplayFile(path, Sample(), error)) << error;
    const auto read = ReadReplayFile(path, error);
    // Fatal, since the checks below reach through the result.
    ASSERT_TRUE(read) << error;
    const ReplayFile want = Sample();
    EXPECT_EQ(read->Header.Seed, want.Header.Seed);
    EXPECT_EQ(read->Header.ContentChecksum, want.Header.ContentChecksum);
    EXPECT_EQ(read->Header.StartScene, 1);
    EXPECT_TRUE(read->Header.Dev);
    EXPECT_FALSE(read->Header.Mobile);
    EXPECT_EQ(read->Header.Language, want.Header.Language);
    EXPECT_EQ(read->Header.Profile, want.Header.Profile);
    EXPECT_EQ(read->Header.Summary, want.Header.Summary);
    EXPECT_EQ(read->FrameCount, want.FrameCount);
    EXPECT_EQ(read->Body, want.Body);
    EXPECT_FALSE(std::filesystem::exists(Folder / "a.vreplay.part")) << "the temporary file is renamed into place";
}

// A file that cannot take the replay's place (here a folder is in the way) fails with the
// reason and leaves neither the replay nor its temporary file.
TEST_F(ReplayFileTest, AFailedWriteSaysWhyAndLeavesNothingBehind)
{
    const auto path = Folder / "taken.vreplay";
    // The inner folder makes the obstacle non-empty, so neither renaming a file over it nor a
    // plain remove can clear it away.
    std::filesystem::create_directories(path / "inside");
    std::string error;
    EXPECT_FALSE(WriteReplayFile(path, Sample(), error));
    EXPECT_NE(error.find("taken.vreplay"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(Folder / "taken.vreplay.part"));
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "what was there is kept";
}

TEST_F(ReplayFileTest, EveryKindOfBadFileIsRefusedWithItsReason)
{
    const auto good = Folder / "good.vreplay";
    std::string error;
    ASSERT_TRUE(WriteReplayFile(good, Sample(), error)) << error;
    const std::string bytes = Bytes(good);
    std::string otherLayout = bytes;
    // The message is expected to say layout 7, which holds only if byte 16 is the lowest byte of
    // the four-byte number.
    otherLayout[16] = 7; // the layout number follows the 16-byte magic
    std::string firstLayout = bytes;
    firstLayout[16] = 1; // before the gamepad's buttons were recorded
    std::string flippedBody = bytes;
    // Xor with a nonzero value changes the byte whatever it held, which assigning a fixed value
    // could not promise.
    flippedBody[bytes.size() - 5] ^= 0x5a;
    std::string hugeProfile = bytes;
    // The profile's length (after magic, layout, seed, checksum, scene, flags, two texts).
    const std::size_t profileLength = 16 + 4 + 8 + 8 + 1 + 1 + (4 + 6) + (4 + 11);
    // The highest byte of that length: 0x7f there turns 12 into 2130706444, far more than the file
    // holds.
    hugeProfile[profileLength + 3] = 0x7f;

    // The third entry is a part of the error to look for, so the rest of the wording is free to
    // change.
    const std::vector<std::tuple<const char*, std::string, const char*>> cases = {
        {"not a replay", "some text that is not a replay at all", "not a replay"},
        {"an empty file", "", "not a replay"},
        {"another layout", otherLayout, "layout 7"},
        {"the first layout", firstLayout, "layout 1"},
        {"truncated", bytes.substr(0, bytes.size() - 10), "damaged"},
        {"a flipped bit in the frames", flippedBody, "damaged"},
        {"a length past its bound", hugeProfile, "damaged"},
        {"bytes after the end", bytes + "x", "damaged"},
    };
    for (const auto& [name, content, reason] : cases) {
        const auto path = Folder / "bad.vreplay";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the file is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        // Without this, the reason left by the case before could satisfy the search below.
        error.clear();
        EXPECT_FALSE(ReadReplayFile(path, error)) << name;
        EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
    }
    // A file that is not there gets its own reason, apart from those for bad content.
    EXPECT_FALSE(ReadReplayFile(Folder / "missing.vreplay", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(ReplayFileTest, TheContentChecksumSeesEveryEditAndOnlyEdits)
{
    const auto content = Folder / "content";
    std::filesystem::create_directories(content / "sub");
    std::ofstream(content / "a.toml") << "a = 1\n";
    std::ofstream(content / "sub" / "b.csv") << "key,en\n";
    const auto first = ContentChecksum(content);
    ASSERT_TRUE(first);
    EXPECT_EQ(ContentChecksum(content), first) << "the same files give the same checksum";
    // The new text is as long as the old one, so a checksum built on file sizes alone would miss
    // the edit.
    std::ofstream(content / "a.toml") << "a = 2\n";
    const auto edited = ContentChecksum(content);
    EXPECT_NE(edited, first);
    // The bytes stay the same and only a name in a subfolder changes, so the checksum has to cover
    // relative names and go below the top folder. The result is compared with the edited checksum,
    // because it would differ from the first one even without the rename.
    std::filesystem::rename(content / "sub" / "b.csv", content / "sub" / "c.csv");
    EXPECT_NE(ContentChecksum(content), edited) << "a renamed file is other content";
    EXPECT_FALSE(ContentChecksum(Folder / "no-such-folder"));
}

} // namespace
