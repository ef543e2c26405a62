/*
 * Synthesises the game's sound effects, ambient loops and music as mono sample buffers, and hands
 * them out through a name-to-function table. Small ingredient functions (noise bursts, thumps,
 * struck metal, voices, whooshes, crackles, notes, pads) each render one layer; a recipe mixes
 * such layers at chosen times and gains, often finishing with reverb. Recipes take no arguments
 * and keep no state between calls: their noise generators, oscillators and filters are locals
 * built from literal seeds. Loops have an extra last step that wraps or blends their overrun into
 * the start. Levels inside a recipe matter only relative to one another, because the finished clip
 * is normalised later.
 */
#include "Recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace soundsynth {
namespace {

using Type = Biquad::Type;

// ---- shared ingredients ----------------------------------------------------------------------

// Band-passed noise with an exponential decay: cracks, scrapes, clicks.
Samples NoiseBurst(double seconds, std::uint32_t seed, double centre, double q, double attack, double tau) {
    // The generator and filter are copied into the mutable lambda, which advances its own copies
    // while Render calls it sample by sample. The locals out here never move, a pattern the other
    // ingredients share; drawing from the outer object afterwards would start again from the seed.
    Noise noise(seed);
    Biquad band;
    band.Set(Type::BandPass, centre, q);
    return Render(
        seconds, [=](double t) mutable { return band.Process(noise.White()) * AttackDecay(t, attack, tau); });
}

// Sine whose pitch drops from `from` to `to`: the body of thuds, knocks and booms.
Samples Thump(double seconds, double from, double to, double drop, double tau) {
    Oscillator body;
    return Render(seconds, [=](double t) mutable {
        // The distance to the final pitch shrinks by a factor of e every `drop` seconds, so `to`
        // is approached but never quite reached. With 900 to 500 Hz and a drop of 0.01 s, the
        // pitch is 900 Hz at the start and 500 + 400 * 0.37, about 647 Hz, after 10 ms.
        const double frequency = to + (from - to) * std::exp(-t / drop);
        return body.Next(frequency) * AttackDecay(t, 0.002, tau);
    });
}

// A struck metal object: inharmonic partials, each decaying at its own rate.
Samples Metal(double seconds, double base, std::initializer_list<double> ratios, double tau) {
    std::vector<double> partials(ratios);
    // One oscillator per partial, because each must keep its own phase. The init-capture is sized
    // from the same vector it is indexed with, so the two cannot get out of step.
    return Render(seconds, [=, oscillators = std::vector<Oscillator>(partials.size())](double t) mutable {
        double sum = 0.0;
        for (std::size_t i = 0; i < partials.size(); ++i) {
            const auto rank = static_cast<double>(i);
            // Later partials are both quieter and shorter. The fourth one (rank 3) starts at a
            // quarter of the level of the first and decays with tau / 2.8, so the order of
            // `ratios` matters as well as their values.
            sum +=
                oscillators[i].Next(base * partials[i]) * Decay(t, tau / (1.0 + 0.6 * rank)) / (1.0 + rank);
        }
        // The 10 s decay hardly acts over sounds this short; the factor is here for its 1 ms
        // attack, and the ring itself is shaped by the decay of each partial above.
        return sum * AttackDecay(t, 0.001, 10.0);
    });
}

// Bell-like partials (church-bell ratios) for chimes and pings.
Samples Bell(double frequency, double seconds, double tau) {
    return Metal(seconds, frequency, {1.0, 2.0, 2.4, 3.0, 4.5, 5.33}, tau);
}

// A vowel: glottal saw through three formant filters. Pitch and formants are functions of time.
struct Vowel {
    // Centre frequencies in Hz of the three band-passes in Voice, from the loudest to the
    // quietest.
    double f1, f2, f3;
};

// The three callables take the time in seconds and are copied into the render lambda. Each is
// called exactly once per sample, in time order, so a caller may pass a mutable lambda that
// advances an oscillator or a smoothed noise, as Growl and HeroDies do. `breath` is the level of
// white noise added to the saw before the filters: 0.15 for the clear Meow, 0.9 for the hoarse
// HeroHurt.
template <class Pitch, class Shape, class Amplitude>
Samples Voice(double seconds, std::uint32_t seed, Pitch pitch, Shape shape, Amplitude amplitude,
              double breath) {
    Noise noise(seed);
    Oscillator glottis;
    Biquad first, second, third;
    return Render(seconds, [=](double t) mutable {
        const Vowel v = shape(t);
        const double source = glottis.Next(pitch(t), Wave::Saw) + breath * noise.White();
        // The filters run side by side on the same source instead of in a chain, since each has to
        // let its own band through; chained band-passes would remove one another's formants. The
        // filters are retuned every sample so that `shape` can glide between vowels.
        const double voiced = first.Process(source, Type::BandPass, v.f1, 6.0) +
                              0.7 * second.Process(source, Type::BandPass, v.f2, 8.0) +
                              0.35 * third.Process(source, Type::BandPass, v.f3, 10.0);
        return voiced * amplitude(t);
    });
}

constexpr Vowel kAh{700, 1150, 2600};
constexpr Vowel kOh{450, 800, 2500};
constexpr Vowel kUh{550, 1000, 2400};
constexpr Vowel kEe{300, 2200, 3000};
constexpr Vowel kOo{320, 700, 2300};

// Moves each formant in a straight line from `a` to `b`. Halfway between kEe and kAh gives 500,
// 1675 and 2800 Hz.
Vowel Blend(Vowel a, Vowel b, double x) {
    // Callers pass plain time ratios, so a value outside 0 to 1 holds the nearer vowel instead of
    // running past it to formants that belong to neither.
    x = std::clamp(x, 0.0, 1.0);
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// A rough animal growl: a voice with jittered pitch and fast amplitude flutter.
Samples Growl(double seconds, std::uint32_t seed, double fromPitch, double toPitch, Vowel vowel) {
    // Voice seeds its breath noise with `seed`; the pitch jitter takes the next seed so that the
    // two do not follow the same random sequence.
    Noise jitter(seed + 1);
    double wobble = 0.0;
    return Voice(
        seconds, seed,
        [=](double t) mutable {
            // Moves 5% of the way towards a fresh random value per sample, which turns white noise
            // into a slow wander. It stays within -1 to 1, so the pitch factor below stays between
            // 0.5 and 1.5. It relies on Voice asking for the pitch once per sample; a second call
            // would make the wander faster.
            wobble += 0.05 * (jitter.White() - wobble);
            return (fromPitch + (toPitch - fromPitch) * t / seconds) * (1.0 + 0.5 * wobble);
        },
        [=](double) { return vowel; },
        [=](double t) {
            // The 31 Hz flutter swings the level between 0.4 and 1.0, so the growl pulses without
            // ever falling silent inside its window.
            return Window(t, 0.08, seconds - 0.4, 0.3) * (0.7 + 0.3 * std::sin(2 * kPi * 31 * t));
        },
        0.6);
}

// Air moving past: noise through a band-pass whose centre follows `centre(t)`.
template <class Centre, class Amplitude>
Samples Whoosh(double seconds, std::uint32_t seed, Centre centre, double q, Amplitude amplitude) {
    Noise noise(seed);
    Biquad band;
    return Render(seconds, [=](double t) mutable {
        // The band-pass is retuned for each sample, and `centre` is called once for each, so it
        // may carry a phase of its own, as in SpellWind and Spin. Its result has to stay above
        // zero for the whole length: several callers pass a falling straight line, and making such
        // a sound longer can take the line through zero.
        return band.Process(noise.White(), Type::BandPass, centre(t), q) * amplitude(t);
    });
}

// Many tiny random crackles (paper, sizzle, fire), `rate` per second. The crackling never dies down
// by itself, so it ends on a short release: a crackle that stops inside a clip would click.
Samples Crackle(double seconds, std::uint32_t seed, double rate, double centre) {
    Noise noise(seed);
    Biquad band;
    band.Set(Type::BandPass, centre, 1.5);
    double level = 0.0;
    Samples out = Render(seconds, [=](double) mutable {
        // The chance per sample is the rate divided by the sample rate: at 900 a second that is
        // about 0.04, or one crackle in 25 samples on average. A new crackle replaces the current
        // level with 0.4 to 1.0 and does not add to it, so a dense rate cannot build up in
        // loudness.
        if (noise.Uniform01() < rate / kSampleRate) level = 0.4 + 0.6 * noise.Uniform01();
        // Losing 0.5% per sample halves the level in about 138 samples, or 6 ms. At 30 crackles a
        // second they are heard one by one; at 900 they run together into grit.
        level *= 0.995;
        return band.Process(noise.White() * level);
    });
    FadeOut(out, 0.01);
    return out;
}

// A soft-edged tone for melodies: sine with a little second harmonic and vibrato.
Samples Note(double frequency, double seconds, double attack, double release) {
    Oscillator tone, overtone, vibrato;
    // The result is `release` longer than `seconds`: the window's attack, hold and release add up
    // to exactly the rendered length. The attack is taken out of `seconds`, so a note has to last
    // at least that long. Pad follows the same scheme, which lets consecutive notes or chords
    // overlap by their release.
    return Render(seconds + release, [=](double t) mutable {
        // Vibrato of at most 0.4% at 5 Hz, eased in over the first 0.3 s so that a note begins in
        // tune. The overtone is multiplied by the same bend and therefore stays an octave above.
        const double bend = 1.0 + 0.004 * vibrato.Next(5.0) * std::min(1.0, t / 0.3);
        const double sound = tone.Next(frequency * bend) + 0.25 * overtone.Next(2 * frequency * bend);
        return sound * Window(t, attack, seconds - attack, release);
    });
}

// A warm pad chord: detuned saws, low-passed, slow attack and release.
Samples Pad(std::initializer_list<double> midiNotes, double seconds, double attack, double release) {
    std::vector<double> frequencies;
    for (double note : midiNotes)
        frequencies.push_back(NoteFrequency(note));
    // Two saws for each note, at indices 2i and 2i + 1, tuned 0.3% below and above it. For a 440
    // Hz note they lie about 2.6 Hz apart, and that slow beating gives the chord its movement.
    std::vector<Oscillator> voices(frequencies.size() * 2);
    OnePole warm, warmer;
    return Render(seconds + release, [=](double t) mutable {
        double sum = 0.0;
        for (std::size_t i = 0; i < frequencies.size(); ++i)
            sum += voices[2 * i].Next(frequencies[i] * 0.997, Wave::Saw) +
                   voices[2 * i + 1].Next(frequencies[i] * 1.003, Wave::Saw);
        // The sum is not divided by the number of notes, so a four-note chord comes out stronger
        // than a three-note one at the same gain. Two low-passes in a row cut the buzz of the saws
        // more steeply than one would.
        return warmer.LowPass(warm.LowPass(sum, 900.0), 1400.0) *
               Window(t, attack, seconds - attack, release);
    });
}

// Layers the parts from time zero at full gain; the result is as long as the longest part, and an
// empty list gives an empty buffer. Balance between the parts has to be built into them
// beforehand, or MixInto used directly.
Samples Sum(std::initializer_list<Samples> parts) {
    Samples total;
    for (const Samples& part : parts)
        MixInto(total, part, 0.0);
    return total;
}

// ---- effects ---------------------------------------------------------------------------------

Samples Button() {
    // A click of a few milliseconds supplies the edge and a short falling tone the body; both
    // decay long before their buffers end.
    return Sum({NoiseBurst(0.08, 11, 3500, 2.0, 0.0005, 0.006), Thump(0.12, 900, 500, 0.01, 0.015)});
}

// Mains-like hum from a 100 Hz saw and a square an octave above, with noise on top, all through
// one broad band-pass.
Samples Buzz() {
    Noise noise(12);
    Oscillator hum, harmonic;
    Biquad tone;
    tone.Set(Type::BandPass, 900, 0.8);
    return Render(0.7, [=](double t) mutable {
        // A drop-out silences a single sample and is drawn afresh each time: 0.002 * 22050 gives
        // about 44 tiny gaps a second, heard as crackle and not as pauses. It multiplies the
        // filter's output, because a gap ahead of the filter would be smoothed over.
        const double flicker = noise.Uniform01() < 0.002 ? 0.0 : 1.0; // arcing drop-outs
        const double raw =
            hum.Next(100, Wave::Saw) + 0.5 * harmonic.Next(200, Wave::Square) + 0.3 * noise.White();
        return tone.Process(raw) * flicker * Window(t, 0.01, 0.55, 0.12);
    });
}

Samples ChainLever() {
    Samples out;
    Noise timing(13);
    for (int link = 0; link < 16; ++link) {
        // The links are 31 ms apart and the jitter is at most 20 ms, so they stay in order while
        // sounding irregular. The last starts no later than 0.49 s, which leaves a short gap
        // before the final thud at 0.56 s.
        const double at = 0.5 * link / 16.0 + timing.Range(0.0, 0.02);
        MixInto(out, Metal(0.08, timing.Range(2200, 3400), {1.0, 1.7, 2.9}, 0.02), at,
                timing.Range(0.3, 0.6));
    }
    MixInto(out, Thump(0.4, 140, 70, 0.03, 0.08), 0.56, 1.2);
    MixInto(out, NoiseBurst(0.3, 14, 600, 1.0, 0.001, 0.05), 0.56, 0.8);
    return Reverb(out, 0.8, 0.2, 0.3);
}

// Wood creak: a slow stick-slip buzz through wooden resonances.
Samples Creak(double seconds, std::uint32_t seed, double fromPitch, double toPitch) {
    Noise noise(seed);
    Oscillator stick;
    Biquad body, grain;
    body.Set(Type::BandPass, 850, 4.0);
    grain.Set(Type::BandPass, 1900, 6.0);
    return Render(seconds, [=](double t) mutable {
        // White noise shifts the pitch by up to 8% on each sample, which roughens the creak on its
        // way from `fromPitch` to `toPitch`.
        const double pitch = (fromPitch + (toPitch - fromPitch) * t / seconds) * (1.0 + 0.08 * noise.White());
        // The sine is first moved into 0 to 1, then raised to the eighth power: the peak stays at
        // 1 while the midpoint falls to 0.004. What is left is one narrow pulse per cycle, and
        // those pulses set the two wood resonances ringing.
        const double pulse = std::pow(0.5 + 0.5 * stick.Next(pitch), 8.0);
        // Attack, hold and release add up to `seconds`, so the creak closes exactly at its end.
        // This needs `seconds` to be at least 0.15.
        return (body.Process(pulse) + 0.6 * grain.Process(pulse)) * Window(t, 0.05, seconds - 0.15, 0.1);
    });
}

// The knock starts at 1.6 times `pitch` and settles on it, so 110 means a fall from 176 to 110 Hz.
// BoneRattle reuses it far higher, at 700 to 1300 Hz, for dry clatter.
Samples WoodThump(double seconds, std::uint32_t seed, double pitch) {
    return Sum(
        {Thump(seconds, pitch * 1.6, pitch, 0.02, 0.06), NoiseBurst(seconds, seed, 500, 1.2, 0.001, 0.03)});
}

// The creak rises in pitch and the lid lands at 0.72 s, just after the creak has finished.
// ChestClose mirrors this: a shorter, falling creak, then a lower and louder thump at the moment
// it stops.
Samples ChestOpen() {
    Samples out = Creak(0.7, 15, 55, 90);
    MixInto(out, WoodThump(0.35, 16, 110), 0.72, 1.0);
    return Reverb(out, 0.7, 0.15, 0.2);
}

Samples ChestClose() {
    Samples out = Creak(0.3, 17, 80, 50);
    MixInto(out, WoodThump(0.4, 18, 95), 0.3, 1.6);
    return Reverb(out, 0.7, 0.15, 0.2);
}

Samples Crate() {
    Samples out;
    Noise noise(19);
    // Five cracks 30 ms apart, each delayed by up to 20 ms more and 0.12 quieter than the one
    // before, from 1.0 down to 0.52. Each has its own seed, so the splinters differ in texture as
    // well as in pitch.
    for (int crack = 0; crack < 5; ++crack)
        MixInto(out, NoiseBurst(0.12, 20 + crack, noise.Range(1200, 2600), 2.5, 0.0005, 0.015),
                0.03 * crack + noise.Range(0, 0.02), 1.0 - 0.12 * crack);
    MixInto(out, Thump(0.3, 260, 170, 0.02, 0.07), 0.0, 0.7);
    return Reverb(out, 0.6, 0.15, 0.2);
}

// Three bites, 0.17 s apart and each 0.2 weaker. The grit lasts 0.14 s, which leaves 30 ms between
// bites; longer grit would blur them into one.
Samples Crunch() {
    Samples out;
    for (int bite = 0; bite < 3; ++bite) {
        Samples grit = Crackle(0.14, 30 + bite, 900, 2800);
        MixInto(out, grit, 0.17 * bite, 1.0 - 0.2 * bite);
        MixInto(out, NoiseBurst(0.1, 40 + bite, 900, 1.0, 0.002, 0.03), 0.17 * bite, 0.5);
    }
    return out;
}

Samples DmTeleport() {
    Oscillator a, b, c, shimmer;
    Samples out = Render(1.3, [=](double t) mutable {
        // An exponential climb covers equal musical intervals in equal times: 300 Hz at the start,
        // about 849 halfway and 2400 at the end, three octaves up. The second voice keeps a fifth
        // above, and the third sits slightly wide of the octave, so that it beats against the
        // harmony.
        const double rise = 300.0 * std::pow(8.0, t / 1.3);
        // Swings between 0.2 and 1.0, fourteen times a second.
        const double tremolo = 0.6 + 0.4 * shimmer.Next(14.0);
        return (a.Next(rise) + 0.6 * b.Next(rise * 1.5) + 0.4 * c.Next(rise * 2.02)) * tremolo *
               Window(t, 0.15, 0.85, 0.3);
    });
    Noise sparkle(41);
    for (int spark = 0; spark < 12; ++spark)
        MixInto(out, Bell(sparkle.Range(2000, 4500), 0.25, 0.05), sparkle.Range(0.1, 1.1), 0.3);
    return Reverb(out, 1.2, 0.35, 0.6);
}

// Four layers: a deep falling boom, a burst of dull low-passed noise for the weight, the latch 20
// ms later and very quiet, and a long reverb for the size of the room.
Samples DoorClose() {
    Samples out = Thump(0.9, 90, 42, 0.05, 0.25);
    Noise noise(42);
    OnePole dull;
    MixInto(out,
            Render(0.5, [=](double t) mutable { return dull.LowPass(noise.White(), 350) * Decay(t, 0.08); }),
            0.0, 2.0);
    MixInto(out, Metal(0.3, 700, {1.0, 2.3, 3.8}, 0.05), 0.02, 0.08); // the latch
    return Reverb(out, 1.4, 0.3, 0.8);
}

// The latch comes first and the grinding only at 0.08 s, the reverse of DoorClose. The 23 Hz
// judder varies the grind between 0.4 and 1.2 so that the door seems to stick and slip.
Samples DoorOpen() {
    Samples out = Metal(0.2, 900, {1.0, 2.1, 3.6}, 0.03); // the latch lets go
    Noise noise(101);
    OnePole grind;
    Oscillator judder;
    MixInto(out,
            Render(0.55,
                   [=](double t) mutable {
                       return grind.LowPass(noise.White(), 700) * (0.8 + 0.4 * judder.Next(23.0)) *
                              Window(t, 0.05, 0.35, 0.15);
                   }),
            0.08, 1.2);
    return Reverb(out, 1.2, 0.25, 0.6);
}

Samples DropItem() {
    Noise noise(43);
    OnePole soft;
    Samples out =
        Render(0.25, [=](double t) mutable { return soft.LowPass(noise.White(), 600) * Decay(t, 0.03); });
    MixInto(out, Thump(0.25, 170, 90, 0.02, 0.04), 0.0, 0.6);
    return out;
}

// The three strikes share the same pitch and partials, so they are heard as one object bouncing.
// The gaps shrink from 0.14 to 0.09 s while gain and ring time fall, as when a bounce loses
// energy.
Samples DropMetal() {
    Samples out = Metal(0.5, 1250, {1.0, 2.76, 5.4, 8.93}, 0.12);
    MixInto(out, Metal(0.4, 1250, {1.0, 2.76, 5.4, 8.93}, 0.08), 0.14, 0.45); // a small bounce
    MixInto(out, Metal(0.3, 1250, {1.0, 2.76, 5.4, 8.93}, 0.05), 0.23, 0.2);
    return out;
}

Samples EnemyDie() {
    return Reverb(Growl(1.2, 44, 140, 45, kUh), 1.0, 0.25, 0.5);
}

Samples Fizz() {
    Noise noise(45);
    OnePole lowCut;
    Samples out = Render(1.0, [=](double t) mutable {
        return lowCut.HighPass(noise.White(), 4000) * 0.4 * Window(t, 0.05, 0.5, 0.45);
    });
    MixInto(out, Crackle(1.0, 46, 120, 5000), 0.0, 1.0);
    return out;
}

// A soft step on stone: heel then toe, low-passed grit. Variants differ in seed, tone and timing.
Samples FootStep(std::uint32_t seed, double tone, double toeAt) {
    // The part lambda sees these by reference, but the render lambda inside it copies them. Heel
    // and toe thus start from the same noise and clean filters, and differ in decay, time and
    // gain; neither call advances the objects here.
    Noise noise(seed);
    OnePole soft, softer;
    auto part = [&](double tau) {
        return Render(0.14, [=](double t) mutable {
            // The cutoffs follow `tone`, the second 1.5 times higher, so one number makes a step
            // darker or brighter: 800 Hz for FootStep3, 1100 for FootStep2.
            return softer.LowPass(soft.LowPass(noise.White(), tone), tone * 1.5) * AttackDecay(t, 0.004, tau);
        });
    };
    Samples out = part(0.025);
    MixInto(out, part(0.02), toeAt, 0.6);
    MixInto(out, Thump(0.1, 120, 70, 0.01, 0.02), 0.0, 0.25);
    return out;
}

Samples FootStep1() {
    return FootStep(47, 900, 0.05);
}
Samples FootStep2() {
    return FootStep(48, 1100, 0.06);
}
Samples FootStep3() {
    return FootStep(49, 800, 0.045);
}

// One swallow: a rising resonant "glug".
Samples Glug(double pitch) {
    Oscillator body;
    Biquad mouth;
    mouth.Set(Type::BandPass, 500, 2.0);
    return Render(0.16, [=](double t) mutable {
        // The pitch climbs to two and a half times its start by the end of the 0.16 s, so a glug
        // of 180 Hz ends near 450.
        const double sweep = pitch * (1.0 + 1.5 * t / 0.16);
        return (body.Next(sweep) + 0.6 * mouth.Process(body.Next(sweep * 2.0))) * Window(t, 0.01, 0.06, 0.09);
    });
}

// The second swallow is lower and quieter. It begins at 0.32 s, twice the length of a glug, which
// leaves a pause as long as the swallow itself.
Samples Gulp() {
    Samples out = Glug(180);
    MixInto(out, Glug(150), 0.32, 0.8);
    return out;
}

// A voiced cry sinking from 160 to 70 Hz while the vowel closes from kAh to kOh. The vibrato
// oscillator advances inside the pitch lambda, one step per sample.
Samples HeroDies() {
    Oscillator vibrato;
    Samples out = Voice(
        1.9, 50,
        [=](double t) mutable { return (160.0 - 90.0 * t / 1.9) * (1.0 + 0.02 * vibrato.Next(5.5)); },
        [](double t) { return Blend(kAh, kOh, t / 1.9); },
        [](double t) { return Window(t, 0.12, 1.2, 0.58); }, 0.25);
    return Reverb(out, 1.2, 0.3, 0.7);
}

Samples HeroHurt() {
    return Voice(
        0.26, 51, [](double t) { return 150.0 - 60.0 * t / 0.26; }, [](double) { return kUh; },
        [](double t) { return AttackDecay(t, 0.01, 0.08); }, 0.9);
}

Samples ItemMove() {
    return Whoosh(
        0.25, 52, [](double t) { return 1500.0 + 2500.0 * t; }, 1.2,
        [](double t) { return Window(t, 0.06, 0.06, 0.13); });
}

Samples Key() {
    Samples out = NoiseBurst(0.2, 53, 3200, 3.0, 0.02, 0.06); // scrape of the bit in the wards
    MixInto(out, Metal(0.15, 2600, {1.0, 2.3, 4.1}, 0.02), 0.18, 0.8);
    MixInto(out, Metal(0.25, 1900, {1.0, 2.7, 4.4}, 0.04), 0.33, 1.0); // the bolt gives
    MixInto(out, Thump(0.15, 400, 250, 0.01, 0.02), 0.33, 0.4);
    return out;
}

Samples LevelUp() {
    Samples out;
    constexpr std::array kArpeggio{72.0, 76.0, 79.0, 84.0, 88.0, 91.0};
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        Oscillator square, sine;
        const double frequency = NoteFrequency(kArpeggio[i]);
        // Used twice: as the decay time of the note and, with 0.3 s added, as its length. The last
        // note gets 0.6 in place of 0.15 so that the chord it completes rings on, while the
        // earlier ones make way quickly, 80 ms apart.
        const double hold = i + 1 == kArpeggio.size() ? 0.6 : 0.15;
        MixInto(out,
                Render(hold + 0.3,
                       [=](double t) mutable {
                           return (0.3 * square.Next(frequency, Wave::Square) + sine.Next(frequency)) *
                                  AttackDecay(t, 0.005, hold);
                       }),
                0.08 * static_cast<double>(i), 0.6);
    }
    return Reverb(out, 1.0, 0.3, 0.6);
}

Samples Lever() {
    Samples out = NoiseBurst(0.06, 54, 2500, 2.0, 0.0005, 0.008);
    MixInto(out, Metal(0.1, 1400, {1.0, 2.2}, 0.02), 0.0, 0.3);
    MixInto(out, NoiseBurst(0.1, 55, 1500, 2.0, 0.0005, 0.01), 0.11, 0.9);
    MixInto(out, Thump(0.2, 220, 120, 0.01, 0.04), 0.11, 0.8);
    return out;
}

Samples Meow() {
    return Voice(
        0.75, 56,
        [](double t) {
            const double x = t / 0.75; // rises, then falls below where it started
            // The sine arch is over when x reaches about 0.71, and the clamp keeps it at zero from
            // then on; without it the sine would go negative and drag the pitch down. It starts at
            // 520 Hz, peaks near 777 at about 0.27 s and ends close to 400.
            return 520.0 + 300.0 * std::sin(kPi * std::min(1.0, x * 1.4)) - 120.0 * x;
        },
        [](double t) { return t < 0.25 ? Blend(kEe, kAh, t / 0.25) : Blend(kAh, kOo, (t - 0.25) / 0.5); },
        [](double t) { return Window(t, 0.06, 0.45, 0.24); }, 0.15);
}

Samples MovingWall() {
    Noise noise(57), grain(58);
    OnePole brown, body;
    Oscillator rumble;
    double grit = 0.0;
    return Render(2.1, [=](double t) mutable {
        // About 220 times a second the grit jumps to a random level, then fades by 0.1% per
        // sample. The same value strengthens the low scrape and gates the bright hiss, so the two
        // swell together like one stone catching on another.
        if (grain.Uniform01() < 0.01) grit = grain.Range(0.3, 1.0);
        grit *= 0.999;
        const double scrape = brown.LowPass(noise.White(), 500) * (1.5 + grit) +
                              0.4 * body.HighPass(noise.White() * grit, 1500);
        return (scrape + 0.3 * rumble.Next(38.0 + 4.0 * std::sin(2 * kPi * 0.7 * t))) *
               Window(t, 0.25, 1.5, 0.35);
    });
}

Samples Organ() {
    // Drawbar stops: fundamental, octave, twelfth, fifteenth and a quiet seventeenth.
    constexpr std::array kStops{std::pair{1.0, 1.0}, std::pair{2.0, 0.6}, std::pair{3.0, 0.4},
                                std::pair{4.0, 0.3}, std::pair{5.0, 0.1}};
    Samples out;
    // Each note has its own set of pipe oscillators and is mixed in at 0.2. The notes overlap
    // completely for 3 s, so the gain keeps the five-note sum moderate.
    for (double note : {50.0, 57.0, 62.0, 65.0, 69.0}) { // D minor, open voiced
        std::vector<Oscillator> pipes(kStops.size());
        const double frequency = NoteFrequency(note);
        MixInto(out,
                Render(3.0,
                       [=](double t) mutable {
                           double sum = 0.0;
                           for (std::size_t s = 0; s < kStops.size(); ++s)
                               sum += kStops[s].second * pipes[s].Next(frequency * kStops[s].first);
                           return sum * Window(t, 0.06, 2.5, 0.44);
                       }),
                0.0, 0.2);
    }
    return Reverb(out, 1.8, 0.35, 1.2);
}

// The band climbs from 1500 to 3500 Hz as the page swings over, and a 40 Hz tremor between 0.4 and
// 1.0 makes the paper flap.
Samples PageTurn() {
    Samples out = Whoosh(
        0.4, 59, [](double t) { return 1500.0 + 5000.0 * t; }, 0.9,
        [](double t) { return Window(t, 0.12, 0.1, 0.18) * (0.7 + 0.3 * std::sin(2 * kPi * 40 * t)); });
    MixInto(out, Crackle(0.35, 60, 60, 4000), 0.02, 0.6);
    return out;
}

// The window has no hold: it rises for 0.1 s and falls at once, and the slap at 0.1 s lands on
// that peak. The band falls from 2500 to about 1420 Hz; at this slope it would reach zero after
// 0.42 s, so a longer version needs a gentler one.
Samples PageClose() {
    Samples out = Whoosh(
        0.18, 61, [](double t) { return 2500.0 - 6000.0 * t; }, 0.8,
        [](double t) { return Window(t, 0.1, 0.0, 0.08); });
    MixInto(out, NoiseBurst(0.15, 62, 700, 1.0, 0.001, 0.02), 0.1, 1.2);
    return out;
}

Samples Ping() {
    return Bell(1760, 1.4, 0.5);
}

Samples PressurePlate() {
    Samples out = NoiseBurst(0.06, 63, 2800, 2.0, 0.0005, 0.006);
    MixInto(out, Thump(0.35, 130, 60, 0.02, 0.09), 0.05, 1.2);
    MixInto(out, Crackle(0.25, 64, 200, 1500), 0.05, 0.4);
    return Reverb(out, 0.9, 0.2, 0.4);
}

Samples Rocks() {
    Samples out;
    Noise noise(65);
    for (int stone = 0; stone < 28; ++stone) {
        // The power above 1 pushes the stones towards the start: a draw of 0.5 gives 0.53 s and
        // not 0.65. The fall is dense first and then trickles out, with no stone beginning after
        // 1.3 s.
        const double at = 1.3 * std::pow(noise.Uniform01(), 1.3);
        // One random size drives pitch, ring time and loudness together. A full-sized stone falls
        // from 250 to 90 Hz at full gain; one of 0.3 falls from 833 to 300 Hz, dies sooner and is
        // mixed at 0.3.
        const double size = noise.Range(0.3, 1.0);
        MixInto(out, Thump(0.25, 250 / size, 90 / size, 0.02, 0.03 + 0.04 * size), at, size);
        MixInto(out, NoiseBurst(0.1, 66 + static_cast<std::uint32_t>(stone), 900 / size, 1.5, 0.001, 0.02),
                at, 0.7);
    }
    Noise bed(67);
    OnePole low;
    MixInto(out,
            Render(1.6,
                   [=](double t) mutable {
                       return low.LowPass(bed.White(), 150) * 3.0 * Window(t, 0.05, 0.9, 0.65);
                   }),
            0.0);
    return Reverb(out, 1.3, 0.3, 0.6);
}

Samples Scroll() {
    Samples out = Crackle(0.85, 68, 180, 3500);
    MixInto(out,
            Whoosh(
                0.85, 69, [](double t) { return 2000.0 + 1500.0 * t; }, 1.0,
                [](double t) { return 0.3 * Window(t, 0.2, 0.4, 0.25); }),
            0.0);
    return out;
}

Samples Secret() {
    Samples out;
    constexpr std::array kFigure{81.0, 88.0, 86.0, 93.0, 91.0, 98.0}; // pentatonic sparkle upward
    // Notes enter every 0.11 s but last a second, so the figure piles up into a shimmering chord.
    // SpellFade uses the same scheme with a falling line.
    for (std::size_t i = 0; i < kFigure.size(); ++i)
        MixInto(out, Bell(NoteFrequency(kFigure[i]), 1.0, 0.35), 0.11 * static_cast<double>(i), 0.8);
    return Reverb(out, 1.5, 0.4, 1.0);
}

Samples Knock(std::uint32_t seed) {
    return Sum({Metal(0.12, 420, {1.0, 2.2, 3.4}, 0.03), NoiseBurst(0.05, seed, 1800, 2.0, 0.0005, 0.004)});
}

// Two knocks 0.16 s apart. The metal layer is identical in both and the seed changes the click
// alone, so they sound like the same board struck twice.
Samples Sign() {
    Samples out = Knock(70);
    MixInto(out, Knock(71), 0.16, 0.8);
    return Reverb(out, 0.6, 0.15, 0.2);
}

// The band rises exponentially from 400 to 4800 Hz, about 1390 at the middle, and small bells are
// scattered over it between 0.2 and 0.9 s.
Samples Spell() {
    Samples out = Whoosh(
        0.9, 72, [](double t) { return 400.0 * std::pow(12.0, t / 0.9); }, 2.5,
        [](double t) { return Window(t, 0.3, 0.2, 0.4); });
    Noise sparkle(73);
    for (int spark = 0; spark < 18; ++spark)
        MixInto(out, Bell(sparkle.Range(2500, 6000), 0.2, 0.04), sparkle.Range(0.2, 0.9), 0.25);
    return Reverb(out, 1.2, 0.35, 0.6);
}

Samples SpellFail() {
    Oscillator sag;
    Noise noise(74);
    OnePole dull;
    Samples out = Render(0.8, [=](double t) mutable {
        // Falls to a fifth of its start, from 380 to 76 Hz, the opposite of the rise in Spell. The
        // cutoff closes along with it, from 900 to 340 Hz, and would reach zero at about 1.3 s if
        // the sound were made longer.
        const double pitch = 380.0 * std::pow(0.2, t / 0.8);
        return dull.LowPass(sag.Next(pitch, Wave::Saw) + 0.8 * noise.White(), 900 - 700 * t) *
               Window(t, 0.02, 0.3, 0.48);
    });
    MixInto(out, Crackle(0.6, 75, 40, 1200), 0.1, 0.5);
    return out;
}

// ---- spells landing ---------------------------------------------------------------------------------

Samples SpellFlame() {
    Noise noise(110);
    OnePole roar;
    // The cutoff opens from 700 to 2860 Hz while the window closes, so the fire gets brighter as
    // it spreads and dies.
    Samples out = Render(1.2, [=](double t) mutable {
        return roar.LowPass(noise.White(), 700 + 1800 * t) * 1.6 * Window(t, 0.08, 0.6, 0.5);
    });
    MixInto(out, Crackle(1.1, 111, 70, 2600), 0.0, 0.9);
    return out;
}

Samples SpellFrost() {
    Samples out;
    Noise shard(112);
    // Ten shards 50 ms apart, each lasting 0.35 s, so up to seven ring at once. Random base
    // pitches keep them from fusing into one tone.
    for (int i = 0; i < 10; ++i)
        MixInto(out, Metal(0.35, shard.Range(1800, 3200), {1.0, 2.7, 4.1}, 0.06), 0.05 * i, 0.35);
    return Reverb(out, 0.9, 0.3, 0.5);
}

Samples SpellQuake() {
    // The slow drop of 0.6 s is what makes this a rumble and not a knock: the pitch is still
    // sliding from 70 towards 30 Hz throughout the 1.4 s.
    Samples out = Thump(1.4, 70, 30, 0.6, 0.5);
    MixInto(out, NoiseBurst(1.3, 113, 180, 1.2, 0.05, 0.5), 0.0, 1.2);
    MixInto(out, Crackle(1.2, 114, 30, 500), 0.2, 0.8);
    return out;
}

Samples SpellThunder() {
    // A bright crack comes first; the low roll enters 60 ms later with a far longer decay, so the
    // strike is heard before the rumble covers it.
    Samples out = NoiseBurst(0.15, 115, 5000, 1.5, 0.001, 0.05);
    MixInto(out, NoiseBurst(1.2, 116, 250, 1.0, 0.02, 0.45), 0.06, 1.4);
    MixInto(out, Crackle(0.4, 117, 120, 4000), 0.0, 0.7);
    return Reverb(out, 1.4, 0.3, 0.8);
}

Samples SpellWind() {
    double phase = 0.0;
    return Whoosh(
        1.6, 118,
        [=](double t) mutable {
            // Adds 1/22050 of three cycles per call, a 3 Hz sway, which holds because Whoosh asks
            // for the centre once per sample. The lambda advances its own copy and the outer
            // variable stays zero. The centre begins at 500 Hz and drifts upwards, swinging 250
            // either way, so it stays positive.
            phase += 3.0 / kSampleRate;
            return 500.0 + 400.0 * t + 250.0 * std::sin(2 * kPi * phase);
        },
        2.0, [](double t) { return Window(t, 0.4, 0.7, 0.5); });
}

Samples SpellFade() {
    Samples out;
    constexpr std::array kFall{93.0, 88.0, 84.0, 81.0};
    for (std::size_t i = 0; i < kFall.size(); ++i)
        MixInto(out, Bell(NoteFrequency(kFall[i]), 0.7, 0.25), 0.09 * static_cast<double>(i), 0.5);
    return Reverb(out, 1.2, 0.4, 0.8);
}

Samples Spin() {
    double phase = 0.0;
    return Whoosh(
        0.9, 76,
        [=](double t) mutable {
            // The phase is summed step by step because its rate changes: 4 turns a second at the
            // start and about 11 at 0.9 s. Putting (4 + 8t) * t straight into the sine would speed
            // up twice as fast, reaching about 18.
            phase += (4.0 + 8.0 * t) / kSampleRate; // the whirl speeds up
            return 1200.0 + 900.0 * std::sin(2 * kPi * phase);
        },
        3.0, [](double t) { return Window(t, 0.15, 0.5, 0.25); });
}

// Half a sine carries the band from `low` up to `high` and back, and the squared half sine gives
// the loudness, so pitch and level peak together at mid-swing. Sword1 goes from 500 to 3200 Hz and
// back, peaking at 0.14 s.
Samples Sword(std::uint32_t seed, double low, double high, double seconds) {
    return Whoosh(
        seconds, seed, [=](double t) { return low + (high - low) * std::sin(kPi * t / seconds); }, 2.0,
        [=](double t) { return std::pow(std::sin(kPi * std::min(1.0, t / seconds)), 2.0); });
}

Samples Sword1() {
    return Sword(77, 500, 3200, 0.28);
}
Samples Sword2() {
    return Sword(78, 700, 2400, 0.34);
}

Samples SwordOnWall() {
    Samples out = Metal(0.9, 620, {1.0, 1.52, 2.83, 4.1, 5.47}, 0.3);
    Oscillator beat;
    // 627 Hz against the 620 Hz fundamental of the blade gives seven beats a second, the wavering
    // of struck steel. Changing either number changes the beat rate.
    MixInto(out, Render(0.9, [=](double t) mutable { return 0.3 * beat.Next(627) * Decay(t, 0.25); }),
            0.0); // beating
    MixInto(out, NoiseBurst(0.1, 79, 3000, 1.0, 0.0005, 0.01), 0.0, 1.2);
    return Reverb(out, 1.0, 0.25, 0.5);
}

Samples SwordOnPillow() {
    Noise noise(80);
    OnePole soft;
    Samples out = Render(
        0.3, [=](double t) mutable { return soft.LowPass(noise.White(), 350) * AttackDecay(t, 0.01, 0.05); });
    MixInto(out, Thump(0.2, 110, 70, 0.02, 0.04), 0.0, 0.3);
    return out;
}

Samples Teleporter() {
    Oscillator carrier, modulator, warble;
    return Render(1.3, [=](double t) mutable {
        const double centre = 500.0 + 400.0 * t;
        const double pitch = centre + 180.0 * warble.Next(7.0);
        // Frequency modulation: the modulator runs at 1.5 times the carrier's pitch and bends it
        // by up to 300 Hz, which adds metallic sidebands. The warble pulls the pitch at most 180
        // Hz below the centre, at first 320 Hz, so the bent frequency stays above zero.
        return carrier.Next(pitch + 300.0 * modulator.Next(pitch * 1.5)) * Window(t, 0.1, 0.9, 0.3);
    });
}

Samples TorchOut() {
    Noise noise(81);
    OnePole closing, lowCut;
    return Render(0.55, [=](double t) mutable {
        // The closing low-pass falls from 8000 to 1400 Hz over the 0.55 s, like a flame being
        // smothered, while the high-pass keeps rumble out. The straight line would reach zero at
        // 0.67 s, so it limits how long this sound may be.
        return lowCut.HighPass(closing.LowPass(noise.White(), 8000 - 12000 * t), 700) *
               AttackDecay(t, 0.03, 0.15);
    });
}

Samples TypeWriter() {
    Samples out = NoiseBurst(0.05, 82, 4000, 1.5, 0.0003, 0.004);
    MixInto(out, Metal(0.12, 1800, {1.0, 2.6}, 0.02), 0.004, 0.4);
    MixInto(out, Thump(0.08, 400, 200, 0.005, 0.012), 0.0, 0.5);
    return out;
}

Samples WallBump() {
    Noise noise(83);
    OnePole dull;
    Samples out = Thump(0.35, 100, 50, 0.02, 0.07);
    MixInto(out,
            Render(0.2, [=](double t) mutable { return dull.LowPass(noise.White(), 300) * Decay(t, 0.03); }),
            0.0, 1.5);
    return out;
}

// Walking into a body rather than a wall: a softer, higher thud and a short rasp of hide.
Samples EnemyBump() {
    Samples out = Thump(0.2, 160, 80, 0.01, 0.045);
    MixInto(out, NoiseBurst(0.12, 151, 700, 0.8, 0.002, 0.03), 0.01, 0.9);
    return out;
}

Samples WizardSpeak() {
    // Syllables of an old voice: a vowel per syllable, gaps between words, a falling line.
    constexpr std::array kVowels{kAh, kEe, kOh, kUh, kAh, kOo, kEe, kAh, kOh, kUh};
    constexpr double kSyllable = 0.15;
    Oscillator tremble;
    return Voice(
        1.5, 84,
        [=](double t) mutable {
            // Position within the current syllable, from 0 to 1. The half sine made from it lifts
            // the pitch by 15 Hz in the middle of each syllable, over a line falling from 125 to
            // 95 Hz.
            const double syllable = std::fmod(t, kSyllable) / kSyllable;
            return (125.0 - 20.0 * t + 15.0 * std::sin(kPi * syllable)) * (1.0 + 0.015 * tremble.Next(6.0));
        },
        [=](double t) {
            // Ten syllables of 0.15 s fill the 1.5 s, one for each vowel, and the modulo keeps the
            // index valid if the length is changed. At t = 0.5 the index is 3 and x is 0.33.
            const auto index = static_cast<std::size_t>(t / kSyllable) % kVowels.size();
            const double x = std::fmod(t, kSyllable) / kSyllable;
            // Squaring x keeps the mouth near the current vowel for most of the syllable and
            // hurries to the next at its end: at x = 0.33 only 11% of the way is done. The last
            // vowel glides towards the first.
            return Blend(kVowels[index], kVowels[(index + 1) % kVowels.size()], x * x);
        },
        [=](double t) {
            const double syllable = std::fmod(t, kSyllable) / kSyllable;
            // Every fourth syllable is dropped to 15% instead of being cut out, which separates
            // the words while the voice runs on. The half sine below reaches zero at each syllable
            // border, so the level change makes no jump.
            const bool pause = static_cast<int>(t / kSyllable) % 4 == 3;
            return (pause ? 0.15 : 1.0) * std::sin(kPi * syllable) * Window(t, 0.05, 1.3, 0.15);
        },
        0.2);
}

Samples EnemyWake() {
    return Reverb(Growl(0.9, 85, 85, 110, kOh), 0.9, 0.2, 0.4);
}

Samples EnemyStep() {
    Samples out = NoiseBurst(0.16, 86, 800, 1.2, 0.03, 0.04);
    MixInto(out, NoiseBurst(0.16, 87, 650, 1.2, 0.03, 0.04), 0.18, 0.7);
    return out;
}

// The growl rises from 120 to 220 Hz, and the thump and noise burst both land at 0.3 s, just
// before it runs out, so that the roar leads into the blow.
Samples EnemyAttack() {
    Samples out = Growl(0.35, 88, 120, 220, kAh);
    MixInto(out, Thump(0.25, 160, 80, 0.02, 0.05), 0.3, 1.0);
    MixInto(out, NoiseBurst(0.12, 89, 1500, 1.0, 0.0005, 0.015), 0.3, 0.8);
    return out;
}

Samples Fireball() {
    Noise noise(90);
    OnePole roar, body;
    Oscillator rumble;
    Samples out = Render(1.1, [=](double t) mutable {
        // The cutoff follows half a sine, 400 to 2900 Hz and back over the 1.1 s, so the ball
        // seems to approach and pass; the constant 55 Hz tone holds the low end together.
        const double sound = roar.LowPass(noise.White(), 400 + 2500 * std::sin(kPi * t / 1.1)) * 2.0 +
                             0.4 * rumble.Next(55) + 0.3 * body.HighPass(noise.White(), 3000);
        return sound * Window(t, 0.25, 0.35, 0.5);
    });
    MixInto(out, Crackle(1.0, 91, 50, 2000), 0.05, 0.8);
    return out;
}

Samples Explosion() {
    Noise noise(92);
    OnePole closing, closing2;
    Samples out = Render(1.8, [=](double t) mutable {
        // Opens at 4150 Hz and collapses towards 150: about 1620 after 0.12 s. Using it in two
        // low-passes in a row makes the blast turn from a bright crack into a dull roar sooner
        // than the level falls.
        const double cutoff = 150.0 + 4000.0 * std::exp(-t / 0.12);
        return closing2.LowPass(closing.LowPass(noise.White(), cutoff), cutoff) *
               AttackDecay(t, 0.003, 0.45) * 2.5;
    });
    MixInto(out, Thump(1.2, 80, 28, 0.1, 0.35), 0.0, 1.2);
    MixInto(out, Crackle(1.0, 93, 40, 1500), 0.05, 0.4);
    return Reverb(out, 1.6, 0.3, 1.0);
}

Samples Arrow() {
    Samples out = Pluck(196, 0.3, 0.985, 0.9, 94); // the bowstring
    // Turns the string down before mixing so that the whoosh of the flight, added at full gain,
    // stands out over it.
    Scale(out, 0.4);
    MixInto(out,
            Whoosh(
                0.22, 95, [](double t) { return 5000.0 - 15000.0 * t; }, 2.0,
                [](double t) { return Window(t, 0.02, 0.05, 0.15); }),
            0.02, 1.0);
    return out;
}

Samples Hit() {
    Samples out = Thump(0.25, 180, 70, 0.015, 0.05);
    MixInto(out, NoiseBurst(0.1, 96, 1200, 0.8, 0.0005, 0.015), 0.0, 1.2);
    return out;
}

// ---- the enemy kinds' own voices ---------------------------------------------------------------

// The rat: two quick high squeaks.
Samples RatSqueak() {
    Samples out;
    for (int i = 0; i < 2; ++i) {
        // A new oscillator for each squeak, so both start at the same phase and are identical.
        // Each sweeps from 2600 to 4000 Hz in 0.07 s, with 20 ms of silence between them.
        Oscillator tone;
        MixInto(out,
                Render(0.07, [=](double t) mutable {
                    return tone.Next(2600 + 1400 * t / 0.07, Wave::Triangle) * Window(t, 0.005, 0.03, 0.03);
                }),
                0.09 * i, 0.5);
    }
    return out;
}

// The ogre: a long low roar with a chest thump under it.
Samples OgreRoar() {
    Samples out = Growl(1.1, 120, 70, 52, kUh);
    MixInto(out, Thump(0.3, 90, 45, 0.05, 0.1), 0.05, 0.8);
    return Reverb(out, 0.8, 0.25, 0.35);
}

// The spider: a dry hiss that swells and dies.
Samples SpiderHiss() {
    return Whoosh(
        0.6, 121, [](double t) { return 4200.0 + 1800.0 * t; }, 1.5,
        [](double t) { return 0.8 * Window(t, 0.08, 0.3, 0.22); });
}

// The skeleton: a clatter of dry bones.
Samples BoneRattle() {
    Samples out;
    Noise noise(122);
    for (int i = 0; i < 7; ++i)
        MixInto(out, WoodThump(0.08, 123 + static_cast<std::uint32_t>(i), noise.Range(700, 1300)),
                0.045 * i + noise.Range(0.0, 0.02), 0.6);
    return out;
}

// The ghost: a nasal cackle of three rising yelps.
Samples GhostCackle() {
    Samples out;
    for (int i = 0; i < 3; ++i) {
        // The yelps start at 420, 480 and 540 Hz, and each climbs 70 Hz more within its 0.14 s, so
        // the laugh rises both inside a yelp and from one to the next.
        const double from = 420 + 60 * i;
        MixInto(out,
                Voice(
                    0.14, 124 + static_cast<std::uint32_t>(i), [=](double t) { return from + 500 * t; },
                    [](double t) { return Blend(kEe, kAh, t / 0.14); },
                    [](double t) { return Window(t, 0.01, 0.07, 0.06); }, 0.2),
                0.16 * i, 0.8);
    }
    return out;
}

// The bat swarm: a patter of wing beats.
Samples WingFlutter() {
    Samples out;
    // The beats are 50 ms long and 50 ms apart, so they follow one another without a gap, while
    // the band creeps up from 900 to 1260 Hz. A separate seed for each keeps the patter from
    // sounding like a machine.
    for (int i = 0; i < 10; ++i)
        MixInto(out, NoiseBurst(0.05, 125 + static_cast<std::uint32_t>(i), 900 + 40 * i, 1.5, 0.003, 0.015),
                0.05 * i, 0.5);
    return out;
}

// ---- traps -------------------------------------------------------------------------------------

// A gout of flame: a roaring low-passed rush with crackle.
Samples TrapFlames() {
    Noise noise(140);
    OnePole body, bodier;
    Samples out = Render(0.9, [=](double t) mutable {
        const double cutoff = 600.0 + 1800.0 * std::exp(-t / 0.15);
        return bodier.LowPass(body.LowPass(noise.White(), cutoff), cutoff) * 2.2 * Window(t, 0.02, 0.45, 0.4);
    });
    MixInto(out, Crackle(0.8, 141, 90, 3500), 0.05, 0.6);
    return out;
}

// Spikes shooting out of the floor: a scrape and a ring of steel.
Samples TrapSpikes() {
    Samples out = NoiseBurst(0.15, 142, 3200, 1.2, 0.001, 0.04);
    MixInto(out, Metal(0.5, 1250, {1.0, 2.7, 4.1, 5.9}, 0.12), 0.03, 0.6);
    MixInto(out, Thump(0.2, 220, 110, 0.02, 0.05), 0.0, 0.5);
    return out;
}

// A saw blade whirring past: a rough buzz rising and falling in pitch.
Samples TrapSaw() {
    Noise noise(143);
    Oscillator blade;
    Biquad band;
    return Render(0.9, [=](double t) mutable {
        const double pitch = 180.0 + 140.0 * std::sin(3.14159 * t / 0.9);
        const double raw = blade.Next(pitch, Wave::Saw) + 0.4 * noise.White();
        // The band-pass tracks four times the blade's pitch, 720 to 1280 Hz, so the same harmonic
        // is stressed while the saw speeds up and slows down. A fixed filter would change the tone
        // colour during the sweep.
        return band.Process(raw, Type::BandPass, pitch * 4.0, 1.5) * Window(t, 0.05, 0.6, 0.25);
    });
}

// A stone pillar landing: a deep thud, grit and a short rumble.
Samples TrapCrush() {
    Samples out = Thump(1.0, 110, 35, 0.06, 0.3);
    MixInto(out, NoiseBurst(0.4, 144, 500, 0.7, 0.002, 0.12), 0.0, 1.4);
    MixInto(out, Crackle(0.6, 145, 60, 1200), 0.05, 0.5);
    return Reverb(out, 1.3, 0.3, 0.8);
}

// A bomb's fuse: a clock's tick and tock over a hissing spark.
Samples TrapTickTock() {
    Samples out;
    for (int beat = 0; beat < 8; ++beat) {
        // Even beats tick high and odd ones tock low. Eight beats 0.28 s apart put the last at
        // 1.96 s, and the hiss of 2.3 s outlasts it; adding beats means lengthening the hiss too.
        const double frequency = beat % 2 == 0 ? 2600.0 : 1900.0;
        MixInto(out, Metal(0.06, frequency, {1.0, 2.1}, 0.015), 0.28 * beat, 0.8);
    }
    Noise noise(146);
    OnePole hiss;
    MixInto(out,
            Render(2.3,
                   [=](double t) mutable {
                       return hiss.HighPass(noise.White(), 5000) * 0.12 * Window(t, 0.05, 2.1, 0.1);
                   }),
            0.0, 1.0);
    return out;
}

// A wooden hatch swinging open on its hinges: a creak and the flap against the pit's side.
Samples TrapHatchOpen() {
    Oscillator creak;
    Samples out = Render(0.35, [=](double t) mutable {
        return creak.Next(320.0 - 180.0 * t, Wave::Saw) * 0.25 * Window(t, 0.02, 0.2, 0.1);
    });
    // The flap strikes at 0.3 s, while the creak is still fading out, so the two join without a
    // gap.
    MixInto(out, Thump(0.4, 140, 60, 0.03, 0.1), 0.3, 1.0);
    return out;
}

// The hatch falling shut: a short knock of wood on stone.
Samples TrapHatchClose() {
    Samples out = Thump(0.4, 160, 70, 0.02, 0.08);
    MixInto(out, NoiseBurst(0.1, 147, 900, 1.0, 0.001, 0.02), 0.0, 0.8);
    return Reverb(out, 0.8, 0.2, 0.3);
}

// A dart leaving its hole in the wall: a puff and a thin whistle.
Samples TrapDart() {
    Samples out = NoiseBurst(0.08, 148, 1500, 1.0, 0.001, 0.02);
    MixInto(out,
            Whoosh(
                0.3, 149, [](double t) { return 7000.0 - 12000.0 * t; }, 3.0,
                [](double t) { return Window(t, 0.02, 0.1, 0.15); }),
            0.02, 0.8);
    return out;
}

// The dart bursting on whatever it meets.
Samples TrapDartHit() {
    Samples out = NoiseBurst(0.12, 150, 2000, 0.9, 0.0005, 0.03);
    MixInto(out, Thump(0.2, 240, 90, 0.015, 0.04), 0.0, 0.8);
    return out;
}

// ---- ambient loops and music -----------------------------------------------------------------

Samples Chirp(double base, std::uint32_t seed) {
    Noise noise(seed);
    Samples out;
    // Uniform01 never returns 1, so the truncated product is 0, 1 or 2 and a call has two to four
    // notes. A draw of 0.5 gives 1.5, cut to 1, hence three notes.
    const int notes = 2 + static_cast<int>(noise.Uniform01() * 3.0);
    for (int i = 0; i < notes; ++i) {
        Oscillator tone, flutter;
        const double pitch = base * noise.Range(0.9, 1.2);
        MixInto(out,
                Render(0.09,
                       [=](double t) mutable {
                           // Each note slides up by 40% while the flutter shakes it by up to 300
                           // Hz, sixty times a second, which is too fast to hear as vibrato and
                           // comes across as a trill.
                           return tone.Next(pitch * (1.0 + 0.4 * t / 0.09) + 300 * flutter.Next(60)) *
                                  Window(t, 0.01, 0.04, 0.04);
                       }),
                0.11 * i);
    }
    return out;
}

Samples Forest() {
    constexpr double kLoop = 16.0;
    Noise noise(97);
    Biquad band;
    OnePole body;
    // Gusts from slow sines whose periods divide the loop, so the wind itself repeats cleanly.
    Samples out = Render(kLoop + 1.0, [=](double t) mutable {
        // The two sines have periods of 8 s and 16/3 s, two and three whole turns in the loop. The
        // sum runs between 0.1 and 1.0 at most, and drives both the loudness and the band's
        // centre, so stronger gusts are also brighter.
        const double gust =
            0.55 + 0.25 * std::sin(2 * kPi * t / 8.0) + 0.2 * std::sin(2 * kPi * t * 3.0 / kLoop + 1.0);
        const double centre = 300.0 + 500.0 * gust;
        return (band.Process(noise.White(), Type::BandPass, centre, 0.7) +
                0.3 * body.LowPass(noise.White(), 200)) *
               gust * 0.5;
    });
    // The extra second rendered above is what gets blended into the start, so the noise has no
    // seam. This comes before the birds are added: a crossfade would fade a call lying near the
    // seam.
    CrossfadeLoop(out, SampleCount(kLoop));
    Samples birds;
    Noise when(98);
    for (int bird = 0; bird < 7; ++bird)
        MixInto(birds, Chirp(when.Range(2500, 4200), 99 + static_cast<std::uint32_t>(bird)),
                2.2 * bird + when.Range(0, 1.0), 0.25);
    // The reverb is applied to the birds alone, which places them at a distance while the wind
    // stays dry.
    birds = Reverb(birds, 1.5, 0.3, 1.0);
    MixInto(out, birds, 0.0);
    // Whatever the birds and their reverb add past the loop's end is laid over the start, which
    // brings the buffer back to exactly 16 s.
    FoldLoop(out, SampleCount(kLoop));
    return out;
}

Samples Spooky() {
    constexpr double kLoop = 16.0;
    Oscillator low, fifth, beat, sway;
    OnePole warm;
    Samples out = Render(kLoop + 1.0, [=](double t) mutable {
        const double drift = 1.0 + 0.003 * sway.Next(1.0 / 8.0);
        // The drone is a detuned stack: 55 and 55.6 Hz beat slowly, about once in 1.7 s, under a
        // fifth. The 55.6 Hz saw makes 889.6 turns in 16 s, not a whole number, so the cut would
        // be audible without the crossfade that follows.
        const double drone = low.Next(55.0 * drift, Wave::Saw) + 0.6 * fifth.Next(82.4 * drift, Wave::Saw) +
                             0.5 * beat.Next(55.6, Wave::Saw);
        return warm.LowPass(drone, 220.0) * (0.8 + 0.2 * std::sin(2 * kPi * t / 4.0));
    });
    CrossfadeLoop(out, SampleCount(kLoop));
    Samples drips;
    Noise when(110);
    for (int drip = 0; drip < 6; ++drip) {
        Oscillator plop;
        const double pitch = when.Range(900, 1400);
        MixInto(drips,
                Render(0.08,
                       [=](double t) mutable { return plop.Next(pitch * (1.0 + 8.0 * t)) * Decay(t, 0.02); }),
                2.6 * drip + when.Range(0, 1.2), 0.35);
    }
    // Reverb first, then echoes of the wet sound, so each repeat carries its own tail. The last
    // drip can start as late as 14.2 s; the fold below carries what rings past the end into the
    // start.
    drips = Echo(Reverb(drips, 2.0, 0.6, 1.5), 0.33, 0.35, 3);
    MixInto(out, drips, 0.0);
    FoldLoop(out, SampleCount(kLoop));
    return out;
}

// One step of a melody: a MIDI note number and its length in beats. A midi of 0 or less is silence
// that still takes up its beats.
struct MelodyNote {
    double midi;
    double beats;
};

// Lays notes end to end from `startSeconds`; rests are notes with midi 0.
void PlayMelody(Samples& into, std::initializer_list<MelodyNote> notes, double beatSeconds,
                double startSeconds, double gain, bool plucked) {
    double at = startSeconds;
    // Each plucked note takes the next seed so that repeated pitches do not sound copied; rests
    // and unplucked notes use none. The count restarts at 200 for every call.
    std::uint32_t seed = 200;
    for (const MelodyNote& note : notes) {
        const double length = note.beats * beatSeconds;
        if (note.midi > 0) {
            const double frequency = NoteFrequency(note.midi);
            // The sound is longer than its slot, by 0.8 s for a plucked string and 0.35 s for a
            // soft tone, so it rings over the next note. The buffer grows to hold the last tail.
            MixInto(into,
                    plucked ? Pluck(frequency, length + 0.8, 0.996, 0.6, seed++)
                            : Note(frequency, length, 0.04, 0.35),
                    at, gain);
        }
        // Outside the test for a rest, so that a rest moves the melody on as well.
        at += length;
    }
}

Samples MainTheme() {
    // D dorian at 96 beats a minute: eight bars of four beats make the twenty-second loop.
    constexpr double kBeat = 0.625;
    constexpr double kLoop = 32 * kBeat;
    Samples out;
    // Four chords, one for each bar, played twice over the eight bars. A pad lasts its 2.5 s plus
    // 0.8 s of release, so neighbouring chords blend.
    const std::array<std::initializer_list<double>, 4> chords{
        {{50, 57, 62, 65}, {55, 59, 62, 67}, {53, 57, 60, 65}, {55, 59, 62, 69}}};
    for (std::size_t bar = 0; bar < 8; ++bar)
        MixInto(out, Pad(chords[bar % 4], 4 * kBeat, 0.6, 0.8), 4 * kBeat * static_cast<double>(bar), 0.12);
    // The beats have to add up to 32, the length of the loop. Fewer would leave a hole before the
    // repeat, and more would be folded over the opening notes.
    PlayMelody(out, {{74, 1}, {76, 1}, {77, 2}, {76, 1}, {74, 1}, {71, 2}, {72, 1.5}, {74, 0.5},
                     {76, 1}, {72, 1}, {74, 4}, {81, 1}, {79, 1}, {77, 2}, {76, 1},   {77, 1},
                     {79, 2}, {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 4}},
               kBeat, 0.0, 0.35, true);
    // Reverb has to come before the fold: its two-second tail, with the release of the last chord,
    // is then wrapped onto the opening, and the repeat sounds as if the music had never stopped.
    // After the fold it would make the clip longer than the loop again.
    out = Reverb(out, 1.8, 0.3, 2.0);
    FoldLoop(out, SampleCount(kLoop));
    return out;
}

Samples GameOver() {
    // A minor, slow, sinking to the low tonic.
    constexpr double kBeat = 0.75;
    Samples out;
    // Three chords of three beats and a last one of four make 13 beats, or 9.75 s, the same total
    // as the melody below; change one and the other has to follow. The last pad has a longer
    // release to let the piece die away.
    MixInto(out, Pad({57, 60, 64}, 3 * kBeat, 0.5, 0.6), 0.0, 0.1);
    MixInto(out, Pad({53, 57, 60}, 3 * kBeat, 0.5, 0.6), 3 * kBeat, 0.1);
    MixInto(out, Pad({52, 56, 59}, 3 * kBeat, 0.5, 0.6), 6 * kBeat, 0.1);
    MixInto(out, Pad({45, 52, 57, 60}, 4 * kBeat, 0.5, 1.5), 9 * kBeat, 0.1);
    PlayMelody(out,
               {{76, 1}, {74, 1}, {72, 1}, {72, 1.5}, {71, 0.5}, {69, 1}, {68, 1}, {71, 1}, {64, 1}, {69, 4}},
               kBeat, 0.0, 0.3, false);
    out = Reverb(out, 1.8, 0.3, 1.5);
    // Cuts the clip at 10 s; the minimum keeps resize from padding a shorter one with silence. The
    // cut has to come before the fade, whose factor would turn negative beyond 10 s: it is 1 at 9
    // s, 0.5 at 9.5 s and reaches zero at 10.
    out.resize(std::min(out.size(), SampleCount(10.0)));
    for (std::size_t i = SampleCount(9.0); i < out.size(); ++i) // fade the reverb tail out
        out[i] = static_cast<float>(out[i] * (1.0 - (TimeOf(i) - 9.0)));
    return out;
}

// The sole way to a recipe from outside, as the functions themselves are local to this translation
// unit: a new sound needs a row here. The name is the lookup key and can differ from the
// function's, as "DM-Teleport" does. Names have to be unique, because a search stops at the first
// match.
constexpr std::array kRecipes{
    Recipe{"Button", Button},
    Recipe{"Buzz", Buzz},
    Recipe{"ChainLever", ChainLever},
    Recipe{"ChestClose", ChestClose},
    Recipe{"ChestOpen", ChestOpen},
    Recipe{"Crate", Crate},
    Recipe{"Crunch", Crunch},
    Recipe{"DM-Teleport", DmTeleport},
    Recipe{"DoorClose", DoorClose},
    Recipe{"DoorOpen", DoorOpen},
    Recipe{"DropItem", DropItem},
    Recipe{"DropMetal", DropMetal},
    Recipe{"EnemyDie", EnemyDie},
    Recipe{"Fizz", Fizz},
    Recipe{"FootStep1", FootStep1},
    Recipe{"FootStep2", FootStep2},
    Recipe{"FootStep3", FootStep3},
    Recipe{"Gulp", Gulp},
    Recipe{"HeroDies", HeroDies},
    Recipe{"HeroHurt", HeroHurt},
    Recipe{"ItemMove", ItemMove},
    Recipe{"Key", Key},
    Recipe{"LevelUp", LevelUp},
    Recipe{"Lever", Lever},
    Recipe{"Meow", Meow},
    Recipe{"MovingWall", MovingWall},
    Recipe{"Organ", Organ},
    Recipe{"PageClose", PageClose},
    Recipe{"PageTurn", PageTurn},
    Recipe{"Ping", Ping},
    Recipe{"PressurePlate", PressurePlate},
    Recipe{"Rocks", Rocks},
    Recipe{"Scroll", Scroll},
    Recipe{"Secret", Secret},
    Recipe{"Sign", Sign},
    Recipe{"Spell", Spell},
    Recipe{"SpellFail", SpellFail},
    Recipe{"Spin", Spin},
    Recipe{"SpellFlame", SpellFlame},
    Recipe{"SpellFrost", SpellFrost},
    Recipe{"SpellQuake", SpellQuake},
    Recipe{"SpellThunder", SpellThunder},
    Recipe{"SpellWind", SpellWind},
    Recipe{"SpellFade", SpellFade},
    Recipe{"Sword1", Sword1},
    Recipe{"Sword2", Sword2},
    Recipe{"SwordOnWall", SwordOnWall},
    Recipe{"SwordOnPillow", SwordOnPillow},
    Recipe{"Teleporter", Teleporter},
    Recipe{"TorchOut", TorchOut},
    Recipe{"TypeWriter", TypeWriter},
    Recipe{"WallBump", WallBump},
    Recipe{"WizardSpeak", WizardSpeak},
    Recipe{"EnemyWake", EnemyWake},
    Recipe{"EnemyStep", EnemyStep},
    Recipe{"EnemyAttack", EnemyAttack},
    Recipe{"Fireball", Fireball},
    Recipe{"Explosion", Explosion},
    Recipe{"Arrow", Arrow},
    Recipe{"Hit", Hit},
    Recipe{"EnemyBump", EnemyBump},
    Recipe{"RatSqueak", RatSqueak},
    Recipe{"OgreRoar", OgreRoar},
    Recipe{"SpiderHiss", SpiderHiss},
    Recipe{"BoneRattle", BoneRattle},
    Recipe{"GhostCackle", GhostCackle},
    Recipe{"WingFlutter", WingFlutter},
    Recipe{"TrapFlames", TrapFlames},
    Recipe{"TrapSpikes", TrapSpikes},
    Recipe{"TrapSaw", TrapSaw},
    Recipe{"TrapCrush", TrapCrush},
    Recipe{"TrapTickTock", TrapTickTock},
    Recipe{"TrapHatchOpen", TrapHatchOpen},
    Recipe{"TrapHatchClose", TrapHatchClose},
    Recipe{"TrapDart", TrapDart},
    Recipe{"TrapDartHit", TrapDartHit},
    Recipe{"Forest", Forest},
    Recipe{"Spooky", Spooky},
    Recipe{"MainTheme", MainTheme},
    Recipe{"GameOver", GameOver},
};

} // namespace

// A view of the constant table, in the order of its rows; the table lives as long as the program,
// so the span may be kept.
std::span<const Recipe> Recipes() {
    return kRecipes;
}

// Looks for an exact, case-sensitive match from the top of the table. The pointer refers to the
// static table, so it stays valid and must not be freed; an unknown name gives null, which the
// caller has to check.
const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& recipe : kRecipes)
        if (recipe.name == name) return &recipe;
    return nullptr;
}

} // namespace soundsynth
