#pragma once

#include "platform/app/url_opener.h"

namespace fr {

// Opens an allowed (https) address in a new tab of the browser, without giving it this page.
class WebUrlOpener final : public UrlOpener {
 protected:
  bool Launch(const std::string& url, Log& log) override;
};

}  // namespace fr
