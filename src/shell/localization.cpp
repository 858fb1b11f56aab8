/*
 * Keeps one shared text table and answers every lookup from it in the current language. The first
 * GetInstance call parses the table, builds the reverse map from Chinese text to key, and then
 * applies the stored language through setLang, so later calls find everything ready. GetValue
 * starts from a key, Translate goes from Chinese text through the reverse map to a key, and
 * SceneText chooses between the two.
 */
#include "shell/localization.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/resources/resources.h"
#include "platform/ui/text.h"
#include "shell/constant.h"
#include "store/store_weapons.h"

namespace game {

namespace {
constexpr const char* kMoneyLabel = "金币:";

std::unique_ptr<LocalizationManager>& Instance() {
  static std::unique_ptr<LocalizationManager> instance;
  return instance;
}

// The channel as the live bridge reports it; without a bridge the start counts as a plain one.
std::string Channel() {
  Constant* c = Constant::Live();
  return c ? c->getChannel() : std::string("none");
}
}  // namespace

std::string LocalizationManager::DefaultLanguageFor(const std::string& channel) {
  return channel == "overseas" ? english : chinese;
}

LocalizationManager& LocalizationManager::GetInstance() {
  auto& inst = Instance();
  if (!inst) {
    inst = std::make_unique<LocalizationManager>();
    if (auto text = engine::Resources::LoadText(kTableResource))
      inst->table_ = ParseLangTable(*text);
    else
      engine::Log::Warning("My/lang: text table missing; every text stays empty");
    // The reverse map must be filled before setLang below, which already calls Translate. If two
    // keys share one Chinese text, the key visited last wins.
    for (const auto& [key, zh] : inst->table_.zh) inst->keyOfChinese_[zh] = key;
    // A stored choice wins over the channel: the default is written just when no "lang" preference
    // exists.
    if (!engine::Prefs::HasKey("lang")) engine::Prefs::SetString("lang", DefaultLanguageFor(Channel()));
    inst->setLang(engine::Prefs::GetString("lang", chinese));
  }
  return *inst;
}

void LocalizationManager::setLang(const std::string& lan) {
  language = lan;
  engine::Prefs::SetString("lang", lan);
  // Translates from the fixed Chinese constant and not from the current label, so switching back
  // and forth works any number of times.
  StoreWeapons::moneyLabel = Translate(kMoneyLabel);
}

std::string LocalizationManager::GetValue(std::string_view key) const {
  // Any language value other than "zh" reads the English table.
  const auto& dict = language == chinese ? table_.zh : table_.en;
  auto it = dict.find(key);
  return it == dict.end() ? std::string() : it->second;
}

std::string LocalizationManager::SceneText(const std::string& text) const {
  // The test uses the Chinese table whatever the language is, because it asks whether the text is
  // a key.
  return table_.zh.contains(text) ? GetValue(text) : Translate(text);
}

std::string LocalizationManager::Translate(const std::string& chineseText) const {
  if (language == chinese) return chineseText;
  auto it = keyOfChinese_.find(chineseText);
  return it == keyOfChinese_.end() ? chineseText : GetValue(it->second);
}

void LocalizationManager::ResetStatics() {
  Instance().reset();
  // The label lives outside the instance, so dropping the instance alone would leave it in the
  // last language.
  StoreWeapons::moneyLabel = kMoneyLabel;
}

std::string Tr(std::string_view key) { return LocalizationManager::GetInstance().GetValue(key); }

}  // namespace game
