// MD5 digests as the score protocol needs them: lowercase hex, over the UTF-8 bytes given.
#include <gtest/gtest.h>

#include "platform/net/md5.h"

TEST(Md5, MatchesTheRfcVectorsAndHashesUtf8Bytes) {
  const struct {
    const char* in;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // UTF-8 bytes: the Windows-1251 bytes of the same name would give b212e4e8bc960592ff6571ffa6000a67.
      {"Вася", "dc084ef00e94aef49be885f9b01f51c0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::Md5Hex(c.in), c.hex);
  }
}
