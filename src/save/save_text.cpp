/*
 * Turns the save store's names, values and numbers into text and back. Escape and Unescape are a
 * matched pair, and Split relies on them: it cuts at the raw separators first and decodes a name
 * or value only afterwards, so an escaped separator never splits an entry. The number parsers
 * report failure as an empty optional instead of throwing.
 */
#include "save/save_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game::save_text {

std::string Escape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    switch (c) {
      // The escape sign itself must be escaped too: a raw "%3A" is written as "%253A" and reads
      // back as "%3A"; left alone it would come back as ":".
      case '%':
        out += "%25";
        break;
      case ':':
        out += "%3A";
        break;
      case ';':
        out += "%3B";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A sequence needs two characters after the sign, so a cut-off "%3" at the end is copied as it
    // stands, as are other codes such as the lower-case "%3a".
    if (text[i] == '%' && i + 2 < text.size()) {
      std::string_view code = text.substr(i + 1, 2);
      char decoded = code == "25" ? '%' : code == "3A" ? ':' : code == "3B" ? ';' : '\0';
      if (decoded != '\0') {
        out += decoded;
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The parts are views into `text` and must not outlive its characters; an empty text gives one
// empty part.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<Piece> Split(std::string_view text, size_t maxPieces, size_t* pieceCount) {
  std::vector<Piece> pieces;
  size_t count = 0;
  size_t start = 0;
  while (true) {
    size_t at = text.find(';', start);
    std::string_view raw = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (count < maxPieces) {
      Piece p;
      size_t colon = raw.find(':');
      if (colon != std::string_view::npos && raw.find(':', colon + 1) == std::string_view::npos) {
        p.wellFormed = true;
        p.name = Unescape(raw.substr(0, colon));
        p.value = Unescape(raw.substr(colon + 1));
      }
      pieces.push_back(std::move(p));
    }
    ++count;
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (pieceCount) *pieceCount = count;
  return pieces;
}

std::string FormatInt(int value) { return std::to_string(value); }

std::string FormatFloat(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, 7);
  return std::string(buf, res.ptr);
}

namespace {
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}
std::string_view DropPlus(std::string_view t) {
  // from_chars rejects a leading plus, so it is dropped here. Before a second sign it stays, so
  // "+-5" fails instead of reading as -5.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
  return t;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  text = DropPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  int v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  std::string s(DropPlus(Trim(text)));
  if (s.empty()) return std::nullopt;
  for (char& c : s)
    if (c == ',') c = '.';
  float v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts "inf" and "nan", hence the finite check. The end check rejects leftovers:
  // "1,234.5" has become "1.234.5", which stops at the second point and fails.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace game::save_text
