#include "platform/headless/headless_backend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "platform/audio/audio_backend.h"
#include "platform/log.h"

namespace fr {
namespace {

uint32_t RgbOf(uint32_t argb) {
  return argb & 0xffffffu;
}

// Blue background, a red 400 x 200 panel in the middle, a white text near the top, a sprite with
// a green left half and a transparent right half at the bottom left.
void BuildSmallScene(Node& root) {
  root.GetApp()->clearColor = Color::Hex(0x0000ff);
  Node& panel = root.AddChild("panel");
  panel.position = {960, 540};
  panel.AddImage().size = {400, 200};
  panel.GetImage()->color = Color::Hex(0xff0000);
  Node& title = root.AddChild("title");
  title.position = {960, 150};
  title.AddText("FIVE REELS", 120).color = Color::White();
  auto sprite = std::make_shared<SpriteData>();
  sprite->name = "half";
  sprite->image = PixelImage(100, 100, 0x00000000);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) sprite->image.At(x, y) = 0xff00ff00;
  Node& pic = root.AddChild("pic");
  pic.position = {300, 900};
  pic.scale = {2, 2};
  pic.AddImage(sprite);
  Node& hidden = root.AddChild("hidden");
  hidden.position = {960, 540};
  hidden.AddImage().size = {100, 100};
  hidden.Hide();
}

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() : app(log) { SceneRegistry::Add("TestSmall", BuildSmallScene); }
  ~HeadlessTest() override { SceneRegistry::Remove("TestSmall"); }
  CapturingLog log;
  App app;
};

TEST_F(HeadlessTest, RendersTheSceneIntoAPicture) {
  HeadlessBackend backend(app, 960, 540);  // half the design size
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  app.LoadScene("TestSmall");
  backend.RunFrames(2);
  ASSERT_TRUE(backend.Render());
  const PixelImage px = backend.Pixels();
  ASSERT_EQ(px.width, 960);
  ASSERT_EQ(px.height, 540);
  EXPECT_EQ(RgbOf(px.At(480, 270)), 0xff0000u);       // the panel (hidden square not drawn)
  EXPECT_EQ(RgbOf(px.At(480 - 95, 270)), 0xff0000u);  // panel edge: 400 wide is 200 px here
  EXPECT_EQ(RgbOf(px.At(480 - 105, 270)), 0x0000ffu);
  EXPECT_EQ(RgbOf(px.At(10, 10)), 0x0000ffu);
  // The sprite: 200 x 200 design pixels around (300, 900), green left half, see-through right.
  EXPECT_EQ(RgbOf(px.At(110, 450)), 0x00ff00u);
  EXPECT_EQ(RgbOf(px.At(190, 450)), 0x0000ffu);
  // Mirrored by a negative scale: the green half moves to the right.
  app.SceneRoot().FindChild("pic")->scale = {-2, 2};
  ASSERT_TRUE(backend.Render());
  const PixelImage mirrored = backend.Pixels();
  EXPECT_EQ(RgbOf(mirrored.At(110, 450)), 0x0000ffu);
  EXPECT_EQ(RgbOf(mirrored.At(190, 450)), 0x00ff00u);
  // The title: some white pixels in its band, none outside it.
  int white = 0;
  for (int y = 40; y < 110; ++y)
    for (int x = 200; x < 760; ++x) white += RgbOf(px.At(x, y)) == 0xffffffu;
  EXPECT_GT(white, 500);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(HeadlessTest, LetterboxesIntoAnotherShapeAndSavesPng) {
  HeadlessBackend backend(app, 480, 480);  // square: bars above and below
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  app.LoadScene("TestSmall");
  backend.RunFrames(1);
  const auto path = std::filesystem::temp_directory_path() /
                    ("fivereels_headless_test_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(backend.SavePng(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 480);
  EXPECT_EQ(loaded->h, 480);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  const PixelImage px = backend.Pixels();
  EXPECT_EQ(RgbOf(px.At(240, 10)), 0x000000u);   // bar: (480 - 270) / 2 = 105 px
  EXPECT_EQ(RgbOf(px.At(240, 120)), 0x0000ffu);  // design area
  EXPECT_EQ(RgbOf(px.At(240, 240)), 0xff0000u);  // centre of the design space
}

TEST_F(HeadlessTest, SavingToAFolderThatDoesNotExistFailsWithALogLine) {
  HeadlessBackend backend(app, 64, 36);
  app.LoadScene("TestSmall");
  EXPECT_FALSE(backend.SavePng("/nonexistent-folder/x.png"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(HeadlessTest, TwoBackendsAtOnceEachKeepTheirFonts) {
  app.LoadScene("TestSmall");
  auto first = std::make_unique<HeadlessBackend>(app, 960, 540);
  HeadlessBackend second(app, 960, 540);
  first->Render();
  first.reset();  // the other one still sets text afterwards
  ASSERT_TRUE(second.Render());
  const PixelImage px = second.Pixels();
  int white = 0;
  for (int y = 40; y < 110; ++y)
    for (int x = 200; x < 760; ++x) white += RgbOf(px.At(x, y)) == 0xffffffu;
  EXPECT_GT(white, 500);
}

// Counts up every 0.25 s with a tick sound and loads another scene at 3; the record of a run is
// what was shown and heard.
class Counter : public Behaviour {
 public:
  void Start() override {
    tick_ = AudioBackend::Current().NewOneShotSource();
    StartRoutine("count", Count());
  }
  Routine Count() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tick";
    clip->SetSamples(AudioClip::Pcm(100, 1000));
    Text& t = *GetNode().GetText();
    for (int i = 1; i <= 3; ++i) {
      co_await Wait(0.25);
      t.text = std::to_string(i);
      tick_->PlayOneShot(clip, 0.5f);
    }
    GetApp()->LoadScene("TestSmall");
  }

 private:
  std::unique_ptr<OneShotSource> tick_;
};

TEST_F(HeadlessTest, RecordOfASessionIsTheSameEveryRun) {
  SceneRegistry::Add("TestCounter", [](Node& root) {
    root.AddChild("count").AddText("0");
    root.Child(0)->AddBehaviour<Counter>();
  });
  auto run = [] {
    CapturingLog log;
    App app(log);
    HeadlessBackend backend(app, 64, 36);
    backend.StartRecording();
    app.LoadScene("TestCounter");
    backend.RunFrames(60);
    return backend.recorder().Lines();
  };
  const auto first = run();
  // "3" is set in the frame that loads the next scene, so it is never drawn and never recorded.
  EXPECT_EQ(first, run());
  // Stamped with the virtual time: the counter's waits end at 0.25, 0.5 and 0.75 s.
  const std::vector<std::string> expected{"0.000 scene TestCounter",
                                          "0.017 text TestCounter/count = 0",
                                          "0.250 sound play tick vol 0.5",
                                          "0.250 text TestCounter/count = 1",
                                          "0.500 sound play tick vol 0.5",
                                          "0.500 text TestCounter/count = 2",
                                          "0.750 sound play tick vol 0.5",
                                          "0.750 scene TestSmall",
                                          "0.750 text TestSmall/title = FIVE REELS"};
  EXPECT_EQ(first, expected);
  SceneRegistry::Remove("TestCounter");
}

}  // namespace
}  // namespace fr
