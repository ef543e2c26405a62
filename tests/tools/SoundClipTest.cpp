// The clips as the synthesiser writes them: a sound effect that stops on a loud sample clicks every
// time it is played, while an ambient loop must keep its last sample, which runs on into its first.
#include "tools/soundsynth/Clip.h"
#include "tools/soundsynth/Recipes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using soundsynth::Samples;
using soundsynth::SoundKind;

Samples MakeRaw(const soundsynth::SoundEntry& entry) {
    const soundsynth::Recipe* recipe = soundsynth::FindRecipe(entry.name);
    return recipe ? recipe->make() : Samples{};
}

TEST(SoundClipTest, EveryEffectEndsInSilence) {
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue) {
        if (entry.kind != SoundKind::Effect) continue;
        SCOPED_TRACE(entry.name);
        Samples clip = MakeRaw(entry);
        ASSERT_FALSE(clip.empty());
        soundsynth::FinishClip(clip, entry.kind);
        EXPECT_FLOAT_EQ(soundsynth::Peak(clip), soundsynth::kPeakLevel);
        EXPECT_LT(std::abs(clip.back()), 0.01f * soundsynth::kPeakLevel);
    }
}

TEST(SoundClipTest, LoopsAndMusicAreOnlyScaled) {
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue) {
        if (entry.kind == SoundKind::Effect) continue;
        SCOPED_TRACE(entry.name);
        const Samples raw = MakeRaw(entry);
        ASSERT_FALSE(raw.empty());
        Samples clip = raw;
        soundsynth::FinishClip(clip, entry.kind);
        ASSERT_EQ(clip.size(), raw.size());
        const double gain = soundsynth::kPeakLevel / soundsynth::Peak(raw);
        for (std::size_t i : {std::size_t{0}, raw.size() - 2, raw.size() - 1})
            EXPECT_NEAR(clip[i], raw[i] * gain, 1e-5) << "sample " << i;
    }
}

TEST(SoundClipTest, FadeOutRampsOnlyTheEndDownToZero) {
    Samples steady(1000, 0.5f);
    soundsynth::FadeOut(steady, 0.01);
    const std::size_t fade = soundsynth::SampleCount(0.01);
    ASSERT_EQ(steady.size(), 1000u);
    EXPECT_EQ(steady[steady.size() - fade - 1], 0.5f);
    EXPECT_LT(steady[steady.size() - fade], 0.5f);
    EXPECT_EQ(steady.back(), 0.0f);
    for (std::size_t i = steady.size() - fade; i + 1 < steady.size(); ++i)
        EXPECT_GT(steady[i], steady[i + 1]) << "sample " << i;

    Samples shorter(fade / 2, 1.0f); // a sound shorter than the fade fades over its whole length
    soundsynth::FadeOut(shorter, 0.01);
    EXPECT_LT(shorter.front(), 1.0f);
    EXPECT_EQ(shorter.back(), 0.0f);
}

} // namespace
