// Feeds bytes to the score server as a request body: the form reader, then the submission and
// table checks. Checks that what is accepted keeps the protocol's bounds and that no refusal
// reason can read as success.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form.h"
#include "protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto form = scoreserver::Form::Parse(body);
  if (!form) return 0;
  if (form->size() > scoreserver::FormLimits{}.maxFields) std::abort();
  const scoreserver::SubmissionCheck check = scoreserver::CheckSubmission(*form, 48611);
  if (check.accepted) {
    const auto& s = *check.accepted;
    if (s.scores <= 0 || s.timeGame < 0 || !scoreserver::IsValidUtf8(s.name) || scoreserver::Utf16Length(s.name) <= 2)
      std::abort();
  } else if (check.reason.empty() || check.reason.find("added") != std::string::npos) {
    std::abort();
  }
  if (auto q = scoreserver::ParseTableQuery(*form)) {
    if (q->amount < 1 || q->amount > 100 || q->days < 0) std::abort();
  }
  return 0;
}
