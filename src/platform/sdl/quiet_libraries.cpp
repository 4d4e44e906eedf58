#include "platform/sdl/quiet_libraries.h"

#include <dlfcn.h>

#include <cstdarg>

namespace fr {

namespace {

extern "C" void DropWaylandMessage(const char*, va_list) {}

}  // namespace

void QuietDisplayLibraries() {
  // Kept open for the whole process, so that SDL later finds the same library with the handler
  // in place (loading it again would not reset it).
  static void* const wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!wayland) return;
  using Handler = void (*)(const char*, va_list);
  using SetHandler = void (*)(Handler);
  if (void* symbol = dlsym(wayland, "wl_log_set_handler_client"))
    reinterpret_cast<SetHandler>(symbol)(&DropWaylandMessage);
}

}  // namespace fr
