#pragma once

#include "engine/services.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::json;

// `unreadable` and `readError` are the read's own `failed` and `readError`.
enum class JsonStatus { ok, missing, unreadable, readError, invalid, tooLarge, tooDeep };

struct JsonRead {
    JsonStatus status = JsonStatus::missing;
    Json value{};
};

// Reads a JSON file of the documents folder. Files over `maxBytes` or nested deeper than
// `maxDepth` are refused without being parsed into memory.
JsonRead readJson(Storage& storage, const std::string& name, std::size_t maxBytes = 1 << 20,
                  int maxDepth = 64);
// Writes the value as a whole file; false when the write failed (the old file then stays).
bool writeJson(Storage& storage, const std::string& name, const Json& value);

} // namespace engine
