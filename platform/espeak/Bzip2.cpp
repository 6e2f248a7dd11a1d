/*
 * Unpacks a bzip2 buffer in memory, one stream after another, appending pieces of up to 64 KiB to
 * a single string; an empty buffer gives an empty string.
 */
#include "platform/espeak/Bzip2.h"

#include <bzlib.h>

#include <vector>

namespace nadi {

// Whole-buffer bzip2, concatenated streams included.
std::optional<std::string> Bunzip2(std::string_view packed) {
    std::string out;
    std::vector<char> chunk(1 << 16);
    std::size_t used = 0;
    while (used < packed.size()) {
        bz_stream stream{};
        if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return std::nullopt;
        stream.next_in = const_cast<char*>(packed.data() + used);
        stream.avail_in = static_cast<unsigned>(packed.size() - used);
        int rc = BZ_OK;
        while (rc == BZ_OK) {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<unsigned>(chunk.size());
            rc = BZ2_bzDecompress(&stream);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
            // The input has run out while the output still had room, so the stream is cut short;
            // without this the loop would never end.
            if (rc == BZ_OK && stream.avail_in == 0 && stream.avail_out != 0) rc = BZ_UNEXPECTED_EOF;
        }
        // avail_in counts the bytes after this stream's end, where the next one may start.
        used = packed.size() - stream.avail_in;
        BZ2_bzDecompressEnd(&stream);
        if (rc != BZ_STREAM_END) return std::nullopt;
        if (used < packed.size() && !IsBzip2(packed.substr(used))) break;  // trailing padding
    }
    return out;
}

}  // namespace nadi
