/*
 * Checks the language derived from locale settings, a few fixed facts about the application and
 * the quit request. The table test passes strings straight to the parser; the next one goes
 * through real environment variables, with a guard object that restores them after every case.
 */
#include "platform/host/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/engine.h"

namespace {

using engine::Application;

TEST(Application, LanguageFromLocaleTable) {
  struct Case {
    const char* locale;
    const char* lang;
  };
  // The language is the part before "_", "." or "@", in lower case. Two- and three-letter codes
  // pass; a single letter, a digit, non-ASCII letters or an overlong word fall back to "en".
  const Case cases[] = {
      {"ru_RU.UTF-8", "ru"},
      {"uk_UA", "uk"},
      {"be_BY.UTF-8@latin", "be"},
      {"en_US.UTF-8", "en"},
      {"zh_CN.GB2312", "zh"},
      {"de", "de"},
      {"fil_PH", "fil"},
      {"RU_ru", "ru"},
      {"sr@latin", "sr"},
      {"C", "en"},
      {"C.UTF-8", "en"},
      {"POSIX", "en"},
      {"", "en"},
      {"../../etc", "en"},
      {"x", "en"},
      {"verylong_XX", "en"},
      {"r1_RU", "en"},
      {"ру_RU.UTF-8", "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.lang) << c.locale;
}

// Sets or unsets the locale variables for one test and puts them back afterwards.
class LocaleEnv {
 public:
  LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      // Copied, since a later setenv may invalidate the pointer from getenv. The optional keeps an
      // unset variable apart from an empty one, so the destructor can restore either state.
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // Null removes the variable, while an empty string sets it to empty.
  void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(Application, SystemLanguageTakesTheFirstNonEmptyVariable) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // An empty variable is passed over like an unset one, but "C" is not empty: it ends the search
  // and gives "en" even though the other two ask for Russian.
  const Case cases[] = {
      {"ru_RU.UTF-8", "de_DE", "fr_FR", "ru"}, {"", "de_DE", "fr_FR", "de"},
      {nullptr, nullptr, "fr_FR", "fr"},       {"", "", "", "en"},
      {nullptr, nullptr, nullptr, "en"},       {"C", "ru_RU", "ru_RU", "en"},
  };
  for (const Case& c : cases) {
    LocaleEnv env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(Application, FactsAndQuit) {
  EXPECT_EQ(Application::productName(), "Threefold");
  EXPECT_FALSE(Application::version().empty());
  EXPECT_FALSE(Application::isMobilePlatform());
  ::setenv("THREEFOLD_DATA_DIR", "/tmp/tf-app-data", 1);
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/tf-app-data");

  engine::Engine eng;
  EXPECT_FALSE(eng.quitRequested());
  // Only raises a flag on the live engine; the call returns and the program runs on.
  Application::Quit();
  EXPECT_TRUE(eng.quitRequested());
}

}  // namespace
