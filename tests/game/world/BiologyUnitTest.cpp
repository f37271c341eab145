/*
 * Checks an actor's own rules: named action locks, the choice of the nearest unit in reach,
 * walking and walls, use of items, hits, landing and the walk into a doorway. The fixture makes
 * one actor called Hero at the origin; tests call it directly and use Step where time or physics
 * has to pass. ListenBus chooses which events are recorded in bus, so the event counts cover just
 * the listed names. In most tests units come into reach by calling OnUnitTriggerEnter by hand,
 * which fixes the order in which they enter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "game/core/GameManager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

using ::testing::ElementsAre;
using Types = BiologyUnit_Ctrl::ActionTypes;

namespace {

class BiologyTest : public WorldTest {
 protected:
  void SetUp() override {
    // The base goes first, because the actor is made in the world it prepares.
    WorldTest::SetUp();
    actor = MakeActor("Hero", {0, 0});
  }
  BiologyUnit_Ctrl* actor = nullptr;
};

}  // namespace

TEST_F(BiologyTest, LocksCountNamesPerActionKind) {
  ListenBus({"BiologyFreshState"});
  // The second argument asks for a refresh event. This add passes false and the next passes true,
  // so one event is expected from the pair.
  actor->AddAcionLock("Talk", false, {BiologyActionType::Move});
  actor->AddAcionLock("Talk", true, {BiologyActionType::Move});
  EXPECT_FALSE(actor->canMove());
  EXPECT_TRUE(actor->canInteract());
  EXPECT_EQ(bus.size(), 1u) << "only the add asking for a refresh dispatches";
  actor->RemoveActionLock("Talk", {BiologyActionType::Move});
  EXPECT_TRUE(actor->canMove()) << "the same name counts once";
  EXPECT_EQ(bus.size(), 2u) << "every removal dispatches";

  actor->AddAcionLock("Talk", false, {BiologyActionType::Into});
  actor->AddAcionLock("QTE", false, {BiologyActionType::Into});
  // An empty list takes the name off Into as well, just as an empty list locks everything when
  // adding. QTE still holds its own lock, so the actor stays barred.
  actor->RemoveActionLock("Talk", {});
  EXPECT_FALSE(actor->canInto()) << "two names need two removals";
  actor->RemoveActionLock("QTE", {BiologyActionType::Into});
  EXPECT_TRUE(actor->canInto());
}

TEST_F(BiologyTest, EmptyTypeListLocksEverythingAndStopsWalking) {
  Step();
  actor->Move(1, false);
  ASSERT_TRUE(actor->isMove());
  actor->AddAcionLock("Execute", false, {});
  EXPECT_FALSE(actor->isMove());
  EXPECT_FALSE(actor->canOpenBag());
  EXPECT_FALSE(actor->canUse());
  actor->RemoveActionLock("Execute", {});
  // The lock is already gone, so the difference between bag and walking below comes from isActive
  // alone.
  actor->isActive = false;
  EXPECT_TRUE(actor->canOpenBag()) << "the bag does not look at isActive";
  EXPECT_FALSE(actor->canMove());
}

TEST_F(BiologyTest, ClosestInteractorPriorityBeatsDistanceAndTiesKeepTheFirst) {
  // Both stand at distance 1 from the actor, so the order of entering decides.
  auto* first = MakeUnit<InteractorUnit_Ctrl>("First", {-1, 0});
  auto* second = MakeUnit<InteractorUnit_Ctrl>("Second", {1, 0});
  actor->OnUnitTriggerEnter(first);
  actor->OnUnitTriggerEnter(second);
  EXPECT_EQ(actor->closestInteractor_Ctrl(), first);
  // Second is now the farther one, 2 against 1, so its win below can come only from its higher
  // triggerLayer.
  second->transform().SetPosition({2, 0, 0});
  second->triggerLayer = 1;
  EXPECT_EQ(actor->closestInteractor_Ctrl(), second) << "priority before distance";
  second->isActive = false;
  EXPECT_EQ(actor->closestInteractor_Ctrl(), first) << "inactive units are skipped";
  actor->OnUnitTriggerExit(first);
  // First has left and second is still inactive, so an occupied reach list can still yield
  // nothing.
  EXPECT_EQ(actor->closestInteractor_Ctrl(), nullptr);
}

TEST_F(BiologyTest, ClosestUnitPrefersTheEntranceOnATie) {
  auto* interactor = MakeUnit<InteractorUnit_Ctrl>("Switch", {1, 0});
  auto* door = MakeUnit<EntranceUnit_Ctrl>("Door", {-1, 0});
  EXPECT_EQ(actor->closestUnit(), nullptr);
  actor->OnUnitTriggerEnter(interactor);
  actor->OnUnitTriggerEnter(door);
  // Both are at distance 1 and the interactor entered first, so the entrance wins by its kind and
  // not by order.
  EXPECT_EQ(actor->closestUnit(), door);
  interactor->transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(actor->closestUnit(), interactor);
  actor->occupyEntrance_Ctrl = door;
  EXPECT_EQ(actor->closestInteractor_Ctrl(), nullptr) << "no interactor while inside an entrance";
}

TEST_F(BiologyTest, HeldItemIsNeverTheClosestItem) {
  auto* item = MakeUnit<ItemUnit_Ctrl>("Key", {0.2f, 0});
  actor->OnUnitTriggerEnter(item);
  EXPECT_EQ(actor->closestItem_Ctrl(), item);
  // The item never leaves reach in this test; being held is what rules it out.
  actor->holdItem_Ctrl = item;
  EXPECT_EQ(actor->closestItem_Ctrl(), nullptr);
}

TEST_F(BiologyTest, WalkingScalesByBodySizeAndFacing) {
  actor->bodySize = 0.5f;
  Step();
  float x0 = actor->transform().position().x;
  actor->Move(-3, false);
  // Move shifts the actor at once, without another Step. The direction -3 counts as -1, and 1 unit
  // per second over a step of 0.02 s gives 0.02 to the left.
  EXPECT_NEAR(actor->transform().position().x, x0 - 0.02f, 1e-5f) << "1 unit per second, direction normalised";
  EXPECT_EQ(actor->direction(), -1);
  eng::Vec3 s = actor->transform().localScale();
  // Move writes facing times body size into x, here -1 * 0.5, and the plain body size into z.
  EXPECT_FLOAT_EQ(s.x, -0.5f);
  EXPECT_FLOAT_EQ(s.z, 0.5f);
  actor->SetDirection(1);
  EXPECT_FLOAT_EQ(actor->transform().localScale().z, 1) << "the direction setter keeps z at 1";
  actor->AddAcionLock("Talk", false, {BiologyActionType::Move});
  float x1 = actor->transform().position().x;
  actor->Move(1, false);
  EXPECT_EQ(actor->transform().position().x, x1);
  actor->Move(1, true);
  EXPECT_GT(actor->transform().position().x, x1) << "isReal walks through locks";
}

TEST_F(BiologyTest, WalkingIntoAWallTurnsOnceThenStands) {
  eng::SceneObject* wall = Make("Wall", {5, 0});
  wall->SetTag("Wall");
  auto* wallBox = wall->AddComponent<eng::BoxCollider2D>();
  Step();
  actor->Move(1, false);
  // The wall stands 5 away, so touching and leaving it are reported by hand. The call turns the
  // facing from 1 to -1.
  actor->TouchWall(wallBox);
  EXPECT_EQ(actor->direction(), -1) << "the sensor's report reverses the facing";
  float x = actor->transform().position().x;
  actor->Move(1, false);
  EXPECT_GT(actor->transform().position().x, x) << "one more step passes: the facing differed";
  EXPECT_EQ(actor->direction(), 1);
  x = actor->transform().position().x;
  // Several moves rather than one, to show that the block lasts: facing and direction now agree,
  // so none of them passes.
  for (int i = 0; i < 3; ++i) actor->Move(1, false);
  EXPECT_EQ(actor->transform().position().x, x) << "facing the wall, it stands still";
  actor->ExitWall(wallBox);
  actor->Move(1, false);
  EXPECT_GT(actor->transform().position().x, x);
}

TEST_F(BiologyTest, UsingABagItemFollowsTheItemTable) {
  RecordingStory* story = MakeStory();
  ListenBus({"OnUse"});
  auto table = std::make_shared<ItemData_Scriptable>();
  table->itemDataPacks.push_back({});
  table->itemDataPacks.back().id = "Keep";  // value -1 by default
  table->itemDataPacks.push_back({});
  table->itemDataPacks.back().id = "Once";
  table->itemDataPacks.back().value = 1;
  auto* gm = story->gameObject().AddComponent<GameManager>();
  // The actor finds the item table through the GameManager on the story's object, so this must be
  // set before the first use.
  gm->itemDatas.asset = table;
  actor->ownItems = {"Keep", "Once", "Unlisted"};
  actor->OnUse("Keep", false);
  actor->OnUse("Once", false);
  actor->OnUse("Unlisted", false);
  // A value of -1 keeps the item and a value of 1 uses it up. An item the table does not list is
  // used up too.
  EXPECT_THAT(actor->ownItems, ElementsAre("Keep"));
  EXPECT_THAT(bus, ElementsAre("OnUse Hero - Keep", "OnUse Hero - Once", "OnUse Hero - Unlisted"));
  story->refusedReports.insert("OnUse");
  bus.clear();
  actor->OnUse("Keep", false);
  EXPECT_TRUE(bus.empty()) << "a refusal dispatches nothing";
  EXPECT_THAT(actor->ownItems, ElementsAre("Keep"));
}

TEST_F(BiologyTest, HitLocksEverythingForPointEightSeconds) {
  Step();
  int hits = 0;
  actor->beAttackedAction = [&] { ++hits; };
  actor->BeAttacked(1);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(actor->canMove());
  EXPECT_FALSE(actor->canOpenBag());
  // At 0.02 s a step, 30 steps are 0.6 s, so the lock of the first hit is still running when the
  // second one lands.
  Step(30);
  actor->BeAttacked(-1);  // restarts the wait
  Step(30);
  // This is 1.2 s after the first hit but just 0.6 s after the second. The next 15 steps bring it
  // to 0.9 s, past the 0.8 s wait.
  EXPECT_FALSE(actor->canMove()) << "the second hit replaced the pending end of the first";
  Step(15);
  EXPECT_TRUE(actor->canMove());
  EXPECT_TRUE(actor->canOpenBag());
}

TEST_F(BiologyTest, LandingAndTheFloorsFootsteps) {
  ListenBus({"OnGround"});
  eng::SceneObject* ground = Make("Ground", {0, -0.6f});
  ground->SetTag("Ground");
  ground->AddComponent<eng::BoxCollider2D>()->size = {10, 0.5f};
  actor->rigidbody()->gravityScale = 1;
  actor->gameObject().AddComponent<eng::BoxCollider2D>()->size = {0.4f, 1};  // a solid body to stand on
  auto* plane = MakeUnit<PlaneUnit_Ctrl>("Tiles", {0, -0.3f}, {10, 0.4f});
  // A real group, so that the comparison below cannot hold merely because both sides are null.
  plane->step_AudioGroup.asset = std::make_shared<AudioGroupData_Scriptable>();
  // Stops at the landing; the limit of 60 steps turns an actor that never lands into a failed
  // check instead of an endless loop.
  for (int i = 0; i < 60 && !actor->isGround; ++i) Step();
  EXPECT_TRUE(actor->isGround);
  EXPECT_THAT(bus, ElementsAre("OnGround Hero")) << "one landing, one event";
  EXPECT_EQ(actor->step_AudioGroup.get(), plane->step_AudioGroup.get()) << "the floor hands over its footsteps";
  EXPECT_TRUE(actor->allTriggerItems.empty() && actor->allTriggerInteractors.empty() && actor->allTriggerEntrances.empty())
      << "a floor enters no reach list";
}

TEST_F(BiologyTest, HitWhileHidingBringsTheVisualsBack) {
  MakeStory();
  eng::SceneObject* visual = Make("Visual", {0, 0}, &actor->transform());
  actor->animatorRoot = &visual->transform();
  auto* wardrobe = MakeUnit<EntranceUnit_Ctrl>("Wardrobe", {0.2f, 0});
  wardrobe->entranceType = EntranceType::Anime;
  wardrobe->target_Point = &Make("Inside", {0.2f, 0.1f}, &wardrobe->transform())->transform();
  actor->OnUnitTriggerEnter(wardrobe);
  actor->OnInto(false, {});
  // Makes sure the visuals really moved to the entrance, since otherwise the checks after the hit
  // would prove nothing.
  ASSERT_EQ(visual->transform().parent(), wardrobe->target_Point.get());
  actor->BeAttacked(1);
  EXPECT_EQ(visual->transform().parent(), &actor->transform());
  EXPECT_EQ(visual->transform().localPosition().x, 0);
}

TEST_F(BiologyTest, WalkingIntoADoorwayLocksTheActorAndSlidesOnlyItsVisual) {
  eng::SceneObject* visual = Make("Visual", {0, 0}, &actor->transform());
  actor->animatorRoot = &visual->transform();
  Step();
  ListenBus({"BiologyFreshState"});
  // Kept to show that the body stays where it is while the visual moves.
  const float bodyY = actor->transform().position().y;
  bool finished = false;
  Story_Base<>::IntoPerformance(actor, true, 1, [&] { finished = true; });
  EXPECT_FALSE(actor->canMove());
  EXPECT_FALSE(actor->canInto());
  EXPECT_FALSE(actor->isActive);
  EXPECT_EQ(bus.size(), 1u) << "the controls refresh once for the lock";
  actor->Move(1, false);
  EXPECT_FALSE(actor->isMove()) << "no walking off mid-way";
  // 55 steps of 0.02 s are 1.1 s, enough for the performance to end and call back.
  Step(55);
  EXPECT_TRUE(finished);
  // The visual has moved up by 0.2 within the actor, while the actor's own y stays within 0.01.
  EXPECT_FLOAT_EQ(visual->transform().localPosition().y, 0.2f);
  EXPECT_NEAR(actor->transform().position().y, bodyY, 0.01f);
  EXPECT_TRUE(actor->canMove());
  EXPECT_TRUE(actor->isActive);
}
