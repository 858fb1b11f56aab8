// Feeds bytes to the game as a score server's answer: once as a submission answer (with the first
// byte choosing the status) and once as a table. Checks the reader's promises: "added" only when
// the text says it, no "players:" left in the text, never more rows than asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "online/score_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::HttpResponse r;
  r.transportOk = data[0] & 1;
  r.status = 100 + data[0] % 500;
  r.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  const game::SubmitAnswer a = game::ReadSubmitAnswer(r);
  if (a.kind != game::SubmitAnswer::Kind::NetworkError) {
    if (!r.ok() || a.text.find("players:") != std::string::npos) std::abort();
    if ((a.kind == game::SubmitAnswer::Kind::Added) != (a.text.find("added") != std::string::npos)) std::abort();
  }
  const int amount = 1 + data[0] % 20;
  if (auto rows = game::ReadTableAnswer(r.body, amount)) {
    if (static_cast<int>(rows->size()) > amount) std::abort();
    for (const auto& e : *rows)
      if (e.position < 1 || e.scores < 0) std::abort();
  }
  return 0;
}
