/*
 * Walks argv once from left to right and fills an Options: a plain flag sets its field at once,
 * while an option with a value takes the next argument and checks it before storing it. The first
 * bad argument ends the walk with a message in error, and fields set before it keep their new
 * values. The number readers accept a string only if all of it was used, and write their result
 * only on success.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {
bool ParseLong(const char* s, long& out) {
  errno = 0;
  char* end = nullptr;
  // strtol reports overflow only through errno, which it never clears, hence the reset above.
  // "12x" leaves end at the x; an empty string leaves end at s, where *end is already zero, so
  // that case needs its own test.
  long v = std::strtol(s, &end, 10);
  if (errno || !end || *end || end == s) return false;
  out = v;
  return true;
}
// Decimal digits only (an optional sign first): strtoull alone would take spaces and wrap "-1".
bool ParseSeed(const char* s, uint64_t& out) {
  const bool negative = *s == '-';
  const char* digits = negative || *s == '+' ? s + 1 : s;
  if (*digits < '0' || *digits > '9') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(digits, &end, 10);
  if (errno || !end || *end) return false;
  // The magnitude may reach 2^63, the size of the lowest signed 64-bit value. Unsigned subtraction
  // wraps, so "-1" becomes 18446744073709551615.
  if (negative) {
    if (v > 9223372036854775808ull) return false;
    v = 0 - v;
  }
  out = v;
  return true;
}
bool ParseDouble(const char* s, double& out) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s, &end);
  // strtod reads "inf" and "nan" without an error, so isfinite has to turn them away.
  if (errno || !end || *end || end == s || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

const char* Usage() {
  return "usage: threefold [--headless] [--scene NAME] [--frames N] [--seed S] [--fixed-dt SECONDS]\n"
         "                 [--screenshot FILE.png] [--autoplay] [--log-memory] [--list-scenes] [--help]\n"
         "  --list-scenes prints the names --scene takes\n"
         "  --log-memory logs the peak and current resident memory every 10000 frames\n";
}

std::string UnknownSceneMessage(const std::string& scene) {
  return "unknown scene '" + scene + "' (threefold --list-scenes prints every scene)";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i] ? argv[i] : "";
    // Advancing i here keeps the loop from reading the value as an option. The next argument is
    // taken whatever it looks like: "--scene --headless" asks for a scene called "--headless".
    auto value = [&](const char*& v) {
      if (i + 1 >= argc || !argv[i + 1]) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--list-scenes") {
      out.listScenes = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--log-memory") {
      out.logMemory = true;
    } else if (a == "--scene") {
      if (!value(v)) return false;
      out.scene = v;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return false;
      if (!ParseLong(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, 0 or more";
        return false;
      }
      out.frames = n;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return false;
      if (!ParseSeed(v, s)) {
        error = "--seed needs a whole number from -9223372036854775808 to 18446744073709551615";
        return false;
      }
      out.seed = s;
    } else if (a == "--fixed-dt") {
      double d = 0;
      if (!value(v)) return false;
      // Zero is refused because a fixedDt of 0 means that no step was given.
      if (!ParseDouble(v, d) || d <= 0 || d > 1) {
        error = "--fixed-dt needs seconds between 0 and 1";
        return false;
      }
      out.fixedDt = d;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      if (!*v) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshot = v;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace app
