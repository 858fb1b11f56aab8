// MD5 of a byte string as 32 lowercase hexadecimal digits, computed by libcrypto's EVP interface.
// Callers hand in the bytes they mean (the game's texts are UTF-8), so both ends of a signed form
// agree whatever the machine's locale.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Md5Hex(std::string_view bytes);

}  // namespace engine
