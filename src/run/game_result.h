// GameResult: the figures a finished run or one-level mode leaves behind (score, play time, kills,
// the corridor reached) as named result parameters, for the main menu's result screen. The table
// is process-wide; FullTime writes a play time as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameResult : public engine::Component {
  ENGINE_COMPONENT(GameResult)
 public:
  struct ParameterOfResult {
    std::string name;  // empty: a free slot
    std::string value;
    std::string unit;
  };
  static constexpr int kDefaultLength = 10;
  static inline std::vector<ParameterOfResult> parameters = std::vector<ParameterOfResult>(kDefaultLength);

  static void SetLengthParameters(int length);
  static void ResetAll();
  static void ResetParametr(std::string_view name);
  // Updates the entry of this name wherever it sits, else takes the first free slot; a full table
  // logs an error and keeps the value out.
  static void SetParametr(std::string_view name, std::string_view value, std::string_view unit);
  static void SetParametr(std::string_view id, std::string_view value) { SetParametr(id, value, ""); }
  static void SetParametr(std::string_view id, const char* value) { SetParametr(id, std::string_view(value), ""); }
  static void SetParametr(std::string_view id, int value, std::string_view unit = "");
  static void SetParametr(std::string_view id, float value, std::string_view unit = "");
  // The slot of that name, or null.
  static const ParameterOfResult* Find(std::string_view name);

  // "1 h. 2 min. " style (or the Chinese units when `russian`); 0 s give an empty text.
  static std::string FullTime(int seconds, bool russian);
  // In the current language: the fixed language's units, or the English ones for a player who chose English.
  static std::string FullTime(int seconds);

  // Back to the empty table of 10 slots (tests).
  static void ResetStatics() { parameters.assign(kDefaultLength, {}); }
  ENGINE_STATIC_RESET(ResetStatics);

  // The result screen: each display parameter's text shows the table entries of its name
  // (after its own text when `title` is set).
  struct DisplayParameter {
    std::string name;
    bool title = false;
    engine::Ref<engine::Text> text;
  };
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Button> buttonClose;
  std::vector<DisplayParameter> displayParameters;
  engine::Event<> show;
  bool isShowed = false;

  // With nothing in the table the screen removes itself.
  void Start() override;
  void OnDestroy() override;
  void Show();
  // Empties the table and removes the screen.
  void CloseScreenResult();
  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
