// Music is written here as four-bar chord progressions played twice, rendered by a handful of
// instruments: detuned-saw pads, plucked strings (Karplus-Strong: a noise burst circulating in a
// short damped delay line, which sounds like a real string for almost no code), a filtered bass,
// bells, a square lead and synthesised drums. Each track is rendered with a tail of a few
// seconds; the tail (ringing notes, echoes) is then folded back onto the start and cut off, so
// the loop point is seamless when the playlist repeats the track.

#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthTools.h"

#include <array>

namespace Engine {
namespace {

using namespace Synth;

// Extra time rendered after the loop's end for releases and echoes. It must stay shorter than the
// shortest loop, about 13.7 seconds at 140 bpm, for Finish to fold it in one pass.
constexpr float TailSeconds = 3.0f;

using Chord = std::array<float, 3>; // MIDI notes, low to high

// The canvas a track is painted on: beats map to sample positions.
class Score {
public:
    // Bars have four beats, so 8 bars at 128 bpm give a 15 second loop and an 18 second buffer.
    // The members are initialised in declaration order, and _mix needs _loopSeconds, so keep
    // _loopSeconds declared before it.
    Score(float bpm, int bars, int rate)
        : _rate(rate), _beatSeconds(60.0f / bpm), _loopSeconds(static_cast<float>(bars) * 4.0f * 60.0f / bpm),
          _mix(static_cast<std::size_t>((_loopSeconds + TailSeconds) * static_cast<float>(rate)), 0.0f)
    {
    }

    [[nodiscard]] float Sr() const { return static_cast<float>(_rate); }
    [[nodiscard]] float Beat() const { return _beatSeconds; }

    // Adds voice(t) from beat for seconds (voice gets seconds since its start).
    template <class Voice>
    void Add(float beat, float seconds, Voice&& voice)
    {
        // Beats become seconds and then a sample index, rounded down: beat 4 at 128 bpm starts
        // 1.875 seconds in.
        const std::size_t first = static_cast<std::size_t>(beat * _beatSeconds * Sr());
        const std::size_t count = static_cast<std::size_t>(seconds * Sr());
        // Samples beyond the buffer are dropped, so a long note may safely overrun the tail. The
        // voice is called once per sample in order, which the stateful oscillators, filters and
        // delay lines of the instruments depend on.
        for (std::size_t i = 0; i < count && first + i < _mix.size(); ++i)
            _mix[first + i] += voice(static_cast<float>(i) / Sr());
    }

    // Each chord note gets two saws, 0.09 of a semitone below and above it, whose slow beating
    // widens the sound. A triad therefore takes six passes over the buffer, each with its own
    // oscillator and filter state.
    void Pad(float beat, float beats, const Chord& chord, float level)
    {
        const float hold = beats * _beatSeconds;
        for (float note : chord) {
            for (float detune : {-0.09f, 0.09f}) {
                Oscillator saw;
                Filter warm;
                const float hz = NoteHz(note + detune);
                // The extra 1.2 seconds leave room for the release after the hold. Capturing saw
                // and warm by reference works because Add finishes before they go out of scope.
                Add(beat, hold + 1.2f, [&, hz](float t) {
                    const float env = Attack(t, 0.45f) * (t < hold ? 1.0f : Decay(t - hold, 0.35f));
                    return warm.Low(saw.Saw(hz, Sr()), 1100.0f, Sr()) * env * level;
                });
            }
        }
    }

    void Pluck(float beat, float note, float level, float brightness = 0.5f)
    {
        // One trip round the line is one cycle of the note: at 44100 Hz a 441 Hz note needs 100
        // samples. Rounding down sharpens high notes slightly, and the minimum of two keeps a
        // distinct neighbour to average with.
        const std::size_t period = static_cast<std::size_t>(Sr() / NoteHz(note));
        std::vector<float> line(std::max<std::size_t>(period, 2));
        // The seed comes from the note and beat, so every render is identical while different
        // plucks get different noise. Note 69 at beat 2 gives 69015, and the added one keeps the
        // seed above zero.
        Noise noise(static_cast<std::uint32_t>(note * 1000.0f + beat * 7.0f) + 1u);
        Filter body;
        // A brighter pluck lets more high frequencies into the burst: brightness 0.35 puts the
        // cutoff at 3250 Hz.
        for (float& s : line)
            s = body.Low(noise.Next(), 1500.0f + 5000.0f * brightness, Sr());
        std::size_t at = 0;
        Add(beat, 1.4f, [&](float t) {
            const std::size_t next = (at + 1) % line.size();
            const float out = line[at];
            // Averaging neighbours removes high frequencies on each trip, and the 0.996 drains the
            // rest, so the tone dulls as it fades. The output is read before this overwrites it.
            line[at] = 0.996f * 0.5f * (line[at] + line[next]);
            at = next;
            return out * level * Attack(t, 0.002f);
        });
    }

