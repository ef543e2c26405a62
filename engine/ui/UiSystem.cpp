/*
 * Flattens the trees under the registered canvases into one bottom-first list of graphics, and
 * answers pointer hits by reading that same list backwards, so what is drawn last is hit first.
 * Layout and canvas group effects are handed down from parent to child during the walk. The items
 * hold raw pointers, so a list must not outlive the graphics and canvases it names.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void CollectGraphics(const GameObject& object, const UiLayout& layout, const CanvasGroupEffect& outer,
                     const Canvas& canvas, std::vector<UiDrawItem>& items) {
    // Applied before the object's own graphics are read, so a group here covers them as well as
    // the children.
    const CanvasGroupEffect effect = CanvasGroup::Apply(outer, object);
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = &canvas;
        item.layout = layout;
        item.rect = layout.ScreenRect();
        item.color = graphic->DrawColor();
        // Fades multiply: a colour alpha of 0.5 under a group alpha of 0.5 draws at 0.25.
        item.color.w *= effect.alpha;
        item.groupAlpha = effect.alpha;
        item.blocksRaycasts = effect.blocksRaycasts;
        items.push_back(item);
    }
    // Children follow their parent's graphics and so cover them. An inactive child drops its whole
    // subtree, while a disabled graphic drops only itself.
    for (const auto& child : object.Children())
        if (child->ActiveInHierarchy())
            CollectGraphics(*child, RectTransform::ChildLayout(layout, *child), effect, canvas, items);
}
} // namespace

void UiSystem::SetScreenSize(float width, float height) {
    // Written as !(x > 0) so that NaN fails too; infinity passes that test and needs isfinite.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        Log::Errorf("UI: screen size {} x {} refused; it must be positive (kept {} x {})", width, height,
                    screen_.x, screen_.y);
        return;
    }
    screen_ = {width, height};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas again moves it to the end instead of listing it twice; entries whose canvas
    // is gone are dropped as well.
    std::erase_if(canvases_, [&](const Ref<Canvas>& each) { return !each || each == &canvas; });
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& each) { return !each || each == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& each : canvases_)
        if (Canvas* canvas = each.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    // Stable, so equal orders keep registration order: A, B, C with 1, 0, 1 come out as B, A, C.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) { return canvas->sortOrder; });
    return roots;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> items;
    for (const Canvas* canvas : RootCanvases()) {
        const GameObject& root = canvas->gameObject();
        // Starts at the parent because CollectGraphics applies the root's own group itself.
        const CanvasGroupEffect above =
            root.Parent() ? CanvasGroup::EffectOn(*root.Parent()) : CanvasGroupEffect{};
        CollectGraphics(root, canvas->RootLayout(), above, *canvas, items);
    }
    return items;
}

std::set<std::string> UiSystem::ShownTextures(const std::vector<UiDrawItem>& items) const {
    std::set<std::string> shown;
    // Overlaps is strict, so on a 1280 wide screen an image starting at x = 1280 is not shown.
    const UiRect screen{{0, 0}, screen_};
    for (const UiDrawItem& item : items)
        if (const auto* image = dynamic_cast<const RawImage*>(item.graphic);
            image && !image->texture.empty() && item.color.w > 0 && item.rect.Overlaps(screen))
            shown.insert(image->texture);
    return shown;
}

std::vector<GameObject*> UiSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<GameObject*> hits;
    const std::vector<UiDrawItem> items = DrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // An object with several graphics is listed once, at the place of its topmost hit.
        GameObject& object = it->graphic->gameObject();
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->rect.Contains(screenPoint) &&
            std::ranges::find(hits, &object) == hits.end())
            hits.push_back(&object);
    }
    return hits;
}

GameObject* UiSystem::Raycast(const Vector2& screenPoint) const {
    const std::vector<UiDrawItem> items = DrawList();
    // The same test as in RaycastAll, stopping at the first hit. Alpha plays no part, so a fully
    // transparent graphic still takes the ray.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->rect.Contains(screenPoint))
            return &it->graphic->gameObject();
    return nullptr;
}

} // namespace engine
