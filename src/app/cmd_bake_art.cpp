// fivereels bake-art --out DIR: draws the whole art natively into PNG packs and a manifest, for
// the browser's build (which runs no cairo): every sprite of the catalogue, and every picture
// that the game draws itself (kit plates, backgrounds, the ad stand-in's posters), found by
// building every scene, playing it for a while (PLAY pressed again and again, on a fixed seed),
// and by asking for every promotion.
//
// DIR/manifest.json (written last: a folder with one holds one whole bake):
//   {"packs": ["g4icons.png", ...],
//    "entries": [[pack, x, y, w, h, pivotX, pivotY], ...],
//    "singles": {"sa01": entry, ...}, "lists": {"g4icons": [entry, ...], ...},
//    "drawn": {"menuBackground": entry, ...}}
// A pack holds the pictures of one list, of one run of numbered singles ("M01".."M25") or of the
// pictures a scene draws; the first screen's pictures have packs of their own ("first"), so it
// waits for nothing else. Each picture has a two-pixel border that repeats its edge, so scaling
// never blends in a neighbour.

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/command.h"
#include "machines/machine_catalog.h"
#include "platform/ads/ads_service.h"
#include "platform/app/app.h"
#include "platform/app/input.h"
#include "platform/app/renderer.h"
#include "platform/app/scene_registry.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_catalog.h"
#include "shell/art_provider.h"
#include "shell/house_ads.h"
#include "shell/resources.h"

namespace fr::app {
namespace {

namespace fs = std::filesystem;

struct BakeOptions {
  std::string out;
  double seconds = 3;
  double playSeconds = 60;
  std::string firstScene = "MainMenu";
};

constexpr double kPressEvery = 0.7;  // seconds between the presses of a played scene

// The first scene's pictures of its first second go in packs of their own ("first"), so the
// first screen waits for no other art.
constexpr int kFirstFrames = 30;

constexpr int kPad = 2;           // border around each picture in a pack
constexpr int kPackWidth = 2048;  // packs stay within what phones' GPUs take
constexpr int kPackHeight = 2048;

// Sprites of the right size and no pixels while the scenes are played (nothing is drawn then),
// and a note of every picture a scene draws itself, with the scene that first asked for it.
class SceneArtRecorder final : public ArtProvider {
 public:
  // Drawn at once: a screen's drawing callback may use what it can see only while it runs.
  struct Noted {
    std::string scene;
    PixelImage image;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
  };

  Sprite Single(std::string_view path) override {
    const ArtItem* item = GameArt().FindSingle(path);
    return item ? Shape(std::string(path), *item, SingleKey(path)) : nullptr;
  }
  std::vector<Sprite> List(std::string_view path) override {
    std::vector<Sprite> out;
    if (const auto* items = GameArt().FindList(path))
      for (size_t i = 0; i < items->size(); ++i)
        out.push_back(Shape(std::string(path) + "_" + std::to_string(i), (*items)[i],
                            FrameKey(path, int(i))));
    return out;
  }
  Sprite Drawn(std::string_view name, const ArtItem& item) override {
    if (drawn.find(name) == drawn.end()) {
      App* app = App::Current();
      drawn.emplace(std::string(name),
                    Noted{app ? app->SceneName() : "", ProceduralArt::Render(item), item.pivotX,
                          item.pivotY});
    }
    return Shape(std::string(name), item, DrawnKey(name));
  }

  static std::string SingleKey(std::string_view name) { return "single " + std::string(name); }
  static std::string FrameKey(std::string_view list, int frame) {
    return "frame " + std::to_string(frame) + " " + std::string(list);
  }
  static std::string DrawnKey(std::string_view name) { return "drawn " + std::string(name); }

  std::map<std::string, Noted, std::less<>> drawn;
  // Which picture each sprite handed out is (the sprites live in Resources' cache meanwhile).
  std::map<const SpriteData*, std::string> keys;

