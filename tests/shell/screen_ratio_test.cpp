#include "shell/screen_ratio.h"

#include <gtest/gtest.h>

#include <utility>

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

// The platform letterboxes the design space into the window, so a group laid out for it is not
// fitted again, whatever the window; only a group laid out for another work area is stretched to
// the design space. Once, when it starts.
TEST(ScreenRatio, FitsItsNodeToTheDesignSpaceNotToTheWindowOnceWhenCreated) {
  CapturingLog log;
  App app(log);
  app.SetScreenSize(2340, 1080);  // a wide phone: the letterbox has bars at the sides
  Node& group = app.SceneRoot().AddChild("group");
  group.scale = {2, 3};
  group.AddBehaviour<ScreenRatio>();
  Node& narrow = app.SceneRoot().AddChild("narrow");
  narrow.AddBehaviour<ScreenRatio>().workWidth = 1600;  // laid out for 1600 x 1080
  app.RunFrame(0.016f);
  EXPECT_FLOAT_EQ(group.scale.x, 1.0f);
  EXPECT_FLOAT_EQ(group.scale.y, 1.0f);
  EXPECT_FLOAT_EQ(narrow.scale.x, 1.2f);

  app.SetScreenSize(1080, 2340);  // the device turns: nothing changes
  group.scale.x = 0.5f;
  app.RunFrame(0.016f);
  EXPECT_FLOAT_EQ(group.scale.x, 0.5f);
  EXPECT_FLOAT_EQ(narrow.scale.x, 1.2f);

  for (const auto& [w, h] : {std::pair{2048, 1536}, std::pair{1080, 1920}, std::pair{3440, 1080}}) {
    app.SetScreenSize(w, h);
    Node& late = app.SceneRoot().AddChild("late");
    late.AddBehaviour<ScreenRatio>();
    app.RunFrame(0.016f);
    EXPECT_FLOAT_EQ(late.scale.x, 1.0f) << w << " x " << h;
  }
}

}  // namespace
}  // namespace fr
