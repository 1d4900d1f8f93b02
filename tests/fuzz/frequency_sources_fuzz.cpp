// The frequency sources of Korvel's road read texts that outside programs serve (the servers'
// lbl6, CI-V Commander's XmitFreq, Ham Radio Deluxe's VFO in kilohertz). Properties: whatever
// the bytes, a source gives nothing or a whole number of kilohertz from 1001 to 30000; the
// server's frequency is the text's own digits; a cut text is never longer than the limit.
#include <string>

#include "following/frequency_sources.h"
#include "fuzz_support.h"

using namespace korvel::controller;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string cut = cutOutsideText(text);
    FUZZ_CHECK(cut.size() <= outsideTextLimit);
    FUZZ_CHECK(text.compare(0, cut.size(), cut) == 0);

    const ServerFrequency server;
    const CommanderFrequency commander;
    const HamRadioDeluxeFrequency hamRadioDeluxe;
    for (const FrequencySource* source : {static_cast<const FrequencySource*>(&server),
                                          static_cast<const FrequencySource*>(&commander),
                                          static_cast<const FrequencySource*>(&hamRadioDeluxe)}) {
        if (const auto kilohertz = source->kilohertz(cut)) {
            FUZZ_CHECK(*kilohertz >= lowestFollowedKilohertz);
            FUZZ_CHECK(*kilohertz <= highestFollowedKilohertz);
        }
    }
    if (const auto kilohertz = server.kilohertz(cut)) {
        FUZZ_CHECK(cut.find_first_not_of("0123456789") == std::string::npos);
        FUZZ_CHECK(std::stol(cut) == *kilohertz);
    }
    if (const auto step = hamRadioDeluxe.kilohertz(cut))
        FUZZ_CHECK(*step % 10 == 0);
    return 0;
}
