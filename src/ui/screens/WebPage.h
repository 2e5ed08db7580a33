#pragma once

#include <string>

namespace vallowyn {

// Hands a web page to the browser, or tells the player in a notice that it could not: a button that seems to do
// nothing reads as broken.
void OpenWebPage(const std::string& address);

} // namespace vallowyn
