/*
 * Takes the kills from a static counter and the money from the player on stage, books both with
 * the score, ends the run and only then asks for the next scene.
 */
#include "run/book_one_level.h"

#include <cmath>

#include "encounters/manager_zombies.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "player/player.h"
#include "run/settings_start_game.h"

namespace game {

void BookOneLevel(float score, const std::string& scene) {
  const Player* p = Player::onStage.Get();
  // Without a player on stage the money is 0; otherwise 12.1 books 13.
  const int money = p ? static_cast<int>(std::ceil(p->moneyHits)) : 0;
  SettingsStartGame::ResultGame(ManagerZombies::kills, score, money);
  SettingsStartGame::GameOver(false);
  engine::Log::Info("Level over: " + std::to_string(ManagerZombies::kills) + " kills, score " +
                    std::to_string(static_cast<int>(score)) + ", loading " + scene);
  engine::SceneManager::LoadScene(scene);
}

}  // namespace game
