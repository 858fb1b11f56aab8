// SimpleLocalisation: the zombie mode's fixed language. Its texts are written in one language,
// so the language test always answers yes.
#pragma once

namespace game {

class SimpleLocalisation {
 public:
  static bool isRussia() { return true; }
};

}  // namespace game
