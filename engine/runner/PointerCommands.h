#pragma once
// The runner's mouse commands, played through the input system over whole frames so the UI's
// event system and the game's own click tests see a real mouse:
//   click PATH [FIELD]   the pointer to the centre of a UI element, or of a world object's first
//                        enabled collider (else its renderer) as the main camera sees it; the
//                        primary button down in one frame and up in the next. FIELD ("Type.field",
//                        a reference) clicks what that field refers to instead.
//   drag PATH PATH       press over the first UI element, move to the second over four frames,
//                        release there: six frames in all.
// Each fails, clicking nothing, when its target is missing, hidden or off the screen.

namespace engine {

class ScriptRunner;
class World;

void AddPointerCommands(ScriptRunner& runner, World& world);

} // namespace engine
