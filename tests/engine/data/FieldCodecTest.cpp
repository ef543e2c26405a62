/*
 * Checks how JSON becomes typed fields and how fields become JSON again: which forms are accepted,
 * how a refusal is worded, and that written values read back equal. Successful reads go through
 * ReadOk and refused ones through ReadError, while ExpectRoundTrip writes a value and passes the
 * result to ReadOk. A refused read must also leave its target as it was. Curves have tests of
 * their own, because their keys may leave out tangents that are then worked out from the
 * neighbours. The tests share no state and can run in any order.
 */
#include "engine/data/FieldCodec.h"

#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Expects the read to fail and hands back the message for the caller to examine. T appears only in
// the result, so callers have to name it.
template <class T> std::string ReadError(const json& in) {
    T out{};
    std::string error;
    EXPECT_FALSE(FieldCodec<T>::Read(in, out, error)) << in.dump();
    return error;
}

// A failed read is reported together with its input and message, but the test goes on with
// whatever is in out, which started value-initialised.
template <class T> T ReadOk(const json& in) {
    T out{};
    std::string error;
    EXPECT_TRUE(FieldCodec<T>::Read(in, out, error)) << in.dump() << ": " << error;
    return out;
}

// Compares with == and no tolerance, so the written form has to carry enough digits to restore the
// exact value.
template <class T> void ExpectRoundTrip(const T& value) {
    const json written = FieldCodec<T>::Write(value);
    EXPECT_EQ(ReadOk<T>(written), value) << written.dump();
}

