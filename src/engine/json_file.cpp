/*
 * Moves JSON values in and out of Storage, turning failures into a status or false instead of
 * letting the JSON library's exceptions out. A read checks the storage result, then size, then
 * nesting, and parses only text that passed all three.
 */
#include "engine/json_file.h"

namespace engine {

namespace {

// The deepest nesting of arrays and objects, counted without parsing (brackets inside strings
// do not count).
int nestingDepth(const std::string& text) {
    // Tracks just enough syntax to know when it is inside a string: [{"a": "]"}] gives 2, as the
    // quoted bracket is skipped.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

JsonRead readJson(Storage& storage, const std::string& name, std::size_t maxBytes, int maxDepth) {
    ReadResult file = storage.read(name);
    if (file.status == ReadStatus::missing) {
        return {JsonStatus::missing, {}};
    }
    if (file.status == ReadStatus::readError) {
        return {JsonStatus::readError, {}};
    }
    if (file.status != ReadStatus::ok) {
        return {JsonStatus::unreadable, {}};
    }
    if (file.content.size() > maxBytes) {
        return {JsonStatus::tooLarge, {}};
    }
    // A depth equal to the limit still passes.
    if (nestingDepth(file.content) > maxDepth) {
        return {JsonStatus::tooDeep, {}};
    }
    try {
        return {JsonStatus::ok, Json::parse(file.content)};
    } catch (const std::exception&) {
        return {JsonStatus::invalid, {}};
    }
}

bool writeJson(Storage& storage, const std::string& name, const Json& value) {
    std::string text;
    try {
        // The text is complete before storage is touched, so a failure here leaves the stored file
        // alone.
        text = value.dump(2);
    } catch (const std::exception&) {
        return false; // text that is not valid UTF-8 cannot be written as JSON
    }
    return storage.write(name, text);
}

} // namespace engine
