#pragma once
// Moves the first-person hero through the grid: whole steps of one cell (forward, back, strafe)
// and quarter turns, each animated over a fixed time, one at a time. Input comes from six keys,
// the on-screen arrow pad and swipes. A step first casts a ray toward the target cell; an
// obstacle turns it into a short bump. Holding the right mouse button looks around freely;
// letting go far enough to one side turns the hero that way. Steps can bob the camera.
// Other subsystems hear the end of a step or turn through the signals below and answer how fast
// the hero steps through `haste`; this folder includes none of them.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"
#include "engine/input/SwipeDetector.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GridCrawlerController : public engine::Component, public ISaveable {
public:
    // What stops a step: the tags of the thing the step's ray meets first.
    static constexpr std::array<std::string_view, 6> kBlockingTags{"Obsticle", "Enemy",   "TmpCollider",
                                                                   "Web",      "Barrier", "Wall"};
    // What a save keeps of the hero: where the last step started was going, and the heading.
    struct HeroData {
        Vector3Data position;
        Vector4Data rotation;
    };

    static constexpr int moveStateIdle = 0;
    static constexpr int moveStateForward = 1;
    static constexpr int moveStateBackward = 2;
    static constexpr int moveStateLeft = 3;
    static constexpr int moveStateRight = 4;
    static constexpr int moveStateRotateLeft = 5;
    static constexpr int moveStateRotateRight = 6;
    static constexpr int moveStateFreelook = 7;
    static constexpr int moveStateResetFreelook = 8;
    static constexpr int moveStateLocked = 9;
    static constexpr int LEFTCLICK = 0;
    static constexpr int RIGHTCLICK = 1;

    static inline int moveState = moveStateIdle;
    static inline engine::Ref<GridCrawlerController> Instance;

    // A step ended with the hero on this cell (the step's end position), after its footprints
    // and map mark; the moves count listens. The order of a step's end is written in MovePlayer.
    static inline engine::Signal<engine::Vector3> stepEnded;
    // A quarter turn ended (or was refused under frozen input, which still counts as a move).
    static inline engine::Signal<> turnEnded;
    // CheckMapTile: the auto-map marks the cell at this position (the hero's).
    static inline engine::Signal<engine::Vector3> mapTileChecked;
    // How much faster than normal the hero steps (the spell book's HasteValue); 1 unanswered.
    static inline engine::Provider<float> haste;

    float castDistance = 0;
    std::string Forward = "s";
    std::string Backward = "x";
    std::string Strafeleft = "z";
    std::string Straferight = "c";
    std::string Turnleft = "a";
    std::string Turnright = "d";
    std::string TurnAround = "q"; // half a turn
    float walkDistance = 4;
    engine::Vector3 curPos{0, 0, 0};
    engine::Vector3 newPos{0, 0, 0};
    std::string tempCollider;
    float walkDuration = 0.4f;
    float rotateDuration = 0.2f;
    float bounceDuration = 0.1f;
    float bounceRange = 0.1f;
    float resetDuration = 0.2f;
    engine::Ref<engine::GameObject> playerCamera;
    engine::AnimationCurve bobCurve;
    float bobAmount = 0;
    engine::Ref<engine::GameObject> freelook;
    int xMinLimit = -80;
    int xMaxLimit = 80;
    int yMinLimit = -70;
    int yMaxLimit = 70;
    float xSpeed = 5;
    float ySpeed = 5;
    float zoomDampening = 12;
    float xAngle = 0;
    float yAngle = 0;
    engine::Quaternion curRot{1, 0, 0, 0};
    engine::Quaternion desiredRot{1, 0, 0, 0};

    static void DeclareFields(engine::FieldTable<GridCrawlerController>& table);
    // Saves newPos, so a save in the middle of a step keeps the step's destination; a load places
    // the hero there, and newPos holds the loaded position from then on.
    static void BindSaveFields(SaveBinding<GridCrawlerController, HeroData>& bind);

    void SetLocked();
    void SetIdle() { moveState = moveStateIdle; }
    void CheckMapTile();

    void KeysPlayerMoveForward() { StartStep(moveStateForward); }
    void KeysPlayerMoveBackward() { StartStep(moveStateBackward); }
    void KeysPlayerStrafeLeft() { StartStep(moveStateLeft); }
    void KeysPlayerStrafeRight() { StartStep(moveStateRight); }
    void KeysPlayerRotateLeft() { StartTurn(moveStateRotateLeft); }
    void KeysPlayerRotateRight() { StartTurn(moveStateRotateRight); }
    // Half a turn to the right, over two quarter turns' time.
    void KeysPlayerTurnAround();

    // The arrow pad's six controls: forward needs the primary button to have gone down this very
    // frame, the others only that it is held. They do not look at the input freeze.
    void playerMoveForward();
    void playerMoveBackward();
    void playerStrafeLeft();
    void playerStrafeRight();
    void playerRotateLeft();
    void playerRotateRight();

    void OnSwipeDetected(engine::SwipeDirection direction, engine::Vector2 swipeVelocity);
    bool CheckObsticle(float Distance, const engine::Vector3& endPos);
    bool PushAhead(const engine::Vector3& direction);

    engine::Sequence MovePlayer(engine::Vector3 endPosition);
    engine::Sequence RotatePlayer(engine::Vector3 eulerAngles, float duration);
    engine::Sequence BouncePlayer();
    engine::Sequence ResetFreeLook(float duration);
    engine::Sequence Bob(engine::AnimationCurve curve, float time);

    void FreeLook();
    static float ClampAngle(float angle, float min, float max);
    void HeroHurt();
    void WalkSound();
    void CheckFootPrint();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartStep(int state);
    void StartTurn(int state);
    // Starts a step, bump, turn or free-look reset. A move that runs to its end sets the move
    // state idle as its own last step; one cut short (SetLocked, the hero deactivated or
    // destroyed) is set idle here, the one place, so the shared state never outlives it.
    void StartMove(engine::Sequence move);
    engine::Vector3 StepDirection(int state) const;
    float HasteValue() const { return haste.Get(1); }
    // The step speed option's share of walkDuration and rotateDuration: 1, 0.5, or 0 (one frame).
    static float MoveTimeScale();
    float StepTime() const { return walkDuration * MoveTimeScale() / HasteValue(); }
    // The move pressed during the one under way (buffered moves on), started as that one ends.
    void StartBufferedMove();
    int bufferedMove_ = moveStateIdle; // a move state; kTurnAround for half a turn
    static constexpr int kTurnAround = -1;
    bool PrimaryHeld() const;
    // The tag of the first thing within `distance` along `direction`, or empty.
    std::string TagAhead(float distance, const engine::Vector3& direction) const;
    // The step being bounced off ran into an enemy rather than a wall: it sounds like a body.
    bool bumpedEnemy_ = false;

public:
    // Puts the hero on `position` at once, facing `heading` degrees (0 north, 90 east) when given:
    // steps and turns under way stop, the move state is idle, and a save records the new cell. He
    // arrives as walking in would: a level he was not in sets its look and greets him, and the
    // auto-map draws the cell.
    // For scripted tests and bots; the game's own teleporters go through SetLocked and SetIdle.
    void TeleportTo(const engine::Vector3& position, std::optional<float> heading);
};

} // namespace game