    void Bass(float beat, float beats, float note, float level)
    {
        Oscillator saw;
        Oscillator sub;
        Filter tone;
        const float hold = beats * _beatSeconds;
        const float hz = NoteHz(note);
        // The cutoff heads from 1400 Hz towards 260 Hz for a bright start, while the unfiltered
        // sine keeps the fundamental strong once the saw has darkened.
        Add(beat, hold + 0.1f, [&](float t) {
            const float env = Attack(t, 0.004f) * (t < hold ? 1.0f : Decay(t - hold, 0.025f));
            const float cutoff = Glide(1400.0f, 260.0f, t, 0.07f);
            return (tone.Low(saw.Saw(hz, Sr()), cutoff, Sr(), 1.1f) + 0.6f * sub.Sine(hz, Sr())) * env * level;
        });
    }

    void Bell(float beat, float note, float level, float tau = 0.6f)
    {
        Oscillator base;
        Oscillator partial;
        const float hz = NoteHz(note);
        // The length follows tau, so 0.7 gives 3.5 seconds. The partial at three times the pitch
        // fades faster than the base, leaving a purer tone after the strike.
        Add(beat, tau * 5.0f, [&](float t) {
            return (base.Sine(hz, Sr()) + 0.25f * partial.Sine(hz * 3.0f, Sr()) * Decay(t, tau * 0.3f))
                   * Decay(t, tau) * Attack(t, 0.003f) * level;
        });
    }

    void Lead(float beat, float beats, float note, float level)
    {
        Oscillator square;
        Oscillator vibrato;
        Filter tone;
        const float hold = beats * _beatSeconds;
        Add(beat, hold + 0.15f, [&](float t) {
            // The vibrato moves the pitch by up to 0.4 percent, about 1.8 Hz at 440 Hz, and fades
            // in so the note starts in tune.
            const float wobble = 1.0f + 0.004f * vibrato.Sine(5.5f, Sr()) * Attack(t, 0.25f);
            const float env = Attack(t, 0.012f) * (t < hold ? 1.0f : Decay(t - hold, 0.04f));
            return tone.Low(square.Square(NoteHz(note) * wobble, Sr(), 0.35f), 2400.0f, Sr()) * env * level;
        });
    }

    void Kick(float beat, float level)
    {
        Oscillator body;
        Add(beat, 0.4f, [&](float t) {
            // The falling pitch makes the thump; doubling the sine before SoftClip adds harmonics
            // that help it carry.
            return SoftClip(2.0f * body.Sine(Glide(160.0f, 45.0f, t, 0.03f), Sr())) * Decay(t, 0.12f) * level;
        });
    }

    void Snare(float beat, float level)
    {
        // Seeding by beat keeps renders repeatable and varies the noise between hits: beat 1 gives
        // 134.
        Noise noise(static_cast<std::uint32_t>(beat * 131.0f) + 3u);
        Filter snap;
        Oscillator tone;
        Add(beat, 0.3f, [&](float t) {
            const float n = snap.Band(noise.Next(), 1900.0f, Sr(), 0.7f) * Decay(t, 0.07f);
            return (1.4f * n + 0.5f * tone.Sine(190.0f, Sr()) * Decay(t, 0.03f)) * level;
        });
    }

    void Hat(float beat, float level)
    {
        // The large multiplier keeps hats a quarter beat apart on different seeds: beat 0.25 gives
        // 249 and beat 0.5 gives 493.
        Noise noise(static_cast<std::uint32_t>(beat * 977.0f) + 5u);
        Filter air;
        Add(beat, 0.08f, [&](float t) { return air.High(noise.Next(), 7500.0f, Sr()) * Decay(t, 0.018f) * level; });
    }

