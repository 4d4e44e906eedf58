/*
 * Checks how DataDir::Find picks a data folder, creates it and reports one it cannot use. The
 * fixture gives each test a fresh temporary root and replaces the environment lookup with a map,
 * so the real XDG_DATA_HOME and HOME play no part. One test walks a table of precedence cases, the
 * other provokes failures and compares the error text.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace fr {
namespace {

namespace fs = std::filesystem;

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fr-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  DataDir::Result Find(std::string_view overrideDir, std::map<std::string, std::string> vars) {
    // A name missing from the map gives nullopt, which stands for an unset variable and differs
    // from one set to an empty string. The lambda holds its own copy of the map.
    return DataDir::Find(overrideDir, [vars](const char* name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    });
  }

  fs::path root;
};

TEST_F(DataDirTest, PicksFolderByPrecedenceAndCreatesIt) {
  const std::string xdg = (root / "xdg").string();
  const std::string home = (root / "home").string();
  struct Case {
    const char* what;
    std::string overrideDir;
    std::map<std::string, std::string> vars;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins",
       (root / "given").string(),
       {{"XDG_DATA_HOME", xdg}, {"HOME", home}},
       root / "given"},
      {"xdg", "", {{"XDG_DATA_HOME", xdg}, {"HOME", home}}, root / "xdg" / "fivereels"},
      {"empty xdg",
       "",
       {{"XDG_DATA_HOME", ""}, {"HOME", home}},
       root / "home" / ".local" / "share" / "fivereels"},
      {"relative xdg is ignored",
       "",
       {{"XDG_DATA_HOME", "rel"}, {"HOME", home}},
       root / "home" / ".local" / "share" / "fivereels"},
      {"home only", "", {{"HOME", home}}, root / "home" / ".local" / "share" / "fivereels"},
  };
  for (const Case& c : cases) {
    // The last three cases expect the same folder under root/home, so only the first of them finds
    // it absent.
    const DataDir::Result result = Find(c.overrideDir, c.vars);
    EXPECT_TRUE(result.ok()) << c.what << ": " << result.error;
    EXPECT_EQ(result.path, c.expected) << c.what;
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.what;
    // An existing folder is fine the second time.
    EXPECT_TRUE(Find(c.overrideDir, c.vars).ok()) << c.what;
  }
}

TEST_F(DataDirTest, UnusableFolderGivesOneClearError) {
  std::ofstream(root / "file") << "x";
  // A regular file stands where a parent folder is needed, so the folder cannot be created.
  const DataDir::Result under = Find((root / "file" / "sub").string(), {});
  EXPECT_FALSE(under.ok());
  // rfind with position 0 is a prefix test; the system's own reason follows the colon and is left
  // unchecked.
  EXPECT_EQ(under.error.rfind(
                "cannot create the data folder " + (root / "file" / "sub").string() + ": ", 0),
            0u)
      << under.error;

  const DataDir::Result isFile = Find((root / "file").string(), {});
  EXPECT_FALSE(isFile.ok());
  EXPECT_NE(isFile.error.find((root / "file").string()), std::string::npos) << isFile.error;

  const DataDir::Result nothing = Find("", {});
  EXPECT_EQ(nothing.error,
            "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

}  // namespace
}  // namespace fr
