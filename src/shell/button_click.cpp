/*
 * Forwards a button's number to the live Constant bridge and registers both handlers by name;
 * without a live bridge the click does nothing.
 */
#include "shell/button_click.h"

#include "platform/core/log.h"
#include "platform/core/method_table.h"
#include "shell/constant.h"

namespace game {

void ButtonClick::DeclareMethods(engine::MethodTable& m) {
  m.Add("OnClick", &ButtonClick::OnClick);
  m.Add("ClickTest", &ButtonClick::ClickTest);
}

void ButtonClick::OnClick(int num) { Constant::ChangeState(num); }

void ButtonClick::ClickTest() { engine::Log::Info("点击按钮!"); }

}  // namespace game
