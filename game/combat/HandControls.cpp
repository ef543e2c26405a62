/*
 * Holds the cool-down, mana test and template lookup used by the hands. CoolDownFill wraps Fill:
 * the inner sequence clears the flag when it runs to its end, the wrapper when it is cut short.
 */
#include "game/combat/HandControls.h"

#include "engine/core/Tween.h"
#include "engine/data/Content.h"
#include "game/condition/HealthSystem.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr float kManaAllowance = 0.5f;
}

namespace {

engine::Sequence Fill(const engine::Clock& clock, bool& isCoolDown, engine::Ref<engine::Image> image,
                      std::function<float()> duration) {
    isCoolDown = true;
    const double start = clock.time;
    float fill = 0;
    while (fill < 1) {
        fill = engine::TweenFraction(start, clock.time, duration());
        if (image) image->SetFillAmount(fill);
        co_await engine::NextFrame();
    }
    if (image) image->SetFillAmount(0);
    isCoolDown = false;
}

} // namespace

// The flag is held by reference, so its owner must outlive the sequence.
engine::Sequence CoolDownFill(const engine::Clock& clock, bool& isCoolDown, engine::Ref<engine::Image> image,
                              std::function<float()> duration) {
    return Fill(clock, isCoolDown, std::move(image), std::move(duration))
        .OnEnd([&isCoolDown](engine::SequenceEnd how) {
            // A sequence that is cut short never reaches Fill's last lines; without this the
            // control would stay blocked.
            if (how != engine::SequenceEnd::Finished) isCoolDown = false;
        });
}

bool HasManaFor(float cost) {
    // A cost of 10 passes with 9.5 mana. Without a HealthSystem the answer is no.
    return HealthSystem::Instance && HealthSystem::Instance->manaPoint >= cost - kManaAllowance;
}

const nlohmann::json* TemplateComponent(const engine::Content& content, const std::string& templateName,
                                        std::string_view type) {
    if (templateName.empty()) return nullptr;
    std::string missing;
    const engine::ContentDocument document = content.Template(templateName, missing);
    if (!document.json) return nullptr;
    const auto components = document.json->find("components");
    if (components == document.json->end() || !components->is_array()) return nullptr;
    // The object test comes first because value() throws on other JSON types. The result points
    // into the document, not to a copy.
    for (const nlohmann::json& component : *components)
        if (component.is_object() && component.value("type", "") == type) return &component;
    return nullptr;
}

} // namespace game
