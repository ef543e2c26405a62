/*
 * Range checks on loaded placement values, each giving an empty text for a pass or a message with
 * the field and all its numbers. The placement check chains the other three and stops at the first
 * complaint.
 */
#include "game/save/SaveChecks.h"

namespace game {

namespace {

bool AllFinite(std::initializer_list<float> values) {
    for (float value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

} // namespace

std::string CheckPlace(std::string_view field, const Vector3Data& position) {
    for (float value : {position.x, position.y, position.z})
        if (!std::isfinite(value) || std::fabs(value) > kWorldExtent)
            return fmt::format("\"{}\" ({}, {}, {}) is outside the world", field, position.x, position.y,
                               position.z);
    return {};
}

std::string CheckRotation(std::string_view field, const Vector4Data& rotation) {
    // Length is not tested, so all zeros pass as well as quaternions that are not normalised.
    if (!AllFinite({rotation.x, rotation.y, rotation.z, rotation.w}))
        return fmt::format("\"{}\" ({}, {}, {}, {}) is not a rotation", field, rotation.x, rotation.y,
                           rotation.z, rotation.w);
    return {};
}

std::string CheckScale(std::string_view field, const Vector3Data& scale) {
    // The size is compared without its sign, so a mirrored scale of -1 passes.
    for (float value : {scale.x, scale.y, scale.z})
        if (!std::isfinite(value) || std::fabs(value) > kLargestScale)
            return fmt::format("\"{}\" ({}, {}, {}) is not a scale the game can show", field, scale.x, scale.y,
                               scale.z);
    return {};
}

std::string CheckPlacement(const LocRotScale& local) {
    if (std::string wrong = CheckPlace("position", local.position); !wrong.empty()) return wrong;
    if (std::string wrong = CheckRotation("rotation", local.rotation); !wrong.empty()) return wrong;
    return CheckScale("scale", local.scale);
}

} // namespace game
