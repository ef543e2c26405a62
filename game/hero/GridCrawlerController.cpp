/*
 * Moves the hero over the grid one cell or one turn at a time and runs the free look on the right
 * mouse button. The shared moveState is the gate: a key or swipe starts a step, bump or turn only
 * from idle, and the move's sequence sets idle again at its end and then starts whatever move was
 * buffered meanwhile. StartStep casts rays ahead to choose between walking and bouncing. SetLocked
 * and TeleportTo cut running sequences short and set the state themselves.
 */
#include "game/hero/GridCrawlerController.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HideUI.h"
#include "game/hero/CardinalPoints.h"
#include "game/hero/FootPrints.h"
#include "game/hero/LevelTrigger.h"
#include "game/hero/Pushable.h"
#include "game/level/LevelCells.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// How far from a cell's centre a saved hero may stand (he saves where his move ends, a centre).
constexpr float kOnCellTolerance = 0.5f;

bool InputFrozen() {
    return GameManager::PlayerInputFrozen();
}

} // namespace

void GridCrawlerController::DeclareFields(engine::FieldTable<GridCrawlerController>& table) {
    table.Field("castDistance", &GridCrawlerController::castDistance)
        .Field("Forward", &GridCrawlerController::Forward)
        .Field("Backward", &GridCrawlerController::Backward)
        .Field("Strafeleft", &GridCrawlerController::Strafeleft)
        .Field("Straferight", &GridCrawlerController::Straferight)
        .Field("Turnleft", &GridCrawlerController::Turnleft)
        .Field("Turnright", &GridCrawlerController::Turnright)
        .Field("TurnAround", &GridCrawlerController::TurnAround)
        .Field("walkDistance", &GridCrawlerController::walkDistance)
        .Field("curPos", &GridCrawlerController::curPos)
        .Field("newPos", &GridCrawlerController::newPos)
        .Field("tempCollider", &GridCrawlerController::tempCollider)
        .Field("walkDuration", &GridCrawlerController::walkDuration)
        .Field("rotateDuration", &GridCrawlerController::rotateDuration)
        .Field("bounceDuration", &GridCrawlerController::bounceDuration)
        .Field("bounceRange", &GridCrawlerController::bounceRange)
        .Field("resetDuration", &GridCrawlerController::resetDuration)
        .Field("playerCamera", &GridCrawlerController::playerCamera)
        .Field("bobAmount", &GridCrawlerController::bobAmount)
        .Field("freelook", &GridCrawlerController::freelook)
        .Field("xMinLimit", &GridCrawlerController::xMinLimit)
        .Field("xMaxLimit", &GridCrawlerController::xMaxLimit)
        .Field("yMinLimit", &GridCrawlerController::yMinLimit)
        .Field("yMaxLimit", &GridCrawlerController::yMaxLimit)
        .Field("xSpeed", &GridCrawlerController::xSpeed)
        .Field("ySpeed", &GridCrawlerController::ySpeed)
        .Field("zoomDampening", &GridCrawlerController::zoomDampening)
        .Field("xAngle", &GridCrawlerController::xAngle)
        .Field("yAngle", &GridCrawlerController::yAngle);
}

// ---- start-up -----------------------------------------------------------------------------------

void GridCrawlerController::Awake() {
    Instance = this;
    // The shared state outlives the hero: a lock or a free look held when the old scene went
    // would keep the new hero from ever moving.
    moveState = moveStateIdle;
}