TEST(FieldCodec, ReadsPlainValues) {
    EXPECT_EQ(ReadOk<bool>(true), true);
    EXPECT_EQ(ReadOk<int>(-7), -7);
    EXPECT_EQ(ReadOk<int>(3.0), 3); // whole numbers written with a point are fine
    // The largest value a 32-bit int can hold, parsed from text as a file would supply it.
    EXPECT_EQ(ReadOk<int>(json::parse("2147483647")), 2147483647);
    EXPECT_EQ(ReadOk<float>(2), 2.0f); // floats take ints
    EXPECT_EQ(ReadOk<float>(0.25), 0.25f);
    EXPECT_EQ(ReadOk<double>(1e300), 1e300);
    EXPECT_EQ(ReadOk<std::string>("Rusty Key"), "Rusty Key");
    EXPECT_EQ(ReadOk<glm::vec2>(json::array({1, 2.5})), glm::vec2(1.0f, 2.5f));
    EXPECT_EQ(ReadOk<glm::vec3>(json::array({1, 2, 3})), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ReadOk<glm::vec4>(json::array({1, 2, 3, 4})), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
    // Arrays hold x, y, z, w. The squares of these four add up to 0.95, so this is not a unit
    // quaternion; x and w are still expected unchanged, which means reading does not normalise.
    const glm::quat turn = ReadOk<glm::quat>(json::array({0.1, 0.2, 0.3, 0.9}));
    EXPECT_EQ(turn.x, 0.1f);
    EXPECT_EQ(turn.w, 0.9f);
    EXPECT_EQ(ReadOk<std::vector<int>>(json::array({1, 2, 3})), (std::vector<int>{1, 2, 3}));
    // std::vector<bool> hands out proxies and not bool references, so its elements cannot be read
    // in place like those of other vectors.
    EXPECT_EQ(ReadOk<std::vector<bool>>(json::array({true, false})), (std::vector<bool>{true, false}));
}

TEST(FieldCodec, SaysWhatWasExpected) {
    struct Case {
        std::string error;
        const char* expected;
    };
    // The reads run while this table is being built, and only the messages are compared later. The
    // same 1e300 that a double accepts is too large for a float. Elements are counted from 0, so
    // 2.5 in [1, 2.5] is element 1.
    const Case cases[] = {
        {ReadError<bool>(1), "expected true or false, got 1"},
        {ReadError<int>("abc"), "expected a whole number, got \"abc\""},
        {ReadError<int>(3.5), "expected a whole number, got 3.5"},
        {ReadError<int>(json::parse("3000000000")),
         "expected a whole number within int range, got 3000000000"},
        {ReadError<int>(true), "expected a whole number, got true"},
        {ReadError<float>("abc"), "expected a number, got \"abc\""},
        {ReadError<float>(1e300), "expected a number within float range"},
        {ReadError<double>(nullptr), "expected a number, got null"},
        {ReadError<std::string>(5), "expected a string, got 5"},
        {ReadError<glm::vec3>(json::array({1, 2})), "expected an array of 3 numbers, got [1,2]"},
        {ReadError<glm::vec3>(json::array({1, "a", 3})), "expected an array of 3 numbers"},
        {ReadError<glm::vec2>(json::object()), "expected an array of 2 numbers, got {}"},
        {ReadError<glm::quat>(json::array({0, 0, 0, 0})), "not all zeros"},
        {ReadError<glm::quat>(json::array({0, 0, 1})), "expected an array of 4 numbers [x, y, z, w]"},
        {ReadError<std::vector<int>>(json::array({1, 2.5})), "element 1: expected a whole number, got 2.5"},
        {ReadError<std::vector<int>>(4), "expected an array, got 4"},
        {ReadError<int>(std::string(100, 'x')), "xxx..."}, // long values are cut short
    };
    // Looks for the expected text anywhere in the message, so an entry may quote only the part
    // that matters.
    for (const Case& c : cases)
        EXPECT_NE(c.error.find(c.expected), std::string::npos)
            << "got: " << c.error << "\nwanted: " << c.expected;
}

TEST(FieldCodec, FailedReadLeavesTheFieldAlone) {
    glm::vec3 position(7.0f, 8.0f, 9.0f);
    std::string error;
    // The first two numbers are good and only the third fails. Storing them one by one would leave
    // (1, 2, 9), so the codec must finish reading before it touches the target.
    EXPECT_FALSE(FieldCodec<glm::vec3>::Read(json::array({1, 2, "x"}), position, error));
    EXPECT_EQ(position, glm::vec3(7.0f, 8.0f, 9.0f));
    // For a list this covers the length as well: neither the old elements nor their number may
    // change.
    std::vector<int> counts{4, 5};
    EXPECT_FALSE(FieldCodec<std::vector<int>>::Read(json::array({1, "x"}), counts, error));
    EXPECT_EQ(counts, (std::vector<int>{4, 5}));
}

TEST(FieldCodec, WritesWhatItReadsBack) {
    ExpectRoundTrip(false);
    ExpectRoundTrip(-123);
    ExpectRoundTrip(0.1f);
    ExpectRoundTrip(1.0e-30f);
    ExpectRoundTrip(0.1);
    ExpectRoundTrip(std::string("Hall of \"Echoes\""));
    ExpectRoundTrip(glm::vec3(0.1f, -2.0f, 1e6f));
    ExpectRoundTrip(glm::vec4(1.0f, 2.0f, 3.0f, 0.3f));
    ExpectRoundTrip(std::vector<glm::vec2>{{1.0f, 2.0f}, {0.7f, 0.3f}});
    // Widened to double, 0.1f is about 0.10000000149, and printing that would fill files with
    // stray digits. The shortest text that gives the same float back is wanted.
    EXPECT_EQ(FieldCodec<float>::Write(0.1f).dump(), "0.1"); // scene files stay readable
    // The glm constructor used here takes w first, while the array puts it last, so the leading 1
    // moves to the end.
    EXPECT_EQ(FieldCodec<glm::quat>::Write(glm::quat(1.0f, 0.0f, 0.5f, 0.0f)).dump(), "[0.0,0.5,0.0,1.0]");
}

TEST(FieldCodec, ReadsCurvesWithSmoothOrGivenTangents) {
    // Keys with only time and value get smooth tangents. Both curves are evaluated at the same t,
    // so exact equality can be asked for.
    const AnimationCurve bob = ReadOk<AnimationCurve>(json::parse(R"({"keys": [[0, 0], [0.5, 1], [1, 0]]})"));
    const AnimationCurve expected = AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    ASSERT_EQ(bob.Keys().size(), 3u);
    for (float t = 0.0f; t <= 1.0f; t += 0.1f)
        EXPECT_EQ(bob.Evaluate(t), expected.Evaluate(t));

    // One curve may mix both forms: the first key brings its tangents, 0 in and 4 out, and the
    // other two have theirs worked out.
    const AnimationCurve mixed =
        ReadOk<AnimationCurve>(json::parse(R"({"keys": [[0, 0, 0, 4], [1, 1], [2, 0]]})"));
    EXPECT_EQ(mixed.Keys()[0].outTangent, 4.0f);
    // The slope comes from the values on either side over the time between them, so the 4 given on
    // the first key has no part in it.
    EXPECT_EQ(mixed.Keys()[1].inTangent, 0.0f); // smooth: (0 - 0) / 2

    // Writing must keep the computed tangents too, so every part of each key is compared after the
    // trip.
    const AnimationCurve written = ReadOk<AnimationCurve>(FieldCodec<AnimationCurve>::Write(mixed));
    ASSERT_EQ(written.Keys().size(), mixed.Keys().size());
    for (std::size_t i = 0; i < mixed.Keys().size(); ++i) {
        EXPECT_EQ(written.Keys()[i].time, mixed.Keys()[i].time);
        EXPECT_EQ(written.Keys()[i].value, mixed.Keys()[i].value);
        EXPECT_EQ(written.Keys()[i].inTangent, mixed.Keys()[i].inTangent);
        EXPECT_EQ(written.Keys()[i].outTangent, mixed.Keys()[i].outTangent);
    }
}

TEST(FieldCodec, RefusesMalformedCurves) {
    // Each pair is a JSON text and a part of the message it must give. Keys are counted from 0, so
    // key 1 is the second. A key has two numbers or four, never three, and times may not go
    // backwards. An unknown member is refused by name even where the keys themselves are in order.
    const std::pair<const char*, const char*> cases[] = {
        {R"([[0, 0]])", "expected {\"keys\""},
        {R"({"keys": 3})", "expected {\"keys\""},
        {R"({"keys": [[0, 0], [1, 2, 3]]})",
         "key 1: expected [time, value] or [time, value, inTangent, outTangent]"},
        {R"({"keys": [[0, 0], "up"]})", "key 1: expected"},
        {R"({"keys": [[1, 0], [0.5, 2]]})", "key 1: time 0.5 comes before the previous key's time 1"},
        {R"({"keys": [], "loop": true})", "unknown member \"loop\""},
    };
    for (const auto& [text, expected] : cases) {
        const std::string error = ReadError<AnimationCurve>(json::parse(text));
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

} // namespace
} // namespace engine
