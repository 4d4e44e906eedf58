/*
 * Checks how ParseSimulatorArgs turns the text of command-line flags into SimulatorOptions. The
 * call returns an empty string on success and otherwise one message that starts with the flag at
 * fault, so both tests compare that return value exactly. The first reads the filled options back,
 * and the second runs a table of rejected inputs against their full wording.
 */
#include "simulator/simulator_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fr {
namespace {

TEST(SimulatorOptions, DefaultsComeFromTheMachinesOwnController) {
  SimulatorOptions o;
  ASSERT_EQ(ParseSimulatorArgs({.machine = "G04"}, o), "");
  EXPECT_EQ(o.profile->name, "Game04Ctrl");
  EXPECT_EQ(o.hands, 4'000'000);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_EQ(o.threads, 1);

  // The same options are filled a second time, so each value checked below has to replace what the
  // first call left there.
  ASSERT_EQ(ParseSimulatorArgs({.machine = "G03",
                                .controller = "Game02Ctrl_n",
                                .hands = "1000",
                                .seed = "18446744073709551615",
                                .threads = "8"},
                               o),
            "");
  EXPECT_EQ(o.profile->name, "Game02Ctrl_n");
  EXPECT_EQ(o.hands, 1000);
  // This is 2^64 - 1, the top of the seed range, which a signed 64-bit value could not hold.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.threads, 8);
}

TEST(SimulatorOptions, BadInputNamesTheFlag) {
  struct Case {
    SimulatorArgs args;
    std::string error;
  };
  // Several rows sit at an edge: 100000000001 is one past the limit for hands, and the long run of
  // nines does not even fit in 64 bits yet gets the same message. In the row with 3 hands and 4
  // threads both numbers are in range alone, and only their combination is refused.
  const std::vector<Case> cases = {
      {{.machine = "G05"}, "--machine: unknown machine 'G05' (G01, G02, G03 or G04)"},
      {{}, "--machine: unknown machine '' (G01, G02, G03 or G04)"},
      {{.machine = "G01", .controller = "Game05Ctrl"},
       "--controller: unknown controller 'Game05Ctrl' (Game01Ctrl, Game02Ctrl, Game02Ctrl_n, "
       "Game03Ctrl, Game04Ctrl)"},
      {{.machine = "G02", .controller = "Game03Ctrl"},
       "--controller: Game03Ctrl plays G03, not G02"},
      {{.machine = "G01", .hands = "0"}, "--hands: must be at least 1, got 0"},
      {{.machine = "G01", .hands = "-5"},
       "--hands: expected a whole number from 1 to 100000000000, got '-5' (negative)"},
      {{.machine = "G01", .hands = "12x"},
       "--hands: expected a whole number from 1 to 100000000000, got '12x'"},
      {{.machine = "G01", .hands = "1e6"},
       "--hands: expected a whole number from 1 to 100000000000, got '1e6'"},
      {{.machine = "G01", .hands = "100000000001"},
       "--hands: '100000000001' is too large, at most 100000000000"},
      {{.machine = "G01", .hands = "99999999999999999999999"},
       "--hands: '99999999999999999999999' is too large, at most 100000000000"},
      {{.machine = "G01", .threads = "0"}, "--threads: must be at least 1, got 0"},
      {{.machine = "G01", .threads = "2000"}, "--threads: '2000' is too large, at most 1024"},
      {{.machine = "G01", .hands = "3", .threads = "4"},
       "--threads: 4 threads for 3 hands; at most one thread per hand"},
      {{.machine = "G01", .seed = "-1"},
       "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
      {{.machine = "G01", .seed = "abc"},
       "--seed: expected a whole number from 0 to 18446744073709551615, got 'abc'"},
  };
  for (const auto& c : cases) {
    // Fresh options for each case keep one row's values from reaching the next.
    SimulatorOptions o;
    EXPECT_EQ(ParseSimulatorArgs(c.args, o), c.error);
  }
}

}  // namespace
}  // namespace fr
