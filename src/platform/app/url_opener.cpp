/*
 * Checks a web address and hands it to xdg-open as a child process. Open refuses what IsAllowed
 * rejects and passes the rest to the subclass's Launch. SpawnUrlOpener keeps the pids of its
 * children and collects finished ones without blocking in Reap, which runs before a launch, on
 * LastOutcome and in the destructor.
 */
#include "platform/app/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/log.h"

extern char** environ;

namespace fr {

bool UrlOpener::IsAllowed(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The scheme alone (8 characters) is refused too.
  if (url.size() <= kScheme.size() || url.size() > 2048) return false;
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  // Printable ASCII only, no spaces or quotes: nothing a handler could read as another argument.
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url, Log& log) {
  if (!IsAllowed(url)) {
    log.Write("URL refused (only https:// addresses are opened): " +
              std::string(url.substr(0, 200)));
    return false;
  }
  return Launch(std::string(url), log);
}

bool SpawnUrlOpener::Launch(const std::string& url, Log& log) {
  Reap();
  std::string program = "xdg-open";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log.Write("Could not start xdg-open for " + url);
    return false;
  }
  children_.push_back(pid);
  last_ = pid;
  // Forgets the previous address's result, so it is not taken for this one's.
  lastOutcome_.reset();
  return true;
}

void SpawnUrlOpener::Reap() {
  std::erase_if(children_, [this](int pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid && pid == last_) lastOutcome_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // waitpid gives 0 while the child runs, which keeps it listed; an ended child or an error
    // drops it.
    return done != 0;
  });
}

std::optional<bool> SpawnUrlOpener::LastOutcome() {
  Reap();
  return lastOutcome_;
}

SpawnUrlOpener::~SpawnUrlOpener() {
  Reap();
}

}  // namespace fr
