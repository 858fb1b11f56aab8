// The text form of the zombie mode's save store and its value encodings.
//
// The store persists as one text: for every used slot, in table order, name + ":" + value + ";".
// Names and values are escaped on write so that they may hold any character: "%" becomes "%25",
// ":" "%3A" and ";" "%3B". Loading undoes exactly these three sequences and leaves every other
// byte alone, so a text written before escaping existed (which could hold neither ":" nor ";")
// loads as it always did.
//
// Numbers are written and read without regard to the device's locale: floats with "." (read
// with "." or ","), up to 7 significant digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::save_text {

std::string Escape(std::string_view raw);
std::string Unescape(std::string_view text);

struct Piece {
  bool wellFormed = false;  // exactly one ":" (escaped separators inside do not count)
  std::string name, value;  // unescaped
};
// Splits a stored text at every ";" (the last, empty piece after a trailing ";" included) and each
// piece at ":". At most `maxPieces` are decoded; `pieceCount` reports the whole count.
std::vector<Piece> Split(std::string_view text, size_t maxPieces, size_t* pieceCount = nullptr);

// The decimal text of an int, and of a float in general notation (at most 7 significant digits).
std::string FormatInt(int value);
std::string FormatFloat(float value);
// Whole-text parses; surrounding blanks and a leading "+" are accepted, anything else fails.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Splits on a single-character separator, keeping empty parts ("a__b" gives three parts).
std::vector<std::string_view> SplitOn(std::string_view text, char separator);

}  // namespace game::save_text
