#pragma once

class QApplication;

namespace quorvel {

// Under X11, Qt writes a window's legacy WM_NAME by reading its UTF-8 title as text in the
// locale's character set, so under a GBK locale tools that read WM_NAME show "绂惧矚" for
// "禾岚". When the locale is not UTF-8 this rewrites WM_NAME as the UTF-8 title after every
// change Qt makes; elsewhere, or off X11, it does nothing.
void KeepLegacyWindowNamesReadable(QApplication& app);

} // namespace quorvel
