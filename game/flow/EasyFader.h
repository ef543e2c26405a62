#pragma once
// The full-screen cover of one colour over everything: a fade-in makes it appear, a fade-out
// makes it vanish. One fader, made by the first request and kept through scene changes, so a
// fade begun in one scene carries on in the next. The last request wins.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <functional>
#include <string>

namespace game {

// The optional parts of a fade request: restart from fully clear (fade-in) or fully opaque
// (fade-out), a callback when the fade completes, a texture instead of plain white, and timing
// on the real clock instead of the game clock.
struct FadeOptions {
    bool startOver = false;
    std::function<void()> callback;
    std::string texture;
    bool ignoreTimeDelta = false;
};

class EasyFader : public engine::Component {
public:
    using Callback = std::function<void()>;

    using Options = FadeOptions;

    // The cover of every scene change.
    static inline const engine::Color kBlack{0, 0, 0, 1};

    static inline engine::Ref<EasyFader> instance;
    static inline bool StartFadeIn = false;

    engine::Color uicolor{0, 0, 0, 1};
    std::string uitexture;
    float duration = 0;
    int fadeDir = 1;
    float alpha = 0;
    bool Started = false;
    Callback Function;
    bool ignoreTimeDelta = false;
    float TimeDelta = 0;
    float RealTime = 0;

    static void DeclareFields(engine::FieldTable<EasyFader>& table);

    static void FadeIn(engine::World& world, const engine::Color& color, float duration,
                       Options options = {});
    static void FadeOut(engine::World& world, const engine::Color& color, float duration,
                        Options options = {});

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    static void Request(engine::World& world, int direction, const engine::Color& color, float duration,
                        Options options);
    void MeasureRealTime();
    void StepPass();
    void Complete();
};

} // namespace game