 private:
  Sprite Shape(std::string name, const ArtItem& item, std::string key) {
    auto data = std::make_shared<SpriteData>();
    data->name = std::move(name);
    data->image.width = item.width;
    data->image.height = item.height;
    data->pivotX = item.pivotX;
    data->pivotY = item.pivotY;
    keys[data.get()] = std::move(key);
    return data;
  }
};

// One picture to bake: where it goes in the manifest and in which pack.
struct Picture {
  enum Kind { Single, ListFrame, Drawn } kind;
  std::string name;  // resource name (a list's name for its frames)
  std::string group;
  PixelImage image;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  int pack = -1;
  int x = 0;
  int y = 0;
};

// "M07" -> "M", "jtu_03" -> "jtu": numbered singles share a pack.
std::string GroupOf(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  while (end > 0 && name[end - 1] == '_') --end;
  return end == 0 ? name : name.substr(0, end);
}

std::string FileName(const std::string& group, int part) {
  std::string out;
  for (char c : group)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '-';
  if (part > 0) out += "-" + std::to_string(part + 1);
  return out + ".png";
}

struct Pack {
  std::string file;
  int width = 0;
  int height = 0;
  std::vector<Picture*> pictures;
};

// Shelf packing, tallest first; a group that does not fit one pack goes on in the next.
std::vector<Pack> PackGroups(std::vector<Picture>& pictures) {
  std::map<std::string, std::vector<Picture*>> groups;
  for (Picture& p : pictures) groups[p.group].push_back(&p);
  std::vector<Pack> packs;
  for (auto& [group, members] : groups) {
    std::stable_sort(members.begin(), members.end(), [](const Picture* a, const Picture* b) {
      return a->image.height > b->image.height;
    });
    int part = 0;
    Pack pack;
    int x = 0;
    int y = 0;
    int shelf = 0;
    auto close = [&] {
      if (pack.pictures.empty()) return;
      pack.file = FileName(group, part++);
      packs.push_back(std::move(pack));
      pack = Pack{};
      x = y = shelf = 0;
    };
    for (Picture* p : members) {
      const int w = p->image.width + 2 * kPad;
      const int h = p->image.height + 2 * kPad;
      const int limit = std::max(kPackWidth, w);
      if (x + w > limit) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      if (y + h > std::max(kPackHeight, h) && !pack.pictures.empty()) close();
      p->x = x + kPad;
      p->y = y + kPad;
      p->pack = int(packs.size());
      pack.pictures.push_back(p);
      pack.width = std::max(pack.width, x + w);
      pack.height = std::max(pack.height, y + h);
      x += w;
      shelf = std::max(shelf, h);
    }
    close();
  }
  return packs;
}

uint32_t Premultiplied(uint32_t p) {
  const uint32_t a = p >> 24;
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((p >> 16) & 0xff) << 16) | (mul((p >> 8) & 0xff) << 8) | mul(p & 0xff);
}

// The pack as a PNG; each picture's edge repeated into its border.
bool WritePack(const Pack& pack, const fs::path& file, std::string& error) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width, pack.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (const Picture* p : pack.pictures) {
    const PixelImage& img = p->image;
    for (int y = -kPad; y < img.height + kPad; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(p->y + y) * size_t(stride));
      const int sy = std::clamp(y, 0, img.height - 1);
      for (int x = -kPad; x < img.width + kPad; ++x)
        row[p->x + x] = Premultiplied(img.At(std::clamp(x, 0, img.width - 1), sy));
    }
  }
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

