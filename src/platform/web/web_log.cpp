/*
 * Carries log lines, errors, the settings text and the full-screen switch between the program and
 * the page's JavaScript, copying each view into a std::string because the page functions take
 * null-terminated text.
 */
#include "platform/web/web_log.h"

#include <cstdlib>
#include <string>

#include "platform/web/web_js.h"

namespace fr {

void ConsoleLog::Write(std::string_view line) {
  fr_page_log(0, std::string(line).c_str());
}

std::string WebPage::Settings() {
  char* text = fr_page_settings();
  if (!text) return "";
  std::string out(text);
  std::free(text);
  return out;
}

void WebPage::Error(std::string_view line) {
  fr_page_log(2, std::string(line).c_str());
}

bool WebPage::Fullscreen() {
  return fr_page_fullscreen() != 0;
}

void WebPage::SetFullscreen(bool on) {
  fr_page_set_fullscreen(on ? 1 : 0);
}

}  // namespace fr
