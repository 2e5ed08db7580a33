#include "base/Log.h"

namespace {

// What a reader logs about a bad input is what it should do, and printing it would slow every fuzzer to a crawl.
const bool Quiet = [] {
    vallowyn::EchoLogToConsole(false);
    return true;
}();

} // namespace
