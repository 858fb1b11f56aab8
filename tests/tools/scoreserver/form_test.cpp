// The server's strict form reader and its UTF-8 checks.
#include <gtest/gtest.h>

#include "form.h"

using scoreserver::Form;

// Each refused body must also leave a reason in why, and each accepted one must yield the exact
// number of fields. An empty body is a valid form with no fields, and "b=" is a field with an
// empty value.
TEST(ScoreForm, ReadsWellFormedBodiesAndRefusesTheRest) {
  const struct {
    const char* body;
    bool ok;
    size_t fields;
  } cases[] = {
      {"", true, 0},          {"a=1", true, 1}, {"a=1&b=", true, 2}, {"name=%D0%92%D0%B0+x&b=%2B", true, 2},
      {"a", false, 0},         // no "="
      {"=1", false, 0},        // no name
      {"a=1&", false, 0},      // empty pair
      {"a=%", false, 0},       // cut escape
      {"a=%4", false, 0},      // cut escape
      {"a=%zz", false, 0},     // not hex
      {"a=1&a=2", false, 0},   // repeated
      {"a=1&&b=2", false, 0},  // empty pair inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string why;
    auto f = Form::Parse(c.body, {}, &why);
    ASSERT_EQ(f.has_value(), c.ok) << why;
    if (f) {
      EXPECT_EQ(f->size(), c.fields);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
  // An unescaped plus becomes a space, while %2B becomes a real plus, so the two must not be
  // confused when decoding.
  auto f = Form::Parse("name=%D0%92%D0%B0+x&b=%2B");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Get("name").value_or(""), "Ва x");
  EXPECT_EQ(f->Get("b").value_or(""), "+");
  EXPECT_FALSE(f->Get("c"));
}

TEST(ScoreForm, LimitsFieldsNamesAndValues) {
  scoreserver::FormLimits limits;
  limits.maxFields = 2;
  limits.maxNameBytes = 4;
  limits.maxValueBytes = 5;
  // Sits exactly on all three limits: two fields, a four-byte name and a five-byte value. Each
  // line below exceeds just one of them.
  EXPECT_TRUE(Form::Parse("abcd=12345&b=1", limits));
  EXPECT_FALSE(Form::Parse("a=1&b=2&c=3", limits));
  EXPECT_FALSE(Form::Parse("abcde=1", limits));
  EXPECT_FALSE(Form::Parse("a=123456", limits));
  EXPECT_FALSE(Form::Parse("a=%31%32%33%34%35%36", limits)) << "the limit counts decoded bytes";
}

TEST(ScoreForm, Utf8ChecksAndUtf16Lengths) {
  EXPECT_TRUE(scoreserver::IsValidUtf8("Вася 李 😀"));
  // In order: overlong forms of two and three bytes, an encoded surrogate, a code point above
  // U+10FFFF, a lead byte without its continuation, a lone continuation byte, and a byte UTF-8
  // never uses.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0", "\x80", "\xFF"})
    EXPECT_FALSE(scoreserver::IsValidUtf8(bad)) << bad;
  EXPECT_EQ(scoreserver::Utf16Length("abc"), 3u);
  // Six bytes but three units. The emoji below lies outside the basic plane and takes two units,
  // so with the letter it also makes three.
  EXPECT_EQ(scoreserver::Utf16Length("Вас"), 3u);
  EXPECT_EQ(scoreserver::Utf16Length("a😀"), 3u);
}
