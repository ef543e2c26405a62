/*
 * Generates and shapes mono sound. Noise, oscillators and filters yield one double per call and
 * keep their own state between calls, while envelopes are plain functions of time, so a caller
 * multiplies the two sample by sample. The buffer functions then mix, scale, fade, echo,
 * reverberate or loop whole sounds. Because state advances with every call, one oscillator or
 * filter object should serve one signal, called once per sample in time order.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundsynth {

std::size_t SampleCount(double seconds) {
    // Negative times give 0 instead of wrapping to a huge unsigned count; 0.5 s gives 11025.
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate)));
}

double TimeOf(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

double Seconds(const Samples& samples) {
    return TimeOf(samples.size());
}

double NoteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// Xorshift maps zero to zero, so a zero seed would yield a constant stream; a fixed non-zero value
// replaces it.
Noise::Noise(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}

double Noise::Uniform01() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits over 2^24 reach at most 1 - 2^-24, so 1.0 is never returned.
    return static_cast<double>(state >> 8) / 16777216.0;
}

double Noise::White() {
    return Uniform01() * 2.0 - 1.0;
}

double Noise::Range(double low, double high) {
    return low + (high - low) * Uniform01();
}

double Oscillator::Next(double frequency, Wave wave) {
    const double p = phase;
    phase += frequency / kSampleRate;
    // Wraps into [0, 1) even for a negative step: 0.1 - 0.3 = -0.2 becomes 0.8. The value returned
    // below belongs to the phase before the step.
    phase -= std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * kPi * p);
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw:
        return 2.0 * p - 1.0;
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    }
    return 0.0;
}

double OnePole::LowPass(double input, double cutoff) {
    // The share of the gap closed per sample: a 900 Hz cutoff gives about 0.23. A negative cutoff
    // would make it negative and the state would run away.
    const double k = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
    state += k * (input - state);
    return state;
}

double OnePole::HighPass(double input, double cutoff) {
    // Advances the same state as LowPass, so calling both on one object for one sample steps the
    // filter twice.
    return input - LowPass(input, cutoff);
}

void Biquad::Set(Type type, double frequency, double q) {
    // The frequency is held between 10 Hz and 9922.5 Hz, short of half the sample rate. Set leaves
    // the x and y history alone, so a moving filter carries on without a restart; q must not be
    // zero.
    const double w = 2.0 * kPi * std::clamp(frequency, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double n0 = 0, n1 = 0, n2 = 0;
    switch (type) {
    case Type::LowPass:
        n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
        break;
    case Type::HighPass:
        n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
        break;
    case Type::BandPass: // constant 0 dB peak gain
        n0 = alpha, n1 = 0, n2 = -alpha;
        break;
    }
    const double d0 = 1 + alpha;
    b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0;
    a1 = -2 * c / d0, a2 = (1 - alpha) / d0;
}

double Biquad::Process(double input) {
    const double output = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values shift first; storing the input before x2 = x1 would lose a step of history.
    x2 = x1, x1 = input, y2 = y1, y1 = output;
    return output;
}

double Biquad::Process(double input, Type type, double frequency, double q) {
    Set(type, frequency, q);
    return Process(input);
}

double Decay(double t, double tau) {
    return t < 0 ? 0.0 : std::exp(-t / tau);
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    // A zero attack never enters this branch, so nothing is divided by zero and the decay starts
    // at 1.
    if (t < attack) return t / attack;
    return Decay(t - attack, tau);
}

double Window(double t, double attack, double hold, double release) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    if (t < attack + hold + release) return 1.0 - (t - attack - hold) / release;
    return 0.0;
}

void MixInto(Samples& into, const Samples& from, double atSeconds, double gain) {
    const std::size_t start = SampleCount(atSeconds);
    if (into.size() < start + from.size()) into.resize(start + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i)
        into[start + i] += static_cast<float>(gain * from[i]);
}

void Scale(Samples& samples, double gain) {
    for (float& sample : samples)
        sample = static_cast<float>(sample * gain);
}

float Peak(const Samples& samples) {
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void Normalise(Samples& samples, float peak) {
    const float current = Peak(samples);
    if (current > 0.0f) Scale(samples, peak / current);
}

void FadeOut(Samples& samples, double seconds) {
    const std::size_t length = std::min(samples.size(), SampleCount(seconds));
    const std::size_t start = samples.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // The gain reaches exactly 0 on the last sample: four samples get 0.75, 0.5, 0.25, 0.
        const double gain = static_cast<double>(length - 1 - i) / static_cast<double>(length);
        samples[start + i] = static_cast<float>(samples[start + i] * gain);
    }
}

Samples Echo(const Samples& dry, double delaySeconds, double feedback, int repeats) {
    Samples wet = dry;
    double gain = 1.0;
    for (int repeat = 1; repeat <= repeats; ++repeat) {
        gain *= feedback;
        // Repeats are taken from the dry sound, not from wet, so feedback 0.35 gives 0.35, 0.1225,
        // 0.043.
        MixInto(wet, dry, delaySeconds * repeat, gain);
    }
    return wet;
}

Samples Reverb(const Samples& dry, double size, double wet, double tailSeconds) {
    // Mutually prime delay lengths in samples, stretched by the room size.
    constexpr std::array<double, 4> kCombDelays{1116, 1188, 1277, 1356};
    constexpr std::array<double, 2> kAllpassDelays{225, 341};
    Samples input = dry;
    input.resize(dry.size() + SampleCount(tailSeconds), 0.0f);
    std::vector<double> combed(input.size(), 0.0);
    for (double delay : kCombDelays) {
        // Size 1.0 turns 1116 into 559 samples, about 25 ms. The extra 1 keeps the length non-zero
        // for the modulo below.
        const auto length = static_cast<std::size_t>(delay * size * 0.5) + 1;
        std::vector<double> line(length, 0.0);
        double damp = 0.0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const double out = line[i % length];
            damp = out * 0.6 + damp * 0.4;
            // The slot is read before it is overwritten, which makes the delay exactly `length`
            // samples. Smoothing the fed-back signal makes high frequencies die faster than low
            // ones.
            line[i % length] = input[i] + damp * 0.8;
            combed[i] += out * 0.25;
        }
    }
    for (double delay : kAllpassDelays) {
        const auto length = static_cast<std::size_t>(delay * size * 0.5) + 1;
        std::vector<double> line(length, 0.0);
        for (std::size_t i = 0; i < combed.size(); ++i) {
            const double buffered = line[i % length];
            const double in = combed[i];
            line[i % length] = in + buffered * 0.5;
            combed[i] = buffered - in * 0.5;
        }
    }
    Samples out(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        out[i] = static_cast<float>(input[i] * (1.0 - wet) + combed[i] * wet);
    return out;
}

Samples Pluck(double frequency, double seconds, double damping, double brightness, std::uint32_t seed) {
    Noise noise(seed);
    // Truncation sets the real pitch: 196 Hz gives 112 samples. At least two are needed so that
    // the averaging below has a distinct neighbour.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / frequency));
    std::vector<double> line(period);
    double smooth = 0.0;
    for (double& sample : line) {
        smooth += brightness * (noise.White() - smooth);
        sample = smooth;
    }
    Samples out(SampleCount(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i % period;
        out[i] = static_cast<float>(line[at]);
        line[at] = damping * 0.5 * (line[at] + line[(at + 1) % period]);
    }
    return out;
}

void FoldLoop(Samples& samples, std::size_t loopLength) {
    // Sources lie at or past loopLength and targets below it, so no sample is folded twice.
    // loopLength must not be zero.
    for (std::size_t i = loopLength; i < samples.size(); ++i)
        samples[i % loopLength] += samples[i];
    samples.resize(loopLength, 0.0f);
}

void CrossfadeLoop(Samples& samples, std::size_t loopLength) {
    // The inner min stops the unsigned subtraction from wrapping when the buffer is shorter than
    // the loop; the overlap is then 0. At i = 0 the result is the sample that followed the loop's
    // last one, which hides the seam.
    const std::size_t overlap = std::min(loopLength, samples.size() - std::min(samples.size(), loopLength));
    for (std::size_t i = 0; i < overlap; ++i) {
        // Equal-power blend: the overrun fades out while the start fades in.
        const double x = static_cast<double>(i) / static_cast<double>(overlap);
        samples[i] = static_cast<float>(samples[i] * std::sin(0.5 * kPi * x) +
                                        samples[loopLength + i] * std::cos(0.5 * kPi * x));
    }
    samples.resize(loopLength, 0.0f);
}

} // namespace soundsynth
