/*
 * Hands the address to the page's script and returns true without waiting for a result.
 */
#include "platform/web/web_url_opener.h"

#include "platform/web/web_js.h"

namespace fr {

bool WebUrlOpener::Launch(const std::string& url, Log&) {
  fr_page_open_url(url.c_str());
  return true;
}

}  // namespace fr