    // Echo, fold the tail onto the start, saturate gently and scale to peak.
    std::vector<float> Finish(float echoBeats, float echoWet, float peak)
    {
        // The echo has to run before the fold, so that repeats landing past the loop's end are
        // also carried to the start.
        Echo(_mix, echoBeats * _beatSeconds, 0.4f, echoWet, _rate);
        const std::size_t loop = static_cast<std::size_t>(_loopSeconds * Sr());
        for (std::size_t i = loop; i < _mix.size(); ++i)
            _mix[i - loop] += _mix[i];
        _mix.resize(loop);
        float loudest = 0.0f;
        for (float s : _mix)
            loudest = std::max(loudest, std::abs(s));
        // The loudest sample is brought to 1.2 before clipping, whatever the number of layers. An
        // all-zero mix gets a drive of zero instead of a division by zero.
        const float drive = loudest > 0.0f ? 1.2f / loudest : 0.0f;
        // Dividing by tanh(1.2), about 0.834, puts the loudest sample at peak, provided SoftClip
        // is a tanh curve; change the two together.
        for (float& s : _mix)
            s = SoftClip(s * drive) * (peak / std::tanh(1.2f));
        // The move avoids copying a member, which a plain return would do. It leaves the score
        // without its buffer, so Finish must be the last call.
        return std::move(_mix);
    }

private:
    int _rate;
    float _beatSeconds;
    float _loopSeconds;
    std::vector<float> _mix;
};

// The bar's chord from a four-chord progression played twice over eight bars.
const Chord& ChordOf(const std::array<Chord, 4>& progression, int bar)
{
    // Bars 4 to 7 reuse the chords of bars 0 to 3. The reference points into the caller's array,
    // which must outlive it.
    return progression[static_cast<std::size_t>(bar % 4)];
}

std::vector<float> MenuCalm(int rate)
{
    const std::array<Chord, 4> chords = {{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}}; // Am F C G
    Score score(84.0f, 8, rate);
    constexpr std::array<int, 8> arp = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = ChordOf(chords, bar);
        const float start = static_cast<float>(bar) * 4.0f;
        score.Pad(start, 4.0f, c, 0.05f);
        score.Bass(start, 1.8f, c[0] - 12.0f, 0.16f);
        score.Bass(start + 2.0f, 1.8f, c[0] - 12.0f, 0.12f);
        // The chord an octave up plus its root two octaves up: 57, 60, 64 becomes 69, 72, 76, 81.
        // The arp values index this array, so they must stay within 0 to 3.
        const std::array<float, 4> tones = {c[0] + 12.0f, c[1] + 12.0f, c[2] + 12.0f, c[0] + 24.0f};
        for (int step = 0; step < 8; ++step)
            score.Pluck(start + 0.5f * static_cast<float>(step), tones[static_cast<std::size_t>(arp[step])],
                        step == 0 ? 0.5f : 0.36f, 0.35f);
        // Bells enter only in the second half, so the repeated progression does not sound
        // identical.
        if (bar >= 4)
            score.Bell(start + 3.0f, c[2] + 24.0f, 0.1f, 0.5f);
    }
    return score.Finish(0.75f, 0.3f, 0.55f);
}

std::vector<float> MenuDrift(int rate)
{
    const std::array<Chord, 4> chords = {{{50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}}}; // Dm Bb F C
    // A pentatonic melody in D minor, one note per beat (0 = rest), for the two halves.
    constexpr std::array<float, 32> melody = {74, 0, 77, 76, 74, 0, 72, 0, 69, 72, 74, 0, 72, 0, 69, 67,
                                              74, 0, 77, 79, 81, 0, 79, 77, 76, 0, 74, 72, 74, 0, 0, 0};
    Score score(76.0f, 8, rate);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = ChordOf(chords, bar);
        const float start = static_cast<float>(bar) * 4.0f;
        score.Pad(start, 4.0f, c, 0.06f);
        score.Kick(start, 0.25f);
        score.Bass(start, 3.6f, c[0] - 12.0f, 0.14f);
        for (int beat = 0; beat < 4; ++beat) {
            score.Hat(start + static_cast<float>(beat) + 0.5f, 0.06f);
            // The second half reads the second row: bar 5, beat 2 gives 4 + 2 + 16 = 22, which is
            // note 79.
            const float note = melody[static_cast<std::size_t>((bar % 4) * 4 + beat + (bar >= 4 ? 16 : 0))];
            // Without this test a rest would be played as MIDI note 0.
            if (note > 0.0f)
                score.Bell(start + static_cast<float>(beat), note, 0.2f, 0.7f);
        }
    }
    return score.Finish(1.5f, 0.35f, 0.55f);
}

