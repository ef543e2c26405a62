#pragma once
// Tells the data loader the UI's component types and their fields: Canvas, RectTransform,
// CanvasGroup, Image, RawImage, Text, Selectable, Button, Toggle, ToggleGroup, Slider, EventTrigger.

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

} // namespace engine
