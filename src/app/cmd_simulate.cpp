// fivereels simulate: a screen's simulator run without a window, as fast as the machine allows.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/command.h"
#include "simulator/simulator_options.h"
#include "simulator/simulator_session.h"

namespace fr::app {
namespace {

// Plays a machine's simulator on one or more threads and prints either a text report or a JSON
// summary. RunSimulate parses the flags, starts one worker per share of the hands, and waits for
// all of them before it reads any result. While they play, the workers share only atomic hand
// counts, the interrupt flag and line sums behind a mutex; each writes its result to a slot of its
// own. Failed or stalled runs end the command before anything is merged, so a report on stdout
// covers every share.
constexpr const char* kSimulateHelp =
    "Play a machine screen's simulator run without a window and print its report as the screen\n"
    "would show it at the end of the run: the header, a statistics line every 100000 hands and\n"
    "END. Nothing is saved: the run has a wallet and a machine of its own in memory and never\n"
    "opens the player's save. The wallet is topped up by 10000 credits whenever it falls below\n"
    "2000. The same --seed and --threads give the same report, byte for byte (and the same\n"
    "--json summary but for seconds and handsPerSecond). Ctrl-C stops the run and prints the\n"
    "report so far, ending in 'END for STOP.' (exit status 130).\n"
    "\n"
    "With --threads T above 1, T runs play side by side, each with its own wallet and machine,\n"
    "seeded S, S+1, ..., S+T-1, sharing the hands evenly (they differ by one hand at most). The\n"
    "report is built from their statistics summed. Its periodic lines fall at the same hand "
    "counts\n"
    "as in one run (100000, 200000, ...): line k sums each run's statistics taken when that run\n"
    "had played its share of k x 100000 hands, so the lines read like those of one run of all the\n"
    "hands, played from other random draws than a single-thread run with the same seed.";

// The args are unparsed text until ParseSimulatorArgs turns them into options. Quiet hides both
// the progress bar and the line that names a drawn seed, but not errors.
struct SimulateFlags {
  SimulatorArgs args;
  bool json = false;
  bool quiet = false;
};

// At namespace scope because a signal handler receives no context, and atomic because the workers
// read it while the handler may be writing.
std::atomic<bool> gInterrupted{false};

// Does nothing but set the flag, since little else is allowed inside a signal handler. The workers
// see it at their next progress callback; relaxed order is enough because no other data travels
// with it.
extern "C" void OnInterrupt(int) {
  gInterrupted.store(true, std::memory_order_relaxed);
}

// Rounds to the nearest second, then shows hours only from 3600 up: 3725.4 becomes 3725 and prints
// 1:02:05, while 59.6 becomes 60 and prints 1:00.
std::string Duration(double seconds) {
  // DrawProgress passes -1 when there is no rate yet. The test must precede the cast, because
  // converting an infinite or NaN value to an integer is undefined.
  if (!std::isfinite(seconds) || seconds < 0) return "--:--";
  const auto s = static_cast<int64_t>(seconds + 0.5);
  char buf[32];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  } else {
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  }
  return buf;
}

// Keeps the figure short: 1234567 prints 1.23M, 45678 prints 45.7k and 999 stays 999.
std::string Rate(double perSecond) {
  char buf[32];
  if (perSecond >= 1e6) {
    std::snprintf(buf, sizeof buf, "%.2fM", perSecond / 1e6);
  } else if (perSecond >= 1e3) {
    std::snprintf(buf, sizeof buf, "%.1fk", perSecond / 1e3);
  } else {
    std::snprintf(buf, sizeof buf, "%.0f", perSecond);
  }
  return buf;
}

// One line on stderr, redrawn in place: bar, hands, hands per second, time left.
void DrawProgress(int64_t done, int64_t total, double seconds) {
  constexpr int kWidth = 30;
  const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  // Rounds down: 50 of 200 hands is a share of 0.25, so 7.5 becomes 7 marks and the resize adds 23
  // dots.
  const int filled = static_cast<int>(share * kWidth);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  const double left = rate > 0 ? static_cast<double>(total - done) / rate : -1.0;
  // The carriage return goes back to the start of the line, and the closing escape sequence erases
  // what a longer previous line left behind.
  std::fprintf(stderr, "\r[%s] %lld/%lld hands  %s hands/s  %s left \033[K", bar.c_str(),
               static_cast<long long>(done), static_cast<long long>(total), Rate(rate).c_str(),
               Duration(left).c_str());
  std::fflush(stderr);
}

// The ordered JSON type keeps keys in the order they are added, so the order of these assignments
// is the order of the output.
nlohmann::ordered_json Summary(const SimulatorOptions& o, uint64_t seed, int bet, int lines,
                               const SimStats& s, const SimHandPayouts& p, bool stopped,
                               double seconds) {
  nlohmann::ordered_json j;
  j["machine"] = std::string(o.profile->gameID);
  j["controller"] = std::string(o.profile->name);
  j["seed"] = seed;
  j["threads"] = o.threads;
  j["stopped"] = stopped;
  j["bet"] = bet;
  j["lines"] = lines;
  j["hands"] = s.hands;
  j["creditIn"] = s.creditIn;
  j["creditOut"] = s.creditOut;
  j["handsWithPrize"] = s.handsWithPrize;
  j["jackpotCount"] = s.jackpotCount;
  j["creditOutJackpot"] = s.creditOutJackpot;
  j["bonusCount"] = s.bonusCount;
  j["creditOutBonus"] = s.creditOutBonus;
  j["senaCount"] = s.senaCount;
  j["creditOutSena"] = s.creditOutSena;

  // A zero divisor gives 0, so a run without any pay-out still yields numbers rather than NaN,
  // which the JSON library would write as null.
  const auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  const auto out = static_cast<double>(s.creditOut);
  j["rtp"] = ratio(out, static_cast<double>(s.creditIn));
  // The return's 95 % interval from the spread of the pay-out per hand: the hands are
  // independent draws, so the mean pay-out has the variance of one hand over the hands.
  double ci = 0.0;
  // The sample variance divides by n - 1, so it needs two hands, and the price per hand below must
  // not be zero.
  if (p.hands > 1 && s.creditIn > 0) {
    const auto n = static_cast<double>(p.hands);
    const double mean = p.sum / n;
    // Pay-outs of 0, 0, 0 and 20 give a mean of 5 and (400 - 100) / 3 = 100. The floor at 0
    // catches a tiny negative from rounding when all pay-outs are equal, which would make the
    // square root NaN.
    const double variance = std::max(0.0, (p.sumSquares - n * mean * mean) / (n - 1));
    const double pricePerHand = static_cast<double>(s.creditIn) / static_cast<double>(s.hands);
    // Dividing by the price turns credits into a share of the stake. With that variance of 100,
    // four hands and a price of 10, it is 1.96 * 5 / 10 = 0.98, to be read as plus or minus around
    // rtp.
    ci = 1.96 * std::sqrt(variance / n) / pricePerHand;
  }
  j["rtpCi95"] = ci;
  j["hitRate"] = ratio(static_cast<double>(s.handsWithPrize), static_cast<double>(s.hands));

  // Line wins are found as the remainder: of 1000 credits out, with 100 sena, 200 bonus and 50
  // jackpot, 650 are left and the lines share is 0.65.
  int64_t notLines = s.creditOutSena;
  std::vector<double> bonusShare, jackpotShare;
  for (int64_t v : s.creditOutBonus) {
    bonusShare.push_back(ratio(static_cast<double>(v), out));
    notLines += v;
  }
  for (int64_t v : s.creditOutJackpot) {
    jackpotShare.push_back(ratio(static_cast<double>(v), out));
    notLines += v;
  }
  nlohmann::ordered_json share;
  share["lines"] = ratio(static_cast<double>(s.creditOut - notLines), out);
  share["bonus"] = bonusShare;
  share["jackpot"] = jackpotShare;
  share["sena"] = ratio(static_cast<double>(s.creditOutSena), out);
  j["payoutShare"] = share;
  j["largestWin"] = p.largest;
  j["seconds"] = seconds;
  j["handsPerSecond"] = seconds > 0 ? static_cast<double>(s.hands) / seconds : 0.0;
  return j;
}

int RunSimulate(const SimulateFlags& flags) {
  SimulatorOptions o;
  if (std::string error = ParseSimulatorArgs(flags.args, o); !error.empty()) {
    std::cerr << "fivereels simulate: " << error << "\n";
    return 2;
  }
  // Without --seed, two draws from the system fill the upper and lower halves of the 64-bit seed.
  const uint64_t seed =
      o.seed ? *o.seed
             : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  // The bar is drawn only on a terminal, so a redirected stderr gets no control sequences.
  const bool progress = !flags.quiet && isatty(STDERR_FILENO) == 1;
  if (!o.seed && !flags.quiet) {
    std::cerr << "fivereels simulate: --seed " << seed << " repeats this run\n";
  }

  // Cleared before the handler goes in, so that an interrupt arriving from then on is not wiped
  // out.
  gInterrupted.store(false);
  auto previous = std::signal(SIGINT, OnInterrupt);

  // Each run reports its hands after every batch; the loop itself touches nothing shared.
  std::vector<std::atomic<int64_t>> done(static_cast<size_t>(o.threads));
  // Sized once and never resized while the workers run; each writes only its own index, so no lock
  // is needed.
  std::vector<SimShareResult> results(static_cast<size_t>(o.threads));
  // The runs' line statistics, summed as they come: once per 100000 / T hands of a run.
  SimLineSums lines(o.threads);
  std::mutex linesMutex;
  const bool whole = o.threads == 1;
  const auto start = std::chrono::steady_clock::now();
  {
    // The block ends by destroying the jthreads, which joins them. Everything the workers capture
    // by reference is declared outside it and so outlives them.
    std::vector<std::jthread> workers;
    for (int i = 0; i < o.threads; ++i) {
      // The index is captured by value because the loop changes it while earlier workers are
      // already running.
      workers.emplace_back([&, i] {
        const auto index = static_cast<size_t>(i);
        results[index] = PlaySimulatorShare(
            *o.profile, o.hands, i, o.threads, seed + static_cast<uint64_t>(i), whole,
            [&done, index](int64_t hands) {
              done[index].store(hands, std::memory_order_relaxed);
              return !gInterrupted.load(std::memory_order_relaxed);
            },
            [&lines, &linesMutex](int64_t k, const SimStats& stats) {
              const std::lock_guard<std::mutex> lock(linesMutex);
              lines.Add(k, stats);
            });
        // A real hand count is never negative, so -1 marks the end without a second flag.
        done[index].store(-1, std::memory_order_release);  // finished
      });
    }
    if (progress) {
      // Polls about ten times a second until every slot is negative; without a bar, the join alone
      // does the waiting.
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int64_t hands = 0;
        bool finished = true;
        for (int i = 0; i < o.threads; ++i) {
          const int64_t d = done[static_cast<size_t>(i)].load(std::memory_order_acquire);
          finished &= d < 0;
          // A finished slot no longer holds its count, so the run's full share is added in its
          // place.
          hands += d < 0 ? ShareHands(o.hands, i, o.threads) : d;
        }
        if (finished) break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        DrawProgress(hands, o.hands, elapsed.count());
      }
      std::fprintf(stderr, "\r\033[K");
      std::fflush(stderr);
    }
  }
  // Taken after the join, so the time covers the slowest run; the summary's handsPerSecond is
  // built on it.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The earlier handler returns once no worker is left to stop, so Ctrl-C during printing acts as
  // it did before the run.
  std::signal(SIGINT, previous);

