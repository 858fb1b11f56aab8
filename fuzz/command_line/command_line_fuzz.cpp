// Feeds arbitrary words (the input split at NUL bytes) to the executable's command-line parser.
// A refusal must say why; whatever it accepts must write back to a command line that parses to
// the very same options.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Runs the parser as main would, with a program name in front and a null after the last argument.
// The argv pointers aim into the by-value words, so they are taken only after the insert, which
// may move the strings.
bool Parse(std::vector<std::string> words, app::Options& out, std::string& error) {
  words.insert(words.begin(), "threefold");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return app::ParseOptions(static_cast<int>(words.size()), argv.data(), out, error);
}

// Writes only options that differ from unset: a negative frames, a zero fixedDt and an empty
// screenshot produce no words.
std::vector<std::string> Write(const app::Options& o) {
  std::vector<std::string> w;
  if (o.headless) w.push_back("--headless");
  if (o.help) w.push_back("--help");
  if (o.listScenes) w.push_back("--list-scenes");
  if (o.autoplay) w.push_back("--autoplay");
  if (o.scene) w.insert(w.end(), {"--scene", *o.scene});
  if (o.frames >= 0) w.insert(w.end(), {"--frames", std::to_string(o.frames)});
  if (o.seed) w.insert(w.end(), {"--seed", std::to_string(*o.seed)});
  if (o.fixedDt > 0) {
    char buf[64];
    // Seventeen significant digits bring a double back exactly, which the == in Same needs; 0.1
    // becomes 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", o.fixedDt);
    w.insert(w.end(), {"--fixed-dt", buf});
  }
  if (!o.screenshot.empty()) w.insert(w.end(), {"--screenshot", o.screenshot});
  return w;
}

bool Same(const app::Options& a, const app::Options& b) {
  return a.headless == b.headless && a.help == b.help && a.listScenes == b.listScenes && a.autoplay == b.autoplay &&
         a.scene == b.scene && a.frames == b.frames && a.seed == b.seed && a.fixedDt == b.fixedDt &&
         a.screenshot == b.screenshot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Starts with one word, so empty input still passes an empty argument, and a trailing NUL adds
  // another.
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back().push_back(static_cast<char>(data[i]));
  }
  if (words.size() > 64) return 0;
  app::Options o;
  std::string error;
  if (!Parse(words, o, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // The negated range also catches NaN, which fails both comparisons.
  if (o.frames < -1 || (o.fixedDt != 0 && !(o.fixedDt > 0 && o.fixedDt <= 1))) std::abort();
  if (o.screenshot.empty() != (o.screenshot.size() == 0)) std::abort();
  // A fresh object, so an option Write left out must match its default.
  app::Options again;
  if (!Parse(Write(o), again, error) || !Same(o, again)) std::abort();
  return 0;
}
