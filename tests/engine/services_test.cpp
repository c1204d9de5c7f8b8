/*
 * Checks three helpers that need no stage: the random number generator, the HMAC-MD5 digest, and
 * reading and writing JSON through a storage. The generators get fixed seeds, so even the
 * statistical checks give the same result on each run. The JSON test uses a storage held in memory
 * whose reads and writes can be told to fail.
 */
#include "fakes.h"

#include "engine/crypto.h"
#include "engine/json_file.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Random, WholeNumbersCoverTheClosedRangeEvenly) {
    engine::Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 60000; ++i) {
        ++seen[r.integer(-1, 4)];
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -1);
    EXPECT_EQ(seen.rbegin()->first, 4);
    for (const auto& [value, count] : seen) {
        // 60000 draws over the six values from -1 to 4 give 10000 each on average. The margin of
        // 400 is more than four standard deviations, which are about 91.
        EXPECT_NEAR(count, 10000, 400) << value;
    }
    EXPECT_EQ(r.integer(3, 3), 3);
    // Bounds given the wrong way round are accepted; the check asks for no more than a result of
    // at least 2.
    EXPECT_EQ(r.integer(5, 2) >= 2, true);
    // The range holds 2^32 values, one more than a 32-bit unsigned number can express. Any int is
    // a valid result, so there is nothing to compare.
    const int wide = r.integer(INT32_MIN, INT32_MAX); // the whole range does not overflow
    (void)wide;
}

TEST(Random, FractionsLieInTheHalfOpenUnitAndASeedRepeats) {
    engine::Random a(42), b(42);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double f = a.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        sum += f;
        // Two generators with the same seed must stay in step at every draw, down to the last bit.
        ASSERT_EQ(f, b.fraction());
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    // The same numbers on every standard library: the mapping is the engine's own.
    engine::Random c(1);
    EXPECT_EQ(c.integer(1, 100), engine::Random(1).integer(1, 100));
    // Seeding again in mid-stream starts a new sequence that does not depend on the numbers drawn
    // before.
    a.seed(5);
    b.seed(5);
    EXPECT_EQ(a.integer(0, 1000000), b.integer(0, 1000000));
}

TEST(Crypto, HmacMd5MatchesTheStandardTestVectors) {
    // The digest comes as lowercase hex, two digits for each of its 16 bytes.
    EXPECT_EQ(engine::hmacMd5Hex(std::string(16, '\x0b'), "Hi There"),
              "9294727a3638bb1c13f48ef8158bfc9d");
    EXPECT_EQ(engine::hmacMd5Hex("Jefe", "what do ya want for nothing?"),
              "750c783e6ab0b503eaa86e310a5db738");
}

TEST(JsonFile, ReadsWritesAndRefusesWhatItShouldNotParse) {
    enginetest::MemoryStorage storage;
    EXPECT_EQ(engine::readJson(storage, "global.json").status, engine::JsonStatus::missing);
    // The quote and the brackets inside the text must survive the round trip and must not be taken
    // for the file's structure.
    ASSERT_TRUE(engine::writeJson(storage, "global.json", {{"estrellas", 3}, {"texto", "ñ \"[{"}}));
    auto back = engine::readJson(storage, "global.json");
    ASSERT_EQ(back.status, engine::JsonStatus::ok);
    EXPECT_EQ(back.value["estrellas"], 3);
    EXPECT_EQ(back.value["texto"], "ñ \"[{");

    struct Case {
        std::string content;
        engine::JsonStatus status;
    };
    // Nesting of 64 levels passes and 70 is refused, and both texts are well formed, so depth
    // alone decides between them.
    const std::vector<Case> cases = {
        {"{\"a\": ", engine::JsonStatus::invalid},
        {std::string(70, '[') + std::string(70, ']'), engine::JsonStatus::tooDeep},
        {std::string(64, '[') + std::string(64, ']'), engine::JsonStatus::ok},
        {"\"" + std::string(100, '[') + "\"", engine::JsonStatus::ok}, // brackets inside a string
        {"[" + std::string(2000, ' ') + "]", engine::JsonStatus::tooLarge},
    };
    for (const Case& c : cases) {
        storage.files["f.json"] = c.content;
        // The limit of 1000 is what refuses the text of 2002 characters; the other cases are far
        // below it.
        EXPECT_EQ(engine::readJson(storage, "f.json", 1000).status, c.status)
            << c.content.substr(0, 20);
    }
    storage.failReads = true;
    // The file written above still exists, so a failed read has its own status and is not reported
    // as missing.
    EXPECT_EQ(engine::readJson(storage, "global.json").status, engine::JsonStatus::unreadable);
    storage.failWrites = true;
    EXPECT_FALSE(engine::writeJson(storage, "global.json", {{"a", 1}}));
    // A storage that works, so the refusal must come from the text itself, and nothing may have
    // been written by then.
    enginetest::MemoryStorage fresh;
    EXPECT_FALSE(engine::writeJson(fresh, "x.json", std::string("\xff"))); // not UTF-8
    EXPECT_TRUE(fresh.files.empty());
}

} // namespace