  // One failed setup voids the whole command, since the sums would lack that run's share.
  for (const auto& r : results) {
    if (!r.ok) {
      std::cerr << "fivereels simulate: machine " << o.profile->gameID << " could not be set up";
      if (!r.logLines.empty()) std::cerr << ": " << r.logLines.front();
      std::cerr << "\n";
      return 1;
    }
  }
  for (const auto& r : results) {
    if (r.stalled) {
      std::cerr << "fivereels simulate: the run stalled after " << r.stats.hands
                << " hands: no pick of " << o.profile->name << " finishes state " << r.stalledState
                << "\n";
      return 1;
    }
  }
  int64_t logCount = 0;
  for (const auto& r : results) logCount += r.logCount;
  if (logCount > 0) {
    std::cerr << "fivereels simulate: the engine logged " << logCount
              << " line(s), first: " << results.front().logLines.front() << "\n";
  }

  // One stopped run is enough to mark the whole report as stopped, which gives status 130, the
  // shell's 128 plus SIGINT's number 2.
  bool stopped = false;
  for (const auto& r : results) stopped |= r.stopped;
  const SimStats stats = MergedStats(results);
  if (flags.json) {
    std::cout << Summary(o, seed, results.front().bet, results.front().linesPlayed, stats,
                         MergedPayouts(results), stopped, elapsed.count())
                     .dump()
              << "\n";
  } else {
    std::cout << (whole ? results.front().text
                        : SplitReportText(*o.profile, o.hands, results, lines))
              << "\n";
  }
  std::cout.flush();
  return stopped ? 130 : 0;
}

