// The SDL side of gamepads, on SDL's virtual game controller: no display and no device needed.
#include "engine/input/SdlPads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace eng {
namespace {

class SdlPadsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without controller support
    // does not report a failure.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  // Everything SDL has for us, through the pads, then one frame.
  void Pump(SdlPads& pads, Input& in) {
    // Reads the virtual device so that its changes become events; the queue is then emptied before
    // BeginFrame, which puts them all in one frame.
    SDL_GameControllerUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) pads.Handle(ev, in);
    in.BeginFrame(in.frame() + 1);
  }
};

TEST_F(SdlPadsTest, APluggedPadPressesLeansAndIsPulledOut) {
  Input in;
  SdlPads pads;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump(pads, in);
  ASSERT_EQ(pads.open(), 1);
  EXPECT_EQ(in.padCount(), 1);
  // SDL finds only opened joysticks by instance id, so this works because the first Pump let the
  // pads open the device.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  // 30000 of 32767 is about 0.92 of full travel to the right.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Pump(pads, in);
  EXPECT_TRUE(in.GetPadDown(PadControl::South));
  EXPECT_TRUE(in.GetActionDown(Action::Confirm));
  EXPECT_TRUE(in.GetAction(Action::WalkRight));
  EXPECT_EQ(in.lastDevice(), InputDevice::Pad);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  Pump(pads, in);
  EXPECT_TRUE(in.GetPadUp(PadControl::South));
  EXPECT_TRUE(in.GetActionDown(Action::Options));

  // Start and the stick are still set at this point, so the releases checked below can come only
  // from the removal.
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Pump(pads, in);
  EXPECT_EQ(pads.open(), 0);
  EXPECT_TRUE(in.padRemoved());
  EXPECT_FALSE(in.GetAction(Action::WalkRight)) << "what it held is let go";
  EXPECT_TRUE(in.GetPadUp(PadControl::Start));
}

}  // namespace
}  // namespace eng
