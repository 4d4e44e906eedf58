// The layers of src/ point down only: every folder may include itself and the folders listed for
// it below, nothing else. A new folder must be given its place here before anything includes it.
//
//   app -> scenes -> screens -> bonus_screens -> shell, reels, simulator -> machines -> engine
//   -> platform services; the app platform (scene graph, audio, ads) sits beside the services,
//   its backends (painter, sdl, headless) are reached by the app alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer of a file or an include: its first folder under src/, or platform/<sub> for the app
// platform's parts ("platform" alone for the services at the top of platform/).
std::string LayerOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = path.substr(0, slash);
  if (top != "platform") return top;
  const auto second = path.find('/', slash + 1);
  if (second == std::string::npos) return "platform";
  return path.substr(0, second);
}

const std::set<std::string> kPlatformApp{"platform", "platform/app", "platform/audio",
                                         "platform/ads"};

std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What each layer may include besides itself.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::map<std::string, std::set<std::string>> allowed = [] {
    std::map<std::string, std::set<std::string>> a;
    a["platform"] = {};
    a["platform/app"] = {"platform"};
    a["platform/audio"] = {"platform"};
    a["platform/ads"] = {"platform", "platform/app"};
    a["platform/painter"] = {"platform", "platform/app"};
    a["platform/headless"] = {"platform", "platform/app", "platform/audio", "platform/painter"};
    a["platform/sdl"] = {"platform", "platform/app", "platform/audio", "platform/painter"};
    a["engine"] = {"platform"};
    a["machines"] = {"engine", "platform"};
    a["simulator"] = {"machines", "engine", "platform"};
    a["reels"] = {"platform", "platform/app"};
    a["shell"] = With({"machines", "engine"}, kPlatformApp);
    a["bonus_screens"] = With({"shell", "machines", "engine"}, kPlatformApp);
    a["screens"] =
        With({"bonus_screens", "reels", "simulator", "shell", "machines", "engine"}, kPlatformApp);
    a["scenes"] =
        With({"screens", "bonus_screens", "reels", "simulator", "shell", "machines", "engine"},
             kPlatformApp);
    return a;
  }();
  return allowed;
}

// System headers that only some layers may use: the windowing, database and drawing libraries
// stay behind the platform's interfaces (and the art).
const std::vector<std::pair<std::regex, std::set<std::string>>>& SystemRules() {
  static const std::vector<std::pair<std::regex, std::set<std::string>>> rules{
      {std::regex(R"(^SDL)"),
       {"platform/audio", "platform/headless", "platform/painter", "platform/sdl"}},
      {std::regex(R"(^sqlite3)"), {"platform"}},
      {std::regex(R"(^cairo)"), {"shell"}},
  };
  return rules;
}

fs::path SourceDir() {
  const char* dir = std::getenv("FIVEREELS_SOURCE_DIR");
  return dir ? fs::path(dir) / "src" : fs::path();
}

struct Include {
  std::string file;
  int line;
  std::string target;
  bool system;
};

std::vector<Include> ReadIncludes(const fs::path& src) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back(
            {fs::relative(entry.path(), src).generic_string(), n, m[2].str(), m[1].str() == "<"});
    }
  }
  return out;
}

TEST(IncludeRules, EveryIncludePointsDown) {
  const fs::path src = SourceDir();
  ASSERT_TRUE(fs::is_directory(src)) << "FIVEREELS_SOURCE_DIR is not set to the project";
  const auto includes = ReadIncludes(src);
  ASSERT_FALSE(includes.empty());
  for (const Include& inc : includes) {
    const std::string from = LayerOf(inc.file);
    if (from == "app") continue;  // the top: the command line may reach everything
    const auto rules = Allowed().find(from);
    ASSERT_NE(rules, Allowed().end()) << inc.file << ": folder without a place in the layers";
    const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
    if (inc.system) {
      for (const auto& [pattern, layers] : SystemRules()) {
        if (std::regex_search(inc.target, pattern)) {
          EXPECT_TRUE(layers.count(from)) << where << " (a library kept to its backend)";
        }
      }
      continue;
    }
    const std::string to = LayerOf(inc.target);
    EXPECT_TRUE(to == from || rules->second.count(to))
        << where << " (" << from << " -> " << to << " points up or sideways)";
  }
}

TEST(IncludeRules, LayerOfReadsFoldersAndPlatformParts) {
  EXPECT_EQ(LayerOf("engine/slot_machine.h"), "engine");
  EXPECT_EQ(LayerOf("platform/log.h"), "platform");
  EXPECT_EQ(LayerOf("platform/app/node.h"), "platform/app");
  EXPECT_EQ(LayerOf("shell/art/x.h"), "shell");
}

}  // namespace