RegisterCommand registerSimulate(20, [](CLI::App& root, const GlobalOptions&, int& exitCode) {
  // The callback's copy of this pointer keeps the flags alive after this function returns, since
  // CLI11 fills them only when it parses.
  auto flags = std::make_shared<SimulateFlags>();
  CLI::App* cmd = root.add_subcommand("simulate", "Run a machine's simulator without a window");
  cmd->footer(kSimulateHelp);
  cmd->add_option("--machine", flags->args.machine, "Machine to play: G01, G02, G03 or G04")
      ->type_name("ID")
      ->required();
  cmd->add_option("--controller", flags->args.controller,
                  "Screen whose simulator runs: Game01Ctrl (G01), Game02Ctrl (G02), Game03Ctrl "
                  "or Game02Ctrl_n (G03), Game04Ctrl (G04); default the machine's own screen "
                  "(Game01Ctrl, Game02Ctrl, Game03Ctrl, Game04Ctrl)")
      ->type_name("NAME");
  cmd->add_option("--hands", flags->args.hands,
                  "Hands to play, 1 to " + std::to_string(SIM_MAX_HANDS) +
                      " (default the screen's target: 2000000, 4000000 for G04)")
      ->type_name("N");
  cmd->add_option("--seed", flags->args.seed,
                  "Seed of the random draws, 0 to 2^64-1 (default: from the system, shown in "
                  "--json)")
      ->type_name("S");
  cmd->add_option("--threads", flags->args.threads,
                  "Independent runs side by side, 1 to " + std::to_string(SIM_MAX_THREADS) +
                      " and at most one per hand (default 1)")
      ->type_name("T");
  cmd->add_flag("--json", flags->json,
                "Print one JSON object instead of the report: the summed statistics, rtp, "
                "rtpCi95, hitRate, payoutShare, largestWin, seconds, handsPerSecond");
  cmd->add_flag("--quiet", flags->quiet, "No progress bar on stderr");
  cmd->callback([flags, &exitCode] { exitCode = RunSimulate(*flags); });
});

}  // namespace
}  // namespace fr::app
