#include "protocols/text_replies.h"

#include "text/basic_text.h"

namespace dovrel {

using korvel::text::find;
using korvel::text::mid;

namespace {

// Position of `prefix` when the reply holds every character up to P + lastOffset, else 0.
long prefixWithRoom(const std::string& reply, const char* prefix, long lastOffset) {
    const long p = find(reply, prefix);
    if (p == 0 || static_cast<long>(reply.size()) < p + lastOffset)
        return 0;
    return p;
}

// Only a frequency field of decimal digits is a frequency: noise, a wrong speed or another
// device on the line leaves the fields (and so the displays and the items) as they were.
bool digitsAt(const std::string& reply, long position, long count) {
    const std::string field = mid(reply, position, count);
    if (static_cast<long>(field.size()) != count)
        return false;
    for (char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The frequency fields of one prefix: dotted and five-digit at P + a.
void readFrequency(const std::string& reply, long p, long a, std::string& dotted,
                   std::string& khz) {
    dotted = dottedAt(reply, p + a);
    khz = khzAt(reply, p + a);
}

}  // namespace

std::string dottedAt(const std::string& reply, long position) {
    return mid(reply, position, 2) + "." + mid(reply, position + 2, 3) + "." +
           mid(reply, position + 5, 3);
}

std::string khzAt(const std::string& reply, long position) {
    return mid(reply, position, 5);
}

RepliesFound readKenwoodReply(const std::string& reply, ReadingFields& fields) {
    RepliesFound found;
    if (long p = prefixWithRoom(reply, "IF", 32); p && digitsAt(reply, p + 2, 11)) {
        fields.vfoCode = mid(reply, p + 30, 1);
        fields.splitCode = mid(reply, p + 32, 1);
        readFrequency(reply, p, 5, fields.ifFreqDotted, fields.ifKhz);
        found.information = true;
    }
    if (long p = prefixWithRoom(reply, "FA", 12); p && digitsAt(reply, p + 2, 11)) {
        readFrequency(reply, p, 5, fields.vfoAFreqDotted, fields.vfoAKhz);
        found.vfoA = true;
    }
    if (long p = prefixWithRoom(reply, "FB", 12); p && digitsAt(reply, p + 2, 11)) {
        readFrequency(reply, p, 5, fields.vfoBFreqDotted, fields.vfoBKhz);
        found.vfoB = true;
    }
    return found;
}

RepliesFound readYaesuReply(const std::string& reply, ReadingFields& fields) {
    RepliesFound found;
    if (long p = find(reply, "FT")) {
        const std::string digit = mid(reply, p + 2, 1);
        if (digit == "0") {
            fields.vfoCode = "1";
            fields.splitCode = "0";
        } else if (digit == "1") {
            fields.vfoCode = "0";
            fields.splitCode = "1";
        }
        found.transmitVfo = true;
    }
    if (long p = prefixWithRoom(reply, "IF", 12); p && digitsAt(reply, p + 5, 8)) {
        readFrequency(reply, p, 5, fields.ifFreqDotted, fields.ifKhz);
        found.information = true;
    }
    if (long p = prefixWithRoom(reply, "FB", 9); p && digitsAt(reply, p + 2, 8)) {
        readFrequency(reply, p, 2, fields.vfoBFreqDotted, fields.vfoBKhz);
        found.vfoB = true;
    }
    return found;
}

RepliesFound readAntennaCommand(const std::string& reply, ReadingFields& fields) {
    RepliesFound found;
    if (long p = prefixWithRoom(reply, "FA", 12); p && digitsAt(reply, p + 2, 11)) {
        readFrequency(reply, p, 5, fields.vfoAFreqDotted, fields.vfoAKhz);
        found.vfoA = true;
    }
    return found;
}

}  // namespace dovrel
