/*
 * Turns requests, answers and test notices into length-prefixed frames and back. The encode
 * functions run an Encoder over the fields, and the decode functions run a Decoder over the
 * payload in the same order; the bytes name no fields, so both sides must change together. Bytes
 * from the socket gather in a ReaderFrameBuffer, which gives out a payload without its prefix once
 * the frame is whole. Lengths and counts are held against the payload's size before memory is
 * taken for them, and a result counts only when no read failed and no byte is left over.
 */
#include "reader/ReaderProtocol.h"

#include <cstring>

namespace varnex {

namespace {

// Builds one frame front to back: four bytes kept for the length, the type byte, then the fields
// in the order of the calls. Each frame needs its own Encoder, since finish gives the bytes away.
class Encoder {
  public:
    explicit Encoder(ReaderFrameType type) : bytes_(4, '\0') {
        byte(static_cast<std::uint8_t>(type));
    }

    void byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    // Writes as many bytes as T has, so the argument's type is part of the format: the decoder
    // must read the field with a type of the same size and meaning, or the fields after it shift.
    template <class T> void raw(T value) {
        char data[sizeof value];
        std::memcpy(data, &value, sizeof value);
        bytes_.append(data, sizeof value);
    }
    // A 32-bit byte count, then the bytes without a terminator: a text of 2 bytes takes 6, an
    // empty one 4.
    void text(const std::string& value) {
        raw(static_cast<std::uint32_t>(value.size()));
        bytes_ += value;
    }
    // A marker of 0 or 1, with the value only after a 1: an absent value takes 1 byte, a present
    // one 9.
    void optional(const std::optional<double>& value) {
        byte(value ? 1 : 0);
        if (value)
            raw(*value);
    }
    // The frame with its length prefix filled in.
    std::string finish() {
        // The length leaves out the prefix itself: encodeTestTwo writes 1 type byte and 8 job
        // bytes, so the prefix says 9 and the frame is 13 bytes long.
        const auto length = static_cast<std::uint32_t>(bytes_.size() - 4);
        std::memcpy(bytes_.data(), &length, sizeof length);
        return std::move(bytes_);
    }

  private:
    std::string bytes_;
};

// Reads fields off a payload; any read past its end marks it bad.
class Decoder {
  public:
    explicit Decoder(std::string_view payload) : payload_(payload) {}

    // Once set it stays set, and later reads give zeros, empty texts or no value, so a caller can
    // read a run of fields and ask once at the end.
    bool bad() const { return bad_; }
    bool atEnd() const { return at_ == payload_.size(); }

    std::uint8_t byte() {
        std::uint8_t value = 0;
        take(&value, 1);
        return value;
    }
    template <class T> T raw() {
        T value{};
        take(&value, sizeof value);
        return value;
    }
    std::string text() {
        const auto size = raw<std::uint32_t>();
        // Tested before the string is made, so a huge length in a short payload allocates nothing.
        if (bad_ || size > payload_.size() - at_) {
            bad_ = true;
            return {};
        }
        std::string value(payload_.substr(at_, size));
        at_ += size;
        return value;
    }
    std::optional<double> optional() {
        const std::uint8_t present = byte();
        if (present > 1)
            bad_ = true;
        if (present != 1)
            return std::nullopt;
        return raw<double>();
    }

