#pragma once
// A file the build carried into the program (vastrel_embed_texts): its path
// as the build step named it and its exact bytes, both in constant storage.

#include <string_view>

namespace vastrel::core {

struct EmbeddedFile {
    std::string_view path;
    std::string_view bytes;
};

}  // namespace vastrel::core
