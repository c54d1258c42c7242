/*
 * Sends requests and answers of the reader protocol through their encoders and decoders and checks
 * that they come back unchanged. What an encoder returns is a complete frame, so the tests first
 * pass it to payloadOf, which takes the length off through a ReaderFrameBuffer, and give the
 * payload to decodeRequest or decodeReply. Two tests use the buffer directly, to feed it frames in
 * pieces and bytes that are no frame. The tests that damage a payload overwrite it at fixed
 * offsets, so they depend on the order and width of the fields on the wire.
 */
#include "reader/ReaderProtocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace varnex {
namespace {

// Splits the one frame of bytes off a buffer.
std::string payloadOf(const std::string& frame) {
    // A malformed or incomplete frame is recorded as a failure but does not stop the test. The
    // caller then gets an empty text, which the ASSERT on the decoded value is there to catch.
    ReaderFrameBuffer buffer;
    buffer.append(frame.data(), frame.size());
    bool malformed = false;
    auto payload = buffer.nextFrame(malformed);
    EXPECT_FALSE(malformed);
    EXPECT_TRUE(payload.has_value());
    return payload.value_or("");
}

TEST(ReaderProtocol, ARequestArrivesAsSent) {
    // The path holds a byte that is not UTF-8, a blank and a line break, as a Linux file name may,
    // so it has to travel as plain bytes. The voltage 15.1f is compared exactly, without a
    // tolerance.
    const ReaderRequest sent{7, "/runs/\xe4 b\n.mdb", {"Si", "ka", "TAP", 1, 1, 14, 15.1f}};
    const auto got = decodeRequest(payloadOf(encodeRequest(sent)));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->job, 7u);
    EXPECT_EQ(got->path, sent.path);
    EXPECT_EQ(got->criteria.ElementSymbol, "Si");
    EXPECT_EQ(got->criteria.XrayLine, "ka");
    EXPECT_EQ(got->criteria.SpectrometerCrystal, "TAP");
    EXPECT_EQ(got->criteria.MotorNumber, 1);
    EXPECT_EQ(got->criteria.SampleType, 1);
    EXPECT_EQ(got->criteria.StandardNumber, 14);
    EXPECT_EQ(got->criteria.KeV, 15.1f);
}

// Values reach the search bit for bit, empty ones as empty.
TEST(ReaderProtocol, AnAnswerKeepsEveryValueExactly) {
    ReaderAnswer sent;
    sent.job = 3;
    sent.outcome = ReaderOutcome::Searched;
    sent.diagnostics = "row 7: unknown column type\n";
    // The voltage lies between two neighbouring singles, 15 and about 15.00000095, so a trip
    // through 32 bits would change it and fail the comparison below.
    RunQueryRow full{"Si", "ka",  1,         "TAP",  27683.1, 2.8e-6, 1, 15.000000596046448,
                     14,   25506, 45730.376, 30.056, 4};
    RunQueryRow empty;
    // Negative zero and the smallest positive double are easily lost when numbers are converted or
    // printed as text. The fields not set here stay empty and must arrive empty, not as 0.
    empty.OnPeak = -0.0;
    empty.OnCount = std::numeric_limits<double>::denorm_min();
    sent.rows = {full, empty};
    const auto reply = decodeReply(payloadOf(encodeAnswer(sent)));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->type, ReaderFrameType::Answer);
    const ReaderAnswer& got = reply->answer;
    EXPECT_EQ(got.job, 3u);
    EXPECT_EQ(got.outcome, ReaderOutcome::Searched);
    EXPECT_EQ(got.diagnostics, sent.diagnostics);
    ASSERT_EQ(got.rows.size(), 2u);
    EXPECT_EQ(got.rows[0].Symbol, "Si");
    EXPECT_EQ(got.rows[0].Crystal, "TAP");
    EXPECT_EQ(got.rows[0].Kilovolts, 15.000000596046448);
    EXPECT_EQ(got.rows[0].Deadtime, 2.8e-6);
    EXPECT_EQ(got.rows[0].DateTime, 45730.376);
    EXPECT_EQ(got.rows[0].RowOrder, 4);
    EXPECT_FALSE(got.rows[1].Deadtime);
    EXPECT_FALSE(got.rows[1].DateTime);
    EXPECT_FALSE(got.rows[1].OnBeamCount);
    ASSERT_TRUE(got.rows[1].OnPeak);
    // -0.0 and 0.0 compare equal, so only the sign bit shows that the zero arrived with its sign.
    EXPECT_TRUE(std::signbit(*got.rows[1].OnPeak));
    EXPECT_EQ(got.rows[1].OnCount, std::numeric_limits<double>::denorm_min());
}