int RunBake(const BakeOptions& o) {
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    std::cerr << "fivereels: cannot make " << o.out << ": " << ec.message() << "\n";
    return 1;
  }
  // An earlier bake's manifest goes first, then its packs: the manifest is written last, so a
  // folder with one holds the whole of one bake, and an interrupted bake leaves none.
  fs::remove(fs::path(o.out) / "manifest.json", ec);
  std::vector<fs::path> old;
  for (const auto& entry : fs::directory_iterator(o.out, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") old.push_back(entry.path());
  for (const fs::path& file : old) fs::remove(file, ec);

  // 1. The pictures the scenes draw themselves: every scene built and played for a while, on
  // services that touch no save.
  auto recorder = std::make_unique<SceneArtRecorder>();
  SceneArtRecorder& noted = *recorder;
  std::set<std::string> first;  // keys of the first screen's pictures
  {
    NullLog log;
    MemoryKeyValueStore store;
    FakeClock clock;
    Random random(1);
    AppServices services(store, clock, random, log);
    AppServicesScope scope(services);
    Resources::SetProvider(std::move(recorder));
    {
      App app(log);
      if (app.LoadScene(o.firstScene)) {
        for (int i = 0; i < kFirstFrames; ++i) {
          app.RunFrame(1.0f / 30.0f);
          for (const DrawCommand& command : app.Picture().commands)
            if (const auto* d = std::get_if<SpriteDraw>(&command); d && d->sprite)
              if (auto it = noted.keys.find(d->sprite.get()); it != noted.keys.end())
                first.insert(it->second);
        }
        // Then a long while untouched: pictures made as they are first shown (a sheen's frames)
        // come later.
        app.RunFor(std::max(0.0, o.seconds + o.playSeconds - kFirstFrames / 30.0), 1.0f / 30.0f);
      }
      // Every other scene, played: PLAY (Space) pressed now and then, so hands, prizes, bonus
      // screens and the ad stand-in's pauses draw what they draw; Escape closes an ad.
      for (const std::string& scene : SceneRegistry::Names()) {
        if (scene == o.firstScene) continue;
        app.LoadScene(scene);
        app.RunFor(o.seconds, 1.0f / 30.0f);
        for (double t = 0; t < o.playSeconds && app.SceneName() == scene; t += kPressEvery) {
          app.PressKey(Key::Space);
          app.RunFor(kPressEvery, 1.0f / 30.0f);
          if (AdsService* ads = AdsCtrl::Service(); ads && ads->FullScreenShowing())
            app.PressKey(Key::Escape);
        }
      }
    }
    // The ad stand-in's promotions come and go while playing: each of every format, asked for
    // with no scene around (so no machine is left out as the one on screen).
    HouseAds ads;
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
      for (uint64_t turn = 0; turn < 2 * MachineCatalog().size(); ++turn)
        ads.Creative(format, turn);
  }

  // 2. The catalogue, each at its own size.
  std::vector<Picture> pictures;
  auto add = [&](Picture::Kind kind, const std::string& name, std::string group, PixelImage image,
                 float pivotX, float pivotY) {
    if (image.width <= 0 || image.height <= 0) image = PixelImage(1, 1);
    pictures.push_back({kind, name, std::move(group), std::move(image), pivotX, pivotY});
  };
  const ArtCatalog& catalog = GameArt();
  auto group = [&](const std::string& key, std::string otherwise) {
    return first.count(key) ? std::string("first") : otherwise;
  };
  for (const auto& [name, item] : catalog.Singles())
    add(Picture::Single, name, group(SceneArtRecorder::SingleKey(name), GroupOf(name)),
        ProceduralArt::Render(item), item.pivotX, item.pivotY);
  for (const auto& [name, items] : catalog.Lists())
    for (size_t i = 0; i < items.size(); ++i)
      add(Picture::ListFrame, name, group(SceneArtRecorder::FrameKey(name, int(i)), name),
          ProceduralArt::Render(items[i]), items[i].pivotX, items[i].pivotY);
  const size_t drawnCount = noted.drawn.size();
  for (auto& [name, n] : noted.drawn)
    add(Picture::Drawn, name, group(SceneArtRecorder::DrawnKey(name), "drawn " + n.scene),
        std::move(n.image), n.pivotX, n.pivotY);
  Resources::SetProvider(nullptr);

  // 3. Packs, written in parallel; then the manifest.
  std::vector<Pack> packs = PackGroups(pictures);
  std::vector<std::string> errors(packs.size());
  {
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
      pool.emplace_back([&, w] {
        for (size_t i = w; i < packs.size(); i += workers)
          WritePack(packs[i], fs::path(o.out) / packs[i].file, errors[i]);
      });
    for (auto& t : pool) t.join();
  }
  for (size_t i = 0; i < packs.size(); ++i) {
    if (!errors[i].empty()) {
      std::cerr << "fivereels: could not write " << packs[i].file << ": " << errors[i] << "\n";
      return 1;
    }
  }

  nlohmann::json manifest;
  manifest["packs"] = nlohmann::json::array();
  for (const Pack& pack : packs) manifest["packs"].push_back(pack.file);
  manifest["entries"] = nlohmann::json::array();
  manifest["singles"] = nlohmann::json::object();
  manifest["lists"] = nlohmann::json::object();
  manifest["drawn"] = nlohmann::json::object();
  // Entries in catalogue order, so a list's frames are in frame order.
  for (const Picture& p : pictures) {
    const int id = int(manifest["entries"].size());
    manifest["entries"].push_back(
        {p.pack, p.x, p.y, p.image.width, p.image.height, p.pivotX, p.pivotY});
    if (p.kind == Picture::Single) manifest["singles"][p.name] = id;
    if (p.kind == Picture::Drawn) manifest["drawn"][p.name] = id;
    if (p.kind == Picture::ListFrame) manifest["lists"][p.name].push_back(id);
  }
  const fs::path manifestFile = fs::path(o.out) / "manifest.json";
  const fs::path partial = fs::path(o.out) / "manifest.json.tmp";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << manifest.dump();
    if (!out.flush()) {
      std::cerr << "fivereels: could not write " << partial << "\n";
      return 1;
    }
  }
  fs::rename(partial, manifestFile, ec);
  if (ec) {
    std::cerr << "fivereels: could not write " << manifestFile << ": " << ec.message() << "\n";
    return 1;
  }
  size_t bytes = 0;
  for (const Pack& pack : packs) bytes += size_t(fs::file_size(fs::path(o.out) / pack.file, ec));
  std::cout << "baked " << pictures.size() << " pictures (" << drawnCount
            << " drawn by scenes) into " << packs.size() << " packs, " << bytes / 1024
            << " KiB, in " << o.out << "\n";
  return 0;
}

RegisterCommand registerBake(50, [](CLI::App& root, const GlobalOptions&, int& exitCode) {
  auto options = std::make_shared<BakeOptions>();
  CLI::App* cmd = root.add_subcommand(
      "bake-art", "Draw the whole art into PNG packs and a manifest, for the browser's build");
  cmd->add_option("--out", options->out,
                  "Folder to write (made when missing; its PNG files are replaced)")
      ->required();
  cmd->add_option("--seconds", options->seconds,
                  "Seconds each scene is played to find the pictures it draws (default 3)")
      ->check(CLI::Range(0.0, 600.0));
  cmd->add_option("--play-seconds", options->playSeconds,
                  "Seconds each scene is then played: the first one left alone, the others with "
                  "PLAY pressed (default 60)")
      ->check(CLI::Range(0.0, 3600.0));
  cmd->add_option("--first-scene", options->firstScene,
                  "The scene the game starts with: its pictures get packs of their own (default "
                  "MainMenu)");
  cmd->callback([options, &exitCode] { exitCode = RunBake(*options); });
});

}  // namespace
}  // namespace fr::app
