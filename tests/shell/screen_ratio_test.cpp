#include "shell/screen_ratio.h"

#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {
namespace {

TEST(ScreenRatio, ScaleFollowsScreenAspectWithinLimits) {
  struct Case {
    int width, height;
    float expected;
  };
  const Case cases[] = {
      {1920, 1080, 1.0f},    {1280, 720, 1.0f},   {2048, 1536, 0.75f}, {2340, 1080, 1.21875f},
      {2520, 1080, 1.3125f}, {3440, 1080, 1.33f}, {1080, 1920, 0.64f}, {1, 1000, 0.64f},
      {0, 1080, 1.0f},       {1920, 0, 1.0f},
  };
  const ScreenRatio fit;
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(fit.Scale(c.width, c.height), c.expected) << c.width << " x " << c.height;

  ScreenRatio custom;  // the scene data may set its own limits
  custom.scaleMax = 1.1f;
  custom.scaleMin = 0.8f;
  EXPECT_FLOAT_EQ(custom.Scale(2520, 1080), 1.1f);
  EXPECT_FLOAT_EQ(custom.Scale(2048, 1536), 0.8f);
}

TEST(ScreenRatio, ScalesItsNodeOnceWhenCreated) {
  CapturingLog log;
  App app(log);
  app.SetScreenSize(2340, 1080);
  Node& group = app.SceneRoot().AddChild("group");
  group.scale = {2, 3};
  group.AddBehaviour<ScreenRatio>();
  app.RunFrame(0.016f);
  EXPECT_FLOAT_EQ(group.scale.x, 1.21875f);
  EXPECT_FLOAT_EQ(group.scale.y, 1.0f);

  app.SetScreenSize(1080, 2340);  // the device turns: the group keeps its scale
  app.RunFrame(0.016f);
  EXPECT_FLOAT_EQ(group.scale.x, 1.21875f);
}

}  // namespace
}  // namespace fr