// Every standard's rows travel as their samples, lines and element channels
// once, each row as indexes: the survey gets back the rows that were joined.
TEST(ReaderProtocol, EveryStandardsRowsArriveAsJoined) {
    ReaderAnswer sent;
    sent.job = 4;
    sent.outcome = ReaderOutcome::Searched;
    StandardRows& s = sent.standards;
    s.kilovoltsSingle = true;
    s.samples = {{4, 1, 15.000000596046448, 14}, {9, 1, 20, 3}};
    s.lines = {{45730.376, 30.056}, {std::nullopt, -0.0}};
    s.elements = {{"Si", "ka", "TAP", 1, 27683.1, 2.8e-6}, {"Fe", "ka", "LIF", 2, -0.0, {}}};
    s.rows = {
        {0, 0, 1, 25506}, {1, 1, 0, {}}, {0, 1, 1, std::numeric_limits<double>::denorm_min()}};
    const std::string payload = payloadOf(encodeAnswer(sent));
    const auto reply = decodeReply(payload);
    ASSERT_TRUE(reply);
    const StandardRows& got = reply->answer.standards;
    EXPECT_TRUE(got.kilovoltsSingle);
    ASSERT_EQ(got.rows.size(), 3u);
    RunQueryRow row;
    // One row object is filled three times on purpose: a value that fill left standing from the
    // row before would show up in the checks that follow.
    got.fill(0, row);
    EXPECT_EQ(row.Symbol, "Fe");
    EXPECT_EQ(row.Crystal, "LIF");
    EXPECT_EQ(row.Motor, 2);
    EXPECT_FALSE(row.Deadtime);
    ASSERT_TRUE(row.OnPeak);
    EXPECT_TRUE(std::signbit(*row.OnPeak));
    EXPECT_EQ(row.Kilovolts, 15.000000596046448);
    EXPECT_EQ(row.Numbers, 14);
    EXPECT_EQ(row.RowOrder, 4);
    EXPECT_EQ(row.DateTime, 45730.376);
    EXPECT_EQ(row.OnCount, 25506);
    got.fill(1, row); // the texts of the row before are replaced, not kept
    EXPECT_EQ(row.Symbol, "Si");
    EXPECT_EQ(row.Xray, "ka");
    EXPECT_EQ(row.Deadtime, 2.8e-6);
    EXPECT_EQ(row.Kilovolts, 20);
    EXPECT_FALSE(row.DateTime);
    EXPECT_FALSE(row.OnCount);
    got.fill(2, row);
    EXPECT_EQ(row.OnCount, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(row.OnBeamCount, -0.0);

    // A row naming an element channel the answer does not hold is garbage.
    ASSERT_GT(payload.size(), 9u);
    std::string strayIndex = payload;
    // The answer holds two elements, 0 and 1, so 2 is the first index out of range. It is written
    // over the last of the row's three indexes, the four bytes just before the nine of the count.
    const std::uint32_t element = 2;
    // The last row: three indexes and its count (present: 1 + 8 bytes).
    std::memcpy(strayIndex.data() + strayIndex.size() - 9 - 4, &element, sizeof element);
    EXPECT_TRUE(decodeReply(payload));
    EXPECT_FALSE(decodeReply(strayIndex));
}

// The search raises the reader's DatabaseDamage again from these parts.
TEST(ReaderProtocol, DamageArrivesInItsParts) {
    ReaderAnswer sent;
    sent.outcome = ReaderOutcome::QueryDamaged;
    sent.message = "/runs/a\\nb.mdb is damaged: table Count: 239 rows recorded, 60 readable";
    sent.damage = {"/runs/a\nb.mdb", "Count", "239 rows recorded, 60 readable"};
    const auto reply = decodeReply(payloadOf(encodeAnswer(sent)));
    ASSERT_TRUE(reply);
    const ReaderAnswer& got = reply->answer;
    EXPECT_EQ(got.outcome, ReaderOutcome::QueryDamaged);
    EXPECT_EQ(got.message, sent.message);
    EXPECT_EQ(got.damage.path, sent.damage.path);
    EXPECT_EQ(got.damage.table, "Count");
    EXPECT_EQ(got.damage.description, sent.damage.description);
}

TEST(ReaderProtocol, FramesArriveInPiecesAndBackToBack) {
    // The bytes go in one at a time, so the buffer is asked for a frame after each of them. A
    // frame that is still incomplete must give nothing without being called malformed.
    const std::string bytes =
        encodeTestTwo(5) + encodeAnswer({5, ReaderOutcome::Skipped, "", "", {}, {}});
    // Taken as copies, and where they lie (the pool's way with its answers).
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "peekFrame" : "nextFrame");
        ReaderFrameBuffer buffer;
        bool malformed = false;
        std::vector<ReaderReply> replies;
        for (char byte : bytes) {
            buffer.append(&byte, 1);
            if (inPlace) {
                while (auto payload = buffer.peekFrame(malformed)) {
                    // The payload is decoded before dropFrame, because until then it still lies in
                    // the buffer.
                    replies.push_back(decodeReply(*payload).value());
                    buffer.dropFrame();
                }
            } else {
                while (auto payload = buffer.nextFrame(malformed))
                    replies.push_back(decodeReply(*payload).value());
            }
            ASSERT_FALSE(malformed);
        }
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_EQ(replies[0].type, ReaderFrameType::TestTwo);
        EXPECT_EQ(replies[1].type, ReaderFrameType::Answer);
        EXPECT_EQ(replies[1].answer.outcome, ReaderOutcome::Skipped);
    }
}

