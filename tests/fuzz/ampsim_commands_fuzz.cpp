// What the amplifier simulator reads from the line: bytes cut into command lines at CR or
// LF and run by the amplifier model, with time passing. Properties: a line never holds more
// than the bound nor a line end, and cutting does not depend on how the bytes were cut into
// reads; the model stays on a real band (1-9) and segment (1-5) with tune and load 0-100;
// every reply ends its last line with CR LF.
#include <vector>

#include "amplifier_model.h"
#include "fuzz_support.h"
#include "line_io.h"

using namespace ampsim;

namespace {

std::vector<std::string> lines(const std::string& bytes, std::size_t chunkSize) {
    CommandSplitter splitter;
    std::vector<std::string> all;
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize)
        for (auto& line : splitter.take(bytes.substr(at, chunkSize)))
            all.push_back(std::move(line));
    return all;
}

void checkModel(const AmplifierModel& model) {
    FUZZ_CHECK(model.band() >= 1 && model.band() <= 9);
    FUZZ_CHECK(model.segment() >= 1 && model.segment() <= 5);
    FUZZ_CHECK(model.tune() >= 0 && model.tune() <= 100);
    FUZZ_CHECK(model.load() >= 0 && model.load() <= 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t chunkSize = 1 + in.choose(32);
    const std::string bytes = in.rest();

    const auto commands = lines(bytes, std::max<std::size_t>(bytes.size(), 1));
    FUZZ_CHECK(lines(bytes, chunkSize) == commands);

    AmplifierModel model;
    std::int64_t now = 0;
    for (const auto& command : commands) {
        FUZZ_CHECK(command.size() <= CommandSplitter::maxLine);
        FUZZ_CHECK(command.find_first_of("\r\n") == std::string::npos);
        const std::string reply = model.command(command, now);
        FUZZ_CHECK(reply.empty() ||
                   (reply.size() >= 2 && reply.compare(reply.size() - 2, 2, "\r\n") == 0));
        checkModel(model);
        now += 60000;
        model.advance(now);
        checkModel(model);
        const std::int64_t next = model.nextEventMs();
        FUZZ_CHECK(next == -1 || next >= 0);
    }
    return 0;
}