std::vector<float> GameDrive(int rate)
{
    const std::array<Chord, 4> chords = {{{52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}}}; // Em C G D
    Score score(128.0f, 8, rate);
    constexpr std::array<int, 16> arp = {0, 1, 2, 1, 0, 1, 2, 3, 0, 1, 2, 1, 3, 2, 1, 2};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = ChordOf(chords, bar);
        const float start = static_cast<float>(bar) * 4.0f;
        score.Pad(start, 4.0f, c, 0.035f);
        for (int beat = 0; beat < 4; ++beat) {
            const float b = start + static_cast<float>(beat);
            score.Kick(b, 0.55f);
            if (beat % 2 == 1)
                score.Snare(b, 0.3f);
            score.Hat(b + 0.5f, 0.12f);
            score.Hat(b, 0.05f);
        }
        // The root alternates between two octaves and one octave down, 28 and 40 for the first
        // chord. Notes of 0.4 beats on a half-beat grid leave short gaps that keep the line
        // punchy.
        for (int eighth = 0; eighth < 8; ++eighth)
            score.Bass(start + 0.5f * static_cast<float>(eighth), 0.4f, c[0] - (eighth % 2 == 0 ? 24.0f : 12.0f), 0.2f);
        const std::array<float, 4> tones = {c[0] + 12.0f, c[1] + 12.0f, c[2] + 12.0f, c[0] + 24.0f};
        // The first two bars have no plucks, so the arrangement thins out again at each repeat of
        // the loop.
        if (bar >= 2) {
            for (int step = 0; step < 16; ++step)
                score.Pluck(start + 0.25f * static_cast<float>(step), tones[static_cast<std::size_t>(arp[step])],
                            0.22f, 0.6f);
        }
    }
    return score.Finish(0.75f, 0.2f, 0.6f);
}

std::vector<float> GameHorde(int rate)
{
    const std::array<Chord, 4> chords = {{{48, 51, 55}, {44, 48, 51}, {46, 50, 53}, {43, 47, 50}}}; // Cm Ab Bb G
    Score score(140.0f, 8, rate);
    constexpr std::array<bool, 16> gallop = {true, false, true, true, true, false, true, true,
                                             true, false, true, true, true, false, true, false};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = ChordOf(chords, bar);
        const float start = static_cast<float>(bar) * 4.0f;
        score.Pad(start, 4.0f, c, 0.035f);
        score.Kick(start, 0.6f);
        score.Kick(start + 1.5f, 0.45f);
        score.Kick(start + 2.75f, 0.35f);
        score.Snare(start + 2.0f, 0.4f);
        for (int step = 0; step < 16; ++step) {
            const float b = start + 0.25f * static_cast<float>(step);
            // The louder hat falls halfway through each beat, at steps 2, 6, 10 and 14.
            score.Hat(b, step % 4 == 2 ? 0.1f : 0.045f);
            if (gallop[static_cast<std::size_t>(step)])
                score.Bass(b, 0.18f, c[0] - 12.0f, 0.17f);
        }
        if (bar >= 4) {
            // The riff climbs the chord and answers itself a beat later.
            const std::array<float, 4> riff = {c[0] + 12.0f, c[1] + 12.0f, c[2] + 12.0f, c[1] + 12.0f};
            // Notes every 0.75 beats cut across the four-beat bar, at 0, 0.75, 1.5 and 2.25, and
            // leave beat 3 free for the closing high note.
            for (int i = 0; i < 4; ++i)
                score.Lead(start + static_cast<float>(i) * 0.75f, 0.5f, riff[static_cast<std::size_t>(i)], 0.09f);
            score.Lead(start + 3.0f, 0.9f, c[0] + 24.0f, 0.08f);
        }
    }
    return score.Finish(0.75f, 0.22f, 0.6f);
}

} // namespace

std::vector<float> SynthesizeMusic(MusicTrack track, int rate)
{
    switch (track) {
    case MusicTrack::MenuCalm: return MenuCalm(rate);
    case MusicTrack::MenuDrift: return MenuDrift(rate);
    case MusicTrack::GameDrive: return GameDrive(rate);
    case MusicTrack::GameHorde: return GameHorde(rate);
    case MusicTrack::Count: break;
    }
    // Count, or a value outside the enum, gives an empty vector.
    return {};
}

AudioClipId CreateMusicClip(AudioDevice& device, MusicTrack track)
{
    const std::vector<float> samples = SynthesizeMusic(track, SynthSampleRateHz);
    // The rate must match the one used for rendering, or the track would play at the wrong speed
    // and pitch.
    return device.CreateClip(samples, SynthSampleRateHz);
}

} // namespace Engine