TEST(ReaderProtocol, WhatIsNoFrameIsRefused) {
    ReaderFrameBuffer tooLong;
    // Read as a little-endian length, these bytes announce 2,147,483,647 bytes. The buffer must
    // refuse on the length alone and not wait for a payload of that size.
    tooLong.append("\xff\xff\xff\x7f", 4);
    bool malformed = false;
    EXPECT_FALSE(tooLong.nextFrame(malformed));
    EXPECT_TRUE(malformed);

    ReaderFrameBuffer empty;
    empty.append("\0\0\0\0", 4);
    EXPECT_FALSE(empty.nextFrame(malformed));
    EXPECT_TRUE(malformed);

    // The untouched answer has to decode first; only then do the refusals below show that the one
    // change made to it is the cause.
    const std::string answer =
        payloadOf(encodeAnswer({1, ReaderOutcome::Failed, "x", "", {{}}, {}}));
    EXPECT_TRUE(decodeReply(answer));
    EXPECT_FALSE(decodeReply(answer.substr(0, answer.size() - 1))) << "cut short";
    EXPECT_FALSE(decodeReply(answer + "x")) << "bytes left over";
    std::string badOutcome = answer;
    // The outcome follows the type byte and the eight bytes of the job, hence offset 9.
    badOutcome[9] = 99;
    EXPECT_FALSE(decodeReply(badOutcome));
    std::string manyRows = answer;
    const std::uint32_t rows = 1u << 30;
    // The row count lies at offset 19: ten bytes up to the outcome, the message's length (4) and
    // its one letter, then the length of the empty diagnostics (4). A count of 1,073,741,824 must
    // be checked against the bytes left before room is made for the rows.
    std::memcpy(manyRows.data() + 10 + 4 + 1 + 4, &rows, sizeof rows);
    EXPECT_FALSE(decodeReply(manyRows)) << "more rows than the frame holds";
    // The text has the length of a type byte and a job number, so it is the unknown type Z that is
    // refused.
    EXPECT_FALSE(decodeReply("Z12345678")) << "no such frame";
    EXPECT_FALSE(decodeRequest(answer)) << "an answer is no request";
}

} // namespace
} // namespace varnex
