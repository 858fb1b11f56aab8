// artgen: draws the game's art into PNG files named by resource path below the output folder, plus a
// contact sheet for review. Run by the build; see README.md for the list.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/catalog.h"
#include "tools/artgen/png.h"

namespace {

int Usage() {
  std::fputs("usage: artgen --out DIR [--stamp FILE] | --list\n", stderr);
  return 2;
}

bool Write(const std::string& path, const artgen::Canvas& canvas) {
  std::vector<uint8_t> png = artgen::EncodePng(canvas.width(), canvas.height(), canvas.ToRgba8());
  // This text stands only when EncodePng returns no bytes, because the && then skips the write; a
  // failed write puts its own reason in its place.
  std::string error = "cannot encode " + path;
  if (!png.empty() && artgen::WriteFileIfChanged(path, png, error)) return true;
  std::fprintf(stderr, "artgen: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, stamp;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    // A value option given last, without its value, fails the i + 1 < argc test, matches no later
    // branch and ends in Usage.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc) {
      stamp = argv[++i];
    } else if (!std::strcmp(argv[i], "--list")) {
      list = true;
    } else {
      return Usage();
    }
  }
  if (out.empty() && !list) return Usage();

  // Listing needs the drawing too, since the printed sizes come from the finished canvases.
  artgen::Pictures pictures = artgen::DrawAll();
  if (list) {
    for (const artgen::Picture& p : pictures)
      std::printf("%s %dx%d\n", p.path.c_str(), p.canvas.width(), p.canvas.height());
    return 0;
  }
  bool ok = true;
  // Write stands left of the &&, so one failure does not stop the later pictures from being tried,
  // while ok stays false once set.
  for (const artgen::Picture& p : pictures) ok = Write(out + "/" + p.path, p.canvas) && ok;
  ok = Write(out + "/art/contact_sheet.png", artgen::ContactSheet(pictures)) && ok;
  if (!ok) return 1;
  // Reached only after all the writes succeeded, so a failed run leaves the stamp as it was.
  if (!stamp.empty()) {
    std::string error;
    std::string text = std::to_string(pictures.size()) + " pictures\n";
    if (!artgen::WriteFileIfChanged(stamp, std::vector<uint8_t>(text.begin(), text.end()), error)) {
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
