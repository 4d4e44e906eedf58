#include "app/headless_session.h"

#include <ostream>

#include "platform/app/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/session_clock.h"
#include "platform/headless/session_script.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"

namespace fr::app {

int RunHeadlessSession(const HeadlessSessionOptions& o, Log& log, std::ostream& out,
                       std::ostream& err) {
  // A session never touches the player's save: an in-memory store, a clock of its own, the seed.
  // Declared before the App so that the scenes end while their services still stand.
  MemoryKeyValueStore store;
  SessionClock clock;
  Random random(o.seed);
  AppServices services(store, clock, random, log);
  AppServicesScope scope(services);
  App app(log);
  clock.Follow(&app);
  HeadlessBackend backend(app, o.width, o.height);
  if (!backend.Ok()) {
    err << "fivereels: cannot render: " << backend.Error() << "\n";
    return 1;
  }
  if (!o.record.empty()) backend.StartRecording();
  if (!app.LoadScene(o.scene)) {
    err << "fivereels: unknown scene \"" << o.scene << "\"\n";
    return 2;
  }

  int status = 0;
  if (o.script) {
    const SessionScript::Outcome outcome = o.script->Run(app, backend);
    if (outcome.status != 0) {
      err << "fivereels: " << outcome.message << "\n";
      status = outcome.status;
    }
  } else {
    backend.RunFrames(o.frames);
  }
  if (status == 0 && !o.out.empty()) {
    if (backend.SavePng(o.out)) {
      out << "wrote " << o.out << " (scene " << o.scene << ", " << Recorder::FormatTime(app.Time())
          << " s, " << o.width << "x" << o.height << ")\n";
    } else {
      err << "fivereels: could not write " << o.out << "\n";
      status = 1;
    }
  }
  if (!o.record.empty()) {
    if (backend.SaveRecord(o.record)) {
      out << "wrote " << o.record << " (" << backend.recorder().Lines().size() << " lines, "
          << Recorder::FormatTime(app.Time()) << " s)\n";
    } else {
      err << "fivereels: could not write the record " << o.record << "\n";
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace fr::app