  private:
    void take(void* out, std::size_t size) {
        // at_ never passes the payload's size, so the subtraction cannot wrap. A refused read
        // leaves out untouched, which is why the callers set their values to zero first.
        if (bad_ || size > payload_.size() - at_) {
            bad_ = true;
            return;
        }
        std::memcpy(out, payload_.data() + at_, size);
        at_ += size;
    }
    std::string_view payload_;
    std::size_t at_ = 0;
    bool bad_ = false;
};

// decodeRow mirrors this order and reads each raw field as a double; MinimumRowBytes adds up the
// same fields. A new field changes all three.
void encodeRow(Encoder& out, const RunQueryRow& row) {
    out.text(row.Symbol);
    out.text(row.Xray);
    out.raw(row.Motor);
    out.text(row.Crystal);
    out.optional(row.OnPeak);
    out.optional(row.Deadtime);
    out.raw(row.Types);
    out.raw(row.Kilovolts);
    out.raw(row.Numbers);
    out.optional(row.OnCount);
    out.optional(row.DateTime);
    out.optional(row.OnBeamCount);
    out.raw(row.RowOrder);
}

// Reports no failure itself: a row cut short comes back with empty or zero fields and in.bad()
// set, for the caller to check.
RunQueryRow decodeRow(Decoder& in) {
    RunQueryRow row;
    row.Symbol = in.text();
    row.Xray = in.text();
    row.Motor = in.raw<double>();
    row.Crystal = in.text();
    row.OnPeak = in.optional();
    row.Deadtime = in.optional();
    row.Types = in.raw<double>();
    row.Kilovolts = in.raw<double>();
    row.Numbers = in.raw<double>();
    row.OnCount = in.optional();
    row.DateTime = in.optional();
    row.OnBeamCount = in.optional();
    row.RowOrder = in.raw<double>();
    return row;
}

// The smallest encoded row, to refuse a row count the payload cannot hold.
constexpr std::size_t MinimumRowBytes = 3 * 4 + 5 * 8 + 5;

// The smallest encoded entries of StandardRows, alike.
constexpr std::size_t MinimumSampleBytes = std::size_t{4} * 8;
constexpr std::size_t MinimumLineBytes = 2;
// Three empty texts, the motor and two absent optionals: 12 + 8 + 2 = 22 bytes.
constexpr std::size_t MinimumElementBytes = 3 * 4 + 8 + 2;
constexpr std::size_t MinimumStandardRowBytes = 3 * 4 + 1;

// Samples, lines and elements go out ahead of the rows that index them, so that the decoder knows
// their counts when it checks a row.
void encodeStandards(Encoder& out, const StandardRows& standards) {
    out.byte(standards.kilovoltsSingle ? 1 : 0);
    out.raw(static_cast<std::uint32_t>(standards.samples.size()));
    for (const StandardRows::Sample& sample : standards.samples) {
        out.raw(sample.rowOrder);
        out.raw(sample.types);
        out.raw(sample.kilovolts);
        out.raw(sample.numbers);
    }
    out.raw(static_cast<std::uint32_t>(standards.lines.size()));
    for (const StandardRows::Line& line : standards.lines) {
        out.optional(line.dateTime);
        out.optional(line.onBeamCount);
    }
    out.raw(static_cast<std::uint32_t>(standards.elements.size()));
    for (const StandardRows::Element& element : standards.elements) {
        out.text(element.symbol);
        out.text(element.xray);
        out.text(element.crystal);
        out.raw(element.motor);
        out.optional(element.onPeak);
        out.optional(element.deadtime);
    }
    out.raw(static_cast<std::uint32_t>(standards.rows.size()));
    for (const StandardRows::Row& row : standards.rows) {
        out.raw(row.sample);
        out.raw(row.line);
        out.raw(row.element);
        out.optional(row.onCount);
    }
}

// A count read off the payload, or nothing when the payload cannot hold as
// many entries of at least entryBytes each.
std::optional<std::uint32_t> entryCount(Decoder& in, std::size_t payloadSize,
                                        std::size_t entryBytes) {
    // With 32 bytes a sample, a payload of 3200 bytes admits at most 100. The bound uses the whole
    // payload, not what is left of it, so a count can pass and the entries still run out; the
    // reads then mark the decoder bad.
    const auto count = in.raw<std::uint32_t>();
    if (in.bad() || count > payloadSize / entryBytes)
        return std::nullopt;
    return count;
}

// False when the bytes are not StandardRows or a row names an entry that is not there.
bool decodeStandards(Decoder& in, std::size_t payloadSize, StandardRows& standards) {
    const std::uint8_t single = in.byte();
    if (single > 1)
        return false;
    standards.kilovoltsSingle = single == 1;
    const auto samples = entryCount(in, payloadSize, MinimumSampleBytes);
    if (!samples)
        return false;
    // A reused reply may still hold entries here; the loop overwrites each field of those that
    // stay.
    standards.samples.resize(*samples);
    for (StandardRows::Sample& sample : standards.samples) {
        sample.rowOrder = in.raw<double>();
        sample.types = in.raw<double>();
        sample.kilovolts = in.raw<double>();
        sample.numbers = in.raw<double>();
    }
    const auto lines = entryCount(in, payloadSize, MinimumLineBytes);
    if (!lines)
        return false;
    standards.lines.resize(*lines);
    for (StandardRows::Line& line : standards.lines) {
        line.dateTime = in.optional();
        line.onBeamCount = in.optional();
    }
    const auto elements = entryCount(in, payloadSize, MinimumElementBytes);
    if (!elements)
        return false;
    standards.elements.resize(*elements);
    for (StandardRows::Element& element : standards.elements) {
        element.symbol = in.text();
        element.xray = in.text();
        element.crystal = in.text();
        element.motor = in.raw<double>();
        element.onPeak = in.optional();
        element.deadtime = in.optional();
    }
    const auto rows = entryCount(in, payloadSize, MinimumStandardRowBytes);
    if (!rows)
        return false;
    standards.rows.resize(*rows);
    for (StandardRows::Row& row : standards.rows) {
        row.sample = in.raw<std::uint32_t>();
        row.line = in.raw<std::uint32_t>();
        row.element = in.raw<std::uint32_t>();
        row.onCount = in.optional();
        // With 3 samples the indexes 0 to 2 pass and 3 fails, so the rows of an accepted answer
        // can index the three tables without another check.
        if (row.sample >= *samples || row.line >= *lines || row.element >= *elements)
            return false;
    }
    return !in.bad();
}

} // namespace

std::string encodeRequest(const ReaderRequest& request) {
    Encoder out(ReaderFrameType::Request);
    out.raw(request.job);
    out.byte(static_cast<std::uint8_t>(request.kind));
    out.text(request.path);
    const SearchCriteria& c = request.criteria;
    out.text(c.ElementSymbol);
    out.text(c.XrayLine);
    out.text(c.SpectrometerCrystal);
    out.raw(c.MotorNumber);
    out.raw(c.SampleType);
    out.raw(c.StandardNumber);
    out.raw(c.KeV);
    return out.finish();
}

std::string encodeTestTwo(std::uint64_t job) {
    Encoder out(ReaderFrameType::TestTwo);
    out.raw(job);
    return out.finish();
}

// Each field is written whatever the outcome, so the decoder needs no branch for it; an answer
// with nothing in it still has a payload of 51 bytes.
std::string encodeAnswer(const ReaderAnswer& answer) {
    Encoder out(ReaderFrameType::Answer);
    out.raw(answer.job);
    out.byte(static_cast<std::uint8_t>(answer.outcome));
    out.text(answer.message);
    out.text(answer.diagnostics);
    out.raw(static_cast<std::uint32_t>(answer.rows.size()));
    for (const RunQueryRow& row : answer.rows)
        encodeRow(out, row);
    out.text(answer.damage.path);
    out.text(answer.damage.table);
    out.text(answer.damage.description);
    encodeStandards(out, answer.standards);
    return out.finish();
}

// Tells three cases apart: a view of a whole frame, nothing with malformed false (more bytes must
// arrive), and nothing with malformed true. The bytes stay in the buffer in each case.
std::optional<std::string_view> ReaderFrameBuffer::peekFrame(bool& malformed) const {
    malformed = false;
    std::uint32_t length = 0;
    if (bytes_.size() < sizeof length)
        return std::nullopt;
    std::memcpy(&length, bytes_.data(), sizeof length);
    // A length of 0 leaves no room for the type byte. The limit is tested before waiting for the
    // payload, so a garbage length does not keep the buffer filling up toward it.
    if (length == 0 || length > ReaderFrameLimit) {
        malformed = true;
        return std::nullopt;
    }
    // Of a 13-byte frame 12 bytes have arrived: 12 - 4 = 8 is less than 9, so it is not whole yet.
    if (bytes_.size() - sizeof length < length)
        return std::nullopt;
    return std::string_view(bytes_).substr(sizeof length, length);
}

// Call it only when peekFrame has just given a frame: the prefix is read again without a check.
// Views of the buffer are invalid afterwards, as the bytes of the next frame move to the front.
void ReaderFrameBuffer::dropFrame() {
    std::uint32_t length = 0;
    std::memcpy(&length, bytes_.data(), sizeof length);
    bytes_.erase(0, sizeof length + length);
}

std::optional<std::string> ReaderFrameBuffer::nextFrame(bool& malformed) {
    const std::optional<std::string_view> frame = peekFrame(malformed);
    if (!frame)
        return std::nullopt;
    // Copied first, because dropFrame moves the bytes the view points at.
    std::string payload(*frame);
    dropFrame();
    return payload;
}

std::optional<ReaderRequest> decodeRequest(std::string_view payload) {
    Decoder in(payload);
    if (in.byte() != static_cast<std::uint8_t>(ReaderFrameType::Request))
        return std::nullopt;
    ReaderRequest request;
    request.job = in.raw<std::uint64_t>();
    const std::uint8_t kind = in.byte();
    if (kind != static_cast<std::uint8_t>(ReaderRequestKind::Criteria) &&
        kind != static_cast<std::uint8_t>(ReaderRequestKind::EveryStandard))
        return std::nullopt;
    request.kind = static_cast<ReaderRequestKind>(kind);
    request.path = in.text();
    SearchCriteria& c = request.criteria;
    c.ElementSymbol = in.text();
    c.XrayLine = in.text();
    c.SpectrometerCrystal = in.text();
    c.MotorNumber = in.raw<std::int16_t>();
    c.SampleType = in.raw<std::int16_t>();
    c.StandardNumber = in.raw<std::int16_t>();
    c.KeV = in.raw<float>();
    // Bytes left over are refused like missing ones: they show that the two sides disagree on the
    // layout.
    if (in.bad() || !in.atEnd())
        return std::nullopt;
    return request;
}

std::optional<ReaderReply> decodeReply(std::string_view payload) {
    ReaderReply reply;
    if (!decodeReplyInto(payload, reply))
        return std::nullopt;
    return reply;
}

bool decodeReplyInto(std::string_view payload, ReaderReply& reply) {
    Decoder in(payload);
    const std::uint8_t type = in.byte();
    reply.job = in.raw<std::uint64_t>();
    if (type == static_cast<std::uint8_t>(ReaderFrameType::TestTwo)) {
        reply.type = ReaderFrameType::TestTwo;
        // A reused reply would otherwise keep the previous answer's rows.
        reply.answer = {};
    } else if (type == static_cast<std::uint8_t>(ReaderFrameType::Answer)) {
        reply.type = ReaderFrameType::Answer;
        ReaderAnswer& answer = reply.answer;
        answer.job = reply.job;
        const std::uint8_t outcome = in.byte();
        // Rests on Skipped being 0 and Searched the last outcome: one added after Searched is
        // refused until this bound moves.
        if (outcome > static_cast<std::uint8_t>(ReaderOutcome::Searched))
            return false;
        answer.outcome = static_cast<ReaderOutcome>(outcome);
        answer.message = in.text();
        answer.diagnostics = in.text();
        const auto rows = in.raw<std::uint32_t>();
        // At 57 bytes or more a row, a payload of 570 bytes admits 10 rows, which bounds the
        // reserve below.
        if (in.bad() || rows > payload.size() / MinimumRowBytes)
            return false;
        answer.rows.clear();
        answer.rows.reserve(rows);
        for (std::uint32_t i = 0; i < rows && !in.bad(); ++i)
            answer.rows.push_back(decodeRow(in));
        answer.damage.path = in.text();
        answer.damage.table = in.text();
        answer.damage.description = in.text();
        if (!decodeStandards(in, payload.size(), answer.standards))
            return false;
    } else {
        return false;
    }
    return !in.bad() && in.atEnd();
}

} // namespace varnex
