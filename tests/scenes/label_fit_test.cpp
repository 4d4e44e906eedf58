// Every button of every scene keeps its label inside its plate, as the player's fonts draw it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/dont_destroy.h"
#include "shell/resources.h"

#include "scene_world.h"

namespace fr {
namespace {

class LabelFitTest : public ::testing::Test, protected SceneWorld {
 protected:
  LabelFitTest() : SceneWorld(5) {
    // A player low on credits with no video loaded: the offers show their longest labels
    // ("Resgatar", "Tente mais tarde").
    store.Set("PCREDIT", 100);
  }

  // Checks every button under node, shown or not; counts the labels measured.
  void CheckButtons(const Node& node) {
    if (node.GetButton() && node.GetImage()) CheckButton(node);
    for (const auto& c : node.Children()) CheckButtons(*c);
  }

  void CheckButton(const Node& button) {
    const Text* label = button.Label();
    if (!label || label->text.empty()) return;
    const Node* labelNode = button.GetText() == label ? &button : button.Child(0);
    const WorldTransform plateWorld = button.World();
    const Image& plate = *button.GetImage();
    const Vec2 size = plate.DrawSize();
    const Vec2 pivot = plate.Pivot();
    const float pw = size.x * std::abs(plateWorld.scale.x);
    const float ph = size.y * std::abs(plateWorld.scale.y);
    const Rect plateRect{plateWorld.position.x - pivot.x * pw, plateWorld.position.y - pivot.y * ph,
                         pw, ph};

    const WorldTransform w = labelNode->World();
    const Vec2 drawn = backend.TextSize(*label, w.scale);
    ASSERT_GT(drawn.x, 0) << "no fonts to measure with";
    ++measured;
    // The text's box is centred on its node; the text sits in it by its alignment.
    const float sx = std::abs(w.scale.x);
    const float box = label->wrapWidth > 0  ? label->wrapWidth * sx
                      : label->maxWidth > 0 ? label->maxWidth * sx
                                            : drawn.x;
    float left = w.position.x - box / 2;
    if (label->align == TextAlign::Center) left += (box - drawn.x) / 2;
    if (label->align == TextAlign::Right) left += box - drawn.x;
    const Rect text{left, w.position.y - drawn.y / 2, drawn.x, drawn.y};
    const std::string what = button.Path() + " \"" + label->text + "\"";
    EXPECT_GE(text.x, plateRect.x) << what;
    EXPECT_LE(text.x + text.w, plateRect.x + plateRect.w) << what;
    EXPECT_GE(text.y, plateRect.y) << what;
    EXPECT_LE(text.y + text.h, plateRect.y + plateRect.h) << what;
  }

  HeadlessBackend backend{app};
  int measured = 0;
};

TEST_F(LabelFitTest, EveryButtonLabelOfEverySceneStaysInsideItsPlate) {
  for (const std::string& scene : SceneRegistry::Names()) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(app.LoadScene(scene));
    app.RunFor(0.1);  // the controllers have written their labels
    measured = 0;
    CheckButtons(app.SceneRoot());
    CheckButtons(app.SurvivorRoot());
    if (scene.rfind("MainMenu", 0) == 0) {
      EXPECT_GE(measured, 5);
    }
  }
}

}  // namespace
}  // namespace fr
