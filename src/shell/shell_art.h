// ShellSprite: the publisher screens' pictures by resource path. A picture that is missing (or a
// path that is refused) logs a line and gives a plain white placeholder sprite, so a screen never loses
// a widget or crashes over one file.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace game {

engine::Ref<engine::Sprite> ShellSprite(const std::string& path);

}  // namespace game
