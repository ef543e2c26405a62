#pragma once
// Building blocks for the sound recipes: deterministic noise, oscillators, envelopes, filters and
// effects over mono float buffers at one fixed sample rate. Samples are nominally in [-1, 1]; nothing
// here clips, the writer normalises each finished sound. Arithmetic is in double; buffers store float.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundsynth {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

std::size_t SampleCount(double seconds);
double TimeOf(std::size_t index);
double Seconds(const Samples& samples);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(double midiNote);

// Fills a buffer of the given length with f(t) for every sample time t in seconds. f may keep state
// (a mutable lambda holding oscillators and filters), it is called in order.
template <class Function> Samples Render(double seconds, Function f) {
    Samples samples(SampleCount(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(f(TimeOf(i)));
    return samples;
}

// xorshift32: the same seed gives the same sound on every machine and build.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    double White();     // in [-1, 1]
    double Uniform01(); // in [0, 1)
    double Range(double low, double high);

private:
    std::uint32_t state;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator, so the frequency may change every sample (sweeps, vibrato, FM).
class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}
    double Next(double frequency, Wave wave = Wave::Sine);

private:
    double phase;
};

// One-pole smoothing filter; cutoff may change every sample.
class OnePole {
public:
    double LowPass(double input, double cutoff);
    double HighPass(double input, double cutoff);

private:
    double state = 0.0;
};

// RBJ biquad. Set() may be called every few samples for moving filters.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    void Set(Type type, double frequency, double q);
    double Process(double input);
    // Set and process in one call, for filters that move every sample.
    double Process(double input, Type type, double frequency, double q);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Envelopes of time since the start of a sound.
double Decay(double t, double tau);
double AttackDecay(double t, double attack, double tau);
double Window(double t, double attack, double hold, double release);

// Mixes `from` into `into` starting at `atSeconds`, growing `into` when needed.
void MixInto(Samples& into, const Samples& from, double atSeconds, double gain = 1.0);
void Scale(Samples& samples, double gain);
float Peak(const Samples& samples);
void Normalise(Samples& samples, float peak);
// Ramps the last `seconds` of a sound down so that it ends on silence.
void FadeOut(Samples& samples, double seconds);

Samples Echo(const Samples& dry, double delaySeconds, double feedback, int repeats);
// Small Schroeder reverb (parallel combs, then allpasses); the result is longer by `tailSeconds`.
Samples Reverb(const Samples& dry, double size, double wet, double tailSeconds);
// Karplus-Strong plucked string; `damping` near 1 rings longer, `brightness` in (0, 1].
Samples Pluck(double frequency, double seconds, double damping, double brightness, std::uint32_t seed);

// Seamless loops. Both take a buffer longer than `loopLength` samples and cut it to that length:
// Fold adds whatever rings past the end back onto the start (for notes and echoes scheduled inside
// the loop); Crossfade blends the overrun into the start (for continuous beds such as wind).
void FoldLoop(Samples& samples, std::size_t loopLength);
void CrossfadeLoop(Samples& samples, std::size_t loopLength);

} // namespace soundsynth