void GridCrawlerController::Start() {
    // Camera height over one step, with time as a fraction of the step: with a bobAmount of 0.1 it
    // rises from 0 to 0.1 at a fifth of the way, sinks to 0.05 at 0.7 and is back at 0 at the end.
    bobCurve = engine::AnimationCurve::Smooth({{0, 0}, {0.2f, bobAmount}, {0.7f, bobAmount * 0.5f}, {1, 0}});
    // Saves record newPos, so it must hold the hero's place even before his first step.
    newPos = transform().Position();
    if (CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(transform());
    // The hero comes in as a parameter, not a capture: the sequence outlives this temporary
    // lambda, and only parameters are kept in a coroutine's own frame across the wait.
    StartSequence([](GridCrawlerController* self) -> engine::Sequence {
        co_await engine::WaitSeconds(0.5);
        self->CheckMapTile();
    }(this));
    world().System<engine::Input>().Swipes().swipeDetected.Subscribe(
        this, [this](engine::SwipeDirection direction, engine::Vector2 velocity) {
            OnSwipeDetected(direction, velocity);
        });
}

void GridCrawlerController::OnDestroy() {
    // The subscription is keyed by this object; left in place, the next swipe would call into a
    // destroyed hero.
    world().System<engine::Input>().Swipes().swipeDetected.Unsubscribe(this);
}

void GridCrawlerController::CheckMapTile() {
    mapTileChecked.Emit(transform().Position());
}

// ---- saving -------------------------------------------------------------------------------------

void GridCrawlerController::BindSaveFields(SaveBinding<GridCrawlerController, HeroData>& bind) {
    using Hero = GridCrawlerController;
    // Saves where the move ends, not where the hero is drawn: halfway from x = 0 to x = 4 the save
    // holds 4, which is the cell's centre that the check below asks for.
    bind.Field(
            "position", &HeroData::position, [](const Hero& hero) { return Vector3Data(hero.newPos); },
            [](Hero& hero, const Vector3Data& position) {
                // Both are set, so that a save made right after loading, before any step, records
                // the loaded place again.
                hero.newPos = position.ToVector3();
                hero.transform().SetPosition(hero.newPos);
            })
        .Field(
            "rotation", &HeroData::rotation,
            [](const Hero& hero) { return Vector4Data(hero.transform().LocalRotation()); },
            [](Hero& hero, const Vector4Data& rotation) {
                // Values that form no rotation are skipped and the hero keeps the heading he has.
                if (rotation.IsRotation()) hero.transform().SetRotation(rotation.ToQuaternion());
            })
        .Check([](const Hero& hero, const HeroData& saved) {
            // An empty string means the save passes. The plain checks of the values come first, so
            // the cell lookup below works only on a position that got through them.
            if (std::string wrong = CheckPlace("position", saved.position); !wrong.empty()) return wrong;
            if (std::string wrong = CheckRotation("rotation", saved.rotation); !wrong.empty()) return wrong;
            // Where levels are built the hero stands on one of their open cells (a stair or a
            // fall is over by the time a save is made: the position is where the move ends).
            const engine::World& world = hero.world();
            // A world without LevelCells has no cells to compare with, so there any position that
            // passed the checks above is accepted.
            if (!world.FindObjectOfType<LevelCells>()) return std::string();
            const engine::Vector3 position = saved.position.ToVector3();
            const engine::Result<LevelCells::Cell> cell = FindOpenCell(world, position);
            if (!cell) return fmt::format("\"position\": {}", cell.error);
            const engine::Vector3 offset = position - cell->centre;
            // Only the horizontal distance counts; height is not compared here. Offsets of 0.3 in
            // both x and z give about 0.42 and pass, 0.4 in both give about 0.57 and are refused.
            if (std::hypot(offset.x, offset.z) > kOnCellTolerance)
                return fmt::format("\"position\" ({}, {}) is not on a cell's centre", position.x, position.z);
            return std::string();
        })
        .AfterLoad([](Hero& hero) {
            // Loading sets the rotation directly, without RotatePlayer, which would otherwise
            // bring the compass up to date.
            if (CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(hero.transform());
        });
}

// ---- reading input ------------------------------------------------------------------------------

void GridCrawlerController::Update() {
    const engine::Input& input = world().System<engine::Input>();
    // Relies on the step and turn states being numbered in one unbroken run from moveStateForward
    // to moveStateRotateRight. A turn-around counts too, as it runs under moveStateRotateRight.
    const bool moving = moveState >= moveStateForward && moveState <= moveStateRotateRight;
    if (moving && !InputFrozen() && GameManager::Instance && GameManager::Instance->bufferMoves) {
        // The latest press while a move runs is the one kept.
        const std::pair<const std::string*, int> presses[] = {
            {&Forward, moveStateForward},       {&Backward, moveStateBackward},
            {&Strafeleft, moveStateLeft},       {&Straferight, moveStateRight},
            {&Turnleft, moveStateRotateLeft},   {&Turnright, moveStateRotateRight},
            {&TurnAround, kTurnAround}};
        // A later row overwrites an earlier one: with Forward and Turnleft pressed in the same
        // frame, Turnleft is kept.
        for (const auto& [key, move] : presses)
            if (input.GetKeyDown(*key)) bufferedMove_ = move;
    }
    // Being locked, looking around and the view swinging back are states other than idle too, so
    // they shut out the keys just as a running move does.
    if (InputFrozen() || moveState != moveStateIdle) return;
    // Turning round answers to the press alone, so holding the key does not spin the hero; the
    // other keys are read as held and go on move after move.
    if (input.GetKeyDown(TurnAround)) KeysPlayerTurnAround();
    if (input.GetKey(Forward)) KeysPlayerMoveForward();
    if (input.GetKey(Backward)) KeysPlayerMoveBackward();
    if (input.GetKey(Strafeleft)) KeysPlayerStrafeLeft();
    if (input.GetKey(Straferight)) KeysPlayerStrafeRight();
    if (input.GetKey(Turnleft)) KeysPlayerRotateLeft();
    if (input.GetKey(Turnright)) KeysPlayerRotateRight();
}

// Both arguments are ignored; the detector is asked for the direction instead. Straight swipes
// step or strafe, while diagonal ones turn by their sideways part: up-left and down-left turn
// left, up-right and down-right turn right.
void GridCrawlerController::OnSwipeDetected(engine::SwipeDirection, engine::Vector2) {
    if (!GameManager::Instance || !GameManager::Instance->mobile || InputFrozen() ||
        moveState != moveStateIdle)
        return;
    if (!Instance) return;
    GridCrawlerController& hero = *Instance;
    const engine::SwipeDetector& swipes = world().System<engine::Input>().Swipes();
    if (swipes.SwipeUp())
        hero.KeysPlayerMoveForward();
    else if (swipes.SwipeDown())
        hero.KeysPlayerMoveBackward();
    else if (swipes.SwipeLeft())
        hero.KeysPlayerStrafeLeft();
    else if (swipes.SwipeRight())
        hero.KeysPlayerStrafeRight();
    else if (swipes.SwipeUpLeft())
        hero.KeysPlayerRotateLeft();
    else if (swipes.SwipeDownRight())
        hero.KeysPlayerRotateRight();
    else if (swipes.SwipeDownLeft())
        hero.KeysPlayerRotateLeft();
    else if (swipes.SwipeUpRight())
        hero.KeysPlayerRotateRight();
}

bool GridCrawlerController::PrimaryHeld() const {
    return world().System<engine::Input>().GetMouseButton(LEFTCLICK);
}

void GridCrawlerController::playerMoveForward() {
    // Forward takes only the frame in which the button goes down, so one press gives at most one
    // step. The other five directions accept the button for as long as it is held.
    if (world().System<engine::Input>().GetMouseButtonDown(LEFTCLICK)) StartStep(moveStateForward);
}
void GridCrawlerController::playerMoveBackward() {
    if (PrimaryHeld()) StartStep(moveStateBackward);
}
void GridCrawlerController::playerStrafeLeft() {
    if (PrimaryHeld()) StartStep(moveStateLeft);
}
void GridCrawlerController::playerStrafeRight() {
    if (PrimaryHeld()) StartStep(moveStateRight);
}
void GridCrawlerController::playerRotateLeft() {
    if (PrimaryHeld()) StartTurn(moveStateRotateLeft);
}
void GridCrawlerController::playerRotateRight() {
    if (PrimaryHeld()) StartTurn(moveStateRotateRight);
}

// ---- steps, bumps and turns ---------------------------------------------------------------------

Vector3 GridCrawlerController::StepDirection(int state) const {
    // Snapping to an axis keeps steps on the grid even if the heading is slightly off a right
    // angle; otherwise each step would carry the error into the position.
    switch (state) {
    case moveStateForward:
        return engine::SnapToAxis(transform().Forward());
    case moveStateBackward:
        return -engine::SnapToAxis(transform().Forward());
    case moveStateLeft:
        return -engine::SnapToAxis(transform().Right());
    case moveStateRight:
        return engine::SnapToAxis(transform().Right());
    // Any other state has no direction, so a caller that adds the result to a position stays where
    // it is.
    default:
        return {0, 0, 0};
    }
}

void GridCrawlerController::StartStep(int state) {
    if (moveState != moveStateIdle) return;
    // The state is claimed before the sequence starts, and BouncePlayer reads its direction back
    // from it.
    moveState = state;
    const Vector3 direction = StepDirection(state);
    // The order matters: PushAhead really sets a boulder rolling, so it may be asked only once no
    // blocking tag was found ahead.
    if (CheckObsticle(castDistance, direction) || !PushAhead(direction)) {
        // An enemy stepping into the cell has put its step blocker there before it arrives.
        const std::string blocker = TagAhead(castDistance, direction);
        // Only chooses the bump sound that HeroHurt plays; the bounce itself is the same for a
        // wall and an enemy.
        bumpedEnemy_ = blocker == "Enemy" || blocker == "TmpCollider";
        StartMove(BouncePlayer());
        return;
    }
    curPos = transform().Position();
    // newPos is set before the walk begins, so that a save made during the step already records
    // the cell he is heading for.
    newPos = curPos + direction * walkDistance;
    StartMove(MovePlayer(newPos));
}

void GridCrawlerController::KeysPlayerTurnAround() {
    if (moveState != moveStateIdle) return;
    moveState = moveStateRotateRight;
    // Twice the angle in twice the time, so it turns as fast as a quarter turn: with a
    // rotateDuration of 0.4 and stepSpeed 1 it takes 2 * 0.4 * 0.5 = 0.4 s.
    StartMove(RotatePlayer({0, 180, 0}, 2 * rotateDuration * MoveTimeScale()));
}

float GridCrawlerController::MoveTimeScale() {
    const int speed = GameManager::Instance ? GameManager::Instance->stepSpeed : 0;
    // A factor on durations, so smaller is faster: stepSpeed 1 halves them, 2 brings them to zero,
    // and any other value, or no GameManager, leaves them whole.
    return speed == 2 ? 0.0f : speed == 1 ? 0.5f : 1.0f;
}

void GridCrawlerController::StartBufferedMove() {
    // The buffer is emptied even if the move is then refused, so a stale press cannot fire later.
    // Callers must have set moveState to idle first, or the move is dropped. Idle in the buffer
    // stands for no move.
    const int move = std::exchange(bufferedMove_, moveStateIdle);
    if (move == moveStateIdle || moveState != moveStateIdle || InputFrozen()) return;
    // kTurnAround is a buffer code and not a move state, so it has to be picked out before the
    // comparison below sends turns one way and steps the other.
    if (move == kTurnAround)
        KeysPlayerTurnAround();
    else if (move >= moveStateRotateLeft)
        StartTurn(move);
    else
        StartStep(move);
}

void GridCrawlerController::StartTurn(int state) {
    if (moveState != moveStateIdle) return;
    moveState = state;
    StartMove(RotatePlayer({0, state == moveStateRotateLeft ? -90.0f : 90.0f, 0}, rotateDuration * MoveTimeScale()));
}

void GridCrawlerController::StartMove(engine::Sequence move) {
    // A sequence that is cut short never reaches its own reset, and without this the hero would
    // stay stuck in a move state. One that finished is left alone: it may have started a buffered
    // move as its last act, whose state must not be wiped.
    StartSequence(std::move(move).OnEnd([](engine::SequenceEnd how) {
        if (how != engine::SequenceEnd::Finished) moveState = moveStateIdle;
    }));
}

bool GridCrawlerController::CheckObsticle(float Distance, const Vector3& endPos) {
    // With noClip nothing blocks, and PushAhead lets the hero through as well, so he neither
    // bounces nor moves boulders.
    if (GameManager::Instance && GameManager::Instance->noClip) return false;
    // Despite its name, endPos is a direction for the ray, not a point.
    const std::string ahead = TagAhead(Distance, endPos);
    for (std::string_view tag : GridCrawlerController::kBlockingTags)
        if (ahead == tag) return true;
    return false;
}

std::string GridCrawlerController::TagAhead(float distance, const Vector3& direction) const {
    engine::RaycastHit hit;
    // Gives the tag of the first thing hit within the distance, or an empty string when the ray
    // meets nothing.
    if (!world().System<engine::Physics>().Raycast(transform().Position(), direction, distance, hit,
                                                   engine::kDefaultRaycastLayers))
        return {};
    return std::string(hit.Tag());
}

// A boulder in the cell ahead rolls on before the hero, in step with him, or stops him. Trigger
// volumes (plates, doorways) are looked through.
bool GridCrawlerController::PushAhead(const Vector3& direction) {
    if (GameManager::Instance && GameManager::Instance->noClip) return true;
    engine::RaycastHit hit;
    if (!world().System<engine::Physics>().Raycast(transform().Position(), direction, castDistance, hit,
                                                   engine::kDefaultRaycastLayers, false))
        return true;
    Pushable* thing = hit.object ? hit.object->GetComponent<Pushable>() : nullptr;
    // Anything that is not a Pushable does not stop the hero here; stopping him by tag is
    // CheckObsticle's part. A Pushable is given the hero's own step vector and time, and its
    // answer decides whether he may follow.
    return !thing || thing->Push(direction * walkDistance, StepTime());
}

engine::Sequence GridCrawlerController::MovePlayer(Vector3 endPosition) {
    // Taken once for the blocker and the bob: they keep this length even if the step's own length
    // changes midway.
    const float stepTime = StepTime();
    // Holds the destination cell while the hero is on his way, and is set to go after the time of
    // one step.
    if (!tempCollider.empty())
        if (engine::GameObject* blocker =
                world().Instantiate(tempCollider, endPosition, transform().Rotation()))
            world().Destroy(blocker, stepTime);
    // Started without StartMove, as it is only decoration: how the bob ends must not touch
    // moveState.
    if (GameManager::Instance && GameManager::Instance->bobEnabled) StartSequence(Bob(bobCurve, stepTime));
    // The length is asked every frame: a haste that starts or ends midway moves the hero at once
    // to the fraction the new value gives.
    co_await engine::Tween(
        [this] { return StepTime(); },
        [&](float fraction) { transform().SetPosition(curPos + (endPosition - curPos) * fraction); });
    // End of a step, in this order, fixed here rather than by who subscribed first: footprints
    // (this folder's own, called directly), the auto-map (CheckMapTile's signal), then the
    // listeners of stepEnded (the moves count) in the order they subscribed.
    CheckFootPrint();
    CheckMapTile();
    stepEnded.Emit(endPosition);
    // Idle comes after the signals, so their listeners still find the hero in his move, and before
    // the buffered move, which would otherwise be refused.
    moveState = moveStateIdle;
    StartBufferedMove();
}

engine::Sequence GridCrawlerController::BouncePlayer() {
    curPos = transform().Position();
    // The hero is put at the bump point at once and slides back: fraction 0 is bounceRange towards
    // the obstacle, fraction 1 the place he started from. newPos is not touched, so a save still
    // records his cell.
    const Vector3 bumpPoint = curPos + StepDirection(moveState) * bounceRange;
    HeroHurt();
    co_await engine::Tween(bounceDuration, [&](float fraction) {
        transform().SetPosition(bumpPoint + (curPos - bumpPoint) * fraction);
    });
    moveState = moveStateIdle;
    StartBufferedMove();
}

engine::Sequence GridCrawlerController::RotatePlayer(Vector3 eulerAngles, float duration) {
    if (InputFrozen()) {
        // The early way out finishes normally, so StartMove's handler does not reset the state and
        // it has to be done here.
        turnEnded.Emit(); // counted as a move all the same
        moveState = moveStateIdle;
        co_return;
    }
    const Vector3 startAngles = transform().EulerAngles();
    // The target is not wrapped to 0-360, so the turn goes the way it was asked: right from 270
    // runs through 315 to 360, where a target of 0 would send the view back through 135.
    const Vector3 target = startAngles + eulerAngles;
    co_await engine::Tween(duration, [&](float fraction) {
        transform().SetEulerAngles(startAngles + (target - startAngles) * fraction);
    });
    // End of a turn, in this order: the compass (this folder's, directly), then turnEnded's
    // listeners (the moves count).
    if (CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(transform());
    turnEnded.Emit();
    moveState = moveStateIdle;
    StartBufferedMove();
}

void GridCrawlerController::SetLocked() {
    // Stopping comes first, since moves cut short set moveState to idle; a lock set before that
    // could be undone by them.
    StopAllSequences();
    bufferedMove_ = moveStateIdle;
    moveState = moveStateLocked;
}

void GridCrawlerController::HeroHurt() {
    // Plays a sound and nothing more; no health is taken here.
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(bumpedEnemy_ ? "EnemyBump" : "WallBump");
}

void GridCrawlerController::WalkSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("FootStep");
}

void GridCrawlerController::CheckFootPrint() {
    engine::RaycastHit hit;
    const bool overPit =
        world().System<engine::Physics>().Raycast(transform().Position(), transform().Up(), 6, hit) &&
        hit.Tag() == "Pit";
    if (!overPit && FootPrints::Instance) FootPrints::Instance->MagicFootPrints(gameObject());
}

// ---- head bob and free look ---------------------------------------------------------------------

engine::Sequence GridCrawlerController::Bob(engine::AnimationCurve curve, float time) {
    // The curve is passed by value so that the sequence owns its copy across frames.
    if (!playerCamera) co_return;
    const Vector3 noted = playerCamera->transform().LocalPosition();
    float timer = 0;
    while (timer <= time) {
        if (!playerCamera) co_return;
        // The curve gives the height itself, not an offset: y is replaced, while x and z keep the
        // values noted at the start.
        playerCamera->transform().SetLocalPosition({noted.x, curve.Evaluate(timer / time), noted.z});
        timer += Time().Delta();
        co_await engine::NextFrame();
    }
}

void GridCrawlerController::LateUpdate() {
    if (InputFrozen()) return;
    const engine::Input& input = world().System<engine::Input>();
    if (moveState == moveStateIdle && input.GetMouseButtonDown(RIGHTCLICK)) {
        // Each look starts from straight ahead; angles left from the last one could otherwise turn
        // the hero on release without the mouse having moved.
        xAngle = yAngle = 0;
        moveState = moveStateFreelook;
        return;
    }
    if (moveState != moveStateFreelook) return;
    if (input.GetMouseButton(RIGHTCLICK)) {
        if (HideUI::Instance) HideUI::Instance->HideUIPanel(true);
        FreeLook();
    } else if (input.GetMouseButtonUp(RIGHTCLICK)) {
        if (HideUI::Instance) HideUI::Instance->HideUIPanel(false);
        // A look of 45 degrees or more to one side becomes a quarter turn: released at 60, the
        // hero turns 90 right while the view swings from 60 back to 0 in the same time. At 30 only
        // the view swings back.
        if (xAngle >= 45) {
            moveState = moveStateRotateRight;
            StartMove(RotatePlayer({0, 90, 0}, resetDuration));
            StartMove(ResetFreeLook(resetDuration));
        } else if (xAngle <= -45) {
            moveState = moveStateRotateLeft;
            StartMove(RotatePlayer({0, -90, 0}, resetDuration));
            StartMove(ResetFreeLook(resetDuration));
        } else {
            // This state is not idle, so no key can start a step before the view is straight
            // again.
            moveState = moveStateResetFreelook;
            StartMove(ResetFreeLook(resetDuration));
        }
    }
}

void GridCrawlerController::FreeLook() {
    const engine::Input& input = world().System<engine::Input>();
    xAngle += input.GetAxis("Mouse X") * xSpeed;
    // Subtracted, so that a positive mouse movement lowers the pitch angle.
    yAngle -= input.GetAxis("Mouse Y") * ySpeed;
    xAngle = ClampAngle(xAngle, static_cast<float>(xMinLimit), static_cast<float>(xMaxLimit));
    yAngle = ClampAngle(yAngle, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRot = engine::EulerToQuaternion({yAngle, xAngle, 0});
    // The angles are counted even without an object to rotate, so releasing the button can still
    // turn the hero.
    if (!freelook) return;
    curRot = freelook->transform().LocalRotation();
    // Covers a share of the remaining way in each frame, so the view trails the mouse and settles
    // softly: at 0.02 s a frame and a zoomDampening of 5, a tenth of what is left.
    freelook->transform().SetLocalRotation(engine::Nlerp(curRot, desiredRot, Time().Delta() * zoomDampening));
}

float GridCrawlerController::ClampAngle(float angle, float min, float max) {
    // Takes off one full turn at most before clamping: 370 becomes 10, and is then held between
    // min and max.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Clamp(angle, min, max);
}

engine::Sequence GridCrawlerController::ResetFreeLook(float duration) {
    if (!freelook) {
        // Nothing to swing back; a turn begun with the release keeps its own state.
        if (moveState == moveStateResetFreelook) moveState = moveStateIdle;
        co_return;
    }
    const Quaternion noted = freelook->transform().LocalRotation();
    co_await engine::Tween(duration, [&](float fraction) {
        // The object may go between two frames of the swing, so it is looked at anew each time
        // before it is used.
        if (!freelook) return false;
        freelook->transform().SetLocalRotation(engine::Nlerp(noted, engine::Identity(), fraction));
        return true;
    });
    moveState = moveStateIdle;
}

// ---- scripted placing ---------------------------------------------------------------------------

void GridCrawlerController::TeleportTo(const Vector3& position, std::optional<float> heading) {
    // A step or turn still running would write its own position or angles over the new ones in the
    // next frame.
    StopAllSequences();
    bufferedMove_ = moveStateIdle;
    // Saves read newPos, so moving the transform alone would make them record the place he left.
    newPos = position;
    transform().SetPosition(position);
    // Without a heading he keeps facing as he did; with one, pitch and roll are set to zero as
    // well.
    if (heading) transform().SetEulerAngles({0, *heading, 0});
    if (CardinalPoints::Instance) CardinalPoints::Instance->NewDirection(transform());
    // Set whatever the state was before, so a teleport also ends a lock or a free look.
    moveState = moveStateIdle;
    // He arrives as walking in would: the level's look, then his cell on the auto-map. Before the
    // scene's first frame its start does both.
    if (world().SceneFramesRun() == 0) return;
    LevelTrigger::EnterWhereTheHeroStands(world());
    CheckMapTile();
}

} // namespace game
