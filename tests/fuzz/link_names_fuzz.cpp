// The names of the link: an application name or topic escaped into one element of a bus
// name or object path, and the "application|topic" text a client link is set to (both come
// from peers, ini files and command lines). Properties: an escaped element holds only
// letters, digits and '_', never starts with a digit, and decodes to the original bytes (two
// names never share an element); a parsed topic prints back as the text it came from.
#include "fuzz_support.h"
#include "link/link_names.h"

using namespace korvel::link;

namespace {

bool letterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string unescape(const std::string& element) {
    if (element == "_")
        return {};
    std::string out;
    for (std::size_t i = 0; i < element.size(); ++i) {
        if (element[i] != '_') {
            out += element[i];
            continue;
        }
        FUZZ_CHECK(i + 2 < element.size());
        const int high = hexValue(element[i + 1]);
        const int low = hexValue(element[i + 2]);
        FUZZ_CHECK(high >= 0 && low >= 0);
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

void checkElement(const std::string& original) {
    const std::string element = escapeName(original);
    FUZZ_CHECK(!element.empty());
    FUZZ_CHECK(!(element[0] >= '0' && element[0] <= '9'));
    for (char c : element)
        FUZZ_CHECK(letterOrDigit(c) || c == '_');
    FUZZ_CHECK(unescape(element) == original);
    FUZZ_CHECK(busName(original) == std::string(busNamePrefix) + element);
    FUZZ_CHECK(objectPath(original) == "/" + element);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkElement(text);

    const auto address = parseTopic(text);
    const auto bar = text.find('|');
    if (address) {
        FUZZ_CHECK(!address->application.empty());
        FUZZ_CHECK(address->application.find('|') == std::string::npos);
        FUZZ_CHECK(address->text() == text);
        FUZZ_CHECK(parseTopic(address->text()) == address);
        checkElement(address->application);
        checkElement(address->topic);
    } else {
        FUZZ_CHECK(bar == std::string::npos || bar == 0);
    }
    return 0;
}
