#include "shell/localization.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/resources/resources.h"
#include "shell/constant.h"

namespace game {

namespace {
std::unique_ptr<LocalizationManager>& Instance() {
  static std::unique_ptr<LocalizationManager> instance;
  return instance;
}

// The channel as the live bridge reports it; without a bridge the start counts as a plain one.
std::string Channel() {
  Constant* c = Constant::Live();
  return c ? c->getChannel() : std::string("none");
}
// A table line cannot hold a line feed, so "\\n" in a text stands for one.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

LangTable LocalizationManager::Parse(std::string_view text) {
  LangTable t;
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t a = line.find('=');
    size_t b = a == std::string_view::npos ? a : line.find('=', a + 1);
    if (b == std::string_view::npos || a == 0) {
      if (!line.empty()) engine::Log::Warning("My/lang: line " + std::to_string(lineNo) + " skipped (needs key=zh=en)");
      continue;
    }
    // Only the first three fields count: an "=" inside the English text would otherwise cut it.
    size_t c = line.find('=', b + 1);
    std::string key(line.substr(0, a));
    t.zh[key] = Unescape(line.substr(a + 1, b - a - 1));
    t.en[key] = Unescape(line.substr(b + 1, c == std::string_view::npos ? c : c - b - 1));
  }
  return t;
}

std::string LocalizationManager::DefaultLanguageFor(const std::string& channel) {
  return channel == "overseas" ? english : chinese;
}

LocalizationManager& LocalizationManager::GetInstance() {
  auto& inst = Instance();
  if (!inst) {
    inst = std::make_unique<LocalizationManager>();
    if (auto text = engine::Resources::LoadText(kTableResource))
      inst->table_ = Parse(*text);
    else
      engine::Log::Warning("My/lang: text table missing; every text stays empty");
    if (!engine::Prefs::HasKey("lang")) engine::Prefs::SetString("lang", DefaultLanguageFor(Channel()));
    inst->setLang(engine::Prefs::GetString("lang", chinese));
  }
  return *inst;
}

void LocalizationManager::setLang(const std::string& lan) {
  language = lan;
  engine::Prefs::SetString("lang", lan);
}

std::string LocalizationManager::GetValue(std::string_view key) const {
  const auto& dict = language == chinese ? table_.zh : table_.en;
  auto it = dict.find(key);
  return it == dict.end() ? std::string() : it->second;
}

void LocalizationManager::ResetStatics() { Instance().reset(); }

std::string Tr(std::string_view key) { return LocalizationManager::GetInstance().GetValue(key); }

}  // namespace game
