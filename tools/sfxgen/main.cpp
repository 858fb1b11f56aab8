// sfxgen: synthesises the game's sounds and music loops into WAV files named by resource path below
// the output folder. Run by the build; see README.md.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/png.h"
#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/plot.h"

namespace {

int Usage() {
  std::fputs("usage: sfxgen --out DIR [--stamp FILE] [--plot] | --list | --levels\n", stderr);
  return 2;
}

// Reports a failure and returns it instead of exiting, so the caller can go on with the other
// files.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (artgen::WriteFileIfChanged(path, bytes, error)) return true;
  std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, stamp;
  bool list = false, levels = false, plot = false;
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, fails this test and falls through to the usage
    // text.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc) {
      stamp = argv[++i];
    } else if (!std::strcmp(argv[i], "--list")) {
      list = true;
    } else if (!std::strcmp(argv[i], "--levels")) {
      levels = true;
    } else if (!std::strcmp(argv[i], "--plot")) {
      plot = true;
    } else {
      return Usage();
    }
  }
  if (out.empty() && !list && !levels) return Usage();

  // Everything is synthesised before the mode is looked at: even --list needs the finished clips
  // for length and channels.
  const sfxgen::Sounds sounds = sfxgen::MakeAll();
  // Listing wins over --out: when both are given, nothing is written.
  if (list || levels) {
    for (const sfxgen::Sound& s : sounds) {
      std::printf("%s %s %d Hz %.3f s", s.path.c_str(), s.clip.channels == 2 ? "stereo" : "mono", s.clip.rate,
                  s.clip.seconds());
      if (levels) {
        const sfxgen::Level l = sfxgen::Measure(s.clip);
        std::printf(" peak %.3f rms %.3f", l.peak, l.rms);
      }
      std::printf("%s\n", s.clip.loop ? " loop" : "");
    }
    return 0;
  }
  bool ok = true;
  for (const sfxgen::Sound& s : sounds) {
    // Write stands before `&& ok` so that it runs even after an earlier failure; one bad path does
    // not keep the remaining sounds from being written.
    ok = Write(out + "/" + s.path, sfxgen::EncodeWav(s.clip)) && ok;
    if (!plot) continue;
    const artgen::Canvas c = sfxgen::Plot(s.clip);
    ok = Write(out + "/" + s.path + ".png", artgen::EncodePng(c.width(), c.height(), c.ToRgba8())) && ok;
  }
  // The stamp is written last and only when each sound and plot succeeded, so a failed run leaves
  // it untouched. Write failures exit with 1, wrong usage with 2.
  if (!ok) return 1;
  if (!stamp.empty()) {
    const std::string text = std::to_string(sounds.size()) + " sounds\n";
    if (!Write(stamp, std::vector<uint8_t>(text.begin(), text.end()))) return 1;
  }
  return 0;
}
