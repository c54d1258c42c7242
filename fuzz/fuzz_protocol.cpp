// The protocol between the search and its readers fed any bytes, as a reader
// gone wrong might send them: the frame buffer, taking them in chunks (the
// input's first byte sets their size), splits off frames, and each is decoded
// as a request and as a reply. A frame that decodes must encode back to the
// same bytes, or the two sides disagree; that, a crash or a sanitizer report
// is a fault.

#include "reader/ReaderProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace varnex::fuzz {

namespace {

// The frame as the encoder writes it: the length prefix, then the payload.
std::string framed(const std::string& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string frame(reinterpret_cast<const char*>(&length), sizeof length);
    return frame + payload;
}

std::string encodedReply(const ReaderReply& reply) {
    return reply.type == ReaderFrameType::TestTwo ? encodeTestTwo(reply.job)
                                                  : encodeAnswer(reply.answer);
}

void decode(const std::string& payload) {
    if (const auto request = decodeRequest(payload))
        if (encodeRequest(*request) != framed(payload))
            std::abort();
    if (const auto reply = decodeReply(payload))
        if (encodedReply(*reply) != framed(payload))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t chunk = data[0] + 1u;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    ReaderFrameBuffer frames;
    for (std::size_t at = 0; at < length; at += chunk) {
        frames.append(bytes + at, std::min(chunk, length - at));
        bool malformed = false;
        while (const auto payload = frames.nextFrame(malformed))
            decode(*payload);
        if (malformed)
            return 0; // the search ends such a reader; nothing after it is read
    }
    return 0;
}

} // namespace varnex::fuzz
