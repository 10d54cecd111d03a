// The key-script parser on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless/keyscript.h"

// The length goes along with the pointer, so zero bytes reach the parser too; its tokens and error
// are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<keyscript::Token> tokens;
    std::string error;
    keyscript::parse(std::string(reinterpret_cast<const char*>(data), size), tokens, error);
    return 0;
}
